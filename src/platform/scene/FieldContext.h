#pragma once
// State carried while reading or writing fields: where we are (for error messages) and the
// references waiting to be resolved once every object of a file exists.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace bw {

class GameObject;
class Tracked;

// Finds reference targets once a whole file (or copied subtree) has been built.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  // Object at a path of names separated by '/'; null when nothing is there.
  virtual GameObject* FindObject(const std::string& path) = 0;
  // Clone mode: the target that pointer-table entry `index` now stands for.
  virtual Tracked* MapPointer(size_t index) = 0;
};

// How a read treats what no field takes.
enum class ReadMode {
  // Content (scene files, templates): a key that no field takes is an error.
  Strict,
  // The player's own files, which an older or newer game may have written: keys that no field
  // takes are ignored, and a null (a field's value or a list element) keeps the default.
  Tolerant,
};

class ReadContext {
 public:
  ReadMode mode = ReadMode::Strict;  // holds for nested records and lists too
  std::string file;        // content file being read, for messages
  std::string objectPath;  // object being read
  std::string component;   // component type being read, if any
  std::vector<std::string> fieldStack;

  // "scenes/boot.json: object "Root/Child", component Foo, field "Bar""
  std::string Where() const;
  Error Fail(const std::string& what) const { return MakeError(Where() + ": " + what); }

  // A reference to fill in after the whole tree exists.
  void Defer(std::function<Status(RefResolver&)> resolve) { pending_.push_back(std::move(resolve)); }
  Status ResolveAll(RefResolver& resolver);

 private:
  std::vector<std::function<Status(RefResolver&)>> pending_;
};

class WriteContext {
 public:
  enum class RefStyle { Path, PointerTable };
  RefStyle refStyle = RefStyle::Path;
  std::vector<Tracked*> pointers;  // PointerTable style: entries referenced as {"ptr": index}

  size_t AddPointer(Tracked* target) {
    for (size_t i = 0; i < pointers.size(); ++i)
      if (pointers[i] == target) return i;
    pointers.push_back(target);
    return pointers.size() - 1;
  }
};

}  // namespace bw
