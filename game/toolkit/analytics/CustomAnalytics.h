#pragma once
// Sends the game's analytics events. Events are sent only once the service has reported itself
// available (Initialize); earlier ones are dropped, not queued.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "sdk/analytics/Analytics.h"

class CustomAnalytics : public engine::Component {
  GLOSSMEND_DECLARE(CustomAnalytics) { GLOSSMEND_MEMBERS(isFireBaseOkToUse, specialChars); }

 public:
  bool isFireBaseOkToUse = false;
  // Each of these characters, and the space, becomes "_" in an event name.
  std::string specialChars = ".,!?@#$%^&*:;\"<>|[]()-";

  // Joins the texts with "_" and sends the result.
  void LogEvent(const std::vector<std::string>& messages);
  void m_LogEvent(const std::string& eventNames);
  // One for one: the length does not change, nothing else is touched.
  std::string ReplaceSpecialCharacters(const std::string& input) const;
  void Initialize(sdk::analytics::DependencyStatus status);
};
