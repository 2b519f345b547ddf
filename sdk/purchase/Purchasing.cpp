/*
 * Simulates a store purchase from click to event. A click on the engine button leads to
 * PurchaseProduct or RestoreTransactions; a purchase opens a dialog, and its answer posts either a
 * completion, which records ownership and then notifies buttons, or a failure. The posted work
 * holds handles instead of raw pointers, because the scene may change before it runs. Ownership
 * lives in the preference store, so it does not depend on the button that started the purchase.
 */
#include "sdk/purchase/Purchasing.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/RunState.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "sdk/Sandbox.h"
#include "sdk/common/Overlay.h"

namespace sdk::purchase {

GLOSSMEND_ENUM(ButtonType, "CodelessIAPButton.ButtonType",
               {{"Purchase", ButtonType::Purchase}, {"Restore", ButtonType::Restore}});

GLOSSMEND_DEFINE(CodelessIAPButton);

namespace {

struct State {
  bool dialogOpen = false;  // one purchase at a time, as a store sheet allows
};
State& S() { return engine::RunState<State>(); }

// Adds the id once: owning "a" and buying "a" again leaves ["a"], so a restore reports it a single
// time.
void Own(const std::string& id) {
  std::vector<std::string> owned = Store::OwnedProducts();
  if (std::find(owned.begin(), owned.end(), id) != owned.end()) return;
  owned.push_back(id);
  engine::PreferenceStore::SetString(Store::kOwnedKey, nlohmann::json(owned).dump());
}

}  // namespace

bool Store::IsOwned(const std::string& productId) {
  const auto owned = OwnedProducts();
  return std::find(owned.begin(), owned.end(), productId) != owned.end();
}

std::vector<std::string> Store::OwnedProducts() {
  const std::string text = engine::PreferenceStore::GetString(kOwnedKey, "[]");
  std::vector<std::string> out;
  // Parsing and reading share one try block, so text that is not JSON yields an empty list. Array
  // entries that are not strings are skipped.
  try {
    for (const auto& v : nlohmann::json::parse(text))
      if (v.is_string()) out.push_back(v.get<std::string>());
  } catch (const nlohmann::json::exception&) {
    // A damaged entry owns nothing; it is rewritten by the next purchase.
  }
  return out;
}

engine::Button* CodelessIAPButton::button() const { return button_.Get(); }

void CodelessIAPButton::Awake() {
  button_ = GetComponent<engine::Button>();
  if (engine::Button* b = button_.Get()) {
    // The listener goes through a handle and does nothing once this component is gone.
    engine::Handle<CodelessIAPButton> self(this);
    clickListener_ = b->onClick.AddListener([self] {
      CodelessIAPButton* me = self.Get();
      if (!me) return;
      if (me->buttonType == ButtonType::Purchase) me->PurchaseProduct();
      else me->RestoreTransactions();
    });
  }
}

void CodelessIAPButton::OnDestroy() {
  if (engine::Button* b = button_.Get()) b->onClick.RemoveListener(clickListener_);
}

void CodelessIAPButton::PurchaseProduct() {
  // While a dialog is open a further request is dropped without an event, whichever button it
  // comes from.
  if (S().dialogOpen) return;
  engine::Handle<CodelessIAPButton> self(this);
  // Copied because productId is a public field and may change before the answer arrives.
  const std::string asked = productId;
  // A completed purchase reaches this button and every other purchase button that sells the
  // product; a failure only this one. Listeners taken off meanwhile miss it (the store keeps
  // the purchase: Store::IsOwned).
  auto complete = [self](const std::string& id) {
    // Ownership is written before the events go out, so a listener that asks Store::IsOwned gets
    // true. It is also written when the pressed button no longer exists.
    Own(id);
    std::vector<CodelessIAPButton*> targets;
    // The pressed button is notified first, whatever its productId, and the search below leaves it
    // out so that it does not hear twice. If it asked for "a" and the store grants "b", it
    // receives "b", together with the purchase buttons selling "b".
    if (CodelessIAPButton* b = self.Get()) targets.push_back(b);
    for (CodelessIAPButton* b : engine::SceneObject::FindObjectsOfType<CodelessIAPButton>())
      if (b->buttonType == ButtonType::Purchase && b->productId == id && b != self.Get()) targets.push_back(b);
    // A listener may destroy another button in the list, so the targets are turned into handles
    // and looked up again before each Invoke.
    std::vector<engine::Handle<CodelessIAPButton>> handles(targets.begin(), targets.end());
    for (auto& h : handles)
      if (CodelessIAPButton* b = h.Get()) b->onPurchaseComplete.Invoke(Product{{id}});
  };
  auto fail = [self, asked](const std::string& reason) {
    if (CodelessIAPButton* b = self.Get()) b->onPurchaseFailed.Invoke(Product{{asked}}, reason);
  };
  // No dialog opens here, and the scripted failure and granted product are not consulted.
  if (Store::IsOwned(asked)) {  // already bought: the store hands it over again
    Sandbox::Post(0, [complete, asked] { complete(asked); });
    return;
  }
  S().dialogOpen = true;
  auto answered = [complete, fail, asked](bool buy) {
    // The flag covers the dialog, not the latency after it, so it is cleared as soon as an answer
    // is given.
    S().dialogOpen = false;
    const double latency = Sandbox::Get("/purchase/latency", 0.5);
    const std::string failure = Sandbox::Get<std::string>("/purchase/failure", "");
    const std::string granted = Sandbox::Get<std::string>("/purchase/grantedProduct", asked);
    // Cancelling takes precedence over a scripted failure, which applies to a confirmed purchase
    // only.
    if (!buy) Sandbox::Post(latency, [fail] { fail("UserCancelled"); });
    else if (!failure.empty()) Sandbox::Post(latency, [fail, failure] { fail(failure); });
    else Sandbox::Post(latency, [complete, granted] { complete(granted); });
  };
  OverlaySpec look;
  look.name = "Purchase dialog";
  look.title = "Confirm purchase";
  look.body = "Buy \"" + asked + "\"? (Test store: no money is taken)";
  look.buttons = {{"Cancel", [answered] { answered(false); }}, {"Buy", [answered] { answered(true); }}};
  Overlay dialog = Overlay::Show(look);
  // Buy is the last button, so a scripted answer that matches neither label buys.
  Overlay::AnswerFor(dialog, Sandbox::Get<std::string>("/purchase/answer", "buy"),
                     Sandbox::Get("/purchase/answerLatency", 0.5), Sandbox::Get("/purchase/player", true));
}

void CodelessIAPButton::RestoreTransactions() {
  engine::Handle<CodelessIAPButton> self(this);
  // The error is read at the call, while the owned products are read when the report is made. A
  // purchase completed in between is therefore restored too.
  const std::string error = Sandbox::Get<std::string>("/purchase/restoreError", "");
  Sandbox::Post(Sandbox::Get("/purchase/latency", 0.5), [self, error] {
    if (error.empty()) {
      // Restored products reach every purchase button that sells them, as purchases do.
      for (const std::string& id : Store::OwnedProducts())
        for (CodelessIAPButton* b : engine::SceneObject::FindObjectsOfType<CodelessIAPButton>())
          if (b->buttonType == ButtonType::Purchase && b->productId == id) b->onPurchaseComplete.Invoke(Product{{id}});
    }
    // Comes after the product events, so its listeners can treat it as the end of the restore.
    // With "a" and "b" owned, the order is a, b, then (true, ""). A failed restore sends just
    // (false, error).
    if (CodelessIAPButton* b = self.Get()) b->onTransactionsRestored.Invoke(error.empty(), error);
  });
}

}  // namespace sdk::purchase
