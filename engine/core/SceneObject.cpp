/*
 * Implements the transform hierarchy, object activation and lookup, and the component side of
 * enabling and delayed calls. World values are computed on demand by walking the parent links, and
 * a version number tells callers when a cached result is stale. State changes follow one pattern:
 * compare the effective active state before and after, then hand the hooks to the engine only if
 * it flipped. Lookups share one depth-first walk over the loaded scenes, and delayed calls are
 * routines whose handles the component keeps for cancelling.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeNames.h"

namespace engine {

namespace detail {
// Adds the declared required components of `c` that `obj` lacks (ComponentTypes.cpp).
void AddRequiredComponents(SceneObject& obj, const Component& c);
}  // namespace detail

namespace {
// One counter serves all transforms, so a new change gets a number above every earlier one,
// whichever transform it hits. It starts at the initial version_ of 1, making the first change 2.
uint64_t gTransformVersion = 1;

void EraseOne(std::vector<Transform*>& v, Transform* t) {
  auto it = std::find(v.begin(), v.end(), t);
  if (it != v.end()) v.erase(it);
}

void EraseOne(std::vector<SceneObject*>& v, SceneObject* o) {
  auto it = std::find(v.begin(), v.end(), o);
  if (it != v.end()) v.erase(it);
}

// "a/b/c" into its parts; empty parts (leading or doubled slashes) are dropped.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  // A missing final slash is treated as sitting at the end of the string, which pushes start past
  // the size and ends the loop. For "a/b" the parts are cut at 0 to 1 and 2 to 3.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}
}  // namespace

// ---------------------------------------------------------------- Transform

void Transform::MarkChanged() { version_ = ++gTransformVersion; }

// Takes the newest number on the way to the root, so moving an ancestor needs no visit to its
// descendants. With 5 here and 9 on the parent the result is 9; the next change to either gives a
// higher one.
uint64_t Transform::Version() const {
  uint64_t v = version_;
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
  return v;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q;
  MarkChanged();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkChanged();
}

// Scales, rotates, then offsets, and repeats this in each ancestor. Without rotation, local x 1 at
// scale 2 and position 5 becomes 7, and a parent at 10 with scale 1 makes it 17.
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in the opposite order, outermost ancestor first: 17 becomes 7 inside the
// parent, then (7 - 5) / 2 = 1. An axis with zero scale can't be inverted and yields 0 instead of
// a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 q = localRotation_.Inverse() * (p - localPosition_);
  auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {div(q.x, localScale_.x), div(q.y, localScale_.y), div(q.z, localScale_.z)};
}

// Only the ancestors' scale and rotation matter here; this transform's own affect its children,
// not its position.
Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkChanged();
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion q) {
  // World rotation is parent * local, so the parent's inverse goes on the left; quaternion
  // products do not commute.
  localRotation_ = parent_ ? parent_->rotation().Inverse() * q : q;
  MarkChanged();
}

// Multiplies scales axis by axis and ignores rotation, so under a rotated parent with uneven scale
// it is only an approximation.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  SceneObject& self = owner_;
  // IsChildOf also returns true for the transform itself, so this refuses self-parenting too. A
  // cycle would make every walk to the root endless.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("SetParent: '{}' cannot be placed under its own descendant '{}'", self.GetName(),
               newParent->owner_.GetName());
    return;
  }
  // Activity and world values are all derived through parent_, so they must be read before the
  // links change.
  const bool wasActive = self.activeInHierarchy();
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  // Unlinking has to come before the transfer, because the transfer changes self.scene_ and the
  // root entry sits in the old scene.
  if (parent_) EraseOne(parent_->children_, this);
  else EraseOne(self.scene_->roots_, &self);
  // Without a new parent the object becomes a root of the scene it is already in. With one it
  // follows the parent's scene, as links may not cross scenes.
  Scene* target = newParent ? newParent->owner_.scene_ : self.scene_;
  if (target != self.scene_) self.scene_->TransferObjects(self, *target);
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  else target->roots_.push_back(&self);

  // Converts the saved world values into the new parent's space: with an unrotated parent at x 10
  // and scale 2, world x 12 becomes local 1 and world scale 3 becomes 1.5. When false, the local
  // values are kept and the object shifts with its new parent.
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent_ ? parent_->rotation().Inverse() * worldRot : worldRot;
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  MarkChanged();

  // Hooks come last so that they see the final links and placement. Moving between two active
  // parents triggers none.
  const bool nowActive = self.activeInHierarchy();
  if (wasActive != nowActive && Engine::Exists() && !self.IsDestroying()) {
    if (nowActive) Engine::Current().ActivateHierarchy(self);
    else Engine::Current().DeactivateHierarchy(self);
  }
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw std::out_of_range("Transform child out of bounds: " + std::to_string(index) + " of " +
                            std::to_string(childCount()) + " on '" + owner_.GetName() + "'");
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& v = parent_->children_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
  }
  auto& roots = owner_.scene_->roots_;
  return static_cast<int>(std::find(roots.begin(), roots.end(), &owner_) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& v, auto* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it == v.end()) return;
    v.erase(it);
    // The range is clamped after the removal, so index counts places in the shortened list. In [A,
    // B, C], moving A to 1 gives [B, A, C], a negative index puts it first and 99 puts it last.
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(v.size())));
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), item);
  };
  if (parent_) move(parent_->children_, this);
  else move(owner_.scene_->roots_, &owner_);
  MarkChanged();
}

// Accepts a path such as "a/b" as well as a single name, and inactive children match too. Each
// step settles on the first child with that name and doesn't try later namesakes. A path with no
// parts returns nullptr.
Transform* Transform::Find(const std::string& childName) const {
  const Transform* at = this;
  for (const std::string& part : SplitPath(childName)) {
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_.GetName() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// ---------------------------------------------------------------- SceneObject

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), transform_(*this) {
  name_ = std::move(name);
}

SceneObject::~SceneObject() {
  // Components go in reverse order of adding: later ones may depend on earlier ones.
  while (!components_.empty()) components_.pop_back();
}

SceneObject* SceneObject::Create(const std::string& name, Transform* parent) {
  Scene& scene = parent ? parent->GetSceneObject().scene() : Engine::Current().activeScene();
  return scene.CreateObject(name, parent);
}

bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->GetSceneObject().activeSelf_) return false;
  return true;
}

// Under an inactive ancestor both was and now are false, so only the flag is stored; it takes
// effect when that ancestor is activated.
void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  if (was == now || IsDestroying() || !Engine::Exists()) return;
  if (now) Engine::Current().ActivateHierarchy(*this);
  else Engine::Current().DeactivateHierarchy(*this);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c) {
  Component& raw = *c;
  raw.owner_ = this;
  // Required components are added before this one enters the list, so the reverse-order destructor
  // deletes them after the component that needs them.
  detail::AddRequiredComponents(*this, raw);
  components_.push_back(std::move(c));
  if (!Engine::Exists()) return;
  Engine& e = Engine::Current();
  // In a build batch the object is queued and no hook runs here.
  if (e.Building()) {
    e.AddPendingBuild(*this);
    return;
  }
  if (!IsDestroying() && activeInHierarchy()) e.BringUp(raw);
}

void SceneObject::VisitHierarchy(bool includeInactive, const std::function<bool(SceneObject&)>& visit) {
  if (IsDestroying() || (!includeInactive && !activeInHierarchy())) return;
  // Depth-first, pre-order; returns false once `visit` asked to stop.
  struct Walk {
    bool includeInactive;
    const std::function<bool(SceneObject&)>& visit;
    bool operator()(SceneObject& o) const {
      if (!visit(o)) return false;
      // Indexing with a fresh size check lets visit add children, which could invalidate an
      // iterator. Testing activeSelf_ alone is enough, since the walk reaches a child only through
      // active parents when inactive ones are skipped.
      for (size_t i = 0; i < o.transform_.children_.size(); ++i) {
        SceneObject& c = o.transform_.children_[i]->GetSceneObject();
        if (c.IsDestroying() || (!includeInactive && !c.activeSelf_)) continue;
        if (!(*this)(c)) return false;
      }
      return true;
    }
  };
  Walk{includeInactive, visit}(*this);
}

void SceneObject::ForEachLoadedObject(const std::function<bool(SceneObject&)>& visit, bool includeInactive) {
  if (!Engine::Exists()) return;
  Engine& e = Engine::Current();
  // Loaded scenes in load order, then the persistent one.
  std::vector<Scene*> order;
  for (auto& s : e.loadedScenes())
    if (s.get() != &e.persistentScene()) order.push_back(s.get());
  order.push_back(&e.persistentScene());
  bool go = true;
  for (Scene* s : order) {
    // Works on a copy because visit may add or remove roots while the loop runs.
    std::vector<SceneObject*> roots = s->roots_;
    for (SceneObject* r : roots) {
      if (r->IsDestroying() || (!includeInactive && !r->activeSelf_)) continue;
      // VisitHierarchy returns nothing, so go carries the stop request out to end the remaining
      // roots and scenes as well.
      r->VisitHierarchy(includeInactive, [&](SceneObject& o) { return go = visit(o); });
      if (!go) return;
    }
  }
}

SceneObject* SceneObject::Find(const std::string& name) {
  std::vector<std::string> parts = SplitPath(name);
  if (parts.empty()) return nullptr;
  const bool rooted = !name.empty() && name[0] == '/';
  SceneObject* found = nullptr;
  ForEachLoadedObject(
      [&](SceneObject& o) {
        if (o.GetName() != parts.back()) return true;
        const Transform* t = o.transform_.parent();
        // Matches from the last part upwards. For "/a/b" an object named b needs a parent named a,
        // and the leading slash also requires that a has no parent; "a/b" matches at any depth.
        for (size_t i = parts.size() - 1; i-- > 0;) {
          if (!t || t->GetSceneObject().GetName() != parts[i]) return true;
          t = t->parent();
        }
        if (rooted && t) return true;
        found = &o;
        return false;
      },
      false);
  return found;
}

SceneObject* SceneObject::FindWithTag(const std::string& tag) {
  SceneObject* found = nullptr;
  ForEachLoadedObject(
      [&](SceneObject& o) {
        if (o.tag == tag) {
          found = &o;
          return false;
        }
        return true;
      },
      false);
  return found;
}

std::vector<SceneObject*> SceneObject::FindObjectsWithTag(const std::string& tag) {
  std::vector<SceneObject*> out;
  ForEachLoadedObject(
      [&](SceneObject& o) {
        if (o.tag == tag) out.push_back(&o);
        return true;
      },
      false);
  return out;
}

void SceneObject::Destroy(Object* obj, float delaySeconds) {
  if (!obj || obj->IsDestroying() || !Engine::Exists()) return;
  Engine& e = Engine::Current();
  // A delay becomes an absolute game time, so 2 seconds at time 10 passes 12. Zero or negative
  // delays pass -1.0 instead.
  e.QueueDestroy(*obj, delaySeconds > 0.0f ? e.time().time + delaySeconds : -1.0);
}

void SceneObject::DestroyImmediate(Object* obj) {
  if (!obj || !Engine::Exists()) return;
  Engine::Current().DestroyNow(*obj);
}

void SceneObject::DontDestroyOnLoad(SceneObject* obj) {
  if (!obj || !Engine::Exists()) return;
  // Starting from the root keeps the hierarchy whole, so passing a child also carries its parents
  // and siblings over. A repeated call finds the root already there and does nothing.
  SceneObject& root = obj->transform_.root()->GetSceneObject();
  Scene& persistent = Engine::Current().persistentScene();
  if (root.scene_ != &persistent) root.scene_->MoveHierarchyTo(root, persistent);
}

// ---------------------------------------------------------------- Component

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (!owner_ || !Engine::Exists()) return;
  Engine& en = Engine::Current();
  if (e) {
    // OnEnable must not precede Awake, so before that only the flag changes. The other branch
    // relies on enableNotified_, which keeps OnDisable paired with an earlier OnEnable.
    if (awakeCalled_ && !IsDestroying() && !owner_->IsDestroying() && owner_->activeInHierarchy() && !en.Building())
      en.EnableComponent(*this);
  } else if (enableNotified_) {
    en.DisableComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

const char* Component::TypeName() const { return TypeNames::Of(typeid(*this)); }

// Needs an existing engine, whereas the two stop calls do nothing without one.
RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle h) {
  if (Engine::Exists()) Engine::Current().routines().Stop(h);
}

void Component::StopAllRoutines() {
  if (Engine::Exists()) Engine::Current().routines().StopAll(*this);
}

namespace {
// The callable is taken by value so that it lives in the coroutine frame; a reference would dangle
// once Invoke returns.
Routine DelayedCall(std::function<void()> call, double at) {
  co_await WaitUntilGameTime(at);
  call();
}

Routine RepeatedCall(std::function<void()> call, double at, double every) {
  for (;;) {
    co_await WaitUntilGameTime(at);
    call();
    // Advances from the planned time, not from the current one, so late frames cause no drift: a
    // start at 10 with 0.5 between calls is due at 10, 10.5 and 11.
    at += every;
  }
}
}  // namespace

void Component::Invoke(std::function<void()> call, float delaySeconds) {
  Engine& e = Engine::Current();
  // Drops handles of finished calls, which would otherwise pile up in a component that calls this
  // often.
  std::erase_if(invokes_, [](const RoutineHandle& h) { return !h.Running(); });
  double at = e.time().time + std::max(0.0f, delaySeconds);
  RoutineHandle h = e.routines().Start(*this, DelayedCall(std::move(call), at), true);
  if (h.Running()) invokes_.push_back(h);
}

void Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds) {
  // Written as a negated comparison so that NaN is refused too. With a repeat time of zero, the
  // due time would never advance.
  if (!(repeatSeconds > 0.0f)) {
    Log::Error("{}: InvokeRepeating needs a repeat time above 0 (got {})", TypeName(), repeatSeconds);
    return;
  }
  Engine& e = Engine::Current();
  std::erase_if(invokes_, [](const RoutineHandle& h) { return !h.Running(); });
  double at = e.time().time + std::max(0.0f, delaySeconds);
  RoutineHandle h = e.routines().Start(*this, RepeatedCall(std::move(call), at, repeatSeconds), true);
  if (h.Running()) invokes_.push_back(h);
}

// Stops only calls made through Invoke and InvokeRepeating; routines from StartRoutine are not in
// this list.
void Component::CancelInvoke() {
  if (Engine::Exists())
    for (RoutineHandle h : invokes_) Engine::Current().routines().Stop(h);
  invokes_.clear();
}

bool Component::IsInvoking() const {
  // Finished handles stay listed until the next Invoke or InvokeRepeating, so a non-empty list
  // proves nothing and each handle is asked.
  return std::any_of(invokes_.begin(), invokes_.end(), [](const RoutineHandle& h) { return h.Running(); });
}

}  // namespace engine
