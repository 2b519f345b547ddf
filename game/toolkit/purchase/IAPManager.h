#pragma once
// Turns the purchase service's ready-made button on the same object into the remove-ads
// button: a completed purchase of its product saves "RemoveAds", removes the showing banner
// and hides the button for good (an object whose lower-cased name contains "removeads" is
// deactivated whenever the flag is set). A loading panel shows while the store works.
//
// The flag follows what the store granted: a purchase of the product that completed while this
// component was not listening is taken up when it is next enabled, and a restore sets the flag
// only when the store holds the product (a restore button carries the id of the product it
// restores). OnRestore is bound to the restore button's report in the scene; the report's
// status and message reach OnTransactionRestore through a listener added at start.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "sdk/purchase/Purchasing.h"

class IAPManager : public engine::Component {
  GLOSSMEND_DECLARE(IAPManager) { GLOSSMEND_MEMBERS(LoadingPanel, OnRestore); }

 public:
  engine::Handle<sdk::purchase::CodelessIAPButton> codelessIAPButton;  // found at start
  engine::Handle<engine::SceneObject> LoadingPanel;                    // carries a panel animation; may be absent

  // The purchase button's product id.
  std::string RemoveAds() const;

  void OnPurchaseComplete(const sdk::purchase::Product& product);
  void OnPurchaseFailed(const sdk::purchase::Product& product, const std::string& failure);
  void OnTransactionRestore(bool status, const std::string& name);
  void OnRestore();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // Deactivates a remove-ads button once the flag is set; true when it did.
  bool HideIfRemoved();
  // The store holds the product but the flag is not saved: grant it now.
  void TakeUpOwnedPurchase();
  void Listen();
  void ShowLoadingPanel();
  void HideLoadingPanel();
  void GrantRemoveAds();
  bool started_ = false;
};
