/*
 * Carries the panel, click, popup and scene-move logic that scene managers inherit. Panel requests
 * look up a row in PanelsList, then show or hide its object through its animation or by plain
 * activation, while currentPanel and OldPanel record what is on top and what lay beneath. A click
 * is split into a part that acts at once and a part deferred until the extra action supplied with
 * the button has run. Popups are routines that span frames, so they hold handles and test them
 * again after each wait. Start must have run before the buttons selected in AddPanels respond.
 */
#include "game/toolkit/panels/UIManagerBase.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/toolkit/animation/AnimationBase.h"
#include "game/toolkit/audio/AudioPlayer.h"
#include "game/toolkit/save/ObservableObject.h"
#include "game/toolkit/save/SaveManager.h"
#include "game/toolkit/save/SharedVariables.h"
#include "game/toolkit/text/TextAnimation.h"

using namespace engine;
using Morvane::TextWritter::TextExtensions;

namespace Morvane {

// Pairs each enumerator with its text name. A new panel kind needs an entry here, one in the enum
// and one in the PanelTypeName table.
GLOSSMEND_ENUM(PanelType, "Morvane.PanelType",
               {{"None", PanelType::None},
                {"Loading", PanelType::Loading},
                {"MainMenu", PanelType::MainMenu},
                {"ModeSelection", PanelType::ModeSelection},
                {"Customization", PanelType::Customization},
                {"LevelSelection", PanelType::LevelSelection},
                {"MMSetting", PanelType::MMSetting},
                {"GPSetting", PanelType::GPSetting},
                {"Gameplay", PanelType::Gameplay},
                {"GamePause", PanelType::GamePause},
                {"Restart", PanelType::Restart},
                {"LevelComplete", PanelType::LevelComplete},
                {"LevelFail", PanelType::LevelFail},
                {"Popup", PanelType::Popup},
                {"QuitPanel", PanelType::QuitPanel},
                {"Warning", PanelType::Warning},
                {"RewardPanel", PanelType::RewardPanel},
                {"HintPopup", PanelType::HintPopup},
                {"AnimalPopup", PanelType::AnimalPopup}});

// AnimalPopup has no entry because the selection enum defines no bit for it.
GLOSSMEND_ENUM(PanelSelection, "Morvane.PanelSelection",
               {{"None", PanelSelection::None},
                {"Loading", PanelSelection::Loading},
                {"MainMenu", PanelSelection::MainMenu},
                {"ModeSelection", PanelSelection::ModeSelection},
                {"Customization", PanelSelection::Customization},
                {"LevelSelection", PanelSelection::LevelSelection},
                {"MMSetting", PanelSelection::MMSetting},
                {"GPSetting", PanelSelection::GPSetting},
                {"Gameplay", PanelSelection::Gameplay},
                {"GamePause", PanelSelection::GamePause},
                {"Restart", PanelSelection::Restart},
                {"LevelComplete", PanelSelection::LevelComplete},
                {"LevelFail", PanelSelection::LevelFail},
                {"Popup", PanelSelection::Popup},
                {"QuitPanel", PanelSelection::QuitPanel},
                {"Warning", PanelSelection::Warning},
                {"RewardPanel", PanelSelection::RewardPanel},
                {"HintPopup", PanelSelection::HintPopup}});

GLOSSMEND_DEFINE(PanelSettings);
GLOSSMEND_DEFINE(MainMenu);
GLOSSMEND_DEFINE(Gameplay);
GLOSSMEND_DEFINE(LevelComplete);
GLOSSMEND_DEFINE(LevelFail);
GLOSSMEND_DEFINE(GamePause);
GLOSSMEND_DEFINE(Quit);
GLOSSMEND_DEFINE(RewardADPanel);
GLOSSMEND_DEFINE(Popup);
GLOSSMEND_DEFINE(HintPopup);
GLOSSMEND_DEFINE(UIManagerBase);

// The table is indexed by the enum's numeric value, so its order must follow the declaration:
// LevelFail is 12 and names[12] is "LevelFail".
const char* PanelTypeName(PanelType type) {
  static const char* const names[] = {"None",           "Loading",       "MainMenu",  "ModeSelection", "Customization",
                                      "LevelSelection", "MMSetting",     "GPSetting", "Gameplay",      "GamePause",
                                      "Restart",        "LevelComplete", "LevelFail", "Popup",         "QuitPanel",
                                      "Warning",        "RewardPanel",   "HintPopup", "AnimalPopup"};
  // A negative value turns into a huge unsigned index, so the single upper-bound test below
  // catches both ends and yields "None".
  const auto i = static_cast<size_t>(type);
  return i < std::size(names) ? names[i] : "None";
}

namespace {
constexpr int kTargetFrameRate = 60;
constexpr int kDefaultCoins = 10;

// A delay counted in whole milliseconds, as seconds. A negative or NaN value waits no time and
// a huge one is capped, so that no value set in a scene makes the conversion overflow.
double WholeMilliseconds(float seconds) {
  // Written as a negated comparison because every comparison with NaN is false; a plain "seconds
  // <= 0" would let NaN through to the arithmetic.
  if (!(seconds > 0.0f)) return 0.0;
  // Rounds down to a whole millisecond: 0.0015 becomes 1.5 ms, then 1 ms, and comes back as 0.001.
  // The cap of 1e6 applies to seconds, before the multiplication.
  return std::floor(std::min(static_cast<double>(seconds), 1e6) * 1000.0) / 1000.0;
}

// Matches the marker anywhere in the name and in any letter case, so "GenericPopup (Clone)"
// counts. HideCurrentPanel relies on this to tell the popup from ordinary panels, so renaming the
// popup's object changes how it closes.
bool NameMarksGenericPopup(const std::string& name) {
  std::string lower = name;
  // The parameter is unsigned char because std::tolower is undefined for negative values, which
  // plain char can give for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("genericpopup") != std::string::npos;
}
}  // namespace

// With an animation the action is handed to it and this function does not touch the active flag
// itself. With no animation, or with a null panel, the action runs before this returns, so callers
// must cope with both timings.
void ShowPanelObject(SceneObject* panel, const Action& action) {
  if (panel)
    if (AnimationBase* anim = panel->GetComponent<AnimationBase>()) {
      anim->Show(action);
      return;
    }
  if (panel) panel->SetActive(true);
  if (action) action();
}

// Mirror of ShowPanelObject: a null panel still runs the action at once, so a caller waiting on it
// is not left hanging when a table row has no object.
void HidePanelObject(SceneObject* panel, const Action& action) {
  if (panel)
    if (AnimationBase* anim = panel->GetComponent<AnimationBase>()) {
      anim->Hide(action);
      return;
    }
  if (panel) panel->SetActive(false);
  if (action) action();
}

// ---- start ---------------------------------------------------------------------------------

void UIManagerBase::Start() { StartRoutine(OnStart()); }

Routine UIManagerBase::OnStart() {
  Application::SetTargetFrameRate(kTargetFrameRate);
  // Scenes without a coin label skip the balance altogether and leave SaveManager's Currency as it
  // was.
  if (CoinsText) {
    auto coins = std::make_shared<ObservableObject<int>>();
    // Currency shares ownership with the local pointer, which keeps the balance object alive after
    // this routine ends.
    SaveManager::SaveManager::Currency = coins;
    coins->ShowDebugLogs = true;
    coins->Initialize(SharedVariables::Coins, CoinsText, kDefaultCoins);
  }
  // The selection is a bit set, so both calls can run: MainMenu is 2 and Gameplay is 128, and a
  // value of 130 wires both panels. The other panels get their buttons through AssignPanelSetting.
  if (HasFlag(AddPanels, PanelSelection::MainMenu)) MainMenuSetting();
  if (HasFlag(AddPanels, PanelSelection::Gameplay)) GameplaySetting();
  co_await NextFrame();
}

void UIManagerBase::MainMenuSetting() { mainMenu.Buttons.Init(this); }
void UIManagerBase::GameplaySetting() { gameplay.Buttons.Init(this); }
void UIManagerBase::LevelCompleteSetting() { levelComplete.Buttons.Init(this); }

// Wires one panel's buttons on demand. The three virtual settings are called by name so that a
// subclass override takes effect here as well. Kinds without a case, such as Loading or Popup,
// wire nothing, yet OnComplete still runs.
void UIManagerBase::AssignPanelSetting(PanelType panelType, Action OnComplete) {
  switch (panelType) {
    case PanelType::MainMenu: MainMenuSetting(); break;
    case PanelType::Gameplay: GameplaySetting(); break;
    case PanelType::GamePause: gamePause.Buttons.Init(this); break;
    case PanelType::LevelComplete: LevelCompleteSetting(); break;
    case PanelType::LevelFail: levelFail.Buttons.Init(this); break;
    case PanelType::QuitPanel: quit.Buttons.Init(this); break;
    case PanelType::RewardPanel: rewardADPanel.Buttons.Init(this); break;
    default: break;
  }
  if (OnComplete) OnComplete();
}

// ---- panels --------------------------------------------------------------------------------

PanelSettings UIManagerBase::GetPanel(PanelType panelType) const {
  // The row is returned by value, so a caller can keep it while scene code changes PanelsList.
  // When two rows share a type, the later one is never found here.
  for (const PanelSettings& row : PanelsList)
    if (row.panelType == panelType) return row;
  return {};
}

SceneObject* UIManagerBase::ShowPanel(PanelType panelType) { return Show_Panel(panelType, true, {}, {}); }
SceneObject* UIManagerBase::ShowPanel(PanelType panelType, bool disableOldPanel) {
  return Show_Panel(panelType, disableOldPanel, {}, {});
}
SceneObject* UIManagerBase::ShowPanel(PanelType panelType, Action OnComplete) {
  return Show_Panel(panelType, true, std::move(OnComplete), {});
}

// All ShowPanel overloads and the popup end here. With no matching row the panel handle is empty:
// OnShow still runs, currentPanel becomes empty and null is returned.
SceneObject* UIManagerBase::Show_Panel(PanelType panelType, bool disableOldPanel, Action OnShow, Action OnHide) {
  const PanelSettings row = GetPanel(panelType);
  // A panel shown again over itself (the popup opened twice) is not its own panel below.
  if (!(row.Panel && row.Panel == currentPanel)) OldPanel = currentPanel;
  // Hides every table panel that is visible, not just the current one, and that includes the
  // requested panel if it is already up. OnHide is passed to each of them, so it can run several
  // times or not at all.
  if (disableOldPanel) {
    const std::vector<PanelSettings> rows = PanelsList;  // hiding may run scene code
    for (const PanelSettings& visible : rows) {
      SceneObject* panel = visible.Panel.Get();
      // A panel under an inactive parent counts as not visible and is passed over, so its own
      // active flag stays as it is.
      if (!panel || !panel->activeInHierarchy()) continue;
      Log::Info("<color=yellow> Panel: {0}</color> is hiding", PanelTypeName(visible.panelType));
      HidePanelObject(panel, OnHide);
    }
  }
  Log::Info("<color=yellow>Panel: {0}</color> is Showing", PanelTypeName(row.panelType));
  ShowPanelObject(row.Panel.Get(), OnShow);
  // Set after the show call, so an OnShow that runs at once still sees the previous currentPanel.
  currentPanel = row.Panel;
  return row.Panel.Get();
}

// Hides each row of the given type and picks a new current panel from the rest. As the loop does
// not stop early, the last other row that is still active wins; if there is none, currentPanel
// keeps its value.
void UIManagerBase::HidePanel(PanelType panelType, Action OnHide) {
  // Iterates over a copy because OnHide may run inside the loop and change PanelsList, which would
  // invalidate the iterators.
  const std::vector<PanelSettings> rows = PanelsList;
  for (const PanelSettings& row : rows) {
    SceneObject* panel = row.Panel.Get();
    if (row.panelType == panelType) {
      HidePanelObject(panel, OnHide);
      if (panel) Log::Info("Setting ON Panel: " + panel->GetName());
    } else if (panel && panel->activeSelf()) {
      currentPanel = row.Panel;
    }
  }
}

// Works on currentPanel alone and needs no table row.
void UIManagerBase::HideCurrentPanel() {
  SceneObject* panel = currentPanel.Get();
  if (!panel) {
    Log::Error("There is no panel");
    return;
  }
  if (AnimationBase* anim = panel->GetComponent<AnimationBase>()) anim->Hide();
  else panel->SetActive(false);
  // Only the generic popup hands the current place back to the panel beneath it, because it opens
  // without hiding that panel. After any other panel, currentPanel goes on naming the one just
  // hidden.
  if (NameMarksGenericPopup(panel->GetName())) currentPanel = OldPanel;
}

// ---- scene moves ---------------------------------------------------------------------------

namespace {
// Constant-initialised, so that a hand-over from another file's static initialiser holds.
constinit UIManagerBase::SceneMoves sceneMoves;
}  // namespace

// Replaces both function pointers together; a pointer left null sends that kind of move back to
// the direct load.
void UIManagerBase::HandSceneMoves(SceneMoves moves) { sceneMoves = moves; }

// Every index-based move passes through here, so the handed-in function sees them all. On the
// direct path manuallyFade has no effect, since no loading screen is involved.
void UIManagerBase::MoveToScene(int buildIndex, bool manuallyFade) {
  if (sceneMoves.byIndex) return sceneMoves.byIndex(buildIndex, manuallyFade);
  SceneManager::LoadScene(buildIndex);
}

void UIManagerBase::MoveToScene(const std::string& sceneName, bool manuallyFade) {
  if (sceneMoves.byName) return sceneMoves.byName(sceneName, manuallyFade);
  SceneManager::LoadScene(sceneName);
}

// Reloads the active scene by its own build index.
void UIManagerBase::Restart(bool fadeLoadingScreen) {
  MoveToScene(SceneManager::GetActiveScene().buildIndex, fadeLoadingScreen);
}
// Home is the scene just before the active one and gameplay the one just after: from build index 2
// these are 1 and 3. Reordering the build list therefore changes where both lead.
void UIManagerBase::GotoHome(bool fadeLoadingScreen) {
  MoveToScene(SceneManager::GetActiveScene().buildIndex - 1, fadeLoadingScreen);
}
void UIManagerBase::GoToGamePlay(bool fadeLoadingScreen) {
  MoveToScene(SceneManager::GetActiveScene().buildIndex + 1, fadeLoadingScreen);
}

// ---- links ---------------------------------------------------------------------------------

std::string UIManagerBase::OpenMoreGames() const {
  // Each platform other than Android, desktop included, gets the iOS link; the two methods below
  // choose in the same way.
  return Application::platform() == RuntimePlatform::Android ? SharedVariables::AndroidMoreGamesLink
                                                             : SharedVariables::IOSMoreGamesLink;
}
std::string UIManagerBase::OpenRateUs() const {
  return Application::platform() == RuntimePlatform::Android ? SharedVariables::AndroidRateUsLink
                                                             : SharedVariables::IOSRateUsLink;
}
std::string UIManagerBase::OpenPrivacyPolicy() const {
  return Application::platform() == RuntimePlatform::Android ? SharedVariables::AndroidPrivacyPolicyLink
                                                             : SharedVariables::IOSPrivacyPolicyLink;
}

// Picks the link first and opens it at a single point, so URLs::None and an empty link both end
// without a call.
void UIManagerBase::OpenLink(URLs url) const {
  std::string link;
  switch (url) {
    case URLs::MoreGames: link = OpenMoreGames(); break;
    case URLs::RateUs: link = OpenRateUs(); break;
    case URLs::PrivacyPolicy: link = OpenPrivacyPolicy(); break;
    case URLs::None: break;
  }
  // An unset link opens nothing; the opener itself refuses anything but absolute http(s).
  if (!link.empty()) Application::OpenURL(link);
}

// ---- clicks --------------------------------------------------------------------------------

void UIManagerBase::RunSceneMove(LoadSceneBy by, const std::string& sceneName, int sceneIndex,
                                 const std::string& sceneId, bool byIdIsName, bool manuallyFade) {
  // Read once for the two relative moves. Restart, GotoHome and GoToGamePlay look the index up
  // themselves.
  const int i = SceneManager::GetActiveScene().buildIndex;
  switch (by) {
    case LoadSceneBy::None: break;
    case LoadSceneBy::Restart: Restart(manuallyFade); break;
    case LoadSceneBy::LoadNextScene: MoveToScene(i + 1, manuallyFade); break;
    case LoadSceneBy::loadPreviousScene: MoveToScene(i - 1, manuallyFade); break;
    case LoadSceneBy::MainMenu: GotoHome(manuallyFade); break;
    case LoadSceneBy::Gameplay: GoToGamePlay(manuallyFade); break;
    case LoadSceneBy::ByName: MoveToScene(sceneName, manuallyFade); break;
    case LoadSceneBy::ByID:
      // The two button records store their ID differently: ButtonAction has a build index,
      // ButtonActionSimple a text that is loaded as a scene name. The flag says which of the two
      // arguments counts, and the other is a filler.
      if (byIdIsName) MoveToScene(sceneId, manuallyFade);
      else MoveToScene(sceneIndex, manuallyFade);
      break;
  }
}

// Links and popups act inside the switch, before the button's extra action. Everything else is put
// into `further` and runs after it, so the extra action can still work in the old scene or panel.
void UIManagerBase::OnButtonClicked(const ButtonAction& onButton) {
  // Copied: the click may rewire the very button whose entry this is.
  const ButtonAction b = onButton;
  Action further;
  switch (b.OnBtnClick) {
    case OnClickAction::URL: OpenLink(b.URL); break;
    case OnClickAction::Popup: ShowPopup(b.popupSetting); break;
    case OnClickAction::LoadScene:
      further = [this, b] { RunSceneMove(b.LoadScene, b.SceneName, b.SceneID, {}, false, b.ManuallyFadeLoading); };
      break;
    // The returned action may refer to the event inside the local copy, which stays alive because
    // FinishClick runs it before this method returns.
    default: further = SharedDeferredPart(b.OnBtnClick, b.Panel, b.OnClickEvent); break;
  }
  FinishClick(b.OnClickButton, further);
}

void UIManagerBase::OnButtonClicked(const ButtonActionSimple& onButton) {
  const ButtonActionSimple b = onButton;
  Action further;
  switch (b.OnBtnClick) {
    case OnClickAction::URL: OpenLink(b.URL); break;
    case OnClickAction::Popup: break;  // the record carries no popup
    case OnClickAction::LoadScene:
      // Capturing b by reference holds only because FinishClick calls the action synchronously;
      // storing the action for later would need a copy, as in the overload above.
      further = [this, &b] { RunSceneMove(b.LoadScene, b.SceneName, -1, b.SceneID, true, false); };
      break;
    default: further = SharedDeferredPart(b.OnBtnClick, b.Panel, b.OnClickEvent); break;
  }
  FinishClick(b.OnClickButton, further);
}

// Builds the action without running it. An empty result is valid and means there is nothing to
// defer, which FinishClick tests for.
Action UIManagerBase::SharedDeferredPart(OnClickAction action, PanelType panel, const engine::SceneEvent& event) {
  switch (action) {
    case OnClickAction::ExitGame: return [] { Application::Quit(); };
    case OnClickAction::ShowPanel: return [this, panel] { Show_Panel(panel, true, {}, {}); };
    case OnClickAction::AddClickEvent: return [&event] { event.Invoke(); };
    case OnClickAction::HideCurrentPanel: return [this] { HideCurrentPanel(); };
    default: return {};
  }
}

// Both actions are optional, and the sound plays even when neither is set.
void UIManagerBase::FinishClick(const Action& extra, const Action& deferred) const {
  if (extra) extra();
  if (deferred) deferred();
  PlayButtonSound();
}

}  // namespace Morvane

