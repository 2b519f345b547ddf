#pragma once
// Plain labelled panels that SDK stand-ins draw over the game: a consent form, a purchase
// dialog, a test ad. Each is a screen-space canvas of its own in the persistent scene (so a
// scene change does not take it away mid-question), drawn above every game canvas, with a
// title, a body text and a row of buttons that the player answers with the mouse.
//
// Headless and in tests there is no player: `AnswerFor` has the sandbox press one of the
// buttons after a latency instead, and tests can press one by label.
//
//   sdk::OverlaySpec look;
//   look.name = "Consent form";
//   look.title = "Privacy";
//   look.body = "Can we use your data for personalised ads?";
//   look.buttons = {{"Agree", [] { ... }}, {"Decline", [] { ... }}};
//   sdk::Overlay form = sdk::Overlay::Show(look);       // closes itself when a button is pressed
//   sdk::Overlay::AnswerFor(form, "agree", 0.5);         // no player: the sandbox answers
//
// A banner-sized ad is a panel without veil: set `anchorMin`/`anchorMax` to a strip and
// `veil` to false; buttons may be empty (then nothing closes it but Close).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace sdk {

struct OverlayButton {
  std::string label;
  std::function<void()> onClick;  // runs after the overlay has closed
};

struct OverlaySpec {
  std::string name = "SDK overlay";  // name of the root object
  std::string title;
  std::string body;
  // The panel's area in fractions of the screen (origin bottom-left).
  engine::Vector2 anchorMin{0.08f, 0.32f};
  engine::Vector2 anchorMax{0.92f, 0.68f};
  engine::Color panelColor{0.96f, 0.96f, 0.96f, 1.0f};
  engine::Color textColor{0.1f, 0.1f, 0.1f, 1.0f};
  // A dark veil over the whole screen that also keeps the pointer from the game below.
  bool veil = true;
  bool closeOnPress = true;  // pressing a button closes the overlay first
  std::vector<OverlayButton> buttons;
};

class Overlay {
 public:
  static constexpr int kSortingOrder = 32000;  // above every game canvas

  Overlay() = default;
  // Builds the overlay now (in the persistent scene of the running engine).
  static Overlay Show(const OverlaySpec& look);

  bool IsOpen() const;
  void Close();  // no-op when already closed
  // Presses the button whose label matches `label` (letter case ignored), as a click would.
  // False when the overlay is closed or has no such button.
  bool Press(const std::string& label);
  engine::SceneObject* root() const;
  // The texts shown: title, body and the button labels, in that order.
  std::vector<std::string> Texts() const;

  // True when a player can answer with the mouse: the engine draws into a window (not a
  // headless surface or nothing).
  static bool PlayerPresent();
  // Lets the sandbox answer for a player who is not there: unless a player is present and
  // `playerAnswers` is set, presses the button matching `answer` once `latencySeconds` of real
  // time have passed (the last button when none matches), if the overlay is still open.
  static void AnswerFor(const Overlay& overlay, const std::string& answer, double latencySeconds,
                        bool playerAnswers = true);
  // The overlays open now, oldest first (tests).
  static std::vector<Overlay> OpenOverlays();

 private:
  explicit Overlay(engine::Handle<engine::SceneObject> root) : root_(root) {}
  engine::Handle<engine::SceneObject> root_;
};

}  // namespace sdk
