#include "engine/ui/Utf16.h"

namespace engine::Utf16 {
namespace {

// Byte length and 16-bit unit count of the character starting at `i`. A malformed sequence
// is one byte and one unit.
struct Char {
  size_t bytes;
  size_t units;
};

Char At(std::string_view s, size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) return {1, 1};
  for (size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return {1, 1};
  return {len, len == 4 ? size_t{2} : size_t{1}};
}

}  // namespace

size_t Length(std::string_view utf8) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    Char c = At(utf8, i);
    units += c.units;
    i += c.bytes;
  }
  return units;
}

std::string Prefix(std::string_view utf8, size_t units) {
  size_t i = 0, taken = 0;
  while (i < utf8.size() && taken < units) {
    Char c = At(utf8, i);
    taken += c.units;
    i += c.bytes;
  }
  return std::string(utf8.substr(0, i));
}

std::string UnitAt(std::string_view utf8, size_t index) {
  size_t unit = 0;
  for (size_t i = 0; i < utf8.size();) {
    Char c = At(utf8, i);
    if (unit == index) return std::string(utf8.substr(i, c.bytes));
    if (unit + c.units > index) return {};  // second half of a pair
    unit += c.units;
    i += c.bytes;
  }
  return {};
}

}  // namespace engine::Utf16
