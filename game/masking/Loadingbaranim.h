#pragma once
// The first level's task bar; it also clears its flag at start.
#include "engine/scene/Declaration.h"
#include "game/masking/TaskProgressBar.h"

class Loadingbaranim : public masking::TaskProgressBar<Loadingbaranim, true> {
  GLOSSMEND_DECLARE(Loadingbaranim) { GLOSSMEND_MEMBERS(checkbarvalue); }
};
