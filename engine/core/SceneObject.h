#pragma once
// Scene objects, their transform and their components.
//
// Ownership: a Scene owns its scene objects (flat list); a scene object owns its components.
// The parent/child links are non-owning and always stay within one scene. Everything that keeps
// a reference past one call keeps a Handle.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Scene;
class SceneObject;
struct TypeInfo;
class Collider2D;
struct Collision2D;

// Position, rotation and scale of a scene object, relative to its parent.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& GetSceneObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  // World space.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  Vector3 up() const { return rotation() * Vector3::Up(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  // Hierarchy. SetParent keeps the world position by default (worldPositionStays).
  Transform* parent() const { return parent_; }
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // throws std::out_of_range
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform* Find(const std::string& childName) const;  // direct child by name, or nullptr
  bool IsChildOf(const Transform* other) const;         // true for itself too
  Transform* root();

  // Bumped on every change of this transform or an ancestor: lets renderers and colliders cache.
  uint64_t Version() const;

 private:
  friend class SceneObject;
  friend class Scene;
  void MarkChanged();
  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  uint64_t version_ = 1;
};

class SceneObject final : public Object {
 public:
  // Use Scene::CreateObject / SceneObject::Create; never construct directly.
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  // Creates an active object at the root of the active scene (or under `parent`, in its scene).
  static SceneObject* Create(const std::string& name, Transform* parent = nullptr);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  std::string tag = "Untagged";
  int layer = 0;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Runs creation hooks on first activation, enable/disable hooks, and ends the routines of
  // every component below on deactivation.
  void SetActive(bool active);

  // Adds a component; its declared required components are added first when missing. The
  // creation and enable hooks run at once when the object is active in the hierarchy.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  // Adds a component by its registered type (scene loading).
  Component* AddComponent(const TypeInfo& type);

  // Components being destroyed are left out.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth-first, this object first. Inactive objects are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](SceneObject& o) {
      if (!found) found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    VisitHierarchy(includeInactive, [&](SceneObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // This object, then each parent up to the root.
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->GetSceneObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool CompareTag(const std::string& t) const { return tag == t; }
  // Whether this object's layer is one of the bits of `mask` (layers 0..31).
  bool InLayerMask(int mask) const {
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) & (1u << layer)) != 0;
  }

  // Lookup across every loaded scene and the persistent one.
  static SceneObject* Find(const std::string& name);  // active objects only, case-sensitive
  static SceneObject* FindWithTag(const std::string& tag);
  static std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  // Copy of `original` with all its components' declared fields and its children. References
  // that point inside the copied hierarchy are remapped onto the copy. Placed under `parent`
  // (or at the root of the active scene).
  static SceneObject* Instantiate(SceneObject& original, Transform* parent = nullptr, bool worldPositionStays = false);

  // Deferred to the end of the frame (or after `delaySeconds` of game time). Disable runs
  // before destroy. Works for scene objects and components.
  static void Destroy(Object* obj, float delaySeconds = 0.0f);
  static void DestroyImmediate(Object* obj);
  // Moves the root of `obj`'s hierarchy to the persistent scene, which survives scene loads.
  static void DontDestroyOnLoad(SceneObject* obj);

  // Depth-first over this object and its descendants; `visit` returns false to stop.
  void VisitHierarchy(bool includeInactive, const std::function<bool(SceneObject&)>& visit);

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;
  friend class Transform;
  void AttachComponent(std::unique_ptr<Component> c);
  static void ForEachLoadedObject(const std::function<bool(SceneObject&)>& visit, bool includeInactive);

  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool awakened_ = false;  // creation hooks have run (first activation)
  bool destroyHooksDone_ = false;
  bool pendingBuild_ = false;  // created inside a build batch: hooks wait for EndBuild
  size_t sceneIndex_ = 0;      // place in scene_->objects_
};

// Base of all components. Every hook is optional. Hooks run on the main thread; a fault
// (exception) inside one is caught by the engine, logged with the component's type name,
// and the frame goes on.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  const std::string& GetName() const { return owner_->GetName(); }
  std::string& tag() const { return owner_->tag; }
  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
  }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Name of the concrete type, for log lines and scene files.
  virtual const char* TypeName() const;
  // Types whose components must be present on the object before this one is added.
  virtual std::vector<const TypeInfo*> RequiredComponents() const { return {}; }

  // Waiting routines owned by this component (see Routine.h).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle h);
  void StopAllRoutines();
  // Delayed calls in game time, owned like routines: they die with the object's activity.
  void Invoke(std::function<void()> call, float delaySeconds);
  void InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds);
  void CancelInvoke();  // every delayed call of this component
  bool IsInvoking() const;

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Application notices.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // 2D contacts, delivered after each fixed step.
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*c*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*c*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*c*/) {}
  // Pointer on this object's 2D collider: down, every frame while held (drag), up.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  // Pointer over this object's 2D collider: entered, left, and every frame while over it.
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}
  virtual void OnMouseOver() {}
  // Visibility to a camera.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

 protected:
  friend class SceneObject;
  friend class Engine;
  friend class Scene;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;

 private:
  // Engine bookkeeping.
  bool awakeCalled_ = false;
  bool startCalled_ = false;
  bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyHookDone_ = false;
  int updateSlot_ = -1;
  std::vector<RoutineHandle> invokes_;
};

template <class T>
T* SceneObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
  return out;
}

}  // namespace engine

#include "engine/core/SceneObjectFind.inl"
