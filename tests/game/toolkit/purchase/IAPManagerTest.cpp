/*
 * Runs the purchase manager against the sandboxed store, from the press of an on-screen button to
 * the saved remove-ads flag. A press opens the loading panel and the store's dialog; the sandbox
 * answers, the store reports, and the manager then saves the flag, hides remove-ads buttons and
 * lets the panel close. Store answers take simulated time, so the tests advance the clock past
 * each stage before checking it. Restores, failures, missing parts and a manager disabled during a
 * purchase are covered too.
 */
#include "game/toolkit/purchase/IAPManager.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/toolkit/animation/DoScale.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"
#include "sdk/Sandbox.h"
#include "sdk/common/Overlay.h"
#include "sdk/purchase/Purchasing.h"
#include "support/TestEngine.h"

namespace {

using Prefs = Morvane::SaveManager::SaveManager::Prefs;
using sdk::Sandbox;
using sdk::purchase::ButtonType;
using sdk::purchase::CodelessIAPButton;
using sdk::purchase::Store;

// A completed purchase of this id sets the remove-ads flag; completing a different id, as one test
// below does, must not.
const std::string kProduct = "com.glossmend.test.removeads";

class IAPManagerTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    // The two delays add up: 0.5 s for the dialog's answer and 0.5 s for the store's report make
    // 1.0 s, so tests advance 1.1 s to see a purchase finish. A restore has no dialog and needs
    // 0.55 s.
    Sandbox::Set("/purchase/latency", 0.5);
    Sandbox::Set("/purchase/answerLatency", 0.5);
    loading = CreateObject("Loading", nullptr, false)->AddComponent<DoScale>();
    loading->isTimeIndependent = true;
  }

  // A purchase button object as the scene carries it: on-screen button, the service's button,
  // the manager.
  IAPManager* MakeButton(const std::string& name, ButtonType type = ButtonType::Purchase, bool withPanel = true,
                         bool withPurchaseButton = true) {
    // Created inactive so that the product id, button type and panel are set before the components
    // are enabled. SetActive and Step then let the manager wake and start with complete data.
    engine::SceneObject* o = CreateObject(name, nullptr, false);
    o->AddComponent<engine::Button>();
    if (withPurchaseButton) {
      auto* b = o->AddComponent<CodelessIAPButton>();
      b->productId = kProduct;
      b->buttonType = type;
    }
    auto* m = o->AddComponent<IAPManager>();
    if (withPanel) m->LoadingPanel = &loading->sceneObject();
    o->SetActive(true);
    Step();
    return m;
  }
  static void Click(IAPManager* m) { m->GetComponent<engine::Button>()->Press(); }
  static bool Removed() { return Prefs::GetBool(SharedVariables::RemoveAds, false); }
  bool PanelShowing() const { return loading->sceneObject().activeSelf(); }

  DoScale* loading = nullptr;
};

TEST_F(IAPManagerTest, ACompletedPurchaseSavesTheFlagAndHidesEveryRemoveAdsButtonAtOnceAndOnLaterStarts) {
  IAPManager* m = MakeButton("RemoveAdsButton");
  // Remove-ads buttons are told apart by object name: this one is lower case and has other text
  // before it, yet must be hidden along with the first. BuyCoins, further down, must stay.
  IAPManager* other = MakeButton("Settings/removeads");
  Click(m);
  EXPECT_TRUE(PanelShowing());
  ASSERT_EQ(sdk::Overlay::OpenOverlays().size(), 1u);  // the store's dialog
  AdvanceSeconds(0.5);                                 // the sandbox answers "buy"
  // The dialog has been answered but the store has not reported, so the flag must not be saved
  // yet. The next 0.55 s takes the total to 1.05 s, past the report.
  EXPECT_FALSE(Removed());
  AdvanceSeconds(0.55);  // the store reports
  EXPECT_TRUE(Removed());
  EXPECT_TRUE(Store::IsOwned(kProduct));
  EXPECT_FALSE(m->sceneObject().activeSelf());
  EXPECT_FALSE(other->sceneObject().activeSelf());
  EXPECT_TRUE(log().Contains("Product: " + kProduct + " purchased successfully."));
  AdvanceSeconds(0.5);
  EXPECT_FALSE(PanelShowing());

  // A later start: the button goes as soon as it is enabled, before its start steps.
  IAPManager* later = MakeButton("RemoveAds (1)", ButtonType::Purchase, true, false);
  EXPECT_FALSE(later->sceneObject().activeSelf());
  // This object has no purchase button, so its start would have logged the message. Its absence
  // proves that the object was switched off before start ran.
  EXPECT_FALSE(log().Contains("No Codeless IAP button found"));
  IAPManager* coins = MakeButton("BuyCoins");
  EXPECT_TRUE(coins->sceneObject().activeSelf());  // not a remove-ads button
}

