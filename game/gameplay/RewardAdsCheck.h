#pragma once
// On a rewarded-ad button: shown only while ads are switched on remotely ("enable_ads", true
// by default), checked each time it is enabled.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class RewardAdsCheck : public engine::Component {
  GLOSSMEND_DECLARE(RewardAdsCheck) {}

 public:
  void OnEnable() override;
};
