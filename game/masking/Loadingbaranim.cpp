#include "game/masking/Loadingbaranim.h"

#include "engine/scene/TypeRegistry.h"

GLOSSMEND_COMPONENT(Loadingbaranim, "Loadingbaranim") { type.Field<bool>("checkbarvalue", &Loadingbaranim::checkbarvalue); }
