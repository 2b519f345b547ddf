/*
 * Supplies the GLOSSMEND_DEFINE that goes with the class's GLOSSMEND_DECLARE.
 */
#include "game/masking/Level2Loadingbaranim.h"

#include "engine/scene/TypeRegistry.h"

GLOSSMEND_DEFINE(Level2Loadingbaranim);
