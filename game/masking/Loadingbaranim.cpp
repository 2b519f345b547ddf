/*
 * Supplies the GLOSSMEND_DEFINE that goes with the class's GLOSSMEND_DECLARE.
 */
#include "game/masking/Loadingbaranim.h"

#include "engine/scene/TypeRegistry.h"

GLOSSMEND_DEFINE(Loadingbaranim);
