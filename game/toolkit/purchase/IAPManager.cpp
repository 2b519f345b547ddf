/*
 * Connects a store button to the stored remove-ads flag and to the loading panel. Start finds the
 * button, takes up a purchase the store already reports as owned, and attaches listeners;
 * OnDisable drops the purchase listeners and OnEnable puts them back. Success, a restore or prior
 * ownership leads to GrantRemoveAds, which sets the flag that later hides the object.
 */
#include "game/toolkit/purchase/IAPManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/toolkit/ads/AdsManager.h"
#include "game/toolkit/analytics/AnalyticsText.h"
#include "game/toolkit/animation/AnimationBase.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"

GLOSSMEND_DEFINE(IAPManager);

using Prefs = Morvane::SaveManager::SaveManager::Prefs;
using sdk::purchase::ButtonType;
using sdk::purchase::Product;

namespace {
// Reads the same key that GrantRemoveAds writes.
bool AdsRemoved() { return Prefs::GetBool(SharedVariables::RemoveAds, false, false); }
}  // namespace

// Returns the linked button's product id and removes nothing itself; it is empty until Start has
// found a button.
std::string IAPManager::RemoveAds() const {
  sdk::purchase::CodelessIAPButton* b = codelessIAPButton.Get();
  return b ? b->productId : std::string();
}

bool IAPManager::HideIfRemoved() {
  std::string name = sceneObject().GetName();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Both conditions must hold: "BtnRemoveAds" matches in any letter case, but "Remove Ads" with a
  // space does not. True tells the caller to stop, as the object is now inactive.
  if (name.find("removeads") == std::string::npos || !AdsRemoved()) return false;
  sceneObject().SetActive(false);
  return true;
}

// Before Start has succeeded there is no button to listen to, so the first enable can only hide
// the object. Ownership is checked ahead of the hide test so that a fresh grant hides it at once.
void IAPManager::OnEnable() {
  if (started_) TakeUpOwnedPurchase();
  if (HideIfRemoved() || !started_) return;
  Listen();  // taken off while disabled
}

void IAPManager::Start() {
  if (HideIfRemoved()) return;
  sdk::purchase::CodelessIAPButton* button = GetComponent<sdk::purchase::CodelessIAPButton>();
  if (!button) {
    engine::Log::Error("No Codeless IAP button found");
    return;
  }
  // Must be set before the calls below, which all read the button through this handle.
  codelessIAPButton = button;
  started_ = true;
  TakeUpOwnedPurchase();
  // Asked again because the step before may just have set the flag.
  if (HideIfRemoved()) return;
  Listen();
  if (button->buttonType == ButtonType::Restore) {
    // Two arguments do not fit a scene-bound call: the restore report is bound here.
    engine::Handle<IAPManager> self(this);
    button->onTransactionsRestored.AddListener([self](bool status, std::string name) {
      if (IAPManager* m = self.Get()) m->OnTransactionRestore(status, name);
    });
  }
  // Added once here and not in OnEnable: OnDisable leaves this listener in place, so adding it on
  // each enable would pile up copies.
  if (engine::Button* onScreen = button->button()) {
    engine::Handle<IAPManager> self(this);
    onScreen->onClick.AddListener([self] {
      if (IAPManager* m = self.Get()) m->ShowLoadingPanel();
    });
  }
}

void IAPManager::OnDisable() {
  if (sdk::purchase::CodelessIAPButton* b = codelessIAPButton.Get()) {
    b->onPurchaseComplete.RemoveAllListeners();
    b->onPurchaseFailed.RemoveAllListeners();
  }
}

// Clears before adding, so repeated calls leave one listener per event. Buttons of other types,
// such as Restore, are left alone.
void IAPManager::Listen() {
  sdk::purchase::CodelessIAPButton* b = codelessIAPButton.Get();
  if (!b || b->buttonType != ButtonType::Purchase) return;
  engine::Handle<IAPManager> self(this);
  b->onPurchaseComplete.RemoveAllListeners();
  b->onPurchaseFailed.RemoveAllListeners();
  b->onPurchaseComplete.AddListener([self](Product p) {
    if (IAPManager* m = self.Get()) m->OnPurchaseComplete(p);
  });
  b->onPurchaseFailed.AddListener([self](Product p, std::string failure) {
    if (IAPManager* m = self.Get()) m->OnPurchaseFailed(p, failure);
  });
}

void IAPManager::TakeUpOwnedPurchase() {
  sdk::purchase::CodelessIAPButton* b = codelessIAPButton.Get();
  if (!b || b->buttonType != ButtonType::Purchase || b->productId.empty()) return;
  // The flag is tested first, so once it is stored neither the store query nor the banner removal
  // is repeated.
  if (!AdsRemoved() && sdk::purchase::Store::IsOwned(b->productId)) GrantRemoveAds();
}

void IAPManager::GrantRemoveAds() {
  Prefs::SetBool(SharedVariables::RemoveAds, true, false);
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->DestroyBanner();
}

void IAPManager::ShowLoadingPanel() {
  if (engine::SceneObject* panel = LoadingPanel.Get())
    if (AnimationBase* anim = panel->GetComponent<AnimationBase>()) anim->Show();
}

// The click listener opens the panel, and each outcome (success, failure, restore) has to close it
// here.
void IAPManager::HideLoadingPanel() {
  if (engine::SceneObject* panel = LoadingPanel.Get())
    if (AnimationBase* anim = panel->GetComponent<AnimationBase>()) anim->Hide();
}

void IAPManager::OnPurchaseComplete(const Product& product) {
  if (product.definition.id == RemoveAds()) {
    GrantRemoveAds();
    sceneObject().SetActive(false);
  }
  HideLoadingPanel();
  engine::Log::Info("Product: " + product.definition.id + " purchased successfully.");
}

void IAPManager::OnPurchaseFailed(const Product& product, const std::string& failure) {
  HideLoadingPanel();
  if (engine::Log::Enabled()) engine::Log::Info("Product: {0} failed,\n Reason: {1}", product.definition.id, failure);
}

// Only reports the result and closes the panel; the grant after a restore is made in OnRestore.
void IAPManager::OnTransactionRestore(bool status, const std::string& name) {
  if (engine::Log::Enabled())
    engine::Log::Info("Restore Status: {0}, Name: {1}", AnalyticsText::DefaultText(status), name);
  HideLoadingPanel();
}

void IAPManager::OnRestore() {
  // Only what the store restored: a restore without the product grants nothing.
  const std::string id = RemoveAds();
  // An empty id means no linked button or no product set, and the store is then not asked.
  if (!id.empty() && sdk::purchase::Store::IsOwned(id)) GrantRemoveAds();
  HideLoadingPanel();
}
