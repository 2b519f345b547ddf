/*
 * Chooses the consent component for the running platform and creates it on an object of its own.
 * Awake turns the runtime platform into a ConsentPlatform value, and ConsentSetup acts on that
 * value, keeping a handle to what it created so that a repeated call can tell.
 */
#include "game/toolkit/consent/GoogleConsentConfiguration.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/scene/TypeRegistry.h"

using Platform = GoogleConsentConfiguration::ConsentPlatform;

GLOSSMEND_ENUM(GoogleConsentConfiguration::ConsentPlatform, "GoogleConsentConfiguration.ConsentPlatform",
               {{"None", Platform::None}, {"Android", Platform::Android}, {"iOS", Platform::iOS}});

GLOSSMEND_DEFINE(GoogleConsentConfiguration);

void GoogleConsentConfiguration::Awake() {
  // Only None asks for detection; outside play mode nothing is created either.
  if (consentPlatform != Platform::None || !engine::Application::isPlaying()) return;
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android: consentPlatform = Platform::Android; break;
    case engine::RuntimePlatform::IPhonePlayer: consentPlatform = Platform::iOS; break;
    // Returns before Destroy, so on an unsupported platform this object stays in the scene.
    default: engine::Log::Error("Consent Platform not set or unsupported."); return;
  }
  // Setup comes first because it reaches the scene through this object.
  ConsentSetup();
  engine::SceneObject::Destroy(&sceneObject());
}

void GoogleConsentConfiguration::ConsentSetup() {
  switch (consentPlatform) {
    case Platform::iOS: {
      // The handle tests true while the component exists, and a second call then leaves it as it
      // is.
      if (iOSConsent) {
        engine::Log::Info("<color=yellow>Google Consent for iOS is already set up.</color>");
        return;
      }
      // A separate object is needed: a component added to this one would go with it when Awake
      // destroys it.
      engine::SceneObject* o = sceneObject().scene().CreateObject("GoogleConsent_IOS");
      iOSConsent = o->AddComponent<GDPR_IOS>();
      engine::Log::Info("<color=green>Setting up Google Consent for iOS</color>");
      break;
    }
    case Platform::Android: {
      if (androidConsent) {
        engine::Log::Info("<color=yellow>Google Consent for Android is already set up.</color>");
        return;
      }
      engine::SceneObject* o = sceneObject().scene().CreateObject("GoogleConsent_Android");
      androidConsent = o->AddComponent<GDPR_Android>();
      engine::Log::Info("<color=green>Setting up Google Consent for Android</color>");
      break;
    }
    default: engine::Log::Error("Consent Platform not set or unsupported."); break;
  }
  setupComplete = true;
}
