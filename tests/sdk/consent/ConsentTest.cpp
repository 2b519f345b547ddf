/*
 * Runs the consent flow of update, load and show, with the outcomes scripted in Sandbox. Each
 * stage reports through a callback on the main loop, and the player's choice is kept in the
 * preference store, where later flows find it.
 */
#include "sdk/consent/Consent.h"

#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "sdk/Sandbox.h"
#include "sdk/common/Overlay.h"
#include "support/TestEngine.h"

namespace sdk::consent {
namespace {

class ConsentSdkTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    Sandbox::Set("/consent/latency", 0.3);
    Sandbox::Set("/consent/answerLatency", 0.5);
  }
  // Update, load and show in a row; returns what each callback saw.
  std::vector<std::string> RunFlow() {
    std::vector<std::string> seen;
    ConsentInformation::Update({}, [&](std::optional<FormError> e) { seen.push_back(e ? e->message : "updated"); });
    EXPECT_TRUE(seen.empty());  // never inside the call
    // A little longer than the scripted 0.3 s, so the callback has arrived before the next stage
    // starts.
    AdvanceSeconds(0.35);
    std::shared_ptr<ConsentForm> form;
    ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
      form = f;
      seen.push_back(e ? e->message : "loaded");
    });
    AdvanceSeconds(0.35);
    // A failed load leaves the form null, and the flow ends there with the error as its last
    // entry.
    if (form) {
      form->Show([&](std::optional<FormError> e) { seen.push_back(e ? e->message : "dismissed"); });
      // Read straight after Show, before the sandbox answers at 0.5 s, so it tells whether a panel
      // was opened at all.
      seen.push_back(Overlay::OpenOverlays().empty() ? "no panel" : "panel");
      AdvanceSeconds(0.6);
    }
    return seen;
  }
};

TEST_F(ConsentSdkTest, TheAnswerIsKeptInThePreferenceStoreAndTheNextRunShowsNoForm) {
  Sandbox::Set("/consent/answer", "decline");
  EXPECT_EQ(RunFlow(), (std::vector<std::string>{"updated", "loaded", "panel", "dismissed"}));
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_EQ(engine::PreferenceStore::GetString(ConsentForm::kChoiceKey), "decline");
  // The stored choice is reused: the form is dismissed without a panel.
  EXPECT_EQ(RunFlow(), (std::vector<std::string>{"updated", "loaded", "no panel", "dismissed"}));
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
}

// Each case in a run of its own.
struct ErrorCase {
  const char* pointer;
  nlohmann::json value;
  std::vector<std::string> seen;
};
// GoogleTest finds this by its name and prints the pointer for a case instead of raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.pointer; }

class ConsentErrorTest : public ConsentSdkTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ConsentErrorTest, ScriptedErrorsAndAMissingFormArriveAsErrorRecords) {
  Sandbox::Set(GetParam().pointer, GetParam().value);
  EXPECT_EQ(RunFlow(), GetParam().seen);
}

// A failed update also leaves no form to load, so the first case sees two errors. A show error
// comes without a panel being opened.
INSTANTIATE_TEST_SUITE_P(
    Scripted, ConsentErrorTest,
    ::testing::Values(ErrorCase{"/consent/updateError", "offline", {"offline", "No consent form is available."}},
                      ErrorCase{"/consent/formAvailable", false, {"updated", "No consent form is available."}},
                      ErrorCase{"/consent/loadError", "bad", {"updated", "bad"}},
                      ErrorCase{"/consent/showError", "busy", {"updated", "loaded", "no panel", "busy"}}));

}  // namespace
}  // namespace sdk::consent
