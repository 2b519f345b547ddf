#include "game/masking/Level2Loadingbaranim.h"

#include "engine/scene/TypeRegistry.h"

GLOSSMEND_COMPONENT(Level2Loadingbaranim, "Level2Loadingbaranim") { type.Field<bool>("checkbarvalue", &Level2Loadingbaranim::checkbarvalue); }
