/*
 * Instantiates TaskProgressBar for this class with false as second argument and lists
 * checkbarvalue as a member.
 */
#pragma once
// The top-level task bar.
#include "engine/scene/Declaration.h"
#include "game/masking/TaskProgressBar.h"

class Loadingbaranim1 : public masking::TaskProgressBar<Loadingbaranim1, false> {
  GLOSSMEND_DECLARE(Loadingbaranim1) { GLOSSMEND_MEMBERS(checkbarvalue); }
};
