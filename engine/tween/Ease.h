#pragma once
// Ease curves of the tween library and loop types. Members keep their order: scenes may store
// them by number.
namespace engine {

enum class Ease {
  Unset,  // the library default (DefaultEase)
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease of every tween that sets none (and of Ease::Unset): stated here only.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// Eased progress for t in 0..1 (values outside are clamped). Back and elastic curves leave
// 0..1 on the way; every curve gives 0 at 0 and 1 at 1.
float EvaluateEase(Ease ease, float t);

// How a tween with more than one loop goes on after the first: from the start again, back and
// forth, or from where the last loop ended, adding the same change again.
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace engine
