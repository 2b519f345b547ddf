#pragma once
// The remote-configuration keys the game reads. Their in-app defaults are handed to the
// service by FirebaseRemoteConfigManager::SetDefaultValues.
#include <string>

class RemoteConfigKeys {
 public:
  static inline const std::string ENABLE_ADS = "enable_ads";            // in-app default true
  static inline const std::string ENABLE_TEST_ADS = "enable_test_ads";  // in-app default false
};
