#pragma once
// Tracked objects and Ref<T>: non-owning references between scene objects that read as null
// once their target is destroyed. Every GameObject and Component is Tracked.
#include <memory>

namespace bw {

class Tracked {
 public:
  Tracked() : token_(std::make_shared<char>(0)) {}
  // A copy is a new identity: references to the original never point at the copy.
  Tracked(const Tracked&) : token_(std::make_shared<char>(0)) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() = default;

  std::weak_ptr<void> Token() const { return token_; }

 protected:
  // Called when the object is really destroyed: every Ref to it reads null from then on.
  void ReleaseToken() { token_.reset(); }

 private:
  std::shared_ptr<void> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U>
  Ref(const Ref<U>& other) { Reset(other.get()); }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    token_ = target ? target->Token() : std::weak_ptr<void>();
  }
  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Comparisons (with another Ref, a pointer or nullptr) go through this conversion.
  operator T*() const { return get(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

}  // namespace bw
