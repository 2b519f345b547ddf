/*
 * Instantiates TaskProgressBar for this class with false as second argument and lists
 * checkbarvalue as a member.
 */
#pragma once
// The second level's task bar.
#include "engine/scene/Declaration.h"
#include "game/masking/TaskProgressBar.h"

class Level2Loadingbaranim : public masking::TaskProgressBar<Level2Loadingbaranim, false> {
  GLOSSMEND_DECLARE(Level2Loadingbaranim) { GLOSSMEND_MEMBERS(checkbarvalue); }
};
