/*
 * Slides a panel between its rest position and a point offset by a multiple of the screen size. A
 * show jumps to the offset point and tweens back to OrignalPosition; a hide tweens away from
 * wherever the panel stands. restKnown_ and awayFromRest_, with the base's list of running calls,
 * decide whether a show may take the current position as the rest position.
 */
#include "game/toolkit/animation/DoDirectional.h"

#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

GLOSSMEND_ENUM(DoDirectional::Direction, "DoDirectional.Direction",
               {{"Left", DoDirectional::Direction::Left},
                {"Right", DoDirectional::Direction::Right},
                {"Up", DoDirectional::Direction::Up},
                {"Down", DoDirectional::Direction::Down},
                {"TopLeft", DoDirectional::Direction::TopLeft},
                {"TopRight", DoDirectional::Direction::TopRight},
                {"BottomLeft", DoDirectional::Direction::BottomLeft},
                {"BottomRight", DoDirectional::Direction::BottomRight}});
GLOSSMEND_ENUM(DoDirectional::ScaleOption, "DoDirectional.ScaleOption",
               {{"None", DoDirectional::ScaleOption::None},
                {"ScaleIn", DoDirectional::ScaleOption::ScaleIn},
                {"ScaleOut", DoDirectional::ScaleOption::ScaleOut}});

GLOSSMEND_DEFINE(DoDirectional);

using engine::Vector2;
using engine::Vector3;

// Has to be read before the first scaling show sets the scale to zero, or zero would become the
// target.
void DoDirectional::Awake() { TargetScale = transform().localScale(); }

void DoDirectional::OnEnable() {
  if (PlayOnEnable) Show();
}

Vector2 DoDirectional::AnchoredPosition() {
  if (auto* rt = rectTransform()) return rt->anchoredPosition();
  return transform().localPosition().XY();
}

void DoDirectional::SetAnchoredPosition(Vector2 p) {
  if (auto* rt = rectTransform()) {
    rt->SetAnchoredPosition(p);
    return;
  }
  // The slide is flat, so the depth the element has now is kept.
  Vector3 l = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, l.z});
}

// On a 1920 by 1080 screen with multiplier 0.5, BottomRight moves (100, 50) to (1060, -490). A
// value outside the eight directions gives no movement.
Vector2 DoDirectional::Offset(Direction d, Vector2 from) const {
  const float w = static_cast<float>(engine::Screen::width()) * multiplier;
  const float h = static_cast<float>(engine::Screen::height()) * multiplier;
  switch (d) {
    case Direction::Left: return {from.x - w, from.y};
    case Direction::Right: return {from.x + w, from.y};
    case Direction::Up: return {from.x, from.y + h};
    case Direction::Down: return {from.x, from.y - h};
    case Direction::TopLeft: return {from.x - w, from.y + h};
    case Direction::TopRight: return {from.x + w, from.y + h};
    case Direction::BottomLeft: return {from.x - w, from.y - h};
    case Direction::BottomRight: return {from.x + w, from.y - h};
  }
  return from;
}

Vector2 DoDirectional::GetStartPosition(Direction moveDirection) { return Offset(moveDirection, AnchoredPosition()); }

DoDirectional::Direction DoDirectional::Pick(Direction fixed) const {
  // The cast relies on the directions being numbered 0 to 7 without gaps, so adding one means
  // changing the range too.
  return RandomDirection ? static_cast<Direction>(engine::Random::Range(0, 8)) : fixed;
}

void DoDirectional::OnShow(Action action) {
  PlayRef play = BeginShow();
  const Direction direction = Pick(OnShowDirection);
  // Only where the element stands of itself is a rest position; while its own animation has
  // it away from there, the one captured before still holds.
  const bool away = restKnown_ && (awayFromRest_ || InFlight(play));
  // A second show halfway in from the left, at x -960 with rest at 0, keeps 0; taking -960 would
  // shift the panel for good. InFlight is needed beside the flag because an earlier show that
  // completes clears awayFromRest_ while a later one is still moving.
  const Vector2 from = away ? OrignalPosition.XY() : AnchoredPosition();
  const Vector2 start = Offset(direction, from);
  OrignalPosition = Vector3(from.x, from.y, 0.0f);
  restKnown_ = true;
  awayFromRest_ = true;
  // Placed before the events and the delay, so the panel waits at its starting point while the
  // delay runs.
  SetAnchoredPosition(start);
  if (Scaling) transform().SetLocalScale(Vector3::Zero());

  ShowStarted();

  // Used in both directions, whatever AddIn holds.
  const float delay = GetDelays();
  if (Scaling)
    TweenVector(
        play, [this] { return transform().localScale(); }, [this](Vector3 s) { transform().SetLocalScale(s); },
        TargetScale, ShowDuration, ShowEase, delay);
  Action done = ShowCompletion(play, std::move(action));
  play->main =
      TweenVector(
          play, [this] { return Vector3(AnchoredPosition()); }, [this](Vector3 p) { SetAnchoredPosition(p.XY()); },
          Vector3(OrignalPosition.x, OrignalPosition.y, 0.0f), ShowDuration, ShowEase, delay)
          .OnComplete([this, play, done] {
            // Cleared before done, whose listeners or action may start a new show that reads it.
            // After a superseding hide the panel is still away, so the flag stays set.
            if (!play->superseded) awayFromRest_ = false;
            done();
          });
}

void DoDirectional::OnHide(Action action) {
  PlayRef play = BeginHide();
  const Direction direction = Pick(OnHideDirection);
  // Measured from the current position, not from rest: a hide to the left at x -960 on a 1920 wide
  // screen ends at -2880.
  const Vector2 end = GetStartPosition(direction);
  awayFromRest_ = true;
  // An interrupted show may have left a partial scale; the hide starts from the full one.
  if (Scaling) transform().SetLocalScale(TargetScale);

  HideStarted();

  const float delay = GetDelays();
  if (Scaling)
    TweenVector(
        play, [this] { return transform().localScale(); }, [this](Vector3 s) { transform().SetLocalScale(s); },
        Vector3::Zero(), HideDuration, HideEase, delay);
  // Back at the rest position before it is deactivated, so that the next show starts there.
  Action backToRest = [this] {
    // Runs just before deactivation. With DisableOnHide off it is skipped, awayFromRest_ stays
    // true, and the next show returns to the stored position.
    SetAnchoredPosition(OrignalPosition.XY());
    awayFromRest_ = false;
  };
  play->main =
      TweenVector(
          play, [this] { return Vector3(AnchoredPosition()); }, [this](Vector3 p) { SetAnchoredPosition(p.XY()); },
          Vector3(end.x, end.y, 0.0f), HideDuration, HideEase, delay)
          .OnComplete(HideCompletion(play, std::move(action), backToRest));
}
