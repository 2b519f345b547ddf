/*
 * Turns event texts into one cleaned name and sends it to the analytics service, once Initialize
 * has been told that the service is available.
 */
#include "game/toolkit/analytics/CustomAnalytics.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"

GLOSSMEND_DEFINE(CustomAnalytics);

void CustomAnalytics::Initialize(sdk::analytics::DependencyStatus status) {
  if (status == sdk::analytics::DependencyStatus::Available) {
    // Must come before the first event, because m_LogEvent drops everything while this is false.
    isFireBaseOkToUse = true;
    m_LogEvent("Game Started");
  } else {
    engine::Log::Error("Analytics: Dependencies resolve error: {0}", sdk::analytics::StatusName(status));
  }
}

// {"Level", "3", "Win"} becomes "Level_3_Win"; an empty list gives an empty name, which m_LogEvent
// drops.
void CustomAnalytics::LogEvent(const std::vector<std::string>& messages) {
  std::string joined;
  for (size_t i = 0; i < messages.size(); ++i) {
    if (i > 0) joined += '_';
    joined += messages[i];
  }
  m_LogEvent(joined);
}

void CustomAnalytics::m_LogEvent(const std::string& eventNames) {
  if (!isFireBaseOkToUse || eventNames.empty()) {
    engine::Log::Info("Analytics: Message is empty or Firebase is not Ok To Use ");
    return;
  }
  const std::string name = ReplaceSpecialCharacters(eventNames);
  // Nothing thrown by the SDK gets past this point, so a failed event costs a log line and never
  // interrupts the game code that sent it.
  try {
    sdk::analytics::Analytics::LogEvent(name);
    engine::Log::Info("Analytics: " + name);
  } catch (...) {
    engine::Log::Info("Analytics: Error in Analytics: " + sdk::ErrorDescription(std::current_exception()));
  }
}

std::string CustomAnalytics::ReplaceSpecialCharacters(const std::string& input) const {
  // Byte-wise on UTF-8 is one for one in 16-bit units too: every replaced character is ASCII,
  // and ASCII bytes never occur inside a multi-byte sequence.
  std::string out = input;
  // With the default specialChars, "Level 1-2" becomes "Level_1_2".
  for (char& c : out)
    if (c == ' ' || specialChars.find(c) != std::string::npos) c = '_';
  return out;
}
