/*
 * Passes Init straight on to AddListeners and adds no listeners of its own.
 */
#include "game/gameplay/LevelComplete.h"

#include "engine/scene/TypeRegistry.h"

GLOSSMEND_DEFINE(LevelComplete);

void LevelComplete::Init(Morvane::UIManagerBase* manager) { AddListeners::Init(manager); }

void LevelComplete::AddListener() {}
