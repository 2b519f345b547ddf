/*
 * Drives a codeless purchase button through the sandbox store and checks what its listeners hear
 * and what the store then counts as owned. The fixture turns both callbacks into strings in one
 * list, so a single comparison covers outcome, product and order. Time moves only when a test
 * advances the manual clock, which lets the checks fall just before and just after a latency.
 */
#include "sdk/purchase/Purchasing.h"

#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "sdk/Sandbox.h"
#include "sdk/common/Overlay.h"
#include "support/TestEngine.h"

namespace sdk::purchase {
namespace {

class PurchasingTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    Sandbox::Set("/purchase/latency", 0.5);
    Sandbox::Set("/purchase/answerLatency", 0.5);
  }
  CodelessIAPButton* MakeButton(const std::string& product) {
    // Created inactive so that the product id and both listeners are in place before activation
    // runs the components' hooks.
    engine::SceneObject* o = CreateObject("Buy", nullptr, false);
    o->AddComponent<engine::Button>();
    auto* b = o->AddComponent<CodelessIAPButton>();
    b->productId = product;
    b->onPurchaseComplete.AddListener([this](Product p) { events.push_back("complete " + p.definition.id); });
    b->onPurchaseFailed.AddListener(
        [this](Product p, std::string why) { events.push_back("failed " + p.definition.id + " " + why); });
    o->SetActive(true);
    return b;
  }
  std::vector<std::string> events;
};

TEST_F(PurchasingTest, AClickOpensTheStoreDialogAndTheAnswerArrivesAfterTheStoreLatency) {
  CodelessIAPButton* b = MakeButton("gems");
  b->button()->Press();
  b->button()->Press();  // one dialog at a time
  auto dialogs = Overlay::OpenOverlays();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Texts()[2], "Cancel");
  ASSERT_TRUE(dialogs[0].Press("cancel"));  // the player's answer
  EXPECT_TRUE(events.empty());
  // 0.45 s stays short of the 0.5 s latency; the next 0.1 s brings the total to 0.55 s and passes
  // it.
  AdvanceSeconds(0.45);
  EXPECT_TRUE(events.empty());
  AdvanceSeconds(0.1);
  EXPECT_EQ(events, std::vector<std::string>{"failed gems UserCancelled"});
  EXPECT_FALSE(Store::IsOwned("gems"));
}

TEST_F(PurchasingTest, ABoughtProductIsOwnedAcrossRunsAndHandedOverAgainWithoutADialog) {
  CodelessIAPButton* b = MakeButton("gems");
  b->PurchaseProduct();
  // 1.1 s covers the two half-second latencies from SetUp, 1.0 s together, with no press on the
  // dialog.
  AdvanceSeconds(1.1);  // the sandbox buys
  EXPECT_EQ(events, std::vector<std::string>{"complete gems"});
  engine::PreferenceStore::Save();
  engine::PreferenceStore::Close();  // a new run reads the store from disk
  EXPECT_TRUE(Store::IsOwned("gems"));
  b->PurchaseProduct();
  EXPECT_TRUE(Overlay::OpenOverlays().empty());
  // A single frame is enough here, since no dialog or latency stands before the second hand-over.
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"complete gems", "complete gems"}));
}

TEST_F(PurchasingTest, ScriptedFailuresAndOtherProductsComeAsTheStoreReportsThem) {
  CodelessIAPButton* b = MakeButton("gems");
  Sandbox::Set("/purchase/failure", "PaymentDeclined");
  b->PurchaseProduct();
  AdvanceSeconds(1.1);
  Sandbox::Set("/purchase/failure", "");
  Sandbox::Set("/purchase/grantedProduct", "coins");
  // The button still asks for gems, but both the event and the ownership follow the granted
  // product, coins.
  b->PurchaseProduct();
  AdvanceSeconds(1.1);
  EXPECT_EQ(events, (std::vector<std::string>{"failed gems PaymentDeclined", "complete coins"}));
  EXPECT_TRUE(Store::IsOwned("coins"));
  EXPECT_FALSE(Store::IsOwned("gems"));
  engine::PreferenceStore::SetString(Store::kOwnedKey, "{not json");
  EXPECT_TRUE(Store::OwnedProducts().empty());  // a damaged entry owns nothing
}

}  // namespace
}  // namespace sdk::purchase
