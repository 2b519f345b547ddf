#pragma once
// A panel that slides in from and out to a side of the screen, a multiple of the screen's size
// (in pixels) away from its rest position, optionally scaling from and to zero as well.
//
// The rest position is captured at the start of a show from where the element stands. While
// the panel's own show or hide is still moving it (or a hide left it off-screen without
// deactivating it), a new show keeps the rest position it already has, so that the panel
// always comes back to its place.
#include "engine/core/Math.h"
#include "game/toolkit/animation/AnimationBase.h"

class DoDirectional : public AnimationBase {
  GLOSSMEND_DECLARE(DoDirectional) {
    GLOSSMEND_MEMBERS(RandomDirection, OnShowDirection, OnHideDirection, multiplier, Scaling);
  }

 public:
  enum class Direction {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
    TopLeft = 4,
    TopRight = 5,
    BottomLeft = 6,
    BottomRight = 7
  };
  enum class ScaleOption { None = 0, ScaleIn = 1, ScaleOut = 2 };

  bool RandomDirection = false;  // a random side for every show and every hide
  Direction OnShowDirection = Direction::Left;
  Direction OnHideDirection = Direction::Left;
  float multiplier = 1.0f;  // offset in screen widths / heights
  bool Scaling = false;
  engine::Vector3 TargetScale{1, 1, 1};  // the design scale, captured at creation
  engine::Vector3 OrignalPosition{};     // the rest position (z always 0)

  void Awake() override;
  void OnShow(Action action) override;
  void OnHide(Action action) override;
  void OnEnable() override;

  // The anchored position one offset towards `moveDirection` from where the element stands.
  engine::Vector2 GetStartPosition(Direction moveDirection);

 private:
  engine::Vector2 Offset(Direction d, engine::Vector2 from) const;
  engine::Vector2 AnchoredPosition();
  void SetAnchoredPosition(engine::Vector2 p);
  Direction Pick(Direction fixed) const;

  bool restKnown_ = false;     // a show has captured OrignalPosition
  bool awayFromRest_ = false;  // moved by its own show or hide and not yet back at rest
};
