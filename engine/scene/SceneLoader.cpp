/*
 * Builds a scene from its JSON in two passes. The first walks the file and creates objects,
 * components and children, while references to other objects are only queued; the second resolves
 * the queue once everything exists, so a reference may point forward in the file. Prefab files are
 * built once by a nested builder into a private scene, and copies of them are placed. Roots come
 * out of BuildScene inactive with their wanted flags beside them, and ActivateRoots switches them
 * on afterwards. Bad input ends the build with a SceneLoadError that names the file and the place.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Clone.h"
#include "engine/scene/JsonFile.h"

namespace engine {

SceneDocument ReadSceneDocument(const std::string& fullPath) {
  // Binary mode hands the parser the file's bytes without newline translation.
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) throw SceneLoadError(fullPath + ": no such file");
  std::stringstream buffer;
  // An empty file sets only the failbit of `buffer`. str() is then empty, and the parser reports
  // the failure.
  buffer << in.rdbuf();
  SceneDocument doc;
  doc.file = fullPath;
  doc.json = ParseJsonText(buffer.str(), fullPath);
  return doc;
}

namespace {

using detail::PointerToken;

// Turns a misspelt key into an error instead of silently ignoring it. `j` must be an object, since
// key() throws on the iterators of other JSON values, so callers check the kind first.
void CheckKeys(const LoadContext& ctx, const Json& j, const std::string& where,
               std::initializer_list<const char*> allowed) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) ctx.Fail(where + "/" + PointerToken(it.key()), "unknown key \"" + it.key() + "\"");
  }
}

class SceneBuilder;

// Prefab files read while one scene file builds: each is built once, into a scene of its own
// that never runs, and copied wherever it is placed. `chain` is the prefab being built inside
// which other prefabs are placed, to refuse a prefab that places itself.
struct PrefabCache {
  // The pointers in `holder` and `built` refer to objects in this scene, so they are good only as
  // long as the cache is.
  Scene scene{"(prefabs)", -1};
  SceneObject* holder = nullptr;
  std::map<std::string, SceneObject*> built;  // by full path
  std::vector<std::string> chain;
};

// One builder serves one file. Ids and queued references belong to it, so a prefab and the scene
// that places it can use the same id without a clash. The prefab cache is shared by all builders
// of one BuildScene call.
class SceneBuilder final : public LoadContext {
 public:
  static constexpr int kMaxDepth = 256;
  SceneBuilder(const std::string& file, PrefabCache& prefabs) : LoadContext(file), prefabs_(prefabs) {}

  // Builds one entry and everything below it. The root is at depth 0, so levels 0 to 255 are
  // accepted and an object at depth 256 fails. The references read on the way are not set until
  // ResolveAll runs.
  SceneObject* BuildObject(const Json& j, const std::string& where, Scene& scene, Transform* parent, bool* activeOut,
                           int depth = 0) {
    if (!j.is_object()) Fail(where, "expected an object, got " + detail::DescribeJson(j));
    // Deep enough for any real hierarchy, shallow enough that a hostile file cannot exhaust the stack.
    if (depth >= kMaxDepth) Fail(where, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
    const bool prefab = j.contains("prefab");
    if (prefab)
      CheckKeys(*this, j, where,
                {"prefab", "overrides", "name", "id", "tag", "layer", "active", "transform", "components", "children"});
    else CheckKeys(*this, j, where, {"name", "id", "tag", "layer", "active", "transform", "components", "children"});

    SceneObject* obj = nullptr;
    std::string prefabFile;
    bool active = true;
    if (prefab) {
      SceneObject& original = Prefab(j["prefab"], where + "/prefab", prefabFile);
      // Roots wait inactive until the whole file is built, as below.
      obj = CopyHierarchyInto(original, scene, parent);
      // The prefab's own flag is the default, and an "active" in this entry replaces it. The
      // original still has that flag because it was built under a holder, as a child, and not as a
      // root.
      active = original.activeSelf();
    } else {
      // An entry without a "name" keeps this one.
      obj = scene.CreateObject("GameObject", parent);
    }
    if (j.contains("name")) {
      std::string name;
      FieldCodec<std::string>::Read(name, j["name"], *this, where + "/name");
      obj->SetName(name);
    }
    if (j.contains("active")) FieldCodec<bool>::Read(active, j["active"], *this, where + "/active");
    // Roots wait inactive until the whole file is built; children take their own flag at once
    // (they cannot run hooks while their root is inactive).
    if (!parent) obj->SetActive(false);
    else obj->SetActive(active);
    // A root's own flag is false by now, so this is the only way the caller learns what the file
    // asked for.
    if (activeOut) *activeOut = active;

    if (j.contains("id")) RegisterId(j["id"], where + "/id", obj);
    if (j.contains("tag")) FieldCodec<std::string>::Read(obj->tag, j["tag"], *this, where + "/tag");
    if (j.contains("layer")) {
      FieldCodec<int>::Read(obj->layer, j["layer"], *this, where + "/layer");
      if (obj->layer < 0 || obj->layer > 31) Fail(where + "/layer", "layer must be 0..31");
    }
    if (j.contains("transform")) ReadTransform(obj->transform(), j["transform"], where + "/transform");

    if (j.contains("components")) {
      const Json& comps = j["components"];
      const std::string cw = where + "/components";
      if (!comps.is_array()) Fail(cw, "expected an array, got " + detail::DescribeJson(comps));
      // Shared by all entries of this object, so that two entries of one type fill two components
      // and not the same one twice.
      std::set<Component*> claimed;
      for (size_t i = 0; i < comps.size(); ++i) BuildComponent(*obj, comps[i], cw + "/" + std::to_string(i), claimed);
    }
    if (j.contains("children")) {
      const Json& kids = j["children"];
      const std::string kw = where + "/children";
      if (!kids.is_array()) Fail(kw, "expected an array, got " + detail::DescribeJson(kids));
      for (size_t i = 0; i < kids.size(); ++i)
        BuildObject(kids[i], kw + "/" + std::to_string(i), scene, &obj->transform(), nullptr, depth + 1);
    }
    // Overrides come last, so they win over values set by "components" above, and their paths can
    // also reach children that this entry added.
    if (prefab && j.contains("overrides")) ApplyOverrides(*obj, j["overrides"], where + "/overrides", prefabFile);
    return obj;
  }

  // The built original of the prefab file `j` names (content-relative), built on first use.
  SceneObject& Prefab(const Json& j, const std::string& where, std::string& fullPath) {
    if (!j.is_string()) Fail(where, "expected a prefab file path, got " + detail::DescribeJson(j));
    try {
      // Set before the cache is consulted, so the caller has the path for its override messages
      // even when the prefab is already built.
      fullPath = Assets::CheckedFullPath(j.get<std::string>());
    } catch (const SceneLoadError& e) {
      Fail(where, e.what());
    }
    // A prefab enters `built` only when it is complete, so one still under construction gets past
    // this lookup and meets the chain test below.
    if (auto it = prefabs_.built.find(fullPath); it != prefabs_.built.end()) return *it->second;
    // If A places B and B places A, the chain holds A and B when A is asked for again, and the
    // build stops. The test against file() covers the outermost file, which is not in the chain.
    if (fullPath == file() || std::count(prefabs_.chain.begin(), prefabs_.chain.end(), fullPath))
      Fail(where, "prefab " + j.get<std::string>() + " places itself");
    SceneObject* root = nullptr;
    // On failure the entry is not popped. The error leaves BuildScene, and the cache goes with it.
    prefabs_.chain.push_back(fullPath);
    try {
      SceneDocument doc = ReadSceneDocument(fullPath);
      root = BuildPrefabFile(doc);
    } catch (const SceneLoadError& e) {
      // Both files named: this one and the place, then the prefab's own text (file and place).
      Fail(where, e.what());
    }
    prefabs_.chain.pop_back();
    prefabs_.built[fullPath] = root;
    return *root;
  }

  // A prefab file: a scene file with exactly one object, whose references stay inside it.
  SceneObject* BuildPrefabFile(const SceneDocument& doc) {
    // A fresh builder keeps the prefab's ids and references apart from those of the file that
    // places it, while the shared cache carries the chain into nested prefabs.
    SceneBuilder inner(doc.file, prefabs_);
    const Json& j = doc.json;
    if (!j.is_object())
      inner.Fail("", "a prefab file holds an object with \"objects\", got " + detail::DescribeJson(j));
    CheckKeys(inner, j, "", {"objects", "generator"});
    if (!j.contains("objects") || !j["objects"].is_array() || j["objects"].size() != 1)
      inner.Fail("/objects", "a prefab file holds exactly one object");
    // Made on first use. The inactive parent keeps the originals from running, while each
    // original's own flag stays as its file says.
    if (!prefabs_.holder) {
      prefabs_.holder = prefabs_.scene.CreateObject("Prefabs");
      prefabs_.holder->SetActive(false);
    }
    SceneObject* root =
        inner.BuildObject(j["objects"][0], "/objects/0", prefabs_.scene, &prefabs_.holder->transform(), nullptr);
    // Only the prefab's root is searched, so a path that leads outside fails here. The references
    // are set before the original is handed out for copying.
    inner.ResolveAll({root}, {});
    return root;
  }

  // [{"path": "Bar/Fill", "type": "Image", "fields": {...}, "enabled": false, "active": true}]:
  // values set on the placed copy; "path" is relative to the prefab's root (the root without it).
  void ApplyOverrides(SceneObject& root, const Json& list, const std::string& where, const std::string& prefabFile) {
    if (!list.is_array()) Fail(where, "expected an array, got " + detail::DescribeJson(list));
    const std::string of = " (prefab " + prefabFile + ")";
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& o = list[i];
      const std::string w = where + "/" + std::to_string(i);
      if (!o.is_object()) Fail(w, "expected an object, got " + detail::DescribeJson(o));
      CheckKeys(*this, o, w, {"path", "type", "fields", "enabled", "active"});
      // An entry without "path" means the root of the copy.
      SceneObject* target = &root;
      if (o.contains("path")) {
        std::string path;
        FieldCodec<std::string>::Read(path, o["path"], *this, w + "/path");
        target = FindBelow(root, path);
        if (!target) Fail(w + "/path", "no object at \"" + path + "\" in the prefab" + of);
      }
      if (o.contains("active")) {
        bool a = true;
        FieldCodec<bool>::Read(a, o["active"], *this, w + "/active");
        // BuildObject has already settled the root's flag and reported it to its caller. Setting
        // it here could activate a scene root before the file is finished.
        if (target != &root) target->SetActive(a);  // the root's flag is the entry's "active"
        else Fail(w + "/active", "the root's active flag is the entry's own \"active\"");
      }
      // An entry without a type can only set "active", so it is done here.
      if (!o.contains("type")) {
        if (o.contains("fields") || o.contains("enabled")) Fail(w, "fields and enabled need the component's \"type\"");
        continue;
      }
      if (!o["type"].is_string()) Fail(w + "/type", "expected a type name, got " + detail::DescribeJson(o["type"]));
      const std::string typeName = o["type"].get<std::string>();
      const TypeInfo* type = TypeRegistry::Get().Find(typeName);
      if (!type || !type->isComponent) Fail(w + "/type", "unknown type \"" + typeName + "\"");
      // The exact type is tried first, then anything derived from it. With both a Base and a
      // Derived component on the object, "Base" picks the Base one wherever it stands; with only a
      // Derived one, "Base" still finds it.
      Component* c =
          detail::FindComponent(*target, [&](Component* x) { return TypeRegistry::Get().TypeOf(*x) == type; });
      if (!c) c = detail::FindComponent(*target, [&](Component* x) { return type->isInstance(*x); });
      if (!c) Fail(w + "/type", "\"" + target->GetName() + "\" has no component " + typeName + of);
      if (o.contains("enabled")) {
        bool enabled = true;
        FieldCodec<bool>::Read(enabled, o["enabled"], *this, w + "/enabled");
        c->SetEnabled(enabled);
      }
      // Fields are looked up on the named type, which may be a base of the component's real type.
      if (o.contains("fields")) ReadFields(*type, *c, o["fields"], w + "/fields", of);
    }
  }

  // For "Bar/Fill" it goes from the root to Bar and then to Fill, and gives null as soon as a step
  // finds nothing. Empty parts are skipped, so "/Bar//Fill" means the same and an empty path is
  // the root itself.
  static SceneObject* FindBelow(SceneObject& root, const std::string& path) {
    Transform* t = &root.transform();
    std::stringstream ss(path);
    std::string part;
    while (t && std::getline(ss, part, '/'))
      if (!part.empty()) t = t->Find(part);
    return t ? &t->GetSceneObject() : nullptr;
  }

  void ReadFields(const TypeInfo& type, Component& c, const Json& fields, const std::string& fw,
                  const std::string& of = "") {
    if (!fields.is_object()) Fail(fw, "expected an object of fields, got " + detail::DescribeJson(fields));
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      // The field readers work on an untyped pointer, so fromObject must supply it: with multiple
      // inheritance, the address of the Component part can differ from that of the object the type
      // describes.
      void* inst = type.fromObject(&c);
      const FieldInfo* f = type.FindField(it.key(), inst);
      const std::string w = fw + "/" + PointerToken(it.key());
      if (!f) Fail(w, "unknown field \"" + it.key() + "\" of " + type.name + of);
      f->read(inst, it.value(), *this, w);
    }
  }

  void ReadTransform(Transform& t, const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an object, got " + detail::DescribeJson(j));
    // Each key is optional and a missing one leaves that part alone, so a prefab placed with only
    // a "position" keeps its rotation and scale. The values are local to the parent.
    CheckKeys(*this, j, where, {"position", "rotation", "scale"});
    if (j.contains("position")) {
      Vector3 p;
      FieldCodec<Vector3>::Read(p, j["position"], *this, where + "/position");
      t.SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
      Quaternion q;
      FieldCodec<Quaternion>::Read(q, j["rotation"], *this, where + "/rotation");
      t.SetLocalRotation(q);
    }
    if (j.contains("scale")) {
      Vector3 s{1, 1, 1};
      FieldCodec<Vector3>::Read(s, j["scale"], *this, where + "/scale");
      t.SetLocalScale(s);
    }
  }

  void BuildComponent(SceneObject& obj, const Json& j, const std::string& where, std::set<Component*>& claimed) {
    if (!j.is_object()) Fail(where, "expected an object, got " + detail::DescribeJson(j));
    CheckKeys(*this, j, where, {"type", "id", "enabled", "fields"});
    if (!j.contains("type") || !j["type"].is_string()) Fail(where + "/type", "a component needs a type name");
    const std::string typeName = j["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type || !type->isComponent) Fail(where + "/type", "unknown type \"" + typeName + "\"");
    if (!type->createComponent) Fail(where + "/type", "type \"" + typeName + "\" is abstract and cannot be added");

    // A component that an earlier one required is already there: the file's entry fills it.
    Component* c = nullptr;
    // Only an exact type match counts, so an entry for a base type does not take over a derived
    // component. Suppose the first entry brought in a required T: the next T entry fills that one,
    // and a further T entry finds it claimed and adds another. Components copied from a prefab are
    // filled in the same way.
    for (const auto& existing : obj.components()) {
      if (claimed.count(existing.get())) continue;
      if (TypeRegistry::Get().TypeOf(*existing) == type) {
        c = existing.get();
        break;
      }
    }
    if (!c) c = obj.AddComponent(*type);
    if (!c) Fail(where + "/type", "type \"" + typeName + "\" could not be added");
    claimed.insert(c);

    if (j.contains("id")) RegisterId(j["id"], where + "/id", c);
    if (j.contains("enabled")) {
      bool enabled = true;
      FieldCodec<bool>::Read(enabled, j["enabled"], *this, where + "/enabled");
      if (!enabled) c->SetEnabled(false);
    }
    if (j.contains("fields")) ReadFields(*type, *c, j["fields"], where + "/fields");
  }

  // Objects and components share one set of ids per file, scene objects and templates alike.
  // emplace does not replace an existing entry, so a repeated id shows up as a false `second`.
  void RegisterId(const Json& id, const std::string& where, Object* o) {
    if (!id.is_string() || id.get<std::string>().empty())
      Fail(where, "expected an id string, got " + detail::DescribeJson(id));
    if (!ids_.emplace(id.get<std::string>(), o).second)
      Fail(where, "id \"" + id.get<std::string>() + "\" is used twice");
  }

  void ReadReference(const Json& j, const std::string& where, const std::string& wanted, ReferenceAdapter adapt,
                     std::function<void(Object*)> assign) override {
    // Null needs no lookup, so it is assigned at once and does not enter the queue.
    if (j.is_null()) {
      assign(nullptr);
      return;
    }
    if (!j.is_object())
      Fail(where, "expected a reference {\"ref\": path} or {\"id\": id}, got " + detail::DescribeJson(j));
    CheckKeys(*this, j, where, {"ref", "id", "component"});
    // Equal answers mean that both keys are present or both are missing, and either is refused.
    if (j.contains("ref") == j.contains("id")) Fail(where, "a reference names either a \"ref\" path or an \"id\"");
    const Json& key = j.contains("ref") ? j["ref"] : j["id"];
    if (!key.is_string()) Fail(where, "expected a string, got " + detail::DescribeJson(key));
    const TypeInfo* component = nullptr;
    if (j.contains("component")) {
      const Json& cn = j["component"];
      if (!cn.is_string()) Fail(where + "/component", "expected a type name, got " + detail::DescribeJson(cn));
      component = TypeRegistry::Get().Find(cn.get<std::string>());
      if (!component || !component->isComponent)
        Fail(where + "/component", "unknown type \"" + cn.get<std::string>() + "\"");
    }
    pending_.push_back(
        {j.contains("ref"), key.get<std::string>(), component, where, wanted, std::move(adapt), std::move(assign)});
  }

  // Resolves every reference read so far, in file order.
  void ResolveAll(const std::vector<SceneObject*>& roots, const std::vector<SceneObject*>& templateRoots) {
    // Paths are tried among the scene's roots before the templates, so a scene object hides a
    // template at the same path.
    for (auto& p : pending_) {
      Object* found = nullptr;
      if (p.byPath) {
        found = FindPath(p.key, roots);
        if (!found) found = FindPath(p.key, templateRoots);
        if (!found) Fail(p.where, "reference to nothing: no object at \"" + p.key + "\"");
      } else {
        auto it = ids_.find(p.key);
        if (it == ids_.end()) Fail(p.where, "reference to nothing: no id \"" + p.key + "\"");
        found = it->second;
      }
      // An id can name a component directly, which must then be an instance of the wanted type. A
      // scene object is searched for such a component instead.
      if (p.component) {
        SceneObject* so = dynamic_cast<SceneObject*>(found);
        if (!so) {
          auto* c = dynamic_cast<Component*>(found);
          if (!c || !p.component->isInstance(*c))
            Fail(p.where, "reference to nothing: \"" + p.key + "\" is not a " + p.component->name);
        } else {
          found = detail::FindComponent(*so, [&](Component* c) { return p.component->isInstance(*c); });
          if (!found) Fail(p.where, "reference to nothing: \"" + p.key + "\" has no component " + p.component->name);
        }
      }
      Object* adapted = p.adapt ? p.adapt(found) : found;
      // A null in the file was assigned when it was read, so a null here can only mean that the
      // object does not fit the field.
      if (!adapted) Fail(p.where, "reference to nothing: \"" + p.key + "\" has no " + p.wanted);
      p.assign(adapted);
    }
    // Emptied so that a second call would not assign the same references again.
    pending_.clear();
  }

 private:
  // Follows a path from a root's name down through its children. Several roots may share the first
  // name: for "A/B", if the first A has no B, the next A is tried. One leading slash is dropped,
  // and an empty path finds nothing.
  static SceneObject* FindPath(const std::string& path, const std::vector<SceneObject*>& roots) {
    std::vector<std::string> parts;
    std::string part;
    std::stringstream ss(path.size() && path[0] == '/' ? path.substr(1) : path);
    while (std::getline(ss, part, '/')) parts.push_back(part);
    if (parts.empty()) return nullptr;
    for (SceneObject* root : roots) {
      if (root->GetName() != parts[0]) continue;
      Transform* t = &root->transform();
      for (size_t i = 1; t && i < parts.size(); ++i) t = t->Find(parts[i]);
      if (t) return &t->GetSceneObject();
    }
    return nullptr;
  }

  // A reference waiting for its object. It carries its place in the file because the error, if
  // there is one, is raised after the walk over the JSON has moved on.
  struct Pending {
    bool byPath;
    std::string key;
    const TypeInfo* component;
    std::string where;
    std::string wanted;
    ReferenceAdapter adapt;
    std::function<void(Object*)> assign;
  };
  std::vector<Pending> pending_;
  std::map<std::string, Object*> ids_;
  PrefabCache& prefabs_;
};

}  // namespace

// Fills `scene` and returns its roots, all inactive. ActivateRoots must follow for the roots that
// should be on. A missing "objects" gives an empty list of roots, and a missing "templates" leaves
// the templates scene null.
BuiltScene BuildScene(const SceneDocument& doc, Scene& scene) {
  // Originals of prefabs live while the file builds; what is placed is a copy.
  PrefabCache prefabs;
  SceneBuilder b(doc.file, prefabs);
  const Json& j = doc.json;
  if (!j.is_object()) b.Fail("", "a scene file holds an object with \"objects\", got " + detail::DescribeJson(j));
  // "generator" names the script that writes the file; the scene does not read it.
  CheckKeys(b, j, "", {"objects", "templates", "generator"});

  BuiltScene built;
  // Null means that the key is absent, which is allowed. A value of the wrong kind fails.
  auto list = [&](const char* key) -> const Json* {
    if (!j.contains(key)) return nullptr;
    if (!j[key].is_array()) b.Fail(std::string("/") + key, "expected an array, got " + detail::DescribeJson(j[key]));
    return &j[key];
  };
  if (const Json* objects = list("objects")) {
    for (size_t i = 0; i < objects->size(); ++i) {
      bool active = true;
      built.roots.push_back(b.BuildObject((*objects)[i], "/objects/" + std::to_string(i), scene, nullptr, &active));
      built.rootActive.push_back(active);
    }
  }
  std::vector<SceneObject*> templateRoots;
  if (const Json* templates = list("templates")) {
    // Templates live in a scene of their own that is never among the loaded ones, under an
    // inactive holder: they keep their own active flag (Instantiate copies it) but never run.
    built.templates = std::make_unique<Scene>(scene.name() + " (templates)", -1);
    // This scene is handed back in the result, so templates outlive the build, unlike the
    // originals of prefabs.
    SceneObject* holder = built.templates->CreateObject("Templates");
    holder->SetActive(false);
    for (size_t i = 0; i < templates->size(); ++i)
      templateRoots.push_back(b.BuildObject((*templates)[i], "/templates/" + std::to_string(i), *built.templates,
                                            &holder->transform(), nullptr));
  }
  // Runs after both lists are built, so scene objects can refer to templates and templates to
  // scene objects.
  b.ResolveAll(built.roots, templateRoots);
  return built;
}

// Call it once BuildScene has returned: every reference is set by then, so a hook that runs here
// finds its fields filled. Roots go on one by one in file order, so the later ones are still
// inactive when an earlier one starts.
void ActivateRoots(const BuiltScene& built) {
  for (size_t i = 0; i < built.roots.size(); ++i)
    if (built.rootActive[i]) built.roots[i]->SetActive(true);
}

}  // namespace engine
