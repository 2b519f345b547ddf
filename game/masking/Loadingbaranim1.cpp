#include "game/masking/Loadingbaranim1.h"

#include "engine/scene/TypeRegistry.h"

GLOSSMEND_COMPONENT(Loadingbaranim1, "Loadingbaranim1") { type.Field<bool>("checkbarvalue", &Loadingbaranim1::checkbarvalue); }
