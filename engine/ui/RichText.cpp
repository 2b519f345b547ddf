#include "engine/ui/RichText.h"

#include <cctype>

namespace engine::RichText {
namespace {

struct Named {
  const char* name;
  uint32_t rgba;
};
constexpr Named kNames[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"gray", 0x808080ff},
    {"grey", 0x808080ff},    {"green", 0x008000ff},    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
};

Color FromRgba(uint32_t v) {
  return Color32{static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                 static_cast<uint8_t>(v)};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool StartsWithNoCase(std::string_view s, size_t at, std::string_view prefix) {
  return s.size() - at >= prefix.size() && EqualsNoCase(s.substr(at, prefix.size()), prefix);
}

}  // namespace

std::optional<Color> ParseColor(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  if (v.empty()) return std::nullopt;
  if (v[0] != '#') {
    for (const auto& n : kNames)
      if (EqualsNoCase(v, n.name)) return FromRgba(n.rgba);
    return std::nullopt;
  }
  std::string_view hex = v.substr(1);
  for (char c : hex)
    if (HexDigit(c) < 0) return std::nullopt;
  uint32_t rgba = 0;
  if (hex.size() == 3 || hex.size() == 4) {
    for (char c : hex) rgba = (rgba << 8) | static_cast<uint32_t>(HexDigit(c) * 17);
    if (hex.size() == 3) rgba = (rgba << 8) | 0xff;
  } else if (hex.size() == 6 || hex.size() == 8) {
    for (char c : hex) rgba = (rgba << 4) | static_cast<uint32_t>(HexDigit(c));
    if (hex.size() == 6) rgba = (rgba << 8) | 0xff;
  } else {
    return std::nullopt;
  }
  return FromRgba(rgba);
}

std::vector<Run> Parse(std::string_view s) {
  std::vector<Run> runs;
  std::vector<Color> colours;  // open runs, innermost last
  auto emit = [&](std::string_view text) {
    if (text.empty()) return;
    std::optional<Color> c;
    if (!colours.empty()) c = colours.back();
    if (!runs.empty() && runs.back().color.has_value() == c.has_value() &&
        (!c || Color32(*runs.back().color) == Color32(*c)))
      runs.back().text.append(text);
    else runs.push_back({std::string(text), c});
  };
  size_t pos = 0;  // start of text not yet emitted
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '<') continue;
    size_t close = s.find('>', i + 1);
    if (close == std::string_view::npos) break;  // unfinished: the rest is plain text
    std::string_view inner = s.substr(i + 1, close - i - 1);
    bool tag = false;
    if (EqualsNoCase(inner, "/color")) {
      if (!colours.empty()) {
        emit(s.substr(pos, i - pos));
        colours.pop_back();
        tag = true;
      }
    } else if (StartsWithNoCase(inner, 0, "color=")) {
      if (auto c = ParseColor(inner.substr(6))) {
        emit(s.substr(pos, i - pos));
        colours.push_back(*c);
        tag = true;
      }
    }
    if (tag) {
      pos = close + 1;
      i = close;
    }
  }
  emit(s.substr(pos));
  return runs;
}

std::string Strip(std::string_view markup) {
  std::string out;
  for (const auto& r : Parse(markup)) out += r.text;
  return out;
}

}  // namespace engine::RichText
