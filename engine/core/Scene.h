#pragma once
// A loaded scene: owns its scene objects. Roots keep their order (file order).
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex, std::string path = {});
  ~Scene();

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }

  // Creates an object at the root (or under `parent`, which must be in this scene).
  SceneObject* CreateObject(const std::string& name, class Transform* parent = nullptr);
  std::vector<SceneObject*> GetRootObjects() const;
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

 private:
  friend class Engine;
  friend class SceneObject;
  friend class Transform;
  // Moves root `obj` and its descendants into `target` (persistent scene), as a root there.
  void MoveHierarchyTo(SceneObject& root, Scene& target);
  // Moves the objects of the hierarchy under `root` into `target`, leaving the links alone.
  void TransferObjects(SceneObject& root, Scene& target);
  std::unique_ptr<SceneObject> Release(SceneObject& obj);
  void Adopt(std::unique_ptr<SceneObject> obj);
  // Unlinks and deletes one object. Children that are not being destroyed with it become roots.
  void FreeObject(SceneObject& obj);

  std::string name_;
  std::string path_;
  int buildIndex_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
};

}  // namespace engine
