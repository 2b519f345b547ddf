#pragma once
// Sits in the first scene: at creation it works out the platform, creates that platform's
// consent component on a new object of the scene and destroys its own object. With a platform
// preset in the scene it does nothing (the scene then carries the consent component itself).
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "game/toolkit/consent/GDPR_Android.h"
#include "game/toolkit/consent/GDPR_IOS.h"

class GoogleConsentConfiguration : public engine::Component {
  GLOSSMEND_DECLARE(GoogleConsentConfiguration) {
    GLOSSMEND_MEMBERS(consentPlatform, androidConsent, iOSConsent, setupComplete, ConsentSetup);
  }

 public:
  enum class ConsentPlatform { None = 0, Android = 1, iOS = 2 };

  ConsentPlatform consentPlatform = ConsentPlatform::None;
  engine::Handle<GDPR_Android> androidConsent;
  engine::Handle<GDPR_IOS> iOSConsent;
  bool setupComplete = false;  // nothing reads it

  void ConsentSetup();
  void Awake() override;
};
