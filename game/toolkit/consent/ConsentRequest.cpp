/*
 * Builds the consent service's request parameters, with the test-device ids filled in from the
 * settings asset when it loads.
 */
#include "game/toolkit/consent/ConsentRequest.h"

#include "engine/scene/Assets.h"
#include "engine/scene/TypeRegistry.h"

GLOSSMEND_DEFINE(ConsentSettings);

namespace ConsentRequest {

sdk::consent::ConsentRequestParameters Build() {
  sdk::consent::ConsentDebugSettings debug;
  debug.debugGeography = sdk::consent::DebugGeography::EEA;
  // When the settings do not load, the id list stays empty and the request is still built.
  if (auto settings = engine::Assets::LoadSettings<ConsentSettings>("ConsentSettings"))
    debug.testDeviceHashedIds = settings->testDeviceHashedIds;
  sdk::consent::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.consentDebugSettings = debug;
  return request;
}

}  // namespace ConsentRequest
