#pragma once
// The top-level task bar.
#include "game/masking/TaskProgressBar.h"

class Loadingbaranim1 : public masking::TaskProgressBar<Loadingbaranim1, false> {};
