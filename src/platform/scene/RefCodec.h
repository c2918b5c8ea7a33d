#pragma once
// The reference codec of one class. Needs the complete T, so it is made and registered in T's
// own .cpp: BW_REGISTER_COMPONENT(T) does it for components made from scene files; any other
// class that a Ref<T> field names (an abstract base, an interface) uses BW_REF_TYPE(T) there.
#include <string>
#include <type_traits>

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

namespace bw {

namespace detail {
Component* PickComponent(GameObject* object, const std::string& type, bool (*fits)(Component*));

template <class T>
class RefCodecOf final : public RefCodecBase {
 protected:
  Tracked* Target(const void* field) const override { return static_cast<const Ref<T>*>(field)->get(); }
  void Clear(void* field) const override { static_cast<Ref<T>*>(field)->Reset(); }
  bool WantsObject() const override { return std::is_same_v<T, GameObject>; }
  bool Point(void* field, Tracked* target, const std::string& type) const override {
    T* found = dynamic_cast<T*>(target);
    if constexpr (!std::is_same_v<T, GameObject>) {
      if (!found)
        if (auto* object = dynamic_cast<GameObject*>(target))
          found = dynamic_cast<T*>(
              PickComponent(object, type, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }));
    }
    if (!found) return false;
    static_cast<Ref<T>*>(field)->Reset(found);
    return true;
  }
};
}  // namespace detail

namespace detail {
template <class T>
const FieldCodec& MakeRefCodec() {
  static const RefCodecOf<T> codec;
  return codec;
}
}  // namespace detail

}  // namespace bw

// In T's .cpp (any namespace), for a class that Ref fields name but BW_REGISTER_COMPONENT does not.
#define BW_REF_CONCAT2(a, b) a##b
#define BW_REF_CONCAT(a, b) BW_REF_CONCAT2(a, b)
#define BW_REF_TYPE(...)                                                                          \
  [[maybe_unused]] static const bool BW_REF_CONCAT(bwRefCodec_, __COUNTER__) = ::bw::detail::RegisterRefCodec( \
      &::bw::detail::kRefKey<__VA_ARGS__>, ::bw::detail::MakeRefCodec<__VA_ARGS__>());
