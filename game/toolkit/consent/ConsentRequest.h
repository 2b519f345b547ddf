#pragma once
// The consent request both platform components build: debug geography EEA with the
// developers' test device, the under-age flag off. The test-device ids are a settings asset
// (content/settings/ConsentSettings.json).
#include <string>
#include <vector>

#include "engine/scene/Declaration.h"
#include "sdk/consent/Consent.h"

struct ConsentSettings {
  // Hashed ids (32 upper-case hexadecimal digits) of the devices the service treats as test devices.
  std::vector<std::string> testDeviceHashedIds;

  GLOSSMEND_DECLARE_RECORD(ConsentSettings) { GLOSSMEND_MEMBERS(testDeviceHashedIds); }
};

namespace ConsentRequest {
// Built afresh each time; the settings asset is read once and cached by the engine.
sdk::consent::ConsentRequestParameters Build();
}  // namespace ConsentRequest
