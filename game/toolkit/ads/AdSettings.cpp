/*
 * Puts the settings asset and its two id records in the engine's type registry.
 */
#include "game/toolkit/ads/AdSettings.h"

#include "engine/scene/TypeRegistry.h"

GLOSSMEND_DEFINE(AdmobIds);
GLOSSMEND_DEFINE(ApplovinIds);
GLOSSMEND_DEFINE(AdSettings);
