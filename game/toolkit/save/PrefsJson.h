#pragma once
// The JSON text under which the save store keeps each typed value, and the plain text of a value
// in log lines and labels. The stored form binds every save file ever written on a device, so it
// never depends on the process locale: numbers go through to_chars/from_chars only.
//
//   int      5, -1                    bool   true, false (an integer text reads too: 0 is false)
//   float    0.7, 1.0, 1E-05, 1E+07, 16777216.0, 1.00000012, "NaN", "Infinity", "-Infinity"
//            (7 significant digits, or 9 when 7 do not read back to the same float; an integer
//            text reads too)
//   string   "a\"b" with \" \\ \b \t \n \f \r, other controls and U+0085/U+2028/U+2029 as \u
//            escapes; null reads as a missing string
//   vectors  {"x":1.0,"y":2.5}, {"x":0.0,"y":1.0,"z":-3.5}    colour {"r":..,"g":..,"b":..,"a":..}
//
// Any other type goes through nlohmann-json's to_json/from_json for it. Reading it, every integer
// that nlohmann's own conversions produce (plain integers, in lists, maps, pairs) must lie in its
// type's range, from an integer or a float text alike, and a NUL anywhere makes the text
// unreadable: both read as the default, as other unreadable text does. A record's own from_json
// gets an nlohmann::json and reads it as it chooses.
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace Morvane::SaveManager {

// Plain records in which vectors are stored.
struct SerializableVector2 {
  float x = 0;
  float y = 0;
  SerializableVector2() = default;
  SerializableVector2(float x_, float y_) : x(x_), y(y_) {}
  explicit SerializableVector2(engine::Vector2 v) : x(v.x), y(v.y) {}
  engine::Vector2 ToVector2() const { return {x, y}; }
};

struct SerializableVector3 {
  float x = 0;
  float y = 0;
  float z = 0;
  SerializableVector3() = default;
  SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  explicit SerializableVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
  engine::Vector3 ToVector3() const { return {x, y, z}; }
};

namespace Json {

std::string WriteInt(int v);
std::string WriteBool(bool v);
std::string WriteFloat(float v);
std::string WriteString(std::string_view v);
// Each reader takes the whole stored text (white space around it allowed) and fails, leaving
// `out` alone, when the text is not a value of the type.
bool ReadInt(std::string_view text, int& out);
bool ReadBool(std::string_view text, bool& out);
bool ReadFloat(std::string_view text, float& out);
bool ReadString(std::string_view text, std::optional<std::string>& out);  // null: nullopt
// A JSON object whose members named in `names` are floats; other members are skipped, missing
// ones keep their value in `out`.
bool ReadFloatObject(std::string_view text, const char* const* names, float* out, int count);
std::string WriteFloatObject(const char* const* names, const float* values, int count);

// 7 or 9 significant digits as stored, without the ".0" that the stored text appends.
std::string GeneralFloat(float v);

}  // namespace Json

namespace detail {

// nlohmann converts a float to an integer with a plain cast, undefined when the value does not
// fit: this serializer range-checks every integer conversion of the tree it reads.
template <class T, class = void>
struct CheckedSerializer;
using CheckedJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, double,
                                         std::allocator, CheckedSerializer>;

template <class T, class>
struct CheckedSerializer {
  template <class J>
  static void from_json(const J& j, T& out) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      auto outOfRange = [] { return std::out_of_range("stored number out of the integer's range"); };
      if (j.is_number_float()) {
        const double d = j.template get_ref<const double&>();
        const double whole = std::trunc(d);
        constexpr int bits = std::numeric_limits<T>::digits;
        const double below = std::is_signed_v<T> ? -std::ldexp(1.0, bits) : 0.0;
        if (!(whole >= below && whole < std::ldexp(1.0, bits))) throw outOfRange();
        out = static_cast<T>(d);
      } else if (j.is_number_unsigned()) {
        const std::uint64_t v = j.template get_ref<const std::uint64_t&>();
        if (!std::in_range<T>(v)) throw outOfRange();
        out = static_cast<T>(v);
      } else if (j.is_number_integer()) {
        const std::int64_t v = j.template get_ref<const std::int64_t&>();
        if (!std::in_range<T>(v)) throw outOfRange();
        out = static_cast<T>(v);
      } else {
        nlohmann::from_json(j, out);  // not a number: nlohmann's own answer (a type error, or a bool)
      }
    } else {
      nlohmann::from_json(j, out);
    }
  }
  template <class J>
  static void to_json(J& j, const T& v) {
    nlohmann::to_json(j, v);
  }
};

}  // namespace detail

