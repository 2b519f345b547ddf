#pragma once
// The level's chain of tools and the car's parts, and the level's end: it saves the next level,
// asks for an interstitial a second later and loads the next level scene.
//
// The newest car manager takes the static instance, unchecked.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"
#include "game/gameplay/LevelFacts.h"

namespace engine {
class ParticleSystem;
}

class CarManager : public engine::Component {
  GLOSSMEND_DECLARE(CarManager) {
    GLOSSMEND_MEMBERS(ToolsParent, Tools, Indications, Carparts, Brushpaticles, waterbubble, Tools_calling,
                      Assignvaslue, disablesounds, SaveLevels, Loadlevels, Reloadlevel);
  }

 public:
  static inline engine::Handle<CarManager> instance;

  std::string Levelname;                            // the active scene's name, taken at start
  engine::Handle<engine::SceneObject> ToolsParent;  // carries the finger-following tool
  // The level's tools in order of use; each has a scene tween "s1" that takes it out.
  std::vector<engine::Handle<engine::SceneObject>> Tools;
  // Hint objects: 0 goes with the hammer and "tool6", 1 with the air pump.
  std::vector<engine::Handle<engine::SceneObject>> Indications;
  // 0 carries the dent-repair animator, 1 is the hammer/mirror/pump target with the hammer
  // animator, 2 is the tyre sprite.
  std::vector<engine::Handle<engine::SceneObject>> Carparts;
  engine::Handle<engine::ParticleSystem> Brushpaticles;
  engine::Handle<engine::ParticleSystem> waterbubble;

  // One past the last level: the save keeps levels 1 .. kLevelCount, then replays.
  static constexpr int TotalLevels = gameplay::kLevelCount + 1;

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;

  // Scene-bound.
  void Tools_calling(int toolnumber);
  void Assignvaslue(int val);
  void disablesounds();
  void SaveLevels();
  void Loadlevels();
  void Reloadlevel();
};