namespace Morvane {

// A scene without an AudioPlayer stays silent.
void UIManagerBase::PlayButtonSound() const {
  if (AudioPlayer* player = AudioPlayer::instance.Get()) player->PlayButtonSound();
}

// ---- popups --------------------------------------------------------------------------------

void UIManagerBase::ShowPopup(const PopupSetting& popupSetting) { StartRoutine(PopupSequence(popupSetting)); }

// Takes the setting by value because the routine outlives the call that started it, and a
// reference could dangle after the first wait.
Routine UIManagerBase::PopupSequence(PopupSetting setting) {
  // Hidden before the panel is shown, so that buttons left from an earlier popup cannot be clicked
  // while the new message types out.
  if (Button* first = popup.FirstBtn.Get()) first->sceneObject().SetActive(false);
  if (Button* second = popup.SecondBtn.Get()) second->sceneObject().SetActive(false);
  if (Text* title = popup.Title.Get()) title->SetText(setting.Title);
  // False leaves the panel beneath visible and stores it as OldPanel, to which HideCurrentPanel
  // returns.
  Show_Panel(PanelType::Popup, false, {}, {});
  Text* message = popup.Message.Get();
  if (!message) {
    // Nothing to type: the buttons come at once.
    OnPopupTyped(setting);
    co_return;
  }
  // The panel's show activates the message; the buttons stay hidden until it has typed out.
  Handle<Text> field(message);
  while (field && !field->sceneObject().activeInHierarchy()) co_await NextFrame();
  if (!field) co_return;
  Handle<UIManagerBase> self(this);
  TextExtensions::WriteLetter(field.Get(), setting.Message, setting.TextDuration)
      ->OnComplete([self, setting] {
        // The sequence is the manager's: it ends when the manager's object goes away or off.
        UIManagerBase* m = self.Get();
        if (m && m->sceneObject().activeInHierarchy()) m->OnPopupTyped(setting);
      })
      ->Start(true);
}

// Finishes the popup once its text is complete: shows the enabled buttons, wires them, reports
// completion and starts the timer if asked. It is also called directly when there is no message
// field.
void UIManagerBase::OnPopupTyped(const PopupSetting& setting) {
  Button* first = popup.FirstBtn.Get();
  Button* second = popup.SecondBtn.Get();
  if (first) first->sceneObject().SetActive(setting.EnableFirstBtn);
  if (second) second->sceneObject().SetActive(setting.EnableSecondBtn);
  // Listeners live on the buttons and may outlast the manager, so they hold a handle and do
  // nothing once it is gone.
  Handle<UIManagerBase> self(this);
  auto wire = [&](Button* button, const std::string& label, const Action& extra, const ButtonActionSimple& simple) {
    // The label is expected on the button's first child; without a child or a Text there, the
    // wording stays as it was.
    if (button->transform().childCount() > 0)
      if (Text* text = button->transform().GetChild(0)->GetSceneObject().GetComponent<Text>()) text->SetText(label);
    // The same two buttons serve each popup, so without this a click would also run the actions of
    // earlier ones.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self, extra, simple] {
      UIManagerBase* m = self.Get();
      if (!m) return;
      m->PlayButtonSound();
      if (extra) extra();
      m->OnButtonClicked(simple);
      m->HideCurrentPanel();
    });
  };
  if (setting.EnableFirstBtn && first)
    wire(first, setting.FirstBtnText, setting.FirstBtnAction, setting.m_FirstBtnAction);
  if (setting.EnableSecondBtn && second)
    wire(second, setting.SecondBtnText, setting.SecondBtnAction, setting.m_SecondBtnAction);
  if (setting.OnComplete) setting.OnComplete();
  if (setting.AutoClosePopup) {
    // Counted from the end of typing, with the typing time included once more.
    StartRoutine(AutoClosePopup(WholeMilliseconds(setting.TextDuration + setting.AutoCloseDelay)));
  }
}

