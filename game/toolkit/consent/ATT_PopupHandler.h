#pragma once
// The tracking-permission step after consent on iOS. This build holds only the branch for a
// platform other than iOS: it logs, waits one second of game time and loads the next scene.
#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

class ATT_PopupHandler : public engine::Component {
  GLOSSMEND_DECLARE(ATT_PopupHandler) { GLOSSMEND_MEMBERS(SendTrackingRequest); }

 public:
  // The handler created most recently, or empty.
  static inline engine::Handle<ATT_PopupHandler> instance;

  // Starts RequestTracking_Auth on this handler (for scene bindings).
  void SendTrackingRequest();
  engine::Routine RequestTracking_Auth();
  engine::Routine LoadingScreen();

  void Awake() override;
  void OnDestroy() override;
};
