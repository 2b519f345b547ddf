/*
 * Brings up the selected Firebase parts in a fixed order and passes events on to the analytics
 * component. Setup adds the components, then Custom_Start waits for the dependency check and
 * initialises them, so Custom_Start relies on Setup having filled the handles.
 */
#include "game/toolkit/analytics/FirebaseManager.h"

#include "engine/core/SingleInstance.h"
#include "engine/scene/TypeRegistry.h"

GLOSSMEND_ENUM(FirebaseSDK, "FirebaseSDK",
               {{"None", FirebaseSDK::None},
                {"Analytics", FirebaseSDK::Analytics},
                {"RemoteConfig", FirebaseSDK::RemoteConfig}});

GLOSSMEND_DEFINE(FirebaseManager);

using sdk::analytics::DependencyStatus;

void FirebaseManager::Awake() {
  if (!engine::ClaimInstance(Instance, this, engine::InstanceForm::KeepFirstSurviveLoads)) return;
}

void FirebaseManager::Start() {
  if (Instance.Get() != this) return;  // a later copy, being destroyed
  StartRoutine(StartUp());
}

engine::Routine FirebaseManager::StartUp() {
  if (SelectedFirebaseSDK == FirebaseSDK::None) {
    engine::Log::Error("Firebase: No SDK selected. Please select at least one SDK.");
    co_return;
  }
  co_await Setup();
  co_await Custom_Start();
}

engine::Routine FirebaseManager::Setup() {
  // A component already assigned is kept, not added twice. A selection of 3 passes both tests,
  // since 3 & 1 is 1 and 3 & 2 is 2.
  if (HasSdk(SelectedFirebaseSDK, FirebaseSDK::Analytics) && !customAnalytics)
    customAnalytics = sceneObject().AddComponent<CustomAnalytics>();
  if (HasSdk(SelectedFirebaseSDK, FirebaseSDK::RemoteConfig) && !remoteConfig)
    remoteConfig = sceneObject().AddComponent<FirebaseRemoteConfigManager>();
  co_return;
}

engine::Routine FirebaseManager::Custom_Start() {
  // The check can end after this object has gone; the handle then gives null and the result is
  // ignored.
  engine::Handle<FirebaseManager> self(this);
  sdk::Task<void> ready = sdk::analytics::AnalyticsApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
      [self](sdk::Task<DependencyStatus> check) {
        if (FirebaseManager* m = self.Get()) m->OnDependencies(check);
      });
  // Waits for the continuation, not just the check, so OnDependencies has run by the next line.
  // The wait itself does not throw, hence the explicit test for a fault.
  co_await sdk::Await(ready);
  // A check that itself failed ends the start-up with its error, reported as a fault.
  if (ready.IsFaulted()) std::rethrow_exception(ready.Exception());
}

void FirebaseManager::OnDependencies(sdk::Task<DependencyStatus> check) {
  // An error thrown here makes the continuation's task fail, which is how it reaches Custom_Start.
  const DependencyStatus status = check.Result();  // rethrows the error of a failed check
  if (status == DependencyStatus::Available) {
    if (HasSdk(SelectedFirebaseSDK, FirebaseSDK::Analytics)) customAnalytics->Initialize(status);
    if (HasSdk(SelectedFirebaseSDK, FirebaseSDK::RemoteConfig)) remoteConfig->InitializeFirebase(status);
    engine::Log::Info("Firebase: is ready to Use!!!");
  } else {
    engine::Log::Error("Firebase: Could not resolve all Firebase dependencies: {0}",
                       sdk::analytics::StatusName(status));
  }
}

void FirebaseManager::LogEvents(const std::vector<std::string>& messages) {
  CustomAnalytics* sender = customAnalytics.Get();
  // A component being destroyed can still be reached through its handle, so it is refused as well
  // as a missing one.
  if (!sender || sender->IsDestroying()) {
    engine::Log::Error("Firebase: CustomAnalytics is not initialized.");
    return;
  }
  if (messages.empty()) {
    engine::Log::Error("Firebase: No messages to log.");
    return;
  }
  sender->LogEvent(messages);
}
