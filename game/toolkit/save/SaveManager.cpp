/*
 * Carries out the non-template part of the save store: preference deletion and lookup, deletion of
 * save files, short text for large numbers, and the choice of the next level. Level progress is
 * not held in memory: each step reads its keys through Prefs, works out the new value and writes
 * it back, so the order of reads and writes matters. GetLevel reads what SaveNextLevel(int, bool)
 * left: CurrentLevelNo until GameCompleted is set, then the drawn LastPlayedLevel, with
 * RandomLevel as the number shown. SaveNextLevel_ follows different rules over some of the same
 * keys.
 */
#include "game/toolkit/save/SaveManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <locale>
#include <system_error>

#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/toolkit/save/ObservableObject.h"
#include "game/toolkit/save/SharedVariables.h"

namespace Morvane::SaveManager {

namespace fs = std::filesystem;

std::shared_ptr<ObservableObject<int>> SaveManager::Currency = std::make_shared<ObservableObject<int>>();

namespace {

void Info(bool debug, const std::string& message) {
  if (debug) engine::Log::Info(message);
}

// Level counters never wrap around.
int Plus(int v, int d) { return static_cast<int>(std::clamp<int64_t>(int64_t{v} + d, INT_MIN, INT_MAX)); }

void SetLabel(const engine::Handle<engine::Text>& label, int number) {
  if (engine::Text* t = label.Get()) t->SetText("Level : " + std::to_string(number));
}

}  // namespace

// --- Prefs ---------------------------------------------------------------------------------

void SaveManager::Prefs::Save() { engine::PreferenceStore::Save(); }

void SaveManager::Prefs::DeleteKey(const std::string& baseKey, bool debug) {
  engine::PreferenceStore::DeleteKey(baseKey);
  if (debug && engine::Log::Enabled())
    engine::Log::Info("<color=yellow>SaveManager: Deleted Value </color> of " + baseKey);
}

// Tells only that an entry exists: one whose text does not parse as the wanted type still counts
// here, while Get returns the default for it.
bool SaveManager::Prefs::Has(const std::string& baseKey, bool debug) {
  bool has = engine::PreferenceStore::HasKey(baseKey);
  if (debug && engine::Log::Enabled())
    engine::Log::Info("<color=yellow>SaveManager: Has key </color> Value of " + baseKey + ": " + DisplayText(has));
  return has;
}

// --- FileSystem ----------------------------------------------------------------------------

std::string SaveManager::FileSystem::SaveFolder() {
  std::string folder = engine::Application::persistentDataPath() + "/SaveFiles/";
  std::error_code ec;
  // The error_code form keeps a failed creation from throwing; the path is returned either way.
  fs::create_directories(folder, ec);
  return folder;
}

namespace {

// Whether `name` (a save file's name with ".json") names a place inside `folder`: not absolute,
// and not leading out of it, neither with ".." nor through a link to a folder elsewhere.
bool InsideFolder(const fs::path& folder, const std::string& name) {
  const fs::path relative(name);
  // Must come before the join: an absolute right-hand side of folder / relative would replace the
  // folder.
  if (relative.has_root_path()) return false;
  auto resolved = [](const fs::path& p) {
    fs::path r = fs::weakly_canonical(p);
    return r.filename().empty() ? r.parent_path() : r;  // without a trailing "/"
  };
  // Only the file's parent is resolved. With root /d/SaveFiles, "sub/x.json" gives
  // /d/SaveFiles/sub, which begins with all of root, while "../x.json" gives /d, which runs out
  // first.
  const fs::path root = resolved(folder), parent = resolved((folder / relative).parent_path());
  // Compares whole path components, so a sibling such as /d/SaveFilesOld does not pass as it would
  // in a text prefix test.
  return std::mismatch(root.begin(), root.end(), parent.begin(), parent.end()).first == root.end();
}

}  // namespace

void SaveManager::FileSystem::DeleteSaveFile(const std::string& fileName, bool debug) {
  const std::string shown = fileName + ".json";
  try {
    // The name is joined to the folder as text; a folder part inside it is fine ("sub/x"), a
    // name that leaves it is refused. A NUL would cut the name short at the system call.
    if (fileName.find('\0') != std::string::npos || !InsideFolder(SaveFolder(), shown))
      throw std::invalid_argument("the name leads out of the save folder");
    const fs::path path = SaveFolder() + shown;
    std::error_code ec;
    // Looks at a link itself, not its target, so a link to a missing file is still found, and
    // remove then takes away just the link.
    auto status = fs::symlink_status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
      throw fs::filesystem_error("cannot inspect", path, ec);
    // A folder of that name is no save file: not found, and left alone.
    if (fs::exists(status) && !fs::is_directory(status)) {
      fs::remove(path);  // throws on failure
      Info(debug, "SaveManager: Successfully deleted " + shown);
    } else if (debug) {
      engine::Log::Warning("SaveManager: File " + shown + " not found.");
    }
  } catch (const std::exception& e) {
    if (debug) engine::Log::Error("SaveManager: Failed to delete " + shown + ": " + e.what());
  }
}

// --- Number formatting ---------------------------------------------------------------------

namespace {

// Fixed-point text of `v` (>= 0) with `decimals` digits, rounded half away from zero on the
// exact binary value.
std::string FixedHalfAway(double v, int decimals, char point) {
  // Every double at or above 1 has at most 52 binary fraction digits, so 60 decimals are exact.
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 60);
  std::string exact(buf, r.ptr);
  size_t dot = exact.find('.');
  std::string digits = exact.substr(0, dot) + exact.substr(dot + 1, static_cast<size_t>(decimals));
  // The text is exact, so the first dropped digit settles the rounding: 1.25 with one decimal
  // keeps "12", sees 5 and becomes "13", that is 1.3.
  bool up = exact[dot + 1 + static_cast<size_t>(decimals)] >= '5';
  if (up) {
    int k = static_cast<int>(digits.size()) - 1;
    // Carries through trailing nines: 9.96 with one decimal goes from "99" to "00", runs past the
    // front and gets a leading 1, making "100" and so 10.0. The point is placed by counting
    // decimals from the end, which stays right after such growth.
    for (; k >= 0 && digits[static_cast<size_t>(k)] == '9'; --k) digits[static_cast<size_t>(k)] = '0';
    if (k < 0) digits.insert(digits.begin(), '1');
    else ++digits[static_cast<size_t>(k)];
  }
  std::string out = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
  out += point;
  out += digits.substr(digits.size() - static_cast<size_t>(decimals));
  return out;
}

// The general form of a 64-bit value taken as a double (15 significant digits): plain digits
// below 1E+15, exponent notation from there.
std::string GeneralInteger(int64_t v) {
  if (v > -1000000000000000LL && v < 1000000000000000LL) return std::to_string(v);
  char buf[64];
  // Precision 14 plus the leading digit makes 15 digits. A point is always written, so stripping
  // zeros stops there at the latest: -1500000000000000 becomes "-1.5E+15".
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::scientific, 14);
  std::string s(buf, r.ptr);
  size_t e = s.find('e');
  std::string mant = s.substr(0, e);
  while (mant.back() == '0') mant.pop_back();
  if (mant.back() == '.') mant.pop_back();
  int exp = std::stoi(s.substr(e + 1));
  return mant + "E+" + (exp < 10 ? "0" : "") + std::to_string(exp);
}

}  // namespace

