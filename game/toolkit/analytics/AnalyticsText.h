#pragma once
// The default text of a value as the analytics and remote-configuration log lines show it:
// "True" or "False", a decimal number (shortest round trip), or the text itself.
#include <fmt/format.h>

#include <string>
#include <type_traits>

namespace AnalyticsText {

template <class T>
std::string DefaultText(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_convertible_v<const T&, std::string>) {
    return std::string(v);
  } else if constexpr (fmt::is_formattable<T>::value) {
    return fmt::format("{}", v);
  } else {
    return {};
  }
}

}  // namespace AnalyticsText
