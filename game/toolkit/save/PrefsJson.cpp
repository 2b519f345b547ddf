/*
 * Converts single values to and from JSON text: integers, booleans, floats, strings and flat
 * objects of named floats. Each reader checks the grammar itself before converting and writes its
 * out parameter only when the whole text was accepted, so a caller's default survives a failed
 * read. Strings and objects are scanned by Cursor, which the readers run to the end of the text.
 * Floats are written through ToDigits and General with enough digits to read back as the same
 * value.
 */
#include "game/toolkit/save/PrefsJson.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace Morvane::SaveManager {
namespace Json {
namespace {

bool IsWs(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Narrows the view without copying; text of whitespace alone becomes empty, which the number check
// then refuses.
std::string_view Trim(std::string_view t) {
  while (!t.empty() && IsWs(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsWs(t.back())) t.remove_suffix(1);
  return t;
}

// A JSON number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)? ; `integer` refuses the fraction
// and exponent.
bool IsNumber(std::string_view t, bool integer) {
  size_t i = 0, n = t.size();
  auto digit = [&](size_t k) { return k < n && t[k] >= '0' && t[k] <= '9'; };
  if (i < n && t[i] == '-') ++i;
  if (!digit(i)) return false;
  // A leading zero must stand alone: "0" and "-0" pass, while "007" stops after its first zero and
  // fails the final length check.
  if (t[i] == '0') {
    ++i;
  } else {
    while (digit(i)) ++i;
  }
  if (!integer && i < n && t[i] == '.') {
    ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  if (!integer && i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  return i == n;
}

// Splits the code point into six-bit groups behind a lead byte that gives the length: U+20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Cursor over a stored text.
struct Cursor {
  std::string_view s;
  size_t i = 0;

  void SkipWs() {
    while (i < s.size() && IsWs(s[i])) ++i;
  }
  // Tests the exact next character and does not skip whitespace, so callers skip it first where
  // the grammar allows it.
  bool Eat(char c) {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  // On a bad digit the cursor stays partway through; a caller that wants to carry on must restore
  // the position itself.
  bool Hex4(char32_t& v) {
    if (i + 4 > s.size()) return false;
    v = 0;
    for (int k = 0; k < 4; ++k) {
      char c = s[i++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= static_cast<char32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') v |= static_cast<char32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= static_cast<char32_t>(c - 'A' + 10);
      else return false;
    }
    return true;
  }
  // A string literal at the cursor.
  bool String(std::string& out) {
    if (!Eat('"')) return false;
    while (i < s.size()) {
      char c = s[i++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i >= s.size()) return false;
      char e = s[i++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          char32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF && i + 6 <= s.size() && s[i] == '\\' && s[i + 1] == 'u') {
            size_t save = i;
            i += 2;
            char32_t lo = 0;
            if (Hex4(lo) && lo >= 0xDC00 && lo <= 0xDFFF) {
              cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
            } else {
              // The second escape is no low half, so the cursor goes back and the next loop pass
              // decodes it as a character of its own.
              i = save;
            }
          }
          if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a lone half has no UTF-8 form
          AppendUtf8(out, cp);
          break;
        }
        default: return false;
      }
    }
    // The text ended before the closing quote; out may already hold part of the string.
    return false;
  }
  // Skips one JSON value and returns its text.
  bool Value(std::string_view& text, int depth = 0) {
    // Bounds the recursion, so deeply nested text is refused rather than exhausting the stack.
    if (depth > 64) return false;
    SkipWs();
    size_t start = i;
    if (i >= s.size()) return false;
    char c = s[i];
    if (c == '"') {
      std::string ignored;
      if (!String(ignored)) return false;
    } else if (c == '{' || c == '[') {
      char close = c == '{' ? '}' : ']';
      ++i;
      SkipWs();
      if (!Eat(close)) {
        for (;;) {
          if (c == '{') {
            std::string key;
            SkipWs();
            if (!String(key)) return false;
            SkipWs();
            if (!Eat(':')) return false;
          }
          std::string_view inner;
          if (!Value(inner, depth + 1)) return false;
          SkipWs();
          if (Eat(close)) break;
          if (!Eat(',')) return false;
        }
      }
    } else {
      while (i < s.size() && !IsWs(s[i]) && s[i] != ',' && s[i] != '}' && s[i] != ']') ++i;
      // An empty literal, as after the comma in "[1,]", matches none of these forms, so trailing
      // commas are refused.
      std::string_view lit = s.substr(start, i - start);
      if (lit != "true" && lit != "false" && lit != "null" && !IsNumber(lit, false)) return false;
    }
    text = s.substr(start, i - start);
    return true;
  }
};

// Mantissa digits and decimal exponent of `v` rounded to `precision` significant digits.
struct Digits {
  bool negative = false;
  char d[12] = {};
  int count = 0;
  int exponent = 0;
};

// Needs a finite value, since the parsing relies on the exponent part, and a precision that fits
// d; callers use 7 or 9. For 1234.5 at precision 7 the buffer holds 1.234500e+03, giving digits
// 12345 and exponent 3.
Digits ToDigits(float v, int precision) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision - 1);
  Digits out;
  const char* p = buf;
  if (*p == '-') {
    out.negative = true;
    ++p;
  }
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p != '.') out.d[out.count++] = *p;
  ++p;  // 'e'
  bool negExp = *p == '-';
  ++p;
  int e = 0;
  for (; p < r.ptr; ++p) e = e * 10 + (*p - '0');
  out.exponent = negExp ? -e : e;
  while (out.count > 1 && out.d[out.count - 1] == '0') --out.count;  // the general form drops them
  return out;
}

bool ReadsBack(float v, int precision) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision - 1);
  float back = 0;
  auto [ptr, ec] = std::from_chars(buf, r.ptr, back);
  return ec == std::errc() && back == v;
}

// The general ("G<precision>") decimal form: exponent notation below 1E-04 and from 1E+<precision>.
std::string General(float v, int precision) {
  Digits g = ToDigits(v, precision);
  std::string out;
  if (g.negative) out += '-';
  // Decided by the exponent after rounding: at precision 7, 10000000 has exponent 7 and becomes
  // 1E+07.
  if (g.exponent < -4 || g.exponent >= precision) {
    out += g.d[0];
    if (g.count > 1) {
      out += '.';
      out.append(g.d + 1, static_cast<size_t>(g.count - 1));
    }
    out += 'E';
    out += g.exponent < 0 ? '-' : '+';
    int e = std::abs(g.exponent);
    if (e < 10) out += '0';
    out += std::to_string(e);
  } else if (g.exponent >= 0) {
    int intDigits = g.exponent + 1;
    // Trailing zeros were dropped from the digits, so they are put back here: 1200 is stored as 12
    // with exponent 3.
    for (int k = 0; k < intDigits; ++k) out += k < g.count ? g.d[k] : '0';
    if (g.count > intDigits) {
      out += '.';
      out.append(g.d + intDigits, static_cast<size_t>(g.count - intDigits));
    }
  } else {
    out += "0.";
    // 0.00012 has exponent -4, so three zeros go between the point and the digits 12.
    out.append(static_cast<size_t>(-g.exponent - 1), '0');
    out.append(g.d, static_cast<size_t>(g.count));
  }
  return out;
}

}  // namespace