std::string SaveManager::FormatEveryThirdPower(int64_t target) {
  static const char* const kSuffix[] = {"", "K", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc"};
  if (target < 1000) return GeneralInteger(target);
  double value = static_cast<double>(target) / 1000.0;
  int index = 1;
  // The test rounds as a float, half to even by default, so a value about to show as 1000 moves up
  // a unit: 999499999 reaches 999.499999, which a float holds as 999.5, and gives "1.00B" instead
  // of "999.50M".
  while (std::nearbyint(static_cast<float>(value)) >= 1000.0f && index < 11) {
    value /= 1000.0;
    ++index;
  }
  char point = std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
  // Thousands get one decimal and larger units two: 1250 gives "1.3K", 1250000 gives "1.25M".
  return FixedHalfAway(value, index == 1 ? 1 : 2, point) + kSuffix[index];
}

// --- Level progression ---------------------------------------------------------------------

int SaveManager::GetLevel(engine::Handle<engine::Text> levelText, bool debug) {
  int level = Prefs::GetInt(SharedVariables::CurrentLevelNo, 1, debug);
  if (Prefs::GetBool(SharedVariables::GameCompleted, false, debug)) {
    level = Prefs::GetInt(SharedVariables::LastPlayedLevel, 1, debug);
    if (levelText) SetLabel(levelText, Prefs::GetInt(SharedVariables::RandomLevel, 0, false));
    return level;
  }
  SetLabel(levelText, level);
  return level;
}

bool SaveManager::GetLevelModule(int moduleBy, int currentLevel, bool debug) {
  // Tests the level passed in, before replay mode swaps it for the RandomLevel counter.
  if (currentLevel < 2) return false;
  if (Prefs::GetBool(SharedVariables::GameCompleted, false, debug))
    currentLevel = Prefs::GetInt(SharedVariables::RandomLevel, 0, false);
  if (moduleBy == 0) return false;  // no level is a multiple of nothing
  // Widened because INT_MIN % -1 overflows in int.
  return int64_t{currentLevel} % int64_t{moduleBy} == 0;
}

// The only argument is the log switch: a lone int converts to bool and lands here, not in the
// overload that knows the level count.
void SaveManager::SaveNextLevel(bool debug) {
  Prefs::SetInt(SharedVariables::CurrentLevelNo, Plus(Prefs::GetInt(SharedVariables::CurrentLevelNo, 0, debug), 1),
                debug);
}

// With totalLevels 6 the last level is 5. Winning 1 to 4 just adds one to CurrentLevelNo; winning
// 5 resets it to 1, sets GameCompleted and goes straight on to the first replay draw. After that
// each call only draws.
void SaveManager::SaveNextLevel(int totalLevels, bool debug) {
  const int lastLevel = Plus(totalLevels, -1);
  const int current = Prefs::GetInt(SharedVariables::CurrentLevelNo, 1, debug);
  const bool completed = Prefs::GetBool(SharedVariables::GameCompleted, false, debug);
  if (!completed && current < lastLevel) {
    Prefs::SetInt(SharedVariables::CurrentLevelNo, current + 1, debug);
  } else if (!Prefs::GetBool(SharedVariables::GameCompleted, false, debug) && current == lastLevel) {
    Prefs::SetInt(SharedVariables::CurrentLevelNo, 1, debug);
    Prefs::SetBool(SharedVariables::GameCompleted, true, debug);
    Info(debug, "SaveManager: ----- <color=yellow> Game Completed </color> -----");
  }
  // Read again because the branch above may just have set the flag; `completed` still holds the
  // earlier value.
  if (!Prefs::GetBool(SharedVariables::GameCompleted, false, debug)) return;

  int pick = 1;
  if (lastLevel >= 2) {
    int last = 0;
    do {
      // Before any replay the key is missing and reads as lastLevel, so the level just won is not
      // drawn again at once.
      last = Prefs::GetInt(SharedVariables::LastPlayedLevel, lastLevel, debug);
      pick = engine::Random::Range(1, totalLevels);
    } while (pick == last);
  } else {
    // One level (or none): there is nothing else to draw, so the only candidate is replayed.
    Prefs::GetInt(SharedVariables::LastPlayedLevel, lastLevel, debug);
  }
  Prefs::SetInt(SharedVariables::LastPlayedLevel, pick, debug);
  // Starting from lastLevel lets the shown number run on: after level 5 the first replay shows 6,
  // the next 7.
  Prefs::SetInt(SharedVariables::RandomLevel, Plus(Prefs::GetInt(SharedVariables::RandomLevel, lastLevel, debug), 1),
                debug);
}

void SaveManager::SaveNextLevel_(int totalLevels) {
  if (Prefs::GetBool(SharedVariables::FreeMode, false, false)) {
    int pick = 0;
    if (totalLevels >= 2) {
      do {
        pick = engine::Random::Range(0, totalLevels);
      } while (pick == Prefs::GetInt(SharedVariables::RandomLevel, 3, false));
    }  // else level 0 is the only candidate
    Prefs::SetInt(SharedVariables::RandomLevel, pick, false);
    return;
  }
  if (Prefs::GetInt(SharedVariables::UnlockedLevels, 0, true) < totalLevels) {
    // Compared before CurrentLevelNo moves on: with both at 4, both become 5, while winning level
    // 2 again with 4 unlocked only moves the current level to 3.
    if (Prefs::GetInt(SharedVariables::CurrentLevelNo, 0, false) ==
        Prefs::GetInt(SharedVariables::UnlockedLevels, 0, false))
      Prefs::SetInt(SharedVariables::UnlockedLevels, Plus(Prefs::GetInt(SharedVariables::UnlockedLevels, 0, false), 1),
                    true);
    Prefs::SetInt(SharedVariables::CurrentLevelNo, Plus(Prefs::GetInt(SharedVariables::CurrentLevelNo, 0, false), 1),
                  true);
    if (Prefs::GetInt(SharedVariables::CurrentLevelNo, 0, true) != totalLevels) return;
  }
  // Stored as the text 1, which GetBool also reads as true. With FreeMode set next, later calls
  // take the random branch at the top.
  Prefs::SetInt(SharedVariables::GameCompleted, 1, false);
  Prefs::SetBool(SharedVariables::FreeMode, true, true);
  GetRandomLevel(totalLevels, true);
}

// Takes back one step of CurrentLevelNo; UnlockedLevels is untouched, so what was unlocked stays
// so.
void SaveManager::InCaseOfRestart() {
  Prefs::SetInt(SharedVariables::CurrentLevelNo, Plus(Prefs::GetInt(SharedVariables::CurrentLevelNo, 0, false), -1),
                true);
}

// Draws from 3 up, and unlike the loops above does not compare with the previous pick.
int SaveManager::GetRandomLevel(int totalLevels, bool SaveRandomLevel) {
  int pick = engine::Random::Range(3, totalLevels);
  if (SaveRandomLevel) Prefs::SetInt(SharedVariables::RandomLevel, pick, false);
  return pick;
}

}  // namespace Morvane::SaveManager
