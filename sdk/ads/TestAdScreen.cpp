/*
 * Draws test ads as overlay panels and reports what happens to them. Show hands a request to the
 * running engine's module, which stores it as an entry under a new id; the other calls find the ad
 * by that id. An entry leaves when its timer runs out, when its Close button is pressed or when
 * the caller removes it, and only the first two report onClosed. Callbacks go to Sandbox::Post
 * with the request's latency instead of being called directly.
 */
#include "sdk/ads/TestAdScreen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "sdk/Sandbox.h"
#include "sdk/common/Overlay.h"

namespace sdk::ads {
namespace {

struct Forced {
  std::optional<bool> interactive;
};
// Kept in the run state, so a forced value ends with the run. While it is empty, the check for a
// player decides.
std::optional<bool>& ForcedInteractive() { return engine::RunState<Forced>().interactive; }

const char* KindName(TestAdKind k) {
  switch (k) {
    case TestAdKind::Banner: return "Banner";
    case TestAdKind::MediumRectangle: return "Medium rectangle";
    case TestAdKind::Interstitial: return "Interstitial";
    case TestAdKind::Rewarded: return "Rewarded";
    case TestAdKind::AppOpen: return "App open";
  }
  return "";
}

// Tests by exclusion, so a new kind counts as full screen, with veil and timer, unless it is added
// here.
bool FullScreen(TestAdKind k) { return k != TestAdKind::Banner && k != TestAdKind::MediumRectangle; }

// A request may leave callbacks unset; calling an empty std::function would throw, so those are
// skipped.
void Report(double latency, const std::function<void()>& fn) {
  if (fn) Sandbox::Post(latency, fn);
}

// Shown ads of the running engine, each a labelled overlay panel over the game. The module
// keeps their timers (order 95); it does nothing while no ad is shown.
class TestAdModule final : public engine::EngineModule {
 public:
  struct Entry {
    int id = 0;
    TestAdRequest request;
    double shownAt = 0;  // real seconds
    bool finished = false;
    Overlay overlay;
    int shownSeconds = -1;  // the countdown's last drawn value
  };

  TestAdModule() { current = this; }
  ~TestAdModule() override {
    // A newer module may already have taken over, and its pointer must survive the end of this
    // one.
    if (current == this) current = nullptr;
  }

  static inline TestAdModule* current = nullptr;

  int Add(TestAdRequest r) {
    Entry e;
    // Ids start at 1, which leaves 0 to mean that nothing was shown.
    e.id = ++nextId_;
    e.shownAt = engine::Time::unscaledTimeAsDouble();
    // A scripted click is reported without a button press, and before the request is moved away.
    if (r.click) Report(r.latency, r.onClicked);
    e.request = std::move(r);
    // SpecOf reads the id, start time and request from the entry, so they must be set by now.
    e.overlay = Overlay::Show(SpecOf(e));
    entries_.push_back(std::move(e));
    return entries_.back().id;
  }
  // Removal by the caller is silent: onClosed is not reported. An unknown id, 0 included, does
  // nothing.
  void Remove(int id) {
    for (Entry& e : entries_)
      if (e.id == id) e.overlay.Close();
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  // The pointer is good only until the next Add or removal, since the entries live in a vector.
  const Entry* Find(int id) const {
    for (const Entry& e : entries_)
      if (e.id == id) return &e;
    return nullptr;
  }
  int Count() const { return static_cast<int>(entries_.size()); }

  void RunPhase(engine::FramePhase phase) override {
    if (entries_.empty() || phase != engine::FramePhase::Render) return;  // idle: nothing per frame
    // Timers go first, so no countdown is redrawn for an ad that ends in this frame.
    RunTimers();
    for (Entry& e : entries_) UpdateCountdown(e);
  }

  static engine::Rect BoundsOf(const Entry& e) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    float bw = 0, bh = 0;
    // The spot is a fraction of the space left beside the ad, so the ad stays inside the screen.
    // On a 1080 by 1920 screen a banner is 480 by 110, and spot {0.5, 1} puts it at x 300, y 1810.
    // Full-screen kinds report the whole screen.
    switch (e.request.kind) {
      case TestAdKind::Banner:  // a strip tall enough for the overlay's label and button
        bw = std::min(w, 480.0f);
        bh = std::min(h, 110.0f);
        break;
      case TestAdKind::MediumRectangle:
        bw = std::min(w * 0.8f, 400.0f);
        bh = bw * 250.0f / 300.0f;
        break;
      default: return {0, 0, w, h};
    }
    const float sx = std::clamp(e.request.spot.x, 0.0f, 1.0f), sy = std::clamp(e.request.spot.y, 0.0f, 1.0f);
    return {sx * (w - bw), sy * (h - bh), bw, bh};
  }

  static std::string LabelOf(const Entry& e) {
    std::string s = e.request.network + " " + KindName(e.request.kind) + "\n" + e.request.unit;
    if (e.request.kind == TestAdKind::Rewarded) {
      const double left = e.request.seconds - (engine::Time::unscaledTimeAsDouble() - e.shownAt);
      s += left > 0 ? "\nReward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s" : "\nReward granted";
    } else if (FullScreen(e.request.kind) && TestAdScreen::Interactive()) {
      s += "\nClose it to go back to the game";
    }
    return s;
  }

