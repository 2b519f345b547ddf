#pragma once
// A UI slider: a value between minValue and maxValue, set by code or by pressing and dragging
// along its rect (left to right). onValueChanged fires with the new value on every change.
#include "engine/scene/Declaration.h"
#include "engine/scene/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class RectTransform;

class Slider : public Selectable, public IDragHandler {
  GLOSSMEND_DECLARE(Slider) {
    GLOSSMEND_MEMBERS(minValue, maxValue, wholeNumbers, fillRect, handleRect, onValueChanged, value_, SetValue);
  }

 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Handle<RectTransform> fillRect;    // optional: stretched from the left to the value
  Handle<RectTransform> handleRect;  // optional: moved to the value
  SceneEventT<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to min..max (rounded with wholeNumbers); fires onValueChanged when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  void SetFromPointer(Vector2 screen);
  void UpdateVisuals();
  float value_ = 0.0f;
};

}  // namespace engine
