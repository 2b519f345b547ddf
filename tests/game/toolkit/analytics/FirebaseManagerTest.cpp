/*
 * Tests how the manager starts its selected parts and guards the calls made to them. On activation
 * it takes the singleton slot, adds the components during the next frame, waits for the dependency
 * check and only then initialises the analytics and remote config parts. The fixture makes that
 * check take 0.2 s, so a test can look at the manager before, during or after readiness by how far
 * it advances. Whatever is logged before readiness is dropped, not queued.
 */
#include "game/toolkit/analytics/FirebaseManager.h"

#include "AnalyticsFixture.h"

namespace {

class FirebaseManagerTest : public AnalyticsTest {};

// Selects both parts at once; with this value the manager ends up with an analytics and a remote
// config component.
constexpr auto kBoth = static_cast<FirebaseSDK>(3);
const char* kNotOk = "Analytics: Message is empty or Firebase is not Ok To Use ";

TEST_F(FirebaseManagerTest, StartsBothPartsAndSendsTheStartEventOnceAtReadinessDroppingEarlierOnes) {
  FirebaseManager* m = MakeManager(kBoth);
  EXPECT_EQ(FirebaseManager::Instance.Get(), m);
  // The manager moves itself into the persistent scene, so it does not belong to the scene it was
  // created in.
  EXPECT_EQ(&m->sceneObject().scene(), &engine().persistentScene());
  Step();  // start-up: components added, dependency check running
  ASSERT_TRUE(m->customAnalytics);
  ASSERT_TRUE(m->remoteConfig);
  EXPECT_EQ(&m->customAnalytics->sceneObject(), &m->sceneObject());
  // Sent while the check is still running, this event is refused and must not turn up in the final
  // list.
  m->LogEvents({"Loading Level No", "1"});
  EXPECT_TRUE(log().Contains(kNotOk));
  AdvanceSeconds(0.25);
  EXPECT_TRUE(log().Contains("Analytics: Game_Started"));
  EXPECT_TRUE(log().Contains("Firebase: is ready to Use!!!"));
  EXPECT_TRUE(m->remoteConfig->isFirebaseInitialized);
  m->LogEvents({"Game Started", "Glossmend"});
  // The long wait gives a repeated start event, or a late delivery of the dropped one, time to
  // appear before the list is compared.
  AdvanceSeconds(2);
  EXPECT_EQ(SentEvents(), (std::vector<std::string>{"Game_Started", "Game_Started_Glossmend"}));
}

TEST_F(FirebaseManagerTest, LogEventsWithoutASenderOrWithoutTextsIsRefusedWithItsLine) {
  struct Case {
    const char* name;
    FirebaseSDK parts;
    bool presetSender;
    std::vector<std::string> messages;
    const char* line;
  };
  // The line shows who refused. The manager itself reports a missing sender or an empty list,
  // while a preset sender that was never initialised, or a single empty text, gets as far as the
  // sender and draws its own message.
  const Case table[] = {
      {"NothingSelected", FirebaseSDK::None, false, {"x"}, "Firebase: CustomAnalytics is not initialized."},
      {"NothingSelectedWithPresetSender", FirebaseSDK::None, true, {"x"}, kNotOk},
      {"OnlyRemoteConfig", FirebaseSDK::RemoteConfig, false, {"x"}, "Firebase: CustomAnalytics is not initialized."},
      {"NoTexts", kBoth, false, {}, "Firebase: No messages to log."},
      {"OneEmptyText", kBoth, false, {""}, kNotOk},
  };
  for (const Case& c : table) {
    // Several cases expect the same line, so one left over from an earlier case would hide a
    // failure.
    log().Clear();
    FirebaseManager* m = MakeManager(c.parts, false);
    if (c.presetSender) m->customAnalytics = m->sceneObject().AddComponent<CustomAnalytics>();
    m->sceneObject().SetActive(true);
    // This outlasts the 0.2 s check, so with both parts selected the sender is ready and the empty
    // text is the only reason for its refusal.
    AdvanceSeconds(0.3);
    m->LogEvents(c.messages);
    EXPECT_TRUE(log().Contains(c.line)) << c.name;
    if (c.parts == FirebaseSDK::None) {
      EXPECT_TRUE(log().Contains("Firebase: No SDK selected. Please select at least one SDK.")) << c.name;
      EXPECT_EQ(m->sceneObject().GetComponent<FirebaseRemoteConfigManager>(), nullptr) << c.name;
    }
    if (c.parts == FirebaseSDK::RemoteConfig) {
      EXPECT_EQ(m->sceneObject().GetComponent<CustomAnalytics>(), nullptr);
    }
    engine::SceneObject::Destroy(&m->sceneObject());
    Step();  // the slot is free for the next case's manager
  }
}

TEST_F(FirebaseManagerTest, ADependencyStatusOtherThanAvailableInitialisesNothing) {
  sdk::Sandbox::Set("/analytics/dependencyStatus", "UnavailableMissing");
  FirebaseManager* m = MakeManager(kBoth);
  AdvanceSeconds(0.5);
  EXPECT_TRUE(log().Contains("Firebase: Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_FALSE(log().Contains("Firebase: is ready to Use!!!"));
  // Both components were added before the check answered, so they exist but stay uninitialised,
  // and reads fall back to the caller's default.
  EXPECT_FALSE(m->customAnalytics->isFireBaseOkToUse);
  EXPECT_FALSE(m->remoteConfig->isFirebaseInitialized);
  EXPECT_TRUE(m->GetRemoteConfigValue<bool>(RemoteConfigKeys::ENABLE_ADS, true));
  EXPECT_TRUE(log().Contains("Remote: Firebase not initialized. Returning default value for key: enable_ads"));
}

TEST_F(FirebaseManagerTest, AFailedDependencyCheckEndsTheStartUpWithItsErrorAsAFault) {
  // The failing check is expected to surface as a fault in the log, so it must not be thrown out
  // of the frame loop into the test.
  SetRethrowFaults(false);
  sdk::Sandbox::Set("/analytics/checkError", "play services missing");
  FirebaseManager* m = MakeManager(kBoth);
  AdvanceSeconds(0.5);
  EXPECT_TRUE(log().ContainsSubstring("play services missing"));
  EXPECT_FALSE(log().Contains("Firebase: is ready to Use!!!"));
  EXPECT_FALSE(m->customAnalytics->isFireBaseOkToUse);
}

TEST_F(FirebaseManagerTest, APresetComponentOfAnUnselectedPartStaysUninitialised) {
  FirebaseManager* m = MakeManager(FirebaseSDK::Analytics, false);
  auto* preset = m->sceneObject().AddComponent<FirebaseRemoteConfigManager>();
  m->remoteConfig = preset;
  m->sceneObject().SetActive(true);
  AdvanceSeconds(0.5);
  // The preset is neither replaced nor removed: selection decides what gets initialised, not what
  // may be attached.
  EXPECT_EQ(m->remoteConfig.Get(), preset);
  EXPECT_FALSE(preset->isFirebaseInitialized);
  EXPECT_TRUE(m->customAnalytics->isFireBaseOkToUse);
}

TEST_F(FirebaseManagerTest, ALaterManagerDestroysItsOwnObjectAndTheFirstKeepsItsState) {
  FirebaseManager* first = MakeManager(kBoth);
  AdvanceSeconds(0.5);
  engine::Handle<CustomAnalytics> sender = first->customAnalytics;
  FirebaseManager* second = MakeManager(kBoth);
  // The handle is taken before the frame that destroys the object, since the raw pointer may not
  // be used afterwards.
  engine::Handle<engine::SceneObject> secondObject(&second->sceneObject());
  Step();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(FirebaseManager::Instance.Get(), first);
  EXPECT_EQ(first->customAnalytics, sender);
  EXPECT_TRUE(first->customAnalytics->isFireBaseOkToUse);
  // A single start event shows that the second manager never got as far as initialising a sender.
  EXPECT_EQ(SentEvents(), std::vector<std::string>{"Game_Started"});
}

}  // namespace
