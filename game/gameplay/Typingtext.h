#pragma once
// The game's own small typewriter: at start it takes the text the scene gave the element,
// empties it and types it back one 16-bit unit at a time with a key sound ("typing") for each;
// three seconds after start it plays the sound on its own object.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/Declaration.h"

namespace engine {
class Text;
}

class Typingtext : public engine::Component {
  GLOSSMEND_DECLARE(Typingtext) { GLOSSMEND_MEMBERS(textMeshPro, typingSpeed, fullText); }

 public:
  engine::Handle<engine::Text> textMeshPro;
  float typingSpeed = 0.00001f;  // seconds after each character; a wait never ends before the next frame
  std::string fullText;

  void Start() override;

 private:
  engine::Routine Typing();
  engine::Routine StartSound();
};
