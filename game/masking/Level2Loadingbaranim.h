#pragma once
// The second level's task bar.
#include "game/masking/TaskProgressBar.h"

class Level2Loadingbaranim : public masking::TaskProgressBar<Level2Loadingbaranim, false> {};
