#pragma once
// ObjectCopier::Clone: a deep copy made by writing the whole record as JSON and reading it back,
// so the copy shares nothing with the source and holds exactly what a file would keep.
//
// Only records that can be written (BW_RECORD_FIELDS) can be cloned; any other type is refused
// when the game is built ("The type must be serializable."). A null source gives none.
#include <optional>
#include <type_traits>

#include "game/persistence/JsonHelper.h"

namespace game {

class ObjectCopier {
 public:
  template <class T>
  static std::optional<T> Clone(const T* source) {
    static_assert(JsonRecord<T>, "The type must be serializable.");
    if (!source) return std::nullopt;
    auto copy = RecordFromJson<T>(ToJsonValue(*source));
    // What we wrote always reads back; a failure here is a bug in a field type.
    if (!copy) return std::nullopt;
    return std::move(copy).value();
  }
  template <class T>
  requires(!std::is_pointer_v<T>) static std::optional<T> Clone(const T& source) { return Clone(&source); }
};

}  // namespace game
