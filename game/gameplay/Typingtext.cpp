#include "game/gameplay/Typingtext.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf16.h"
#include "game/gameplay/LevelTasks.h"

GLOSSMEND_DEFINE(Typingtext);

void Typingtext::Start() {
  engine::Text* text = textMeshPro.Get();
  if (!text) {
    gameplay::ReportMissing("Typingtext", "textMeshPro");
  } else {
    fullText = text->text();
    text->SetText("");
  }
  StartRoutine(Typing());
  StartRoutine(StartSound());
}

engine::Routine Typingtext::Typing() {
  const size_t units = engine::Utf16::Length(fullText);
  for (size_t i = 0; i < units; ++i) {
    // The element may have gone, or another script may have set its text meanwhile: what it
    // holds now stays and the next character goes after it.
    if (engine::Text* text = textMeshPro.Get()) text->SetText(text->text() + engine::Utf16::UnitAt(fullText, i));
    if (engine::SceneObject* key = gameplay::FindNamed("typing", "Typingtext"))
      if (auto* source = key->GetComponent<engine::AudioSource>()) source->Play();
    co_await engine::WaitSeconds(typingSpeed);
  }
}

engine::Routine Typingtext::StartSound() {
  co_await engine::WaitSeconds(3.0);
  if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
}
