/*
 * Checks how preference values turn into JSON text and back, when unreadable text falls back to
 * the default, what the debug lines say and which save files may be deleted. WriterRows pairs
 * values with their exact text, and CheckWriterRows runs the whole table both in the plain locale
 * and in one with a decimal comma. The reader tests put text straight into the preference store,
 * which lets them try forms the writer does not produce. The locale and the log switch belong to
 * the whole process, so tests that change them set them back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <locale>
#include <map>
#include <optional>
#include <variant>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Allocations made between these two calls are left out of the leak report. Each OFF needs its ON,
// or later leaks would go unseen. Builds without the address sanitizer get empty macros.
#define GLOSSMEND_LSAN_OFF() __lsan_disable()
#define GLOSSMEND_LSAN_ON() __lsan_enable()
#else
#define GLOSSMEND_LSAN_OFF()
#define GLOSSMEND_LSAN_ON()
#endif

#include "StoreFixture.h"
#include "game/toolkit/save/SaveManager.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using Morvane::SaveManager::SaveManager;
using Morvane::SaveManager::SerializableVector2;
using Morvane::SaveManager::SerializableVector3;
using Prefs = SaveManager::Prefs;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

using AnyValue = std::variant<int, bool, float, std::string, SerializableVector2, SerializableVector3, Color>;

// The alternative held in value decides which type is written and read back, so 5 and 5.0f are
// different rows.
struct WriterRow {
  AnyValue value;
  const char* text;
};

// The float just above 1 is about 1.00000012. Seven digits would print it as 1 and lose the
// difference, so it shows whether the writer adds digits when needed.
float After1() { return std::nextafter(1.0f, 2.0f); }

// Floats are expected with seven significant digits where these read back exactly and with nine
// otherwise. So 1e7 becomes 1E+07, while 16777216 does not fit seven digits and is written in
// full. A whole number keeps ".0", and NaN and the infinities are quoted because JSON has no
// number for them.
const std::vector<WriterRow>& WriterRows() {
  // The line separators U+0085, U+2028 and U+2029 are escaped, while their neighbour U+2027 and
  // other text beyond ASCII stay as they are. That literal is split because a hex escape takes in
  // every hex digit after it, and "b" and "c" are hex digits.
  static const std::vector<WriterRow> rows = {
      {5, "5"},
      {-1, "-1"},
      {0, "0"},
      {std::numeric_limits<int>::min(), "-2147483648"},
      {true, "true"},
      {false, "false"},
      {0.7f, "0.7"},
      {1.0f, "1.0"},
      {0.00001f, "1E-05"},
      {0.0001f, "0.0001"},
      {1e7f, "1E+07"},
      {1234567.0f, "1234567.0"},
      {16777216.0f, "16777216.0"},
      {After1(), "1.00000012"},
      {-1.5f, "-1.5"},
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {0.1f, "0.1"},
      {123456.7f, "123456.7"},
      {std::numeric_limits<float>::max(), "3.40282347E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
      {std::numeric_limits<float>::infinity(), "\"Infinity\""},
      {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
      {std::string("abc"), "\"abc\""},
      {std::string(""), "\"\""},
      {std::string("say \"hi\" \\ now"), "\"say \\\"hi\\\" \\\\ now\""},
      {std::string("\b\t\n\f\r"), "\"\\b\\t\\n\\f\\r\""},
      {std::string("\x01\x1f"), "\"\\u0001\\u001f\""},
      {std::string("a\xC2\x85"
                   "b\xE2\x80\xA8"
                   "c\xE2\x80\xA9"),
       "\"a\\u0085b\\u2028c\\u2029\""},
      {std::string("caf\xC3\xA9 / <&> ' \x7F \xE2\x80\xA7"), "\"caf\xC3\xA9 / <&> ' \x7F \xE2\x80\xA7\""},
      {SerializableVector2(1.0f, 2.5f), "{\"x\":1.0,\"y\":2.5}"},
      {SerializableVector3(0.0f, 1.0f, -3.5f), "{\"x\":0.0,\"y\":1.0,\"z\":-3.5}"},
      {Color(1.0f, 0.5f, 0.0f, 0.7f), "{\"r\":1.0,\"g\":0.5,\"b\":0.0,\"a\":0.7}"},
  };
  return rows;
}

std::string Describe(const AnyValue& v) {
  return std::visit([](const auto& x) { return Morvane::SaveManager::DisplayText(x); }, v);
}

// Bits of every float inside a value, so that a round trip compares exactly.
std::vector<uint32_t> Bits(const AnyValue& v) {
  // Comparing bits tells -0.0 from 0.0 and lets NaN match itself, neither of which == does. The
  // visitor needs an overload for each alternative or it won't compile.
  struct {
    std::vector<uint32_t> operator()(int i) const { return {static_cast<uint32_t>(i)}; }
    std::vector<uint32_t> operator()(bool b) const { return {b ? 1u : 0u}; }
    std::vector<uint32_t> operator()(float f) const { return {std::bit_cast<uint32_t>(f)}; }
    // Strings give no bits, so two different ones would look equal here. CheckWriterRows compares
    // them directly instead.
    std::vector<uint32_t> operator()(const std::string&) const { return {}; }
    std::vector<uint32_t> operator()(const SerializableVector2& s) const {
      return {std::bit_cast<uint32_t>(s.x), std::bit_cast<uint32_t>(s.y)};
    }
    std::vector<uint32_t> operator()(const SerializableVector3& s) const {
      return {std::bit_cast<uint32_t>(s.x), std::bit_cast<uint32_t>(s.y), std::bit_cast<uint32_t>(s.z)};
    }
    std::vector<uint32_t> operator()(const Color& c) const {
      return {std::bit_cast<uint32_t>(c.r), std::bit_cast<uint32_t>(c.g), std::bit_cast<uint32_t>(c.b),
              std::bit_cast<uint32_t>(c.a)};
    }
  } visitor;
  return std::visit(visitor, v);
}

class PrefsTest : public StoreFixture {
 protected:
  // Writes every row and checks the stored text and the value read back, bit for bit.
  void CheckWriterRows() {
    for (const WriterRow& row : WriterRows()) {
      SCOPED_TRACE(std::string("value ") + Describe(row.value));
      // Set returns the text it stored, so the return value and the raw entry are both held
      // against the row.
      std::string returned = std::visit([](const auto& x) { return Prefs::Set("k", x, false); }, row.value);
      EXPECT_EQ(returned, row.text);
      EXPECT_EQ(Raw("k"), row.text);
      AnyValue back = std::visit(
          [](const auto& x) -> AnyValue {
            using T = std::decay_t<decltype(x)>;
            // The default is a zero or empty value, so a failed read shows up in every row that
            // holds something else.
            return Prefs::Get<T>("k", T{}, false);
          },
          row.value);
      // back always holds the same alternative as the row, since T comes from the row's own value;
      // std::get can't throw here.
      if (auto* s = std::get_if<std::string>(&row.value)) EXPECT_EQ(std::get<std::string>(back), *s);
      else EXPECT_EQ(Bits(back), Bits(row.value));
    }
  }
};

TEST_F(PrefsTest, EveryTypeIsStoredAsItsJsonTextAndReadsBackBitForBit) { CheckWriterRows(); }

// Switches the process to a language that writes a decimal comma, for one scope.
class DecimalCommaLocale {
 public:
  // Tries three ways in turn: an installed locale, one built into a temporary folder, and a C++
  // locale that changes only the decimal point. The last leaves named_ false.
  DecimalCommaLocale() {
    if (!TryNamed()) {
      // No such locale installed: build one from the system's sources when they are there.
      {
        generated_.emplace("locale");
        std::string cmd = "localedef -i de_DE -f UTF-8 " + (*generated_ / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
        if (std::system(cmd.c_str()) == 0) {
          // Makes the C library look for locales in the folder just filled, so the second TryNamed
          // can find what the first did not.
          setenv("LOCPATH", generated_->string().c_str(), 1);
          // The C library keeps the locale path it parses here for good.
          GLOSSMEND_LSAN_OFF();
          TryNamed();
          GLOSSMEND_LSAN_ON();
        }
      }
    }
    if (!named_) {
      // Last resort: at least the C++ locale gets a decimal comma.
      struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
      };
      // The locale takes ownership of the facet and deletes it. A locale put together like this
      // has no name, so the C library keeps its own decimal point and snprintf still writes "1.5".
      std::locale::global(std::locale(std::locale::classic(), new Comma));
    }
  }
  // Puts both locales back to the classic one before LOCPATH is dropped. Members are destroyed
  // after this body, so the folder still exists while the locale is being switched.
  ~DecimalCommaLocale() {
    GLOSSMEND_LSAN_OFF();
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    GLOSSMEND_LSAN_ON();
    if (generated_) unsetenv("LOCPATH");  // the folder goes with the member
  }
  // Tells a test whether C functions such as snprintf write the comma too, or only C++ streams and
  // facets.
  bool CLocaleToo() const { return named_; }

 private:
  bool TryNamed() {
    // Systems spell the same locale differently. The constructor throws for a name it does not
    // know, and the loop then tries the next.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
      try {
        std::locale::global(std::locale(name));  // also switches the C library's locale
        named_ = true;
        return true;
      } catch (const std::runtime_error&) {
      }
    }
    return false;
  }
  bool named_ = false;
  // Filled only when a locale had to be generated, which also tells the destructor whether LOCPATH
  // was touched.
  std::optional<engine::test::TempFolder> generated_;
};

TEST_F(PrefsTest, StoredTextIgnoresTheProcessLocale) {
  DecimalCommaLocale comma;
  // Proves that the comma is in force. Without this the rows below could pass in an ordinary
  // locale and show nothing.
  ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
  if (comma.CLocaleToo()) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    ASSERT_STREQ(buf, "1,5");
  }
  CheckWriterRows();
  // The number formatter, by contrast, speaks the player's language.
  EXPECT_EQ(SaveManager::FormatEveryThirdPower(1500), "1,5K");
}

TEST_F(PrefsTest, ReaderAcceptsTheLooserForms) {
  struct Case {
    const char* stored;
    // The type held here picks the getter, so "1" is read as a bool and "5" as a float.
    std::variant<bool, float, std::string> expected;
  };
  // As a bool, any whole number but zero is true, and "-0" is zero. The last row is a surrogate
  // pair: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, one character of four UTF-8 bytes.
  const Case cases[] = {
      {"1", true},
      {"0", false},
      {"-0", false},
      {"2", true},
      {" true ", true},
      {"5", 5.0f},
      {"-12", -12.0f},
      {"1e2", 100.0f},
      {" 0.7\n", 0.7f},
      {"\"\\u0041\\n\\/\"", std::string("A\n/")},
      {"null", std::string()},
      {"\"\\ud83d\\ude00\"", std::string("\xF0\x9F\x98\x80")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::PreferenceStore::SetString("k", c.stored);
    if (auto* b = std::get_if<bool>(&c.expected)) {
      // The default is the opposite of the expected value, so falling back can't pass for a
      // correct read.
      EXPECT_EQ(Prefs::GetBool("k", !*b), *b);
    }
    if (auto* f = std::get_if<float>(&c.expected)) {
      EXPECT_EQ(Prefs::GetFloat("k", -99.0f), *f);
    }
    if (auto* s = std::get_if<std::string>(&c.expected)) {
      EXPECT_EQ(Prefs::GetString("k", "default"), *s);
    }
  }
  engine::PreferenceStore::SetString("k", "\"NaN\"");
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("k", 0.0f)));
  engine::PreferenceStore::SetString("k", "null");
  // With nullopt as the default, null gives no value; with a text default, as in the table above,
  // it gives an empty string.
  EXPECT_EQ(Prefs::GetString("k", std::nullopt), std::nullopt);
  // Members may come in any order and unknown ones are skipped whole. The x of 9 inside "extra"
  // must not be taken for the outer x.
  engine::PreferenceStore::SetString("k", "{ \"y\" : 2 , \"extra\": [1, {\"x\": 9}], \"x\":\"Infinity\" }");
  Vector2 v = Prefs::GetVector2("k", Vector2(7, 7));
  EXPECT_EQ(v.x, std::numeric_limits<float>::infinity());
  EXPECT_EQ(v.y, 2.0f);
  engine::PreferenceStore::SetString("k", "{\"x\":4}");  // a missing member is the record's 0
  // The default of 7 applies only when the whole text is unreadable, not to single members.
  EXPECT_EQ(Prefs::GetVector3("k", Vector3(7, 7, 7)).y, 0.0f);
}

TEST_F(PrefsTest, UnreadableTextGivesTheDefaultAndStaysAsItWas) {
  struct Case {
    const char* stored;
    // Names the getter to try on the stored text.
    const char* asked;
  };
  // The getters are strict about type. 2147483648 is one past the largest int, 1e39 is beyond a
  // float, and "1.0" is no bool although "1" is. A quoted "1.5" is no float, even though a quoted
  // "NaN" is. For a vector null counts as unreadable, and text after a complete value spoils it.
  const Case cases[] = {
      {"\"abc\"", "int"},
      {"1.5", "int"},
      {"2147483648", "int"},
      {"05", "int"},
      {"", "int"},
      {"5 5", "int"},
      {"\"true\"", "bool"},
      {"yes", "bool"},
      {"1.0", "bool"},
      {"\"1.5\"", "float"},
      {"1e39", "float"},
      {".5", "float"},
      {"abc", "string"},
      {"\"open", "string"},
      {"\"a\\q\"", "string"},
      {"[1,2]", "vector"},
      {"{\"x\":\"a\"}", "vector"},
      {"{\"x\":1", "vector"},
      {"null", "vector"},
      {"{\"r\":1}x", "color"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.asked) + " from " + c.stored);
    engine::PreferenceStore::SetString("k", c.stored);
    std::string asked = c.asked;
    if (asked == "int") {
      EXPECT_EQ(Prefs::GetInt("k", 7), 7);
    }
    if (asked == "bool") {
      // Both defaults are tried, since a getter that returned a constant would pass one of them.
      EXPECT_TRUE(Prefs::GetBool("k", true));
      EXPECT_FALSE(Prefs::GetBool("k", false));
    }
    if (asked == "float") {
      EXPECT_EQ(Prefs::GetFloat("k", 7.5f), 7.5f);
    }
    if (asked == "string") {
      EXPECT_EQ(Prefs::GetString("k", "d"), "d");
    }
    if (asked == "vector") {
      EXPECT_EQ(Prefs::GetVector2("k", Vector2(3, 4)), Vector2(3, 4));
    }
    if (asked == "color") {
      EXPECT_EQ(Prefs::GetColor("k", Color(0.25f, 0.5f, 0.75f, 1)), Color(0.25f, 0.5f, 0.75f, 1));
    }
    // A failed read must leave the entry alone, or the player's stored text would be lost.
    EXPECT_EQ(Raw("k"), c.stored);
  }
  // An entry that the platform store holds as a plain integer (the car index "Cars").
  engine::PreferenceStore::SetInt("Cars", 3);
  // The entry is an integer and not JSON text, so the getter gives its default 1 and the 3 stays.
  EXPECT_EQ(Prefs::GetInt("Cars", 1), 1);
  EXPECT_EQ(engine::PreferenceStore::GetInt("Cars"), 3);
}

TEST_F(PrefsTest, TheGenericReaderRefusesOutOfRangeNumbersAndTextAfterANul) {
  using Morvane::SaveManager::JsonCodec;
  using ByteMap = std::map<std::string, uint8_t>;
  using Shorts = std::vector<std::vector<int16_t>>;
  using Pair = std::pair<int64_t, float>;
  // No readable row expects {7}, so this result can only mean that the text was refused.
  const std::vector<int> fallback{7};
  struct Case {
    std::string stored;
    std::vector<int> expected;  // `fallback` when the text is unreadable
  };
  // Fractions are cut toward zero before the range counts: -2147483648.9 becomes the smallest int
  // and passes, while -2147483649.0 is one too low. One bad element refuses the whole list, so
  // "[1e10,2]" does not give {2}. The explicit lengths 9 and 6 keep the NUL and what follows it in
  // the string.
  const Case cases[] = {
      {"[1,2]", {1, 2}},
      {"[2.75,-2.75]", {2, -2}},  // a float inside the range truncates as before
      {"[2147483647,-2147483648]", {2147483647, -2147483648}},
      {"[-2147483648.9]", {-2147483648}},
      {"[1e10,2]", fallback},  // was a plain float-to-int cast
      {"[2147483648.0]", fallback},
      {"[-2147483649.0]", fallback},
      {"[2147483648]", fallback},  // integer text past the range
      {"[18446744073709551615]", fallback},
      {"[1e400]", fallback},                     // past a double's range
      {std::string("[1,2]\0[3]", 9), fallback},  // nlohmann would stop at the NUL
      {std::string("[1,2]\0", 6), fallback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::PreferenceStore::SetString("k", c.stored);
    EXPECT_EQ(Prefs::GetObject<std::vector<int>>("k", fallback), c.expected);
    EXPECT_EQ(Raw("k"), c.stored);  // an unreadable entry stays as it is
  }
  // Narrower and unsigned integers keep to their own ranges, nested or in maps.
  ByteMap bytes;
  EXPECT_TRUE(JsonCodec<ByteMap>::Read(R"({"a":255,"b":0.5})", bytes));
  EXPECT_EQ(bytes.at("a"), 255);
  // A byte holds 0 to 255. -1.5 is cut to -1 and is still below the range, while the 0.5 above is
  // cut to 0 and accepted.
  for (const char* text : {R"({"a":256})", R"({"a":-1})", R"({"a":-1.5})", R"({"a":256.0})"}) {
    EXPECT_FALSE(JsonCodec<ByteMap>::Read(text, bytes)) << text;
  }
  Shorts nested;
  // 40000 is above 32767, the largest int16, and the refusal has to come up from the inner list.
  EXPECT_FALSE(JsonCodec<Shorts>::Read("[[1],[40000.0]]", nested));
  Pair pair;
  EXPECT_TRUE(JsonCodec<Pair>::Read("[-9223372036854775808, 1e10]", pair));
  EXPECT_EQ(pair.first, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(pair.second, 1e10f);
  // This is 2^63, one past the largest int64. That largest value also rounds to 2^63 as a double,
  // so a range check that lets the two be equal would accept it.
  EXPECT_FALSE(JsonCodec<Pair>::Read("[9223372036854775808.0, 1]", pair));
}

TEST_F(PrefsTest, MissingKeysGiveTheDefaultWithoutWritingIt) {
  EXPECT_EQ(Prefs::GetInt("n", 7), 7);
  EXPECT_FALSE(Prefs::Has("n"));
  EXPECT_EQ(Prefs::GetString("n", std::nullopt), std::nullopt);
  EXPECT_EQ(Prefs::GetString("n", "dflt"), "dflt");
  // Compares bits, so a default that lost its last digit on the way would be noticed.
  EXPECT_EQ(std::bit_cast<uint32_t>(Prefs::GetFloat("n", After1())), std::bit_cast<uint32_t>(After1()));
  EXPECT_EQ(Prefs::GetVector3("n", Vector3(1, 2, 3)), Vector3(1, 2, 3));
  EXPECT_FALSE(Prefs::HasKey("n"));
  // Reading with a default must not mark the store as changed, or every lookup would cause a
  // write.
  EXPECT_FALSE(engine::PreferenceStore::Dirty());

  Prefs::SetBool("n", true);
  Prefs::SetObject<int>("m", 4);
  EXPECT_TRUE(Prefs::HasKey("n"));
  Prefs::DeleteKey("n");
  // Deleting a key that was never set does nothing, and "m" below keeps its 4.
  Prefs::DeleteKey("never-there");
  EXPECT_FALSE(Prefs::HasKey("n"));
  EXPECT_FALSE(Prefs::GetBool("n", false));
  EXPECT_EQ(Prefs::GetObject<int>("m", 0), 4);
}

TEST_F(PrefsTest, SaveWritesTheStoreToDisk) {
  Prefs::SetFloat("MusicVolume", 0.25f);
  EXPECT_TRUE(engine::PreferenceStore::Dirty());
  Prefs::Save();
  EXPECT_FALSE(engine::PreferenceStore::Dirty());
  // After closing and reopening, 0.25 has to come from what Save wrote. The default 1.0 would give
  // a lost write away.
  engine::PreferenceStore::Close();
  engine::PreferenceStore::Open();
  EXPECT_EQ(Prefs::GetFloat("MusicVolume", 1.0f), 0.25f);
}

TEST_F(PrefsTest, DebugLinesNameTheKeyAndTheValue) {
  Prefs::SetInt("Coins", 10, true);
  Prefs::SetBool("Music", true, true);
  Prefs::SetFloat("SoundVolume", 0.7f, true);
  Prefs::SetVector2("Pos", Vector2(1, 2.5f), true);
  Prefs::GetInt("Coins", 0, true);
  Prefs::GetFloat("Missing", 1.0f, true);
  Prefs::Has("Coins", true);
  Prefs::HasKey("Missing", true);
  Prefs::DeleteKey("Coins", true);
  // Logged values use a display form, not the stored one: True with a capital, 1 for the float
  // 1.0, and a type name for a vector. A read of a missing key logs the default it returns.
  EXPECT_EQ(log_.Messages(), (std::vector<std::string>{
                                 "<color=yellow>SaveManager: Setting Value </color> of Coins: 10",
                                 "<color=yellow>SaveManager: Setting Value </color> of Music: True",
                                 "<color=yellow>SaveManager: Setting Value </color> of SoundVolume: 0.7",
                                 "<color=yellow>SaveManager: Setting Value </color> of Pos: "
                                 "Morvane.SaveManager.SerializableVector2",
                                 "<color=yellow>SaveManager: Getting Value </color> of Coins: 10",
                                 "<color=yellow>SaveManager: Getting Value </color> of Missing: 1",
                                 "<color=yellow>SaveManager: Has key </color> Value of Coins: True",
                                 "<color=yellow>SaveManager: Has key </color> Value of Missing: False",
                                 "<color=yellow>SaveManager: Deleted Value </color> of Coins",
                             }));
}

TEST_F(PrefsTest, NothingIsLoggedWithoutDebugOrWithTheSwitchOff) {
  for (bool debug : {false, true}) {
    // Each round turns on just one of the two conditions, and a line needs both.
    engine::Log::SetEnabled(!debug);  // debug off with logging on, then debug on with logging off
    Prefs::SetInt("a", 1, debug);
    Prefs::GetInt("a", 0, debug);
    Prefs::SetString("s", "x", debug);
    Prefs::Has("a", debug);
    Prefs::DeleteKey("a", debug);
    // A missing file and a refused name would each log a line, so these two cover the warning and
    // error paths as well.
    SaveManager::FileSystem::DeleteSaveFile("none", debug);
    SaveManager::FileSystem::DeleteSaveFile("../x", debug);
  }
  engine::Log::SetEnabled(true);
  EXPECT_TRUE(log_.Messages().empty());
}

TEST_F(PrefsTest, DeleteSaveFileDeletesInsideTheSaveFolderAndRefusesNamesThatLeaveIt) {
  const std::string folder = SaveManager::FileSystem::SaveFolder();
  EXPECT_EQ(folder, (dir_ / "SaveFiles").string() + "/");
  ASSERT_TRUE(fs::is_directory(folder));
  // ".json" and "...json" are what the names "" and ".." turn into once the extension is added.
  for (const char* file : {"slot1.json", "sub/inner.json", ".json", "...json", "sub\\odd.json"}) {
    fs::create_directories(fs::path(folder + file).parent_path());
    std::ofstream(folder + file) << "{}";
  }
  std::ofstream((dir_ / "outside.json").string()) << "{}";
  fs::create_directories(folder + "dir.json/inside");
  // The name "away/outside" looks as if it stays inside and leaves only through this link, so
  // checking the text of a name for ".." is not enough to refuse it.
  fs::create_directory_symlink(dir_, folder + "away");  // a folder part that leads elsewhere

  enum Outcome { Deleted, NotFound, Refused };
  struct Case {
    std::string name;
    Outcome outcome;
    std::string gone;  // the file the call removes
  };
  // The rows depend on their order: the first removes slot1.json, so the second finds nothing. A
  // ".." is allowed as long as the path ends up inside, as in "sub/../sub/none". The length 7
  // keeps the NUL and the x in the last name, which a C string would cut to "slot1".
  const Case cases[] = {
      {"slot1", Deleted, "slot1.json"},
      {"slot1", NotFound, ""},
      {"sub/inner", Deleted, "sub/inner.json"},
      {"sub/../sub/none", NotFound, ""},
      {"", Deleted, ".json"},  // the name as given, ".json" after it: still inside
      {"..", Deleted, "...json"},
      {"sub\\odd", Deleted, "sub\\odd.json"},  // a backslash is part of a name here
      {"dir", NotFound, ""},                   // a folder is no save file, and stays
      {"missing/x", NotFound, ""},
      {"../outside", Refused, ""},
      {"sub/../../outside", Refused, ""},
      {"missing/../../outside", Refused, ""},
      {(dir_ / "outside").string(), Refused, ""},
      {"away/outside", Refused, ""},
      {std::string("slot1\0x", 7), Refused, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous row's line, so that exactly one message must belong to this call.
    log_.Clear();
    if (!c.gone.empty()) {
      ASSERT_TRUE(fs::exists(folder + c.gone));
    }
    SaveManager::FileSystem::DeleteSaveFile(c.name, true);
    if (!c.gone.empty()) {
      EXPECT_FALSE(fs::exists(folder + c.gone));
    }
    const std::string shown = c.name + ".json";
    const auto msgs = log_.Messages();
    ASSERT_EQ(msgs.size(), 1u);
    switch (c.outcome) {
      case Deleted: EXPECT_EQ(msgs[0], "SaveManager: Successfully deleted " + shown); break;
      case NotFound:
        // Filtering by level checks the severity along with the text: a missing file is a warning,
        // a refused name an error.
        EXPECT_EQ(log_.Messages(engine::LogLevel::Warning),
                  std::vector<std::string>{"SaveManager: File " + shown + " not found."});
        break;
      case Refused:
        EXPECT_EQ(log_.Messages(engine::LogLevel::Error),
                  std::vector<std::string>{"SaveManager: Failed to delete " + shown +
                                           ": the name leads out of the save folder"});
        break;
    }
  }
  // Checked after all rows, so no refused name may have reached this file by any route, whether
  // "..", an absolute path or the link.
  EXPECT_TRUE(fs::exists(dir_ / "outside.json"));
  EXPECT_TRUE(fs::exists(folder + "dir.json/inside"));
}

}  // namespace
