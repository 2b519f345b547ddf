#pragma once
// How many levels and cars the game has, from content/settings/levels.json: the build reads the
// table (CMakeLists.txt) and the content generators read the same file, so the scenes, the build
// list and these counts cannot disagree.

namespace gameplay {

inline constexpr int kLevelCount = GLOSSMEND_LEVEL_COUNT;  // scenes Level_1 .. Level_<kLevelCount>
inline constexpr int kCarCount = GLOSSMEND_CAR_COUNT;      // the car cycle's indices 0 .. kCarCount - 1

}  // namespace gameplay
