#pragma once
// The game's own frame systems, added to every world the application makes (main.cpp hands this
// to the application, which runs it after the network services and before sound, input and drawing).
namespace bw {
class World;
}

namespace game {

void SetUpGameWorld(bw::World& world);

}  // namespace game
