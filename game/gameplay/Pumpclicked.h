#pragma once
// The air pump: each press plays the pump and, 0.77 seconds later, gives the tyre its next look;
// after the third look and 0.77 seconds more the pump's parent leaves ("s1"). Each press runs
// its own routine, so presses during a wait count when their own waits end.
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {
class Sprite;
}

class Pumpclicked : public engine::Component {
  GLOSSMEND_DECLARE(Pumpclicked) { GLOSSMEND_MEMBERS(pumpcounter, tyres, Pumping); }

 public:
  int pumpcounter = 0;
  std::vector<std::shared_ptr<engine::Sprite>> tyres;  // the looks after presses 1, 2, 3

  void Start() override;
  void OnMouseDown() override;
  void Pumping();

 private:
  engine::Routine Pump();
};
