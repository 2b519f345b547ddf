/*
 * While enabled, the component listens to the Masking on its own object and compares each reported
 * share with CompletePercentage. A share that passes, with OnCompleteResetImage set, leads to
 * Complete, which stops the painter, runs OnComplete, releases and sends out the tool, stops the
 * sounds and fills the bars. The tool is chosen by GameManager's itemnumber.
 */
#include "game/gameplay/MaskingEventHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/gameplay/CarManager.h"
#include "game/gameplay/DragSprite1.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelTasks.h"
#include "game/gameplay/SoundController.h"
#include "game/masking/Level2Loadingbaranim.h"
#include "game/masking/Loadingbaranim.h"
#include "game/masking/Loadingbaranim1.h"
#include "game/masking/Masking.h"

using engine::Log;

GLOSSMEND_DEFINE(MaskingEventHandler);

namespace {
constexpr const char* kWho = "MaskingEventHandler";

template <class B>
void FillBar() {
  if (B* bar = B::Instance.Get())
    if (engine::Image* img = bar->image()) img->SetFillAmount(1.0f);
}
}  // namespace

void MaskingEventHandler::OnEnable() {
  Masking* painter = GetComponent<Masking>();
  if (!painter) {
    gameplay::ReportMissing(kWho, "Masking on \"" + GetName() + "\"");
    return;
  }
  listened_ = painter;
  // The listener holds a handle instead of `this`, so a report that arrives after this component
  // is gone finds nothing and does nothing.
  engine::Handle<MaskingEventHandler> self(this);
  listener_ = painter->OnPixelsChange.AddListener([self](float p) {
    if (MaskingEventHandler* h = self.Get()) h->OnPercentage(p);
  });
}

void MaskingEventHandler::OnDisable() {
  // Removal goes to the painter remembered in OnEnable, as the listener id belongs to that
  // painter's event. Both fields are then cleared, ready for the next OnEnable.
  if (Masking* painter = listened_.Get()) painter->OnPixelsChange.RemoveListener(listener_);
  listened_.Reset();
  listener_ = 0;
}

void MaskingEventHandler::OnPercentage(float precentageDone) {
  Log::Info("precentageDone % = {}", precentageDone);
  Masking* last = Masking::instance.Get();
  if (!last) last = GetComponent<Masking>();
  const bool reveal = last && last->isInitialAlphaZero;
  // With the default of 80, a report of 85 completes a reveal but not an erase, and 75 does the
  // opposite; exactly 80 completes both.
  const bool reached = reveal ? precentageDone >= CompletePercentage : precentageDone <= CompletePercentage;
  if (!reached || !OnCompleteResetImage) return;
  Complete(reveal);
}

void MaskingEventHandler::Complete(bool reveal) {
  Masking* own = GetComponent<Masking>();
  GameManager* gm = GameManager::instance.Get();
  if (!gm) gameplay::ReportMissing(kWho, "GameManager");
  // The 0 used without a GameManager only reaches the log: sendToolOut tests `gm` again, so tool 0
  // is not sent out by mistake.
  const int item = gm ? gm->itemnumber : 0;

  // The tool parent's finger-following may already be gone (a contact task destroys it).
  auto releaseTool = [] {
    CarManager* cars = CarManager::instance.Get();
    engine::SceneObject* parent = cars ? cars->ToolsParent.Get() : nullptr;
    DragSprite1* drag = parent ? parent->GetComponent<DragSprite1>() : nullptr;
    if (drag) drag->SetEnabled(false);
    else gameplay::ReportMissing(kWho, "DragSprite1 on the tools parent");
  };
  auto sendToolOut = [&] {
    if (Loadingbaranim* bar = Loadingbaranim::Instance.Get()) bar->checkbarvalue = false;
    if (gm) gameplay::FinishTool(item, kWho);
  };
  // Only the painter on this object is stopped, even when the direction was read from a different
  // one.
  auto stopPainter = [&] {
    if (!own) return;
    own->stop = true;
    own->SetEnabled(false);
  };

  // The order matters for OnComplete. In reveal mode the sounds stop before it runs, so a sound it
  // starts from the SoundController table can play on; in erase mode StopAll comes last and would
  // cut that sound off.
  if (reveal) {
    SoundController::StopAll();
    stopPainter();
    if (OnComplete) OnComplete();
    Log::Info("Finishmasking");
    releaseTool();
    Log::Info("{}", item);
    sendToolOut();
  } else {
    stopPainter();
    if (OnComplete) OnComplete();
    Log::Info("Finishmasking");
    Log::Info("{}", item);
    releaseTool();
    sendToolOut();
    SoundController::StopAll();
  }
  FillBar<Loadingbaranim>();
  FillBar<Loadingbaranim1>();
  FillBar<Level2Loadingbaranim>();
}
