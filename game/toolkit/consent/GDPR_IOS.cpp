/*
 * Runs the consent steps as a chain of callbacks that starts with an information update. The
 * handlers pass control on to loading and showing a form, or to StartTrackingStep, which hands
 * over to the ATT_PopupHandler. An error at any step is logged and leads to the tracking step too.
 */
#include "game/toolkit/consent/GDPR_IOS.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/consent/ATT_PopupHandler.h"
#include "game/toolkit/consent/ConsentRequest.h"

GLOSSMEND_DEFINE(GDPR_IOS);

using sdk::consent::ConsentForm;
using sdk::consent::ConsentInformation;
using sdk::consent::FormError;

std::vector<const engine::TypeInfo*> GDPR_IOS::RequiredComponents() const {
  return {&engine::TypeOf<ATT_PopupHandler>()};
}

void GDPR_IOS::Start() {
  // Each callback in this class captures a handle, so a reply that arrives after the component is
  // gone is dropped.
  engine::Handle<GDPR_IOS> self(this);
  ConsentInformation::Update(ConsentRequest::Build(), [self](std::optional<FormError> error) {
    if (GDPR_IOS* c = self.Get()) c->OnConsentInfoUpdated(std::move(error));
  });
}

void GDPR_IOS::StartTrackingStep() {
  ATT_PopupHandler& handler = *ATT_PopupHandler::instance;  // empty: a fault, as a missing handler is
  // Started on the handler, so the routine belongs to that component and not to this one.
  handler.StartRoutine(handler.RequestTracking_Auth());
}

void GDPR_IOS::OnConsentInfoUpdated(std::optional<FormError> error) {
  if (error) {
    engine::Log::Error(error->Describe());
    StartTrackingStep();
    return;
  }
  if (ConsentInformation::IsConsentFormAvailable()) {
    LoadConsentForm();
  } else {
    StartTrackingStep();
  }
}

void GDPR_IOS::LoadConsentForm() {
  engine::Handle<GDPR_IOS> self(this);
  ConsentForm::Load([self](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
    if (GDPR_IOS* c = self.Get()) c->OnLoadConsentForm(std::move(form), std::move(error));
  });
}

void GDPR_IOS::OnLoadConsentForm(std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
  if (error) {
    engine::Log::Error(error->Describe());
    StartTrackingStep();
    return;
  }
  // The member shares ownership of the form, which must outlive this call while it is on screen.
  _consentForm = std::move(form);
  if (ConsentInformation::GetConsentStatus() == sdk::consent::ConsentStatus::Required) {
    engine::Handle<GDPR_IOS> self(this);
    _consentForm->Show([self](std::optional<FormError> e) {
      if (GDPR_IOS* c = self.Get()) c->OnShowForm(std::move(e));
    });
  } else {
    StartTrackingStep();
  }
}

void GDPR_IOS::OnShowForm(std::optional<FormError> error) {
  if (error) {
    engine::Log::Error(error->Describe());
    StartTrackingStep();
    return;
  }
  StartTrackingStep();
  // The new form comes back through OnLoadConsentForm, which shows it only while the status is
  // Required.
  LoadConsentForm();
}
