/*
 * Sets its own object active or inactive from the remote ads switch on each enable.
 */
#include "game/gameplay/RewardAdsCheck.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/LevelServices.h"

GLOSSMEND_DEFINE(RewardAdsCheck);

void RewardAdsCheck::OnEnable() { sceneObject().SetActive(gameplay::RemoteAdsEnabled()); }
