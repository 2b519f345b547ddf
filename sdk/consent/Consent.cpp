/*
 * Plays a consent service from values in the sandbox settings. An update stores a status and
 * whether a form exists, a load hands out a form on the strength of that flag, and showing the
 * form writes the player's answer back to the preference store. The intended order is therefore
 * Update, wait for its callback, Load, then Show. Results travel through Sandbox::Post, so callers
 * get them after their own call has returned.
 */
#include "sdk/consent/Consent.h"

#include "engine/core/RunState.h"
#include "engine/platform/PreferenceStore.h"
#include "sdk/Sandbox.h"
#include "sdk/common/Overlay.h"

namespace sdk::consent {
namespace {

struct State {
  bool formAvailable = false;
  std::optional<ConsentRequestParameters> lastRequest;
};
State& S() { return engine::RunState<State>(); }

// Indexed by the numeric value of ConsentStatus, so the order must follow the enum: "Required" at
// index 2 is ConsentStatus::Required.
constexpr const char* kNames[] = {"Unknown", "NotRequired", "Required", "Obtained"};

ConsentStatus FromName(const std::string& name, ConsentStatus fallback) {
  for (int i = 0; i < 4; ++i)
    if (name == kNames[i]) return static_cast<ConsentStatus>(i);
  return fallback;
}

double Latency() { return Sandbox::Get("/consent/latency", 0.3); }

std::optional<FormError> ScriptedError(const char* pointer, int code) {
  const std::string message = Sandbox::Get<std::string>(pointer, "");
  if (message.empty()) return std::nullopt;
  return FormError{code, message};
}

// Both answers store Obtained: a player who declines has also answered and is not asked again.
// Only the choice key tells the two apart.
void StoreAnswer(const std::string& choice) {
  engine::PreferenceStore::SetInt(ConsentForm::kStatusKey, static_cast<int>(ConsentStatus::Obtained));
  engine::PreferenceStore::SetString(ConsentForm::kChoiceKey, choice);
}

}  // namespace

std::string FormError::Describe() const { return "FormError " + std::to_string(errorCode) + ": " + message; }

std::string StatusName(ConsentStatus s) { return kNames[static_cast<int>(s)]; }

void ConsentInformation::Update(const ConsentRequestParameters& request, UpdateCallback onUpdated) {
  S().lastRequest = request;
  // The settings are read now and captured, so a change made during the latency does not alter
  // this update.
  std::optional<FormError> error = ScriptedError("/consent/updateError", 1);
  const bool available = Sandbox::Get("/consent/formAvailable", true);
  const ConsentStatus scripted =
      FromName(Sandbox::Get<std::string>("/consent/status", "Required"), ConsentStatus::Required);
  Sandbox::Post(Latency(), [onUpdated = std::move(onUpdated), error, available, scripted] {
    // A failed update leaves the form flag and the stored status as they were.
    if (!error) {
      S().formAvailable = available;
      // A device that holds an answer keeps it; otherwise the service decides.
      if (GetConsentStatus() != ConsentStatus::Obtained)
        engine::PreferenceStore::SetInt(ConsentForm::kStatusKey, static_cast<int>(scripted));
    }
    if (onUpdated) onUpdated(error);
  });
}

bool ConsentInformation::IsConsentFormAvailable() { return S().formAvailable; }

ConsentStatus ConsentInformation::GetConsentStatus() {
  const int v = engine::PreferenceStore::GetInt(ConsentForm::kStatusKey, 0);
  // The stored number may come from elsewhere, so it is range-checked before the cast: 3 gives
  // Obtained, 7 gives Unknown.
  return v >= 0 && v <= 3 ? static_cast<ConsentStatus>(v) : ConsentStatus::Unknown;
}

std::optional<ConsentRequestParameters> ConsentInformation::LastRequest() { return S().lastRequest; }

void ConsentForm::Load(LoadCallback onLoaded) {
  std::optional<FormError> error = ScriptedError("/consent/loadError", 2);
  // The flag is tested at the call, not after the latency. A load started before the first
  // update's callback gets error 3 even if that update then succeeds.
  if (!error && !S().formAvailable) error = FormError{3, "No consent form is available."};
  Sandbox::Post(Latency(), [onLoaded = std::move(onLoaded), error] {
    if (!onLoaded) return;
    if (error) onLoaded(nullptr, error);
    else onLoaded(std::make_shared<ConsentForm>(), std::nullopt);
  });
}

void ConsentForm::Show(ShowCallback onDismissed) {
  std::optional<FormError> error = ScriptedError("/consent/showError", 4);
  if (error || ConsentInformation::GetConsentStatus() != ConsentStatus::Required) {
    Sandbox::Post(0, [onDismissed = std::move(onDismissed), error] {
      if (onDismissed) onDismissed(error);
    });
    return;
  }
  // Shared by both buttons. The answer is stored before the callback is posted, so the callback
  // already reads Obtained.
  auto answered = [onDismissed](const std::string& choice) {
    StoreAnswer(choice);
    Sandbox::Post(0, [onDismissed] {
      if (onDismissed) onDismissed(std::nullopt);
    });
  };
  OverlaySpec look;
  look.name = "Consent form";
  look.title = "Your privacy";
  look.body =
      "This game and its partners would like to use data from your device to show personalised ads. "
      "(Test consent form)";
  look.buttons = {{"Decline", [answered] { answered("decline"); }}, {"Agree", [answered] { answered("agree"); }}};
  Overlay form = Overlay::Show(look);
  Overlay::AnswerFor(form, Sandbox::Get<std::string>("/consent/answer", "agree"),
                     Sandbox::Get("/consent/answerLatency", 0.5), Sandbox::Get("/consent/player", true));
}

}  // namespace sdk::consent
