#pragma once
// The first level's task bar; it also clears its flag at start.
#include "game/masking/TaskProgressBar.h"

class Loadingbaranim : public masking::TaskProgressBar<Loadingbaranim, true> {};