// Stored text of a value, and back.
template <class T, class = void>
struct JsonCodec {
  static std::string Write(const T& v) { return nlohmann::json(v).dump(); }
  static bool Read(std::string_view text, T& out) {
    // nlohmann stops at a NUL as at the end of the text: what follows would go unread.
    if (text.find('\0') != std::string_view::npos) return false;
    try {
      out = detail::CheckedJson::parse(text).template get<T>();
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
};
template <>
struct JsonCodec<int> {
  static std::string Write(int v) { return Json::WriteInt(v); }
  static bool Read(std::string_view t, int& out) { return Json::ReadInt(t, out); }
};
template <>
struct JsonCodec<bool> {
  static std::string Write(bool v) { return Json::WriteBool(v); }
  static bool Read(std::string_view t, bool& out) { return Json::ReadBool(t, out); }
};
template <>
struct JsonCodec<float> {
  static std::string Write(float v) { return Json::WriteFloat(v); }
  static bool Read(std::string_view t, float& out) { return Json::ReadFloat(t, out); }
};
template <>
struct JsonCodec<std::optional<std::string>> {
  static std::string Write(const std::optional<std::string>& v) { return v ? Json::WriteString(*v) : "null"; }
  static bool Read(std::string_view t, std::optional<std::string>& out) { return Json::ReadString(t, out); }
};
// A plain string has no null: a stored null reads as the empty text.
template <>
struct JsonCodec<std::string> {
  static std::string Write(const std::string& v) { return Json::WriteString(v); }
  static bool Read(std::string_view t, std::string& out) {
    std::optional<std::string> s;
    if (!Json::ReadString(t, s)) return false;
    out = s ? std::move(*s) : std::string();
    return true;
  }
};

namespace detail {
inline constexpr const char* kXY[] = {"x", "y"};
inline constexpr const char* kXYZ[] = {"x", "y", "z"};
inline constexpr const char* kRGBA[] = {"r", "g", "b", "a"};
}  // namespace detail

template <>
struct JsonCodec<SerializableVector2> {
  static std::string Write(const SerializableVector2& v) {
    const float f[] = {v.x, v.y};
    return Json::WriteFloatObject(detail::kXY, f, 2);
  }
  static bool Read(std::string_view t, SerializableVector2& out) {
    float f[] = {0, 0};  // members missing from the text keep the record's defaults
    if (!Json::ReadFloatObject(t, detail::kXY, f, 2)) return false;
    out = {f[0], f[1]};
    return true;
  }
};
template <>
struct JsonCodec<SerializableVector3> {
  static std::string Write(const SerializableVector3& v) {
    const float f[] = {v.x, v.y, v.z};
    return Json::WriteFloatObject(detail::kXYZ, f, 3);
  }
  static bool Read(std::string_view t, SerializableVector3& out) {
    float f[] = {0, 0, 0};
    if (!Json::ReadFloatObject(t, detail::kXYZ, f, 3)) return false;
    out = {f[0], f[1], f[2]};
    return true;
  }
};
template <>
struct JsonCodec<engine::Color> {
  static std::string Write(const engine::Color& c) {
    const float f[] = {c.r, c.g, c.b, c.a};
    return Json::WriteFloatObject(detail::kRGBA, f, 4);
  }
  static bool Read(std::string_view t, engine::Color& out) {
    float f[] = {0, 0, 0, 0};
    if (!Json::ReadFloatObject(t, detail::kRGBA, f, 4)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
};

// A value as log lines and labels show it: decimal integers, "True"/"False", the general float
// form, strings as they are; records without a text of their own show their type name.
inline std::string DisplayText(int v) { return Json::WriteInt(v); }
inline std::string DisplayText(bool v) { return v ? "True" : "False"; }
inline std::string DisplayText(float v) { return Json::GeneralFloat(v); }
inline std::string DisplayText(const std::string& v) { return v; }
inline std::string DisplayText(const std::optional<std::string>& v) { return v ? *v : std::string(); }
inline std::string DisplayText(const SerializableVector2&) { return "Morvane.SaveManager.SerializableVector2"; }
inline std::string DisplayText(const SerializableVector3&) { return "Morvane.SaveManager.SerializableVector3"; }
std::string DisplayText(const engine::Color& c);
template <class T>
std::string DisplayText(const T& v) {
  if constexpr (fmt::is_formattable<T>::value) return fmt::format("{}", v);
  else return JsonCodec<T>::Write(v);
}

}  // namespace Morvane::SaveManager
