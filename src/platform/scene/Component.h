#pragma once
// Component: behaviour attached to a GameObject. The engine calls the lifecycle hooks:
//   Awake      once, when its object is first active in the hierarchy (even while the component is disabled)
//   OnEnable   each time it becomes enabled and its object active in the hierarchy
//   Start      once, before its first Update
//   Update     every frame while enabled and active; LateUpdate after every Update
//   OnDisable  on disable, deactivation, or before destruction (when it was enabled)
//   OnDestroy  once, when destroyed (destruction takes effect at the end of the frame)
// Overrides never need to call the base hook. Components are owned by their object.
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/scene/Tracked.h"
#include "platform/time/RoutineHandle.h"

namespace bw {

class FieldVisitor;
class GameObject;
class World;
class Routine;

class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, object active in the hierarchy, and OnEnable has run.
  bool isActiveAndEnabled() const { return live_; }

  // Reflection: the class name used in scene files, and its fields (see Reflection.h).
  virtual const char* TypeName() const { return "Component"; }
  virtual void VisitFields(FieldVisitor&) {}
  // Checks field values after a scene file set them (values no field type can check alone, such as
  // a property name); an error here is a content error naming the file and the object.
  virtual Status ValidateFields() const { return Ok(); }
  // Calls a parameterless method registered with BW_METHODS; false when there is none of that name.
  virtual bool InvokeMethod(std::string_view method) { return false; }

  // Timed calls by method name, in game seconds. Not cancelled by deactivation; cancelled by
  // CancelInvoke or destruction. A method that is not registered is logged and skipped.
  void Invoke(std::string_view method, float delaySeconds);
  void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

  // Routines run until they finish, their object is deactivated or destroyed, or they are stopped.
  // The routine runs at once up to its first wait. Starting one on an inactive object does nothing.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class Lifecycle;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool destroyPending_ = false;
  bool destroyed_ = false;
};

// Inside a component class: its scene-file name and its base class (for field and method chains).
#define BW_COMPONENT(Type, Base)                                      \
 public:                                                              \
  using BwBase = Base;                                                \
  static constexpr const char* kTypeName = #Type;                     \
  const char* TypeName() const override { return kTypeName; }         \
                                                                      \
 private:

// Same, with a scene-file name that differs from the C++ name (e.g. "KV.KV_ConfigManager").
#define BW_COMPONENT_NAMED(Type, Base, NameText)                      \
 public:                                                              \
  using BwBase = Base;                                                \
  static constexpr const char* kTypeName = NameText;                  \
  const char* TypeName() const override { return kTypeName; }         \
                                                                      \
 private:

#define BW_METHOD_CASE(m)  \
  if (method == #m) {      \
    this->m();             \
    return true;           \
  }
// Inside a component class: the parameterless methods that timed calls may name.
#define BW_METHODS(...)                                              \
  bool InvokeMethod(std::string_view method) override {              \
    BW_FOR_EACH(BW_METHOD_CASE, __VA_ARGS__)                         \
    return BwBase::InvokeMethod(method);                             \
  }

}  // namespace bw
