#pragma once
// Stand-in for the user-messaging consent service: a consent information update, a consent
// form that loads and shows itself over the game (a labelled panel answered with Agree or
// Decline), and the consent status, kept in the preference store as a device would keep it.
// Every callback arrives on the main loop, never inside the call that caused it. The session
// state (form availability, the last request) is the running engine's; the answer is the
// preference store's.
//
// Sandbox section "consent":
//   "latency"        real seconds for the update and the form load (default 0.3)
//   "updateError"    when set, the update fails with this message
//   "status"         status the update reports while the device holds no answer: "Required"
//                    (default), "NotRequired", "Obtained" or "Unknown"
//   "formAvailable"  whether a form is available after the update (default true)
//   "loadError"      when set, form loads fail with this message
//   "showError"      when set, showing the form fails with this message
//   "answer"         "agree" or "decline": the sandbox's answer when no player is there
//   "answerLatency"  real seconds before the sandbox answers (default 0.5)
//   "player"         false: the sandbox answers even in a window (default true)
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk::consent {

enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  std::optional<ConsentDebugSettings> consentDebugSettings;
};

struct FormError {
  int errorCode = 0;
  std::string message;
  std::string Describe() const;  // "FormError <code>: <message>"
};

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
std::string StatusName(ConsentStatus s);

class ConsentInformation {
 public:
  using UpdateCallback = std::function<void(std::optional<FormError>)>;
  static void Update(const ConsentRequestParameters& request, UpdateCallback onUpdated);
  static bool IsConsentFormAvailable();  // false until an update has succeeded
  static ConsentStatus GetConsentStatus();
  // The request of the last update (tests, debugging).
  static std::optional<ConsentRequestParameters> LastRequest();
};

class ConsentForm {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;
  using ShowCallback = std::function<void(std::optional<FormError>)>;
  static void Load(LoadCallback onLoaded);
  // Shows the form while consent is Required; the callback follows the answer. Otherwise the
  // callback follows at once (on the next frame) without showing anything.
  void Show(ShowCallback onDismissed);

  // Preference keys of the stored answer.
  static constexpr const char* kStatusKey = "sdk.consent.status";
  static constexpr const char* kChoiceKey = "sdk.consent.choice";  // "agree" or "decline"
};

}  // namespace sdk::consent