std::string GeneralFloat(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Seven digits keep 0.1 short; nine are always enough to identify a float. One third does not
  // read back from 0.3333333, so it is written as 0.333333343.
  return General(v, ReadsBack(v, 7) ? 7 : 9);
}

std::string WriteInt(int v) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string WriteBool(bool v) { return v ? "true" : "false"; }

std::string WriteFloat(float v) {
  // JSON has no literal for these values, so they are stored as strings, which ReadFloat
  // recognises.
  if (std::isnan(v)) return "\"NaN\"";
  if (std::isinf(v)) return v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  std::string s = GeneralFloat(v);
  // Keeps whole numbers recognisable as floats: 5 is written as 5.0, while 1E+07 is left alone.
  if (s.find_first_of(".E") == std::string::npos) s += ".0";
  return s;
}

std::string WriteString(std::string_view v) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(v.size() + 2);
  out += '"';
  for (size_t i = 0; i < v.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(v[i]);
    // Each continue moves on to the next input byte, past the range checks below.
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\b': out += "\\b"; continue;
      case '\t': out += "\\t"; continue;
      case '\n': out += "\\n"; continue;
      case '\f': out += "\\f"; continue;
      case '\r': out += "\\r"; continue;
      default: break;
    }
    if (c < 0x20) {
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 0xF];
    } else if (c == 0xC2 && i + 1 < v.size() && static_cast<unsigned char>(v[i + 1]) == 0x85) {
      out += "\\u0085";
      ++i;
    } else if (c == 0xE2 && i + 2 < v.size() && static_cast<unsigned char>(v[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(v[i + 2]) == 0xA8 || static_cast<unsigned char>(v[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(v[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

bool ReadInt(std::string_view text, int& out) {
  text = Trim(text);
  // from_chars alone would accept "007"; it is still needed for the range, so 2147483648 fails and
  // leaves out untouched.
  if (!IsNumber(text, true)) return false;
  int v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool ReadBool(std::string_view text, bool& out) {
  text = Trim(text);
  if (text == "true" || text == "false") {
    out = text == "true";
    return true;
  }
  if (!IsNumber(text, true)) return false;
  // Looks at the digits without converting, so a number of any length works: "-0" is false, "10"
  // is true.
  out = text.find_first_not_of("-0") != std::string_view::npos;  // any non-zero digit
  return true;
}

bool ReadFloat(std::string_view text, float& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '"') {
    std::optional<std::string> s;
    if (!ReadString(text, s) || !s) return false;
    if (*s == "NaN") out = std::numeric_limits<float>::quiet_NaN();
    else if (*s == "Infinity") out = std::numeric_limits<float>::infinity();
    else if (*s == "-Infinity") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
  // Checked first because from_chars also takes forms such as "inf" and ".5", which are not JSON
  // numbers.
  if (!IsNumber(text, false)) return false;
  float v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool ReadString(std::string_view text, std::optional<std::string>& out) {
  text = Trim(text);
  // A stored null is a successful read that yields an empty optional, distinct from the empty
  // string.
  if (text == "null") {
    out.reset();
    return true;
  }
  Cursor c{text};
  std::string s;
  if (!c.String(s) || c.i != text.size()) return false;
  out = std::move(s);
  return true;
}

// count may be at most 8, the size of the local arrays. Unknown keys are skipped, a repeated key
// takes its last value, and a missing one leaves its out entry as it was.
bool ReadFloatObject(std::string_view text, const char* const* names, float* out, int count) {
  Cursor c{text};
  c.SkipWs();
  if (!c.Eat('{')) return false;
  float values[8];
  bool seen[8] = {};
  c.SkipWs();
  if (!c.Eat('}')) {
    for (;;) {
      c.SkipWs();
      std::string key;
      if (!c.String(key)) return false;
      c.SkipWs();
      if (!c.Eat(':')) return false;
      std::string_view value;
      if (!c.Value(value)) return false;
      for (int k = 0; k < count; ++k) {
        if (key == names[k]) {
          if (!ReadFloat(value, values[k])) return false;
          seen[k] = true;
        }
      }
      c.SkipWs();
      if (c.Eat('}')) break;
      if (!c.Eat(',')) return false;
    }
  }
  c.SkipWs();
  if (c.i != text.size()) return false;
  // Copied only once the whole object has parsed, so a failure partway changes nothing in out.
  for (int k = 0; k < count; ++k)
    if (seen[k]) out[k] = values[k];
  return true;
}

// Names are written without escaping, so they must contain no quotes, backslashes or control
// characters. Names x and y with 1 and 2.5 give {"x":1.0,"y":2.5}.
std::string WriteFloatObject(const char* const* names, const float* values, int count) {
  std::string out = "{";
  for (int k = 0; k < count; ++k) {
    if (k) out += ',';
    out += '"';
    out += names[k];
    out += "\":";
    out += WriteFloat(values[k]);
  }
  out += '}';
  return out;
}

}  // namespace Json

// Fixed at three decimals for display, so small differences between colours are lost: 0.5 shows as
// 0.500.
std::string DisplayText(const engine::Color& c) {
  return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}

}  // namespace Morvane::SaveManager
