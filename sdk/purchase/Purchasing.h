#pragma once
// Stand-in for the in-app purchase service and its ready-made purchase button. A click on the
// button asks the store; the store draws its purchase dialog over the game (a labelled panel
// answered with Buy or Cancel) and reports the outcome through the button's events on the main
// loop. Products are non-consumable: what was bought is owned from then on, kept in the
// preference store as the platform's store would keep it, and a restore hands it back.
//
// Sandbox section "purchase":
//   "latency"         real seconds from the answer to the store's report (default 0.5)
//   "answer"          "buy" or "cancel": the sandbox's answer when no player is there (default "buy")
//   "answerLatency"   real seconds before the sandbox answers (default 0.5)
//   "player"          false: the sandbox answers even in a window (default true)
//   "failure"         when set, a bought purchase fails with this description instead
//   "grantedProduct"  when set, the store completes with this product id instead of the asked one
//   "restoreError"    when set, restores fail with this message
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "engine/scene/SceneEvent.h"

namespace engine {
class Button;
}

namespace sdk::purchase {

struct ProductDefinition {
  std::string id;
};
struct Product {
  ProductDefinition definition;
};

enum class ButtonType { Purchase = 0, Restore = 1 };

// What the platform's store holds for this device (in the preference store; the dialog in
// flight is the running engine's).
class Store {
 public:
  static bool IsOwned(const std::string& productId);
  static std::vector<std::string> OwnedProducts();
  static constexpr const char* kOwnedKey = "sdk.purchase.owned";  // a JSON array of product ids
};

// The ready-made purchase button: drives the on-screen button on its own object.
class CodelessIAPButton : public engine::Component {
  GLOSSMEND_DECLARE(CodelessIAPButton) {
    GLOSSMEND_MEMBERS(productId, buttonType, onPurchaseComplete, onPurchaseFailed, onTransactionsRestored,
                      PurchaseProduct, RestoreTransactions);
  }

 public:
  std::string productId;
  ButtonType buttonType = ButtonType::Purchase;
  engine::SceneEventT<Product> onPurchaseComplete;
  engine::SceneEventT<Product, std::string> onPurchaseFailed;  // the failure description
  // Restore buttons: whether the restore went through, and the store's message.
  engine::SceneEventT<bool, std::string> onTransactionsRestored;

  // The on-screen button this one drives (the Button on the same object), or nullptr.
  engine::Button* button() const;

  // What a click does, by button type.
  void PurchaseProduct();
  void RestoreTransactions();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::SceneEvent::ListenerId clickListener_ = 0;
  engine::Handle<engine::Button> button_;
};

}  // namespace sdk::purchase
