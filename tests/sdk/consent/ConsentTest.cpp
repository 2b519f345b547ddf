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
    Sandbox::Reset();
    ConsentInformation::Reset();
    Sandbox::Set("/consent/latency", 0.3);
    Sandbox::Set("/consent/answerLatency", 0.5);
  }
  void TearDown() override {
    EngineTest::TearDown();
    Sandbox::Reset();
  }
  // Update, load and show in a row; returns what each callback saw.
  std::vector<std::string> RunFlow() {
    std::vector<std::string> seen;
    ConsentInformation::Update({}, [&](std::optional<FormError> e) { seen.push_back(e ? e->message : "updated"); });
    EXPECT_TRUE(seen.empty());  // never inside the call
    AdvanceSeconds(0.35);
    std::shared_ptr<ConsentForm> form;
    ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
      form = f;
      seen.push_back(e ? e->message : "loaded");
    });
    AdvanceSeconds(0.35);
    if (form) {
      form->Show([&](std::optional<FormError> e) { seen.push_back(e ? e->message : "dismissed"); });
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
  EXPECT_EQ(RunFlow(), (std::vector<std::string>{"updated", "loaded", "no panel", "dismissed"}));
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
}

TEST_F(ConsentSdkTest, ScriptedErrorsAndAMissingFormArriveAsErrorRecords) {
  struct Case {
    const char* pointer;
    nlohmann::json value;
    std::vector<std::string> seen;
  };
  const Case table[] = {
      {"/consent/updateError", "offline", {"offline", "No consent form is available."}},
      {"/consent/formAvailable", false, {"updated", "No consent form is available."}},
      {"/consent/loadError", "bad", {"updated", "bad"}},
      {"/consent/showError", "busy", {"updated", "loaded", "no panel", "busy"}},
  };
  for (const Case& c : table) {
    SetUp();
    Sandbox::Set(c.pointer, c.value);
    EXPECT_EQ(RunFlow(), c.seen) << c.pointer;
  }
}

}  // namespace
}  // namespace sdk::consent
