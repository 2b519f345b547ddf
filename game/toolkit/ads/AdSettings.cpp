#include "game/toolkit/ads/AdSettings.h"

GLOSSMEND_DEFINE(AdmobIds);
GLOSSMEND_DEFINE(ApplovinIds);
GLOSSMEND_DEFINE(AdSettings);
