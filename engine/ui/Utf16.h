#pragma once
// Text lengths and prefixes in 16-bit units: game code counts the characters of a text the way
// a UTF-16 string does (a character outside the basic plane counts two). Our strings are UTF-8.
// Malformed UTF-8 bytes count one unit each and are kept as they are.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::Utf16 {

// Number of 16-bit units of `utf8`.
size_t Length(std::string_view utf8);
// The first `units` 16-bit units of `utf8`, as UTF-8. A count that ends between the two
// halves of a pair includes the whole character; a count beyond the length gives all.
std::string Prefix(std::string_view utf8, size_t units);
// The UTF-8 text of 16-bit unit `index` (a whole character when it is the first half of a
// pair, empty for the second half or past the end).
std::string UnitAt(std::string_view utf8, size_t index);

}  // namespace engine::Utf16