 private:
  // Full-screen ads end on their timers; closing reports after the scripted latency.
  void RunTimers() {
    const double now = engine::Time::unscaledTimeAsDouble();
    std::vector<TestAdRequest> closing;
    for (Entry& e : entries_) {
      const TestAdKind k = e.request.kind;
      if (!FullScreen(k)) continue;
      // Rewarded ads always run on their timer. The others do so only when nobody is there to
      // press Close, which is asked anew each frame.
      const bool timed = k == TestAdKind::Rewarded || !TestAdScreen::Interactive();
      // The slack accepts a frame that lands just short of the deadline: an ad shown at 10 for 5
      // seconds ends once now plus the slack reaches 15.
      if (!timed || now + engine::Time::deadlineSlack < e.shownAt + e.request.seconds) continue;
      if (k == TestAdKind::Rewarded && !e.request.skip) Report(e.request.latency, e.request.onRewardEarned);
      e.finished = true;
      // Copied because the entry is erased before its onClosed is reported.
      closing.push_back(e.request);
    }
    for (Entry& e : entries_)
      if (e.finished) e.overlay.Close();
    std::erase_if(entries_, [](const Entry& e) { return e.finished; });
    for (const TestAdRequest& r : closing) Report(r.latency, r.onClosed);
  }

  // The overlay of an ad: a banner or medium rectangle at its place, a full-screen ad over a veil.
  OverlaySpec SpecOf(const Entry& e) {
    const TestAdRequest& r = e.request;
    OverlaySpec look;
    look.name = std::string("Test ad: ") + r.network + " " + KindName(r.kind);
    look.title = "Test ad";
    look.body = LabelOf(e);
    // The Close button captures the id, not the entry, because the vector may move or erase
    // entries while the ad is up.
    const int id = e.id;
    if (FullScreen(r.kind)) {
      look.anchorMin = {0.04f, 0.06f};
      look.anchorMax = {0.96f, 0.94f};
      look.veil = true;
      look.panelColor = engine::Color(0.12f, 0.12f, 0.18f, 1);
      look.textColor = engine::Color::White();
      // Rewarded ads end with their countdown; the others close by a click.
      if (r.kind != TestAdKind::Rewarded) look.buttons = {{"Close", [id] { Closed(id); }}};
    } else {
      const engine::Rect b = BoundsOf(e);
      const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
      look.anchorMin = {b.x / w, b.y / h};
      look.anchorMax = {(b.x + b.width) / w, (b.y + b.height) / h};
      look.veil = false;
      // The ad stays up after "Open ad" is pressed, and each press reports another click.
      look.closeOnPress = false;
      look.panelColor = engine::Color(0.95f, 0.85f, 0.2f, 1);
      std::function<void()> clicked = r.onClicked;
      const double latency = r.latency;
      look.buttons = {{"Open ad", [clicked, latency] { Report(latency, clicked); }}};
    }
    return look;
  }

  // A click on the Close button of a full-screen ad.
  static void Closed(int id) {
    if (!current) return;
    auto& list = current->entries_;
    auto it = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
    if (it == list.end()) return;
    // Copied first, as erasing the entry destroys its callbacks too.
    TestAdRequest r = it->request;
    list.erase(it);
    Report(r.latency, r.onClosed);
  }

  static void UpdateCountdown(Entry& e) {
    if (e.request.kind != TestAdKind::Rewarded) return;
    const double left = e.request.seconds - (engine::Time::unscaledTimeAsDouble() - e.shownAt);
    const int shown = left > 0 ? static_cast<int>(std::ceil(left)) : 0;
    // The text is rewritten only when the whole second changes. For a 5 second ad, 1.2 seconds in
    // leaves 3.8, shown as 4, and the text then stays until 3 or less is left. The starting value
    // of -1 makes the first pass write.
    if (shown == e.shownSeconds) return;
    e.shownSeconds = shown;
    if (engine::SceneObject* root = e.overlay.root())
      for (engine::Text* t : root->GetComponentsInChildren<engine::Text>())
        if (t->GetName() == "Body") t->SetText(LabelOf(e));
  }

  std::vector<Entry> entries_;
  int nextId_ = 0;
};

[[maybe_unused]] const bool kRegistered =
    (engine::RegisterEngineModule(95, [] { return std::make_unique<TestAdModule>(); }), true);

}  // namespace

int TestAdScreen::Show(TestAdRequest request) {
  return TestAdModule::current ? TestAdModule::current->Add(std::move(request)) : 0;
}

void TestAdScreen::Remove(int id) {
  if (TestAdModule::current) TestAdModule::current->Remove(id);
}

bool TestAdScreen::IsShowing(int id) { return TestAdModule::current && TestAdModule::current->Find(id); }

int TestAdScreen::ShowingCount() { return TestAdModule::current ? TestAdModule::current->Count() : 0; }

bool TestAdScreen::Interactive() {
  if (ForcedInteractive()) return *ForcedInteractive();
  return Overlay::PlayerPresent();
}

void TestAdScreen::ForceInteractive(bool on) { ForcedInteractive() = on; }

engine::Rect TestAdScreen::Bounds(int id) {
  const auto* e = TestAdModule::current ? TestAdModule::current->Find(id) : nullptr;
  return e ? TestAdModule::BoundsOf(*e) : engine::Rect{};
}

std::string TestAdScreen::Label(int id) {
  const auto* e = TestAdModule::current ? TestAdModule::current->Find(id) : nullptr;
  return e ? TestAdModule::LabelOf(*e) : std::string();
}

}  // namespace sdk::ads
