/*
 * Keeps objects in a flat owning list, with a separate ordered list of the parentless ones. Each
 * object stores its slot in the flat list, so Release finds it without a search. Creating an
 * object adopts it and then links it under its parent or into the roots; freeing or moving one
 * cuts those links before ownership changes.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, std::string path)
    : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

// Objects still here are freed without hooks (Engine::UnloadScene runs them first). Children go
// before their parents so that no object outlives the links into it.
Scene::~Scene() {
  roots_.clear();
  // Every link is cut before the first deletion, so a component's destructor finds no path to a
  // freed transform.
  for (auto& o : objects_) {
    o->transform_.parent_ = nullptr;
    o->transform_.children_.clear();
  }
  while (!objects_.empty()) objects_.pop_back();
}

SceneObject* Scene::CreateObject(const std::string& name, Transform* parent) {
  if (parent && &parent->GetSceneObject().scene() != this)
    return parent->GetSceneObject().scene().CreateObject(name, parent);
  auto owned = std::make_unique<SceneObject>(*this, name);
  SceneObject* obj = owned.get();
  Adopt(std::move(owned));
  if (parent) {
    obj->transform_.parent_ = parent;
    parent->children_.push_back(&obj->transform_);
  } else {
    roots_.push_back(obj);
  }
  if (Engine::Exists()) {
    Engine& e = Engine::Current();
    // A new object has no components yet, so outside a batch there are no hooks to run and setting
    // the flag is enough.
    if (e.Building()) e.AddPendingBuild(*obj);
    else if (obj->activeInHierarchy()) obj->awakened_ = true;
  }
  return obj;
}

std::vector<SceneObject*> Scene::GetRootObjects() const { return roots_; }

void Scene::Adopt(std::unique_ptr<SceneObject> obj) {
  obj->scene_ = this;
  obj->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(obj));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& obj) {
  size_t i = obj.sceneIndex_;
  if (i >= objects_.size() || objects_[i].get() != &obj) return nullptr;
  std::unique_ptr<SceneObject> out = std::move(objects_[i]);
  // The last object fills the gap: releasing slot 1 of 4 moves slot 3 into slot 1 and rewrites its
  // index, so list order is not stable.
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->sceneIndex_ = i;
  }
  objects_.pop_back();
  return out;
}

void Scene::TransferObjects(SceneObject& root, Scene& target) {
  if (&target == this) return;
  std::vector<SceneObject*> all{&root};
  // The list grows while it is scanned, which gathers all descendants before any of them changes
  // owner.
  for (size_t i = 0; i < all.size(); ++i)
    for (Transform* c : all[i]->transform_.children_) all.push_back(&c->GetSceneObject());
  for (SceneObject* o : all)
    if (o->scene_ == this) target.Adopt(Release(*o));
}

void Scene::FreeObject(SceneObject& obj) {
  Transform& t = obj.transform_;
  for (Transform* c : t.children_) {
    c->parent_ = nullptr;
    // The local values stay as they were, so losing the parent can shift the child in the world
    // and cached results must be renewed.
    c->MarkChanged();
    c->owner_.scene_->roots_.push_back(&c->owner_);
  }
  t.children_.clear();
  if (t.parent_) {
    auto& siblings = t.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
    t.parent_ = nullptr;
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &obj), roots_.end());
  }
  std::unique_ptr<SceneObject> owned = Release(obj);  // deleted here, with its components
}

void Scene::MoveHierarchyTo(SceneObject& root, Scene& target) {
  if (&target == this) return;
  Transform& t = root.transform_;
  if (t.parent_) {
    auto& siblings = t.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
    t.parent_ = nullptr;
    t.MarkChanged();
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &root), roots_.end());
  }
  TransferObjects(root, target);
  target.roots_.push_back(&root);
}

}  // namespace engine
