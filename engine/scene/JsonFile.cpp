#include "engine/scene/JsonFile.h"

namespace engine {
namespace {

// Finds where nlohmann gives up on a text, for the failures whose own message has no place
// (a number out of range): the same parse, through a reader that keeps nothing.
class FailurePlace final : public nlohmann::json_sax<Json> {
 public:
  size_t at = 0;
  std::string token;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception&) override {
    at = position;
    token = lastToken;
    return false;
  }
};

std::string LineAndColumn(const std::string& text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') ++line, column = 1;
    else ++column;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

Json ParseJsonText(const std::string& text, const std::string& file) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
    std::string what = e.what();
    if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
    throw SceneLoadError(file + ": not valid JSON: " + what);
  } catch (const Json::exception&) {
    // "number overflow parsing '1e400'" has no place: find it.
    FailurePlace place;
    Json::sax_parse(text, &place);
    const size_t start = place.at >= place.token.size() ? place.at - place.token.size() : 0;
    throw SceneLoadError(file + ": not valid JSON: number out of range at " + LineAndColumn(text, start) + ": '" +
                         place.token + "'");
  }
}

}  // namespace engine
