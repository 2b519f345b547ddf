/*
 * Turns the keys of a clip document into lists that playback can sample. The raw keys and events
 * are read first, then Loaded checks them and unpacks each key into times plus either values or
 * sprites. The filled list runs parallel to times, so an index that KeyAt finds in times is valid
 * there too. Sample blends neighbouring values, while SampleSprite holds one key until the next.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// upper_bound finds the first key later than t, so the wanted one is just before it: with times 0,
// 0.5 and 1, t = 0.5 finds index 2 and returns 1. Among keys with equal times the last one wins.
size_t KeyAt(const std::vector<float>& times, float t) {
  // Index of the last key at or before t (0 when t precedes every key).
  auto it = std::upper_bound(times.begin(), times.end(), t);
  return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

}  // namespace

std::array<float, 4> AnimationCurve::Sample(float t) const {
  if (values.empty()) return {0, 0, 0, 0};
  if (t <= times.front()) return values.front();
  if (t >= times.back()) return values.back();
  // The returns above leave t strictly between the first and last times, so i + 1 is a valid
  // index. With 10 at time 1 and 20 at time 3, t = 1.5 gives f = 0.25 and the value 12.5. Two keys
  // at the same time make a jump instead of a blend.
  const size_t i = KeyAt(times, t);
  const float span = times[i + 1] - times[i];
  const float f = span > 0 ? (t - times[i]) / span : 1.0f;
  std::array<float, 4> out;
  for (int c = 0; c < 4; ++c) out[c] = values[i][c] + (values[i + 1][c] - values[i][c]) * f;
  return out;
}

std::shared_ptr<Sprite> AnimationCurve::SampleSprite(float t) const {
  if (sprites.empty()) return nullptr;
  // Before the first key KeyAt returns 0, so the first sprite already shows then.
  return sprites[KeyAt(times, t)];
}

GLOSSMEND_ENUM(AnimatedProperty, "AnimatedProperty",
               {{"localPosition", AnimatedProperty::LocalPosition},
                {"localRotation", AnimatedProperty::LocalRotation},
                {"localEulerAngles", AnimatedProperty::LocalRotation},
                {"localScale", AnimatedProperty::LocalScale},
                {"sprite", AnimatedProperty::Sprite},
                {"color", AnimatedProperty::Color}});
GLOSSMEND_DEFINE(AnimationKey);
GLOSSMEND_DEFINE(AnimationCurve);
GLOSSMEND_DEFINE(AnimationEvent);
GLOSSMEND_DEFINE(AnimationClip);
GLOSSMEND_ASSET_LOADER(AnimationClip);

void FieldCodec<AnimationKeyValue, void>::Read(AnimationKeyValue& out, const Json& j, LoadContext& ctx,
                                               const std::string& where) {
  out = {};
  // The curve's property is not known here, so the JSON type alone decides between sprite and
  // numbers. Loaded later checks that choice against the property.
  if (j.is_string() || j.is_null()) {
    out.isSprite = true;
    FieldCodec<std::shared_ptr<Sprite>>::Read(out.sprite, j, ctx, where);
    return;
  }
  FieldCodec<std::vector<float>>::Read(out.numbers, j, ctx, where);
}

Json FieldCodec<AnimationKeyValue, void>::Write(const AnimationKeyValue& v, LoadContext& ctx) {
  if (v.isSprite) return FieldCodec<std::shared_ptr<Sprite>>::Write(v.sprite, ctx);
  return FieldCodec<std::vector<float>>::Write(v.numbers, ctx);
}

void AnimationClip::Loaded(const Json& doc, LoadContext& ctx) {
  float last = 0.0f;
  for (size_t ci = 0; ci < curves.size(); ++ci) {
    AnimationCurve& curve = curves[ci];
    const std::string where = "/curves/" + std::to_string(ci);
    // Looked up in the document itself, because the field's default, LocalPosition, would hide a
    // missing name.
    if (!doc["curves"][ci].contains("property")) ctx.Fail(where, "a curve needs a \"property\"");
    if (curve.keys.empty()) ctx.Fail(where + "/keys", "at least one key is expected");
    const size_t width = curve.property == AnimatedProperty::Color ? 4 : 3;
    for (size_t ki = 0; ki < curve.keys.size(); ++ki) {
      const AnimationKey& key = curve.keys[ki];
      const std::string kw = where + "/keys/" + std::to_string(ki);
      // Equal times are accepted; only a step backwards fails.
      if (key.time < 0 || (!curve.times.empty() && key.time < curve.times.back()))
        ctx.Fail(kw + "/time", "key times must be ascending and not negative");
      curve.times.push_back(key.time);
      last = std::max(last, key.time);
      if (curve.property == AnimatedProperty::Sprite) {
        if (!key.value.isSprite) ctx.Fail(kw + "/value", "a sprite path is expected");
        curve.sprites.push_back(key.value.sprite);
        continue;
      }
      const std::vector<float>& v = key.value.numbers;
      if (key.value.isSprite || (v.size() != width && !(width == 4 && v.size() == 3)))
        ctx.Fail(kw + "/value", "an array of " + std::to_string(width) + " numbers is expected");
      // The preset 1 is the alpha of a colour given with three numbers: [1, 0.5, 0] becomes {1,
      // 0.5, 0, 1}. The copy depends on the size check above, since value has room for four.
      std::array<float, 4> value{0, 0, 0, 1};
      std::copy(v.begin(), v.end(), value.begin());
      curve.values.push_back(value);
    }
    curve.keys.clear();
  }
  for (size_t ei = 0; ei < events.size(); ++ei) {
    const std::string where = "/events/" + std::to_string(ei);
    if (events[ei].functionName.empty()) ctx.Fail(where, "an event needs a \"function\"");
    if (events[ei].time < 0) ctx.Fail(where + "/time", "the time must not be negative");
    last = std::max(last, events[ei].time);
  }
  // Sorted only after the checks, so that error paths give positions as in the file. The stable
  // sort keeps file order among events at the same time.
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  // A given length is kept even when it is shorter than the last key or event time.
  if (!doc.contains("length")) length = last;
  else if (length < 0) ctx.Fail("/length", "the length must not be negative");
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& doc, const std::string& relPath) {
  return Assets::ReadDeclared<AnimationClip>(doc, relPath);
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::string& fullPath, const std::string& relPath) {
  return Assets::ReadDeclaredFile<AnimationClip>(fullPath, relPath);
}

}  // namespace engine