Routine UIManagerBase::AutoClosePopup(double seconds) {
  co_await WaitSeconds(seconds);
  HideCurrentPanel();
}

// A null sprite opens nothing, so the hint panel never appears with a stale or missing picture
// through this call.
void UIManagerBase::ShowHintPopup(std::shared_ptr<Sprite> hintSprite, float autoCloseDelay, const std::string& title) {
  if (!hintSprite) return;
  StartRoutine(HintSequence(std::move(hintSprite), autoCloseDelay, title));
}

// Goes straight to the panel's animation instead of through Show_Panel, so currentPanel and
// OldPanel stay untouched and no other panel is hidden.
Routine UIManagerBase::HintSequence(std::shared_ptr<Sprite> hintSprite, float autoCloseDelay, std::string title) {
  SceneObject* panel = GetPanel(PanelType::HintPopup).Panel.Get();
  if (!panel) co_return;
  Handle<SceneObject> hint(panel);
  if (AnimationBase* anim = panel->GetComponent<AnimationBase>()) anim->Show();
  // An empty title keeps the text already on the panel.
  if (!title.empty())
    if (Text* t = hintPopup.Title.Get()) t->SetText(title);
  if (Image* image = hintPopup.HintImage.Get()) image->sprite = std::move(hintSprite);
  co_await WaitSeconds(WholeMilliseconds(autoCloseDelay));
  // Looked up afresh, since the panel may have been destroyed during the wait.
  if (SceneObject* p = hint.Get())
    if (AnimationBase* anim = p->GetComponent<AnimationBase>()) anim->Hide();
}

}  // namespace Morvane
