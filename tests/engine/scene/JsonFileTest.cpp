/*
 * Checks the errors ParseJsonText raises for text it can't parse: each must carry the file name,
 * then the line and column. FailureOf turns the exception into a string, so a whole message can be
 * compared.
 */
#include "engine/scene/JsonFile.h"

#include <gtest/gtest.h>

namespace {

using engine::ParseJsonText;
using engine::SceneLoadError;

std::string FailureOf(const std::string& text) {
  try {
    ParseJsonText(text, "scenes/x.json");
  } catch (const SceneLoadError& e) {
    return e.what();
  }
  return "(parsed)";
}

TEST(JsonFileTest, EveryFailureNamesTheFileAndThePlace) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Columns count from 1: the unclosed array is 13 characters long, so its end is reported at
  // column 14.
  const Case cases[] = {
      {"1e400", "scenes/x.json: not valid JSON: number out of range at line 1, column 1: '1e400'"},
      {"{\"objects\": [\n  {\"name\": \"A\",\n   \"layer\": -1e400}]}",
       "scenes/x.json: not valid JSON: number out of range at line 3, column 13: '-1e400'"},
      {"{\"objects\": [",
       "scenes/x.json: not valid JSON: parse error at line 1, column 14: syntax error while parsing "
       "value - unexpected end of input; expected '[', '{', or a literal"},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureOf(c.text), c.message) << c.text;
  // 1e300 still fits a double, so only the overflowing 1e400 is refused.
  EXPECT_EQ(ParseJsonText("{\"big\": 1e300}", "f")["big"].get<double>(), 1e300);
}

}  // namespace