TEST_F(IAPManagerTest, AFailedOrCancelledPurchaseHidesThePanelAndLogsTheReason) {
  struct Case {
    const char* answer;
    const char* failure;
    const char* reason;
  };
  // Two different ways to fail: the user cancels at the dialog, or agrees and the store then
  // declines. Both must end with the flag unset, the button still visible and the panel closed.
  for (const Case& c : {Case{"cancel", "", "UserCancelled"}, Case{"buy", "PaymentDeclined", "PaymentDeclined"}}) {
    Sandbox::Set("/purchase/answer", c.answer);
    Sandbox::Set("/purchase/failure", c.failure);
    IAPManager* m = MakeButton("RemoveAds");
    Click(m);
    AdvanceSeconds(1.1);
    EXPECT_TRUE(log().Contains("Product: " + kProduct + " failed,\n Reason: " + c.reason)) << c.reason;
    EXPECT_FALSE(Removed());
    EXPECT_TRUE(m->sceneObject().activeSelf());
    AdvanceSeconds(0.5);
    EXPECT_FALSE(PanelShowing());
    // Destroy takes effect by the next frame, hence the Step; the second case then begins without
    // the first case's button.
    engine::SceneObject::Destroy(&m->sceneObject());
    Step();
  }
}

TEST_F(IAPManagerTest, ACompletedPurchaseOfAnotherProductChangesNothingButThePanel) {
  // The store reports a product other than the one the button asked for, so the manager has to
  // judge by the reported product.
  Sandbox::Set("/purchase/grantedProduct", "com.glossmend.test.coins");
  IAPManager* m = MakeButton("RemoveAds");
  Click(m);
  AdvanceSeconds(1.1);
  EXPECT_TRUE(log().Contains("Product: com.glossmend.test.coins purchased successfully."));
  EXPECT_FALSE(Removed());
  EXPECT_TRUE(m->sceneObject().activeSelf());
  AdvanceSeconds(0.5);
  EXPECT_FALSE(PanelShowing());
}

TEST_F(IAPManagerTest, APurchaseThatCompletedWhileTheManagerWasDisabledIsTakenUpWhenItIsEnabled) {
  IAPManager* m = MakeButton("RemoveAds");
  Click(m);
  m->SetEnabled(false);  // listeners off, as the manager does when disabled
  AdvanceSeconds(1.1);
  EXPECT_TRUE(Store::IsOwned(kProduct));
  EXPECT_FALSE(Removed());
  // The completion event has already passed with nobody listening. The flag appears at once on
  // enabling, without another frame, so enabling has to consult what the store owns.
  m->SetEnabled(true);
  EXPECT_TRUE(Removed());
  EXPECT_FALSE(m->sceneObject().activeSelf());
}

TEST_F(IAPManagerTest, ARestoreGrantsTheFlagOnlyWhenTheStoreHoldsTheProduct) {
  IAPManager* restore = MakeButton("Restore", ButtonType::Restore);
  CodelessIAPButton* b = restore->codelessIAPButton.Get();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->onPurchaseComplete.ListenerCount(), 0u);  // no purchase listeners on a restore button
  EXPECT_EQ(b->onPurchaseFailed.ListenerCount(), 0u);
  b->onTransactionsRestored.AddListener(
      [restore](bool, std::string) { restore->OnRestore(); });  // as the scene binds it
  Click(restore);
  EXPECT_TRUE(PanelShowing());
  AdvanceSeconds(0.55);
  EXPECT_TRUE(log().Contains("Restore Status: True, Name: "));
  // A restore that succeeds says only that the store answered. The flag depends on ownership, so a
  // True status with nothing owned must grant nothing.
  EXPECT_FALSE(Removed());  // nothing was restored
  EXPECT_TRUE(restore->sceneObject().activeSelf());
  AdvanceSeconds(0.5);
  EXPECT_FALSE(PanelShowing());

  // Bought on this device before (the flag lost with a reinstall): the restore brings it back.
  Sandbox::Set("/purchase/answer", "buy");
  IAPManager* buy = MakeButton("BuyCoinsAndRemoveAds");
  // With its manager disabled, this purchase reaches the store but not the saved flag, which
  // leaves the state of a reinstalled game: owned, but not recorded.
  buy->SetEnabled(false);
  buy->codelessIAPButton->PurchaseProduct();
  AdvanceSeconds(1.1);
  ASSERT_TRUE(Store::IsOwned(kProduct));
  ASSERT_FALSE(Removed());
  Click(restore);
  AdvanceSeconds(0.55);
  EXPECT_TRUE(Removed());
  EXPECT_TRUE(restore->sceneObject().activeSelf());  // a restore does not hide its button

  Sandbox::Set("/purchase/restoreError", "store unavailable");
  Click(restore);
  AdvanceSeconds(0.55);
  EXPECT_TRUE(log().Contains("Restore Status: False, Name: store unavailable"));
}

TEST_F(IAPManagerTest, WithoutAPurchaseButtonTheManagerLogsAndStops) {
  IAPManager* m = MakeButton("RemoveAds", ButtonType::Purchase, true, false);
  EXPECT_TRUE(log().Contains("No Codeless IAP button found"));
  // Start stopped at the missing purchase button, so the press must not open a loading panel that
  // no store answer would close.
  Click(m);
  EXPECT_FALSE(PanelShowing());
}

TEST_F(IAPManagerTest, WithoutALoadingPanelEveryOtherStepRuns) {
  // The last argument leaves LoadingPanel unset. The panel is optional, and its absence must not
  // stop the flag from being saved or the button from being hidden.
  IAPManager* m = MakeButton("RemoveAds", ButtonType::Purchase, false);
  Click(m);
  AdvanceSeconds(1.1);
  EXPECT_TRUE(Removed());
  EXPECT_FALSE(m->sceneObject().activeSelf());
}

}  // namespace
