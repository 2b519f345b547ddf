#pragma once
// The consent flow on Android: information update, then the form when one is available and
// consent is required, then the next scene in build order three seconds (game time) later.
// Every error of the service is logged and the flow moves on.
#include <memory>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "sdk/consent/Consent.h"

class GDPR_Android : public engine::Component {
  GLOSSMEND_DECLARE(GDPR_Android) {}

 public:
  std::shared_ptr<sdk::consent::ConsentForm> _consentForm;  // kept once loaded

  void OnConsentInfoUpdated(std::optional<sdk::consent::FormError> error);
  void LoadConsentForm();
  void OnConsentFormLoaded(std::shared_ptr<sdk::consent::ConsentForm> form,
                           std::optional<sdk::consent::FormError> error);
  void OnConsentFormShown(std::optional<sdk::consent::FormError> error);
  engine::Routine LoadNextScene();

  void Start() override;
};
