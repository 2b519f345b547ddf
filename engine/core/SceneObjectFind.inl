#pragma once
// Template lookups of SceneObject, kept apart so SceneObject.h stays readable.
namespace engine {

template <class T>
T* SceneObject::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  ForEachLoadedObject(
      [&](SceneObject& o) {
        for (T* c : o.GetComponents<T>()) {
          if (includeInactive || c->isActiveAndEnabled()) {
            found = c;
            return false;
          }
        }
        return true;
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> SceneObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  ForEachLoadedObject(
      [&](SceneObject& o) {
        for (T* c : o.GetComponents<T>())
          if (includeInactive || c->isActiveAndEnabled()) out.push_back(c);
        return true;
      },
      includeInactive);
  return out;
}

}  // namespace engine
