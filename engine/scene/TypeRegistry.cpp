/*
 * Keeps the declared types and enums, found by name or by C++ type, and converts field values
 * between JSON and live objects. Reading a record looks up each JSON key with TypeInfo::FindField
 * and calls that field's reader on the part of the object that declares it; writing walks the same
 * fields with ForEachField. The readers in detail share one LoadContext and extend a JSON pointer
 * as they descend, so LoadContext::Fail can name the exact place of a fault. Fail throws, and the
 * readers count on it not returning. Types must be declared before values of them are read.
 */
#include "engine/scene/TypeRegistry.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/TypeNames.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneEvent.h"

namespace engine {

// ---- TypeInfo, EnumInfo, registry ------------------------------------------------------------

const TypeInfo* TypeInfo::Base() const {
  // The base is looked up on first use and then cached, so it may be declared after the derived
  // type. While it is undeclared this gives null and the next call looks again.
  if (!base && baseType != std::type_index(typeid(void))) base = TypeRegistry::Get().Find(baseType);
  return base;
}

// For callers that only want the description: with a null instance no pointer is converted.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  void* ignored = nullptr;
  return FindField(n, ignored);
}

// Searches from the derived type upwards, so a field hides one of the same name in a base. On a
// hit, `instance` points at the part of the object that declares the field, which may lie at
// another address than the whole object. After a miss it may have moved too, so use it only with a
// non-null result.
const FieldInfo* TypeInfo::FindField(const std::string& n, void*& instance) const {
  for (const TypeInfo* t = this; t; t = t->Base()) {
    for (const auto& f : t->fields)
      if (f.name == n) return &f;
    if (!t->Base()) break;
    if (instance && t->toBase) instance = t->toBase(instance);
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

// Base fields come first, and each visitor call gets the pointer that fits the declaring type. A
// null instance is passed on unconverted.
void TypeInfo::ForEachField(void* instance, const std::function<void(const FieldInfo&, void*)>& visit) const {
  if (const TypeInfo* b = Base()) b->ForEachField(toBase && instance ? toBase(instance) : instance, visit);
  for (const auto& f : fields) visit(f, instance);
}

// Comparing addresses is enough, because the registry keeps one TypeInfo per type. A type is also
// an instance of itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t == &other) return true;
  return false;
}

const EnumInfo* MethodInfo::Enum() const {
  // The C++ type is tried first; the name serves when no type was given or that type is not
  // declared.
  if (enumTypeIndex != std::type_index(typeid(void)))
    if (const EnumInfo* e = TypeRegistry::Get().FindEnum(enumTypeIndex)) return e;
  return enumType.empty() ? nullptr : TypeRegistry::Get().FindEnum(enumType);
}

namespace {
std::string Trim(std::string_view s) {
  // Text made only of blanks finds no first character and gives an empty string.
  size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}
}  // namespace

// `out` is written only on success. Numbers are range-checked but not compared with the members,
// while every part of a text must name a member.
bool EnumInfo::Parse(const Json& j, int& out) const {
  if (j.is_number_integer()) {
    int64_t v = j.is_number_unsigned() ? static_cast<int64_t>(j.get<uint64_t>()) : j.get<int64_t>();
    // The range covers signed and unsigned 32-bit spellings, so a mask with its top bit set can be
    // written either way: 4294967295 and -1 both give -1.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<uint32_t>::max()) return false;
    out = static_cast<int>(static_cast<uint32_t>(v));
    return true;
  }
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  // Flags: "MainMenu|Gameplay".
  int value = 0;
  size_t start = 0;
  while (true) {
    // With members A = 1 and C = 4, "A | C" splits at the bar, each part is trimmed, and the
    // result is 5. An empty part, as in "A||C", is looked up like any other name.
    size_t bar = s.find('|', start);
    std::string part =
        Trim(std::string_view(s).substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    bool found = false;
    for (const auto& [n, v] : members)
      if (n == part) {
        value |= v;
        found = true;
        break;
      }
    if (!found) return false;
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  out = value;
  return true;
}

// An exact match wins, so a named combination keeps its own name.
std::string EnumInfo::NameOf(int value) const {
  for (const auto& [n, v] : members)
    if (v == value) return n;
  // A combination of flags, when every bit belongs to a single-bit member.
  std::string joined;
  // With A = 1 and C = 4, the value 5 gives "A|C" as `rest` goes 5, 4, 0. The value 9 leaves 8
  // over and gives "9". Clearing each bit keeps a second member with the same bit out of the text.
  unsigned rest = static_cast<unsigned>(value);
  for (const auto& [n, v] : members) {
    unsigned bit = static_cast<unsigned>(v);
    if (bit != 0 && (bit & (bit - 1)) == 0 && (rest & bit)) {
      joined += (joined.empty() ? "" : "|") + n;
      rest &= ~bit;
    }
  }
  if (rest == 0 && !joined.empty()) return joined;
  return std::to_string(value);
}

TypeRegistry& TypeRegistry::Get() {
  // Built on first use, so declarations made by static initialisers can register in whatever order
  // they run.
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(const std::string& name) const {
  auto it = enumsByName_.find(name);
  return it == enumsByName_.end() ? nullptr : it->second.get();
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index t) const {
  auto it = enumsByType_.find(t);
  return it == enumsByType_.end() ? nullptr : it->second;
}

// Throws std::logic_error when a name or a type is already taken by a different partner. A
// repeated declaration replaces the contents in place, so pointers handed out earlier stay valid.
TypeInfo& TypeRegistry::Add(TypeInfo info) {
  if (auto it = byName_.find(info.name); it != byName_.end()) {
    if (it->second->type != info.type) throw std::logic_error("two types declared under one name: " + info.name);
    // Declared twice (the same declaration linked into two places): the later one wins.
    *it->second = std::move(info);
    return *it->second;
  }
  // Checked before either map is changed, so the throw leaves no half-registered type.
  if (byType_.count(info.type))
    throw std::logic_error("type declared under two names: " + info.name + " and " + byType_[info.type]->name);
  auto owned = std::make_unique<TypeInfo>(std::move(info));
  TypeInfo& ref = *owned;
  // byName_ owns the object and byType_ only points to it. Moving the unique_ptr below does not
  // move the TypeInfo, so `ref` and this pointer remain good.
  byType_[ref.type] = &ref;
  TypeNames::Record(ref.type, ref.name);
  byName_[ref.name] = std::move(owned);
  return ref;
}

EnumInfo& TypeRegistry::AddEnum(std::type_index t, EnumInfo info) {
  if (auto it = enumsByName_.find(info.name); it != enumsByName_.end()) {
    // The type is passed apart from the info, so a repeat is recognised by `t` already leading to
    // this very entry.
    if (enumsByType_.count(t) == 0 || enumsByType_[t] != it->second.get())
      throw std::logic_error("two enums declared under one name: " + info.name);
    *it->second = std::move(info);
    return *it->second;
  }
  if (enumsByType_.count(t)) throw std::logic_error("enum declared under two names: " + info.name);
  auto owned = std::make_unique<EnumInfo>(std::move(info));
  EnumInfo& ref = *owned;
  enumsByType_[t] = &ref;
  enumsByName_[ref.name] = std::move(owned);
  return ref;
}

const TypeInfo* TypeRegistry::TypeOf(const Component& c) const {
  // typeid gives the object's actual class, so the usual case is a single lookup.
  if (auto it = byType_.find(std::type_index(typeid(c))); it != byType_.end() && it->second->isComponent)
    return it->second;
  // An undeclared subclass: its most derived declared ancestor.
  const TypeInfo* best = nullptr;
  for (const auto& [name, t] : byName_) {
    if (!t->isComponent || !t->isInstance || !t->isInstance(c)) continue;
    // A candidate replaces the best so far only when it derives from it, so an ancestor met later
    // does not displace a more derived type. The result is null when no declared component type
    // fits.
    if (!best || t->IsA(*best)) best = t.get();
  }
  return best;
}

// ---- LoadContext defaults --------------------------------------------------------------------

void LoadContext::Fail(const std::string& where, const std::string& message) const {
  // Gives "file: place: message"; an empty file or place is left out together with its separator.
  std::string text = file_;
  if (!where.empty()) text += (text.empty() ? "" : ": ") + where;
  text += (text.empty() ? "" : ": ") + message;
  throw SceneLoadError(text);
}

void LoadContext::ReadReference(const Json& j, const std::string& where, const std::string& wanted, ReferenceAdapter,
                                std::function<void(Object*)> assign) {
  // This default knows no objects to look up, so null is the one reference it accepts. It is
  // assigned at once.
  if (j.is_null()) {
    assign(nullptr);
    return;
  }
  Fail(where, "a reference to a " + wanted + " cannot be kept here");
}

// Null and an empty path both mean no asset. The object form must have "asset" as its single key.
std::shared_ptr<Asset> LoadContext::ReadAsset(std::type_index type, const Json& j, const std::string& where) {
  std::string path;
  if (j.is_null()) return nullptr;
  if (j.is_string()) path = j.get<std::string>();
  else if (j.is_object() && j.size() == 1 && j.contains("asset") && j["asset"].is_string())
    path = j["asset"].get<std::string>();
  else Fail(where, "expected an asset path or {\"asset\": path}, got " + detail::DescribeJson(j));
  if (path.empty()) return nullptr;
  try {
    return Assets::LoadAny(type, path);
  } catch (const SceneLoadError& e) {
    // The error is thrown again with the place of the reference, so the text names both the
    // asset's fault and where it was asked for.
    Fail(where, e.what());
  }
}

std::shared_ptr<void> LoadContext::ReadShared(const TypeInfo& record, const Json& j, const std::string& where) {
  if (j.is_null()) return nullptr;
  std::string name;
  if (j.is_string()) name = j.get<std::string>();
  else if (j.is_object() && j.size() == 1 && j.contains("settings") && j["settings"].is_string())
    name = j["settings"].get<std::string>();
  // A name refers to stored settings of the record type. An object with keys besides "settings" is
  // not a name and is read below as fields.
  if (!name.empty()) {
    try {
      return Assets::LoadSettingsChecked(record, name);
    } catch (const SceneLoadError& e) {
      Fail(where, e.what());
    }
  }
  if (!j.is_object()) Fail(where, "expected a settings name or an object of fields, got " + detail::DescribeJson(j));
  if (!record.createRecord) Fail(where, "record " + record.name + " cannot be created");
  // Each inline object gets a new record of its own. If a field fails, the shared pointer frees
  // the record as the error passes through.
  std::shared_ptr<void> p = record.createRecord();
  detail::ReadRecordFields(record, p.get(), j, *this, where);
  return p;
}

Json LoadContext::WriteReference(const Object* o) {
  if (!o) return nullptr;
  auto path = [](const SceneObject& so) {
    std::string p = so.GetName();
    // Walks up the parents and puts each name in front, so a Fill inside Bar inside Canvas gives
    // "Canvas/Bar/Fill".
    for (const Transform* t = so.transform().parent(); t; t = t->parent()) p = t->GetSceneObject().GetName() + "/" + p;
    return p;
  };
  if (auto* so = dynamic_cast<const SceneObject*>(o)) return {{"ref", path(*so)}};
  if (auto* c = dynamic_cast<const Component*>(o)) {
    Json j = {{"ref", path(c->sceneObject())}};
    if (const TypeInfo* t = TypeRegistry::Get().TypeOf(*c)) j["component"] = t->name;
    return j;
  }
  return nullptr;
}

Json LoadContext::WriteAsset(const std::shared_ptr<Asset>& a) {
  // An asset without a path has nothing a file could refer to, so it is written as null.
  if (!a || a->path.empty()) return nullptr;
  return {{"asset", a->path}};
}

// Writes the fields in place, so a record that was read by settings name comes out as an inline
// object.
Json LoadContext::WriteShared(const TypeInfo& record, const std::shared_ptr<void>& p) {
  if (!p) return nullptr;
  return detail::WriteRecordFields(record, p.get(), *this);
}

// ---- codec helpers ---------------------------------------------------------------------------

namespace detail {

std::string DescribeJson(const Json& j) {
  std::string text = j.dump();
  // Longer text is cut to 37 characters plus three dots, 40 in all, to keep error messages short.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return text;
    case Json::value_t::string: return "the string " + text;
    case Json::value_t::array: return "an array " + text;
    case Json::value_t::object: return "an object " + text;
    default: return "the number " + text;
  }
}

// Escapes a key for a JSON pointer: "a/b~c" becomes "a~1b~0c". Going character by character keeps
// the "~" of an added "~1" from being escaped again.
std::string PointerToken(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// `keys` and `out` run in parallel: arrays fill by position, objects by key. Values not given keep
// what the caller put there, so callers preset their defaults. `required` is the shortest array
// allowed and is not applied to objects.
void ReadFloats(const Json& j, LoadContext& ctx, const std::string& where, std::initializer_list<const char*> keys,
                std::initializer_list<float*> out, size_t required) {
  std::vector<const char*> k(keys);
  std::vector<float*> o(out);
  auto readOne = [&](const Json& v, float* dst, const std::string& w) {
    if (!v.is_number()) ctx.Fail(w, "expected a number, got " + DescribeJson(v));
    const double d = v.get<double>();
    // Checked as a double, because converting a value beyond the float range is undefined; 1e39 is
    // refused.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
      ctx.Fail(w, "number out of range: " + v.dump());
    *dst = static_cast<float>(d);
  };
  if (j.is_array()) {
    if (j.size() < required || j.size() > k.size())
      ctx.Fail(where, "expected " + std::to_string(k.size()) + " numbers, got " + DescribeJson(j));
    for (size_t i = 0; i < j.size(); ++i) readOne(j[i], o[i], where + "/" + std::to_string(i));
    return;
  }
  if (!j.is_object()) ctx.Fail(where, "expected an object of numbers, got " + DescribeJson(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    size_t i = 0;
    while (i < k.size() && it.key() != k[i]) ++i;
    if (i == k.size()) ctx.Fail(where + "/" + PointerToken(it.key()), "unknown key \"" + it.key() + "\"");
    readOne(it.value(), o[i], where + "/" + PointerToken(it.key()));
  }
}

void ReadQuaternion(Quaternion& out, const Json& j, LoadContext& ctx, const std::string& where) {
  // A "w" key or a fourth element marks a quaternion. {"z": 90} has neither and is read as Euler
  // degrees, while {"w": 1} fills x, y and z with 0.
  bool quaternion = (j.is_object() && j.contains("w")) || (j.is_array() && j.size() == 4);
  if (quaternion) {
    Quaternion q{0, 0, 0, 1};
    ReadFloats(j, ctx, where, {"x", "y", "z", "w"}, {&q.x, &q.y, &q.z, &q.w}, 4);
    out = q;
  } else {
    Vector3 e;
    ReadFloats(j, ctx, where, {"x", "y", "z"}, {&e.x, &e.y, &e.z}, 0);
    out = Quaternion::Euler(e);
  }
}

namespace {
// Takes six or eight hex digits after "#", and alpha is 255 when only six are given: "#ff8000"
// gives 255, 128, 0, 255. On failure `rgba` may be partly filled, so callers use it only after
// true.
bool ParseHexColor(const std::string& s, uint8_t rgba[4]) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  rgba[3] = 255;
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    unsigned v = 0;
    for (size_t k = 0; k < 2; ++k) {
      char c = s[1 + i * 2 + k];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
      else return false;
    }
    rgba[i] = static_cast<uint8_t>(v);
  }
  return true;
}
}  // namespace

void ReadColor(Color& out, const Json& j, LoadContext& ctx, const std::string& where) {
  if (j.is_string()) {
    uint8_t c[4];
    if (!ParseHexColor(j.get<std::string>(), c))
      ctx.Fail(where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + DescribeJson(j));
    out = Color(Color32(c[0], c[1], c[2], c[3]));
    return;
  }
  Color c{0, 0, 0, 1};
  // An array may leave out alpha but not a colour channel; an object may leave out either and gets
  // 0 for colour and 1 for alpha.
  ReadFloats(j, ctx, where, {"r", "g", "b", "a"}, {&c.r, &c.g, &c.b, &c.a}, 3);
  out = c;
}

void ReadColor32(Color32& out, const Json& j, LoadContext& ctx, const std::string& where) {
  if (j.is_string()) {
    uint8_t c[4];
    if (!ParseHexColor(j.get<std::string>(), c))
      ctx.Fail(where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + DescribeJson(j));
    out = Color32(c[0], c[1], c[2], c[3]);
    return;
  }
  // Channels run from 0 to 255 here, so the default alpha is 255. They are read as floats to share
  // ReadFloats and then checked to be whole.
  float r = 0, g = 0, b = 0, a = 255;
  ReadFloats(j, ctx, where, {"r", "g", "b", "a"}, {&r, &g, &b, &a}, 3);
  auto channel = [&](float v, const char* key) {
    if (v < 0 || v > 255 || v != std::floor(v)) ctx.Fail(where + "/" + key, "expected an integer 0..255");
    return static_cast<uint8_t>(v);
  };
  out = Color32(channel(r, "r"), channel(g, "g"), channel(b, "b"), channel(a, "a"));
}

// Returns the bits of the value in an int64_t: with a large `hi`, a value above the signed range
// comes back negative, and the caller has to convert it to its unsigned type.
int64_t ReadInteger(const Json& j, LoadContext& ctx, const std::string& where, int64_t lo, uint64_t hi) {
  // Tested first, because is_number_integer is also true for unsigned numbers.
  if (j.is_number_unsigned()) {
    uint64_t v = j.get<uint64_t>();
    if (v > hi) ctx.Fail(where, "number out of range: " + j.dump());
    return static_cast<int64_t>(v);
  }
  if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    if (v < lo || (v >= 0 && static_cast<uint64_t>(v) > hi)) ctx.Fail(where, "number out of range: " + j.dump());
    return v;
  }
  // Whole numbers written as floats are accepted: 3.0 gives 3, while 3.5 is refused.
  if (j.is_number_float()) {
    double d = j.get<double>();
    if (d != std::floor(d)) ctx.Fail(where, "expected an integer, got " + DescribeJson(j));
    if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) ctx.Fail(where, "number out of range: " + j.dump());
    // Above the signed range only an unsigned field can be meant.
    if (d >= 9223372036854775808.0) return static_cast<int64_t>(static_cast<uint64_t>(d));
    return static_cast<int64_t>(d);
  }
  ctx.Fail(where, "expected an integer, got " + DescribeJson(j));
}

int ReadEnum(std::type_index type, const Json& j, LoadContext& ctx, const std::string& where) {
  const EnumInfo* e = TypeRegistry::Get().FindEnum(type);
  if (!e) {
    // Without a declaration there are no names to look up, so only a plain number can be read.
    if (j.is_number_integer())
      return static_cast<int>(
          ReadInteger(j, ctx, where, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max()));
    ctx.Fail(where, "enum " + TypeNames::Cpp(type) + " is not declared");
  }
  int v = 0;
  if (!e->Parse(j, v)) {
    if (j.is_string()) ctx.Fail(where, "unknown member " + j.dump() + " of enum " + e->name);
    ctx.Fail(where, "expected a member of enum " + e->name + ", got " + DescribeJson(j));
  }
  return v;
}

Json WriteEnum(std::type_index type, int value) {
  if (const EnumInfo* e = TypeRegistry::Get().FindEnum(type)) {
    std::string n = e->NameOf(value);
    // NameOf falls back to the digits when it has no name; the comparison detects that, and the
    // value is then written as a number instead of a string.
    if (n != std::to_string(value)) return n;
  }
  return value;
}

const TypeInfo& RecordTypeFor(std::type_index type, LoadContext& ctx, const std::string& where) {
  const TypeInfo* t = TypeRegistry::Get().Find(type);
  if (!t) ctx.Fail(where, "type " + TypeNames::Cpp(type) + " is not declared");
  return *t;
}

// Keys missing from the JSON leave their fields as they are, and an unknown key is a fault. Fields
// read before a fault keep their new values.
void ReadRecordFields(const TypeInfo& type, void* instance, const Json& j, LoadContext& ctx, const std::string& where) {
  if (!j.is_object()) ctx.Fail(where, "expected an object of fields of " + type.name + ", got " + DescribeJson(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Starts from the whole object for each key, because FindField moves the pointer to the
    // declaring base.
    void* inst = instance;
    const FieldInfo* f = type.FindField(it.key(), inst);
    std::string w = where + "/" + PointerToken(it.key());
    if (!f) ctx.Fail(w, "unknown field \"" + it.key() + "\" of " + type.name);
    f->read(inst, it.value(), ctx, w);
  }
}

Json WriteRecordFields(const TypeInfo& type, const void* instance, LoadContext& ctx) {
  Json out = Json::object();
  type.ForEachField(const_cast<void*>(instance), [&](const FieldInfo& f, void* inst) {
    // Fields without a writer are left out. Base fields come first, so when a derived field of the
    // same name can be written, its value replaces the base's, matching what FindField would pick.
    if (f.write) out[f.name] = f.write(inst, ctx);
  });
  return out;
}

// Splits a comma-separated member list into scene names: "speed_, maxHp" gives "speed" and
// "maxHp". One trailing underscore is dropped, and a comma at the very end adds no empty name.
std::vector<std::string> SceneNamesOf(const char* memberList) {
  std::vector<std::string> out;
  std::string_view rest(memberList);
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string name = Trim(rest.substr(0, comma));
    if (!name.empty() && name.back() == '_') name.pop_back();
    out.push_back(std::move(name));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return out;
}

std::string ComponentTypeName(std::type_index type) {
  if (const TypeInfo* t = TypeRegistry::Get().Find(type)) return t->name;
  return TypeNames::Of(type);
}

// Gives the first match in the object's component order, or null. Components already being
// destroyed are passed over before `accepts` is asked.
Component* FindComponent(SceneObject& obj, const std::function<bool(Component*)>& accepts) {
  for (const auto& c : obj.components())
    if (!static_cast<Object*>(c.get())->IsDestroying() && accepts(c.get())) return c.get();
  return nullptr;
}

}  // namespace detail
}  // namespace engine
