#pragma once
// A keyframed animation: curves of localPosition, localRotation (euler degrees), localScale,
// sprite and colour (of a SpriteRenderer) on the animated object or a child given by its path,
// sampled with linear interpolation (sprites step), plus events at clip times that call
// scene-callable methods on the animated object's components.
//
// Asset file (JSON), e.g. content/animations/Dent.anim:
//   {"length": 1.0, "loop": false,
//    "curves": [{"path": "", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]},
//                                                                  {"time": 1, "value": [1, 0, 0]}]},
//               {"path": "Overlay", "property": "color", "keys": [{"time": 0, "value": [1, 1, 1, 1]}]},
//               {"property": "sprite", "keys": [{"time": 0.5, "value": "sprites/dent2.png"}]}],
//    "events": [{"time": 1.0, "function": "Stopanimation"}, {"time": 0.5, "function": "Hit", "int": 2}]}
// "length" defaults to the last key or event time. An event's argument is "int", "float",
// "string" or "bool", passed to a method that takes one (its default when the event gives none).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Assets.h"

namespace engine {

class Sprite;

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale, Sprite, Color };

// A key's value as a file writes it: numbers ([x, y, z] or [r, g, b(, a)]) or a sprite path.
struct AnimationKeyValue {
  std::vector<float> numbers;
  std::shared_ptr<Sprite> sprite;
  bool isSprite = false;  // a path or null was given
};

// One key as a file writes it; the clip's curves keep them as times and values once loaded.
struct AnimationKey {
  float time = 0.0f;
  AnimationKeyValue value;
  GLOSSMEND_DECLARE_RECORD(AnimationKey) { GLOSSMEND_MEMBERS(time, value); }
};

struct AnimationCurve {
  std::string path;  // child path from the animated object ("A/B"), empty for the object itself
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<float> times;                      // ascending
  std::vector<std::array<float, 4>> values;      // vectors use 3, colours 4
  std::vector<std::shared_ptr<Sprite>> sprites;  // sprite curves
  std::vector<AnimationKey> keys;                // the file's keys, turned into the three above
  // Value at `t`: linear between keys, held before the first and after the last.
  std::array<float, 4> Sample(float t) const;
  std::shared_ptr<Sprite> SampleSprite(float t) const;  // the last key at or before t
  GLOSSMEND_DECLARE_RECORD(AnimationCurve) { GLOSSMEND_MEMBERS(path, property, keys); }
};

struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
  bool boolParameter = false;
  GLOSSMEND_DECLARE_RECORD(AnimationEvent) {
    GLOSSMEND_MEMBERS(time)
        .Field("function", &AnimationEvent::functionName)
        .Field("int", &AnimationEvent::intParameter)
        .Field("float", &AnimationEvent::floatParameter)
        .Field("string", &AnimationEvent::stringParameter)
        .Field("bool", &AnimationEvent::boolParameter);
  }
};

class AnimationClip : public Asset {
 public:
  float length = 0.0f;  // seconds
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;  // sorted by time

  // Throws SceneLoadError naming `relPath` on a bad document.
  static std::shared_ptr<AnimationClip> FromJson(const Json& doc, const std::string& relPath);
  static std::shared_ptr<AnimationClip> LoadFile(const std::string& fullPath, const std::string& relPath);
  static void RegisterLoader();
  // Checks the keys and events read from `doc` and turns the keys into curve values.
  void Loaded(const Json& doc, LoadContext& ctx);

  GLOSSMEND_DECLARE_RECORD(AnimationClip) { GLOSSMEND_MEMBERS(length, loop, curves, events); }
};

template <>
struct FieldCodec<AnimationKeyValue, void> {
  static void Read(AnimationKeyValue& out, const Json& j, LoadContext& ctx, const std::string& where);
  static Json Write(const AnimationKeyValue& v, LoadContext& ctx);
};

}  // namespace engine
