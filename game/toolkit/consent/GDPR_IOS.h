#pragma once
// The consent flow on iOS: as on Android, but each way out starts the tracking-permission step
// of the ATT_PopupHandler on the same object (added first when this component is added).
#include <memory>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "sdk/consent/Consent.h"

class GDPR_IOS : public engine::Component {
  GLOSSMEND_DECLARE(GDPR_IOS) {}

 public:
  static inline bool InitilizeAds = false;  // nothing reads or writes it
  std::shared_ptr<sdk::consent::ConsentForm> _consentForm;

  void OnConsentInfoUpdated(std::optional<sdk::consent::FormError> error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::shared_ptr<sdk::consent::ConsentForm> form, std::optional<sdk::consent::FormError> error);
  void OnShowForm(std::optional<sdk::consent::FormError> error);

  void Start() override;
  std::vector<const engine::TypeInfo*> RequiredComponents() const override;  // an ATT_PopupHandler

 private:
  void StartTrackingStep();
};
