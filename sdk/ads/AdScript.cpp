#include "sdk/ads/AdScript.h"

namespace sdk::ads {

std::string AdScript::Escape(const std::string& unit) {
  std::string out;
  out.reserve(unit.size());
  for (char c : unit) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

bool AdScript::Has(const std::string& pointer) {
  // A sentinel of a type no script uses tells absent from present.
  static const nlohmann::json absent = nlohmann::json::array({"absent"});
  return Sandbox::Get<nlohmann::json>(pointer, absent) != absent;
}

}  // namespace sdk::ads
