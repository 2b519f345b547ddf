/*
 * Runs the consent steps as a chain of callbacks: Start asks for an information update, and each
 * handler either begins the next step or starts LoadNextScene. A failed step therefore ends the
 * chain but still leads to the scene change.
 */
#include "game/toolkit/consent/GDPR_Android.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "game/toolkit/consent/ConsentRequest.h"

GLOSSMEND_DEFINE(GDPR_Android);

using sdk::consent::ConsentForm;
using sdk::consent::ConsentInformation;
using sdk::consent::FormError;

void GDPR_Android::Start() {
  engine::Handle<GDPR_Android> self(this);
  // The reply may come after this component is gone, so the lambda holds a handle rather than
  // `this` and does nothing when the handle is empty.
  ConsentInformation::Update(ConsentRequest::Build(), [self](std::optional<FormError> error) {
    if (GDPR_Android* c = self.Get()) c->OnConsentInfoUpdated(std::move(error));
  });
}

void GDPR_Android::OnConsentInfoUpdated(std::optional<FormError> error) {
  if (error) {
    engine::Log::Error("Consent Info Update Error: " + error->message);
    StartRoutine(LoadNextScene());
    return;
  }
  if (ConsentInformation::IsConsentFormAvailable()) {
    LoadConsentForm();
  } else {
    StartRoutine(LoadNextScene());
  }
}

void GDPR_Android::LoadConsentForm() {
  engine::Handle<GDPR_Android> self(this);
  ConsentForm::Load([self](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
    if (GDPR_Android* c = self.Get()) c->OnConsentFormLoaded(std::move(form), std::move(error));
  });
}

void GDPR_Android::OnConsentFormLoaded(std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
  if (error) {
    engine::Log::Error("Consent Form Load Error: " + error->message);
    StartRoutine(LoadNextScene());
    return;
  }
  // Stored before Show, so the member keeps the form alive after this handler returns.
  _consentForm = std::move(form);
  if (ConsentInformation::GetConsentStatus() == sdk::consent::ConsentStatus::Required) {
    engine::Handle<GDPR_Android> self(this);
    _consentForm->Show([self](std::optional<FormError> e) {
      if (GDPR_Android* c = self.Get()) c->OnConsentFormShown(std::move(e));
    });
  } else {
    StartRoutine(LoadNextScene());
  }
}

void GDPR_Android::OnConsentFormShown(std::optional<FormError> error) {
  // An error changes only the log here, since a shown form and a failed one both go on to the next
  // scene.
  if (error) engine::Log::Error("Consent Form Show Error: " + error->message);
  StartRoutine(LoadNextScene());
}

// The build index is read after the wait, so it is that of the scene active then: index 0 loads
// scene 1.
engine::Routine GDPR_Android::LoadNextScene() {
  co_await engine::WaitSeconds(3);
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex + 1);
}
