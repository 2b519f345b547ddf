#include "sdk/ads/TestAdScreen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "sdk/Sandbox.h"

namespace sdk::ads {
namespace {

std::optional<bool>& ForcedInteractive() {
  static std::optional<bool> forced;
  return forced;
}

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

bool FullScreen(TestAdKind k) { return k != TestAdKind::Banner && k != TestAdKind::MediumRectangle; }

void Report(double latency, const std::function<void()>& fn) {
  if (fn) Sandbox::Post(latency, fn);
}

// Shown ads of the running engine, drawn over everything else (order 95: after the UI, before
// the rendering module hands the frame to the surface).
class TestAdModule final : public engine::EngineModule {
 public:
  struct Entry {
    int id = 0;
    TestAdRequest request;
    double shownAt = 0;  // real seconds
    bool finished = false;
  };

  TestAdModule() { current = this; }
  ~TestAdModule() override {
    if (current == this) current = nullptr;
  }

  static inline TestAdModule* current = nullptr;

  int Add(TestAdRequest r) {
    Entry e;
    e.id = ++nextId_;
    e.shownAt = engine::Time::unscaledTimeAsDouble();
    if (r.click) Report(r.latency, r.onClicked);
    e.request = std::move(r);
    entries_.push_back(std::move(e));
    return entries_.back().id;
  }
  void Remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  const Entry* Find(int id) const {
    for (const Entry& e : entries_)
      if (e.id == id) return &e;
    return nullptr;
  }
  int Count() const { return static_cast<int>(entries_.size()); }

  void RunPhase(engine::FramePhase phase) override {
    if (entries_.empty()) return;  // idle: nothing per frame
    if (phase == engine::FramePhase::PointerEvents) {
      if (TestAdScreen::Interactive() && engine::Input::GetMouseButtonDown(0)) OnClick();
    } else if (phase == engine::FramePhase::Render) {
      RunTimers();
      if (engine::Graphics::active())
        for (const Entry& e : entries_) Draw(e);
    }
  }

  static engine::Rect BoundsOf(const Entry& e) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    float bw = 0, bh = 0;
    switch (e.request.kind) {
      case TestAdKind::Banner:
        bw = std::min(w, 480.0f);
        bh = bw * 50.0f / 320.0f;
        break;
      case TestAdKind::MediumRectangle:
        bw = std::min(w * 0.8f, 400.0f);
        bh = bw * 250.0f / 300.0f;
        break;
      default:
        return {0, 0, w, h};
    }
    const float sx = std::clamp(e.request.spot.x, 0.0f, 1.0f), sy = std::clamp(e.request.spot.y, 0.0f, 1.0f);
    return {sx * (w - bw), sy * (h - bh), bw, bh};
  }

  static std::string LabelOf(const Entry& e) {
    std::string s = "Test ad: " + e.request.network + " " + KindName(e.request.kind) + "\n" + e.request.unit;
    if (e.request.kind == TestAdKind::Rewarded) {
      const double left = e.request.seconds - (engine::Time::unscaledTimeAsDouble() - e.shownAt);
      s += left > 0 ? "\nReward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s" : "\nReward granted";
    } else if (FullScreen(e.request.kind) && TestAdScreen::Interactive()) {
      s += "\nClick to close";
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
      const bool timed = k == TestAdKind::Rewarded || !TestAdScreen::Interactive();
      if (!timed || now + engine::Time::deadlineSlack < e.shownAt + e.request.seconds) continue;
      if (k == TestAdKind::Rewarded && !e.request.skip) Report(e.request.latency, e.request.onRewardEarned);
      e.finished = true;
      closing.push_back(e.request);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.finished; });
    for (const TestAdRequest& r : closing) Report(r.latency, r.onClosed);
  }

  void OnClick() {
    const engine::Vector3 m = engine::Input::mousePosition();
    const engine::Vector2 p{m.x, m.y};
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (!BoundsOf(*it).Contains(p)) continue;
      const TestAdKind k = it->request.kind;
      if (k == TestAdKind::Interstitial || k == TestAdKind::AppOpen) {
        TestAdRequest r = it->request;
        entries_.erase(std::next(it).base());
        Report(r.latency, r.onClosed);
      } else if (k != TestAdKind::Rewarded) {
        Report(it->request.latency, it->request.onClicked);
      }
      return;  // the top-most ad under the pointer takes the click
    }
  }

  static void Draw(const Entry& e) {
    const engine::Rect r = BoundsOf(e);
    const bool full = FullScreen(e.request.kind);
    engine::Graphics::DrawQuad(r, nullptr, full ? engine::Color(0.08f, 0.08f, 0.12f, 0.96f) : engine::Color(0.95f, 0.85f, 0.2f, 1));
    engine::TextStyle style;
    style.alignment = engine::TextAnchor::MiddleCenter;
    style.pixelSize = full ? 28 : (e.request.kind == TestAdKind::Banner ? 12 : 18);
    engine::Graphics::DrawText(r, LabelOf(e), full ? engine::Color::White() : engine::Color(0, 0, 0, 1), style);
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
  auto* render = engine::Engine::FindModule<engine::RenderModule>();
  auto* backend = render ? dynamic_cast<engine::SdlBackend*>(render->surface()) : nullptr;
  return backend && !backend->headless();
}

void TestAdScreen::ForceInteractive(bool on) { ForcedInteractive() = on; }
void TestAdScreen::ClearForcedInteractive() { ForcedInteractive().reset(); }

engine::Rect TestAdScreen::Bounds(int id) {
  const auto* e = TestAdModule::current ? TestAdModule::current->Find(id) : nullptr;
  return e ? TestAdModule::BoundsOf(*e) : engine::Rect{};
}

std::string TestAdScreen::Label(int id) {
  const auto* e = TestAdModule::current ? TestAdModule::current->Find(id) : nullptr;
  return e ? TestAdModule::LabelOf(*e) : std::string();
}

}  // namespace sdk::ads
