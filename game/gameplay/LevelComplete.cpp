#include "game/gameplay/LevelComplete.h"

#include "engine/scene/TypeRegistry.h"

GLOSSMEND_RECORD(LevelComplete, "LevelComplete") { type.Inherits<AddListeners>(); }

void LevelComplete::Init(Morvane::UIManagerBase* manager) { AddListeners::Init(manager); }

void LevelComplete::AddListener() {}
