#pragma once
// A piece of the engine that joins the frame loop: input and event routing at the start of a
// frame, drawing at its end. Systems run in the order they were added.
#include <string>

namespace bw {

class World;

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // Before any Update: input, pointer events, network completions.
  virtual void BeginFrame(World& world) {}
  // After LateUpdate, destructions and scene loads: drawing.
  virtual void EndFrame(World& world) {}
  // When the run ends: a line for whoever started the game (the application writes it to
  // stderr), or "" for nothing to say. It does not change the exit code.
  virtual std::string ExitNote(World& world) { return {}; }
};

}  // namespace bw
