#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <typeindex>

#include "engine/render/Sprite.h"
#include "engine/scene/JsonFile.h"

namespace engine {

namespace {

size_t KeyAt(const std::vector<float>& times, float t) {
  // Index of the last key at or before t (0 when t precedes every key).
  auto it = std::upper_bound(times.begin(), times.end(), t);
  return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

[[noreturn]] void Fail(const std::string& relPath, const std::string& where, const std::string& what) {
  throw SceneLoadError(relPath + ": " + where + ": " + what);
}

AnimatedProperty ParseProperty(const std::string& name, const std::string& relPath, const std::string& where) {
  if (name == "localPosition") return AnimatedProperty::LocalPosition;
  if (name == "localRotation" || name == "localEulerAngles") return AnimatedProperty::LocalRotation;
  if (name == "localScale") return AnimatedProperty::LocalScale;
  if (name == "sprite") return AnimatedProperty::Sprite;
  if (name == "color") return AnimatedProperty::Color;
  Fail(relPath, where + "/property", "unknown property '" + name + "'");
}

float Number(const Json& j, const std::string& relPath, const std::string& where) {
  if (!j.is_number()) Fail(relPath, where, "a number is expected");
  return j.get<float>();
}

}  // namespace

std::array<float, 4> AnimationCurve::Sample(float t) const {
  if (values.empty()) return {0, 0, 0, 0};
  if (t <= times.front()) return values.front();
  if (t >= times.back()) return values.back();
  const size_t i = KeyAt(times, t);
  const float span = times[i + 1] - times[i];
  const float f = span > 0 ? (t - times[i]) / span : 1.0f;
  std::array<float, 4> out;
  for (int c = 0; c < 4; ++c) out[c] = values[i][c] + (values[i + 1][c] - values[i][c]) * f;
  return out;
}

std::shared_ptr<Sprite> AnimationCurve::SampleSprite(float t) const {
  if (sprites.empty()) return nullptr;
  return sprites[KeyAt(times, t)];
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& doc, const std::string& relPath) {
  if (!doc.is_object()) Fail(relPath, "/", "an object is expected");
  auto clip = std::make_shared<AnimationClip>();
  clip->path = relPath;
  clip->name = std::filesystem::path(relPath).stem().string();
  float last = 0.0f;
  if (doc.contains("loop")) {
    if (!doc["loop"].is_boolean()) Fail(relPath, "/loop", "true or false is expected");
    clip->loop = doc["loop"].get<bool>();
  }
  if (doc.contains("curves")) {
    const Json& curves = doc["curves"];
    if (!curves.is_array()) Fail(relPath, "/curves", "an array is expected");
    for (size_t ci = 0; ci < curves.size(); ++ci) {
      const std::string where = "/curves/" + std::to_string(ci);
      const Json& cj = curves[ci];
      if (!cj.is_object() || !cj.contains("property") || !cj["property"].is_string())
        Fail(relPath, where, "a curve needs a \"property\"");
      AnimationCurve curve;
      curve.property = ParseProperty(cj["property"].get<std::string>(), relPath, where);
      if (cj.contains("path")) {
        if (!cj["path"].is_string()) Fail(relPath, where + "/path", "a string is expected");
        curve.path = cj["path"].get<std::string>();
      }
      if (!cj.contains("keys") || !cj["keys"].is_array() || cj["keys"].empty())
        Fail(relPath, where + "/keys", "at least one key is expected");
      const Json& keys = cj["keys"];
      const size_t width = curve.property == AnimatedProperty::Color ? 4 : 3;
      for (size_t ki = 0; ki < keys.size(); ++ki) {
        const std::string kw = where + "/keys/" + std::to_string(ki);
        const Json& kj = keys[ki];
        if (!kj.is_object() || !kj.contains("time") || !kj.contains("value"))
          Fail(relPath, kw, "a key needs \"time\" and \"value\"");
        const float t = Number(kj["time"], relPath, kw + "/time");
        if (t < 0 || (!curve.times.empty() && t < curve.times.back()))
          Fail(relPath, kw + "/time", "key times must be ascending and not negative");
        curve.times.push_back(t);
        last = std::max(last, t);
        const Json& v = kj["value"];
        if (curve.property == AnimatedProperty::Sprite) {
          if (v.is_null()) {
            curve.sprites.push_back(nullptr);
          } else if (v.is_string()) {
            try {
              curve.sprites.push_back(Assets::Load<Sprite>(v.get<std::string>()));
            } catch (const SceneLoadError& e) {
              Fail(relPath, kw + "/value", e.what());
            }
          } else {
            Fail(relPath, kw + "/value", "a sprite path is expected");
          }
          continue;
        }
        std::array<float, 4> value{0, 0, 0, 1};
        if (!v.is_array() || (v.size() != width && !(width == 4 && v.size() == 3)))
          Fail(relPath, kw + "/value", "an array of " + std::to_string(width) + " numbers is expected");
        for (size_t c = 0; c < v.size(); ++c) value[c] = Number(v[c], relPath, kw + "/value/" + std::to_string(c));
        curve.values.push_back(value);
      }
      clip->curves.push_back(std::move(curve));
    }
  }
  if (doc.contains("events")) {
    const Json& events = doc["events"];
    if (!events.is_array()) Fail(relPath, "/events", "an array is expected");
    for (size_t ei = 0; ei < events.size(); ++ei) {
      const std::string where = "/events/" + std::to_string(ei);
      const Json& ej = events[ei];
      if (!ej.is_object() || !ej.contains("function") || !ej["function"].is_string() || ej["function"].get<std::string>().empty())
        Fail(relPath, where, "an event needs a \"function\"");
      AnimationEvent e;
      e.functionName = ej["function"].get<std::string>();
      e.time = ej.contains("time") ? Number(ej["time"], relPath, where + "/time") : 0.0f;
      if (e.time < 0) Fail(relPath, where + "/time", "the time must not be negative");
      if (ej.contains("int")) {
        if (!ej["int"].is_number_integer()) Fail(relPath, where + "/int", "a whole number is expected");
        e.intParameter = ej["int"].get<int>();
      }
      if (ej.contains("float")) e.floatParameter = Number(ej["float"], relPath, where + "/float");
      if (ej.contains("string")) {
        if (!ej["string"].is_string()) Fail(relPath, where + "/string", "a string is expected");
        e.stringParameter = ej["string"].get<std::string>();
      }
      if (ej.contains("bool")) {
        if (!ej["bool"].is_boolean()) Fail(relPath, where + "/bool", "true or false is expected");
        e.boolParameter = ej["bool"].get<bool>();
      }
      last = std::max(last, e.time);
      clip->events.push_back(std::move(e));
    }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  clip->length = last;
  if (doc.contains("length")) {
    clip->length = Number(doc["length"], relPath, "/length");
    if (clip->length < 0) Fail(relPath, "/length", "the length must not be negative");
  }
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::string& fullPath, const std::string& relPath) {
  std::ifstream in(fullPath);
  if (!in) throw SceneLoadError(relPath + ": animation file not found");
  Json doc = ParseJsonText(std::string(std::istreambuf_iterator<char>(in), {}), relPath);
  return FromJson(doc, relPath);
}

void AnimationClip::RegisterLoader() {
  Assets::RegisterLoader(std::type_index(typeid(AnimationClip)),
                         [](const std::string& full, const std::string& rel) -> std::shared_ptr<Asset> {
                           return LoadFile(full, rel);
                         });
}

namespace {
[[maybe_unused]] const bool kLoaderRegistered = (AnimationClip::RegisterLoader(), true);
}

}  // namespace engine
