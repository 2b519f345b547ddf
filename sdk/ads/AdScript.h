#pragma once
// What the ad-network stand-ins read from the sandbox: the scripted outcome of one load or show,
// per network, format and unit. A key is looked up, most specific first, at
//   /<network>/units/<unit id>/<key>,  /<network>/<format>/<key>,  /<network>/<key>
// and falls back to the stand-in's default. Keys:
//   latency      real seconds before each callback                       (default 0.5)
//   fill         a load fills                                             (default true)
//   errorCode    the error code of a failed load (network's own numbers)
//   errorMessage the message of a failed load                             (default "No fill")
//   showFailure  non-empty: a show fails with this message                (default "")
//   showSeconds  real seconds a shown full-screen ad stays (headless),
//                and the length of a rewarded ad's countdown              (default 5)
//   skip         a rewarded ad is closed before its countdown ends        (default false)
//   click        the shown ad reports one click                           (default false)
//   revenue      the revenue of a paid callback                           (default 0.001)
// Network-wide: /<network>/init/latency, /<network>/init/fail (message: initialisation fails).
#include <string>

#include "sdk/Sandbox.h"

namespace sdk::ads {

class AdScript {
 public:
  AdScript(std::string network, std::string format, std::string unit)
      : network_(std::move(network)), format_(std::move(format)), unit_(std::move(unit)) {}

  template <class T>
  T Get(const std::string& key, T fallback) const {
    const std::string base = "/" + network_;
    if (!unit_.empty()) {
      const std::string p = base + "/units/" + Escape(unit_) + "/" + key;
      if (Has(p)) return Sandbox::Get<T>(p, fallback);
    }
    const std::string f = base + "/" + format_ + "/" + key;
    if (Has(f)) return Sandbox::Get<T>(f, fallback);
    return Sandbox::Get<T>(base + "/" + key, fallback);
  }

  double Latency() const { return Get("latency", 0.5); }
  bool Fill() const { return Get("fill", true); }
  std::string ErrorMessage() const { return Get<std::string>("errorMessage", "No fill"); }
  std::string ShowFailure() const { return Get<std::string>("showFailure", ""); }
  double ShowSeconds() const { return Get("showSeconds", 5.0); }
  bool Skip() const { return Get("skip", false); }
  bool Click() const { return Get("click", false); }
  double Revenue() const { return Get("revenue", 0.001); }

  // Initialisation script of a network.
  static double InitLatency(const std::string& network) { return Sandbox::Get("/" + network + "/init/latency", 0.5); }
  static std::string InitFailure(const std::string& network) {
    return Sandbox::Get<std::string>("/" + network + "/init/fail", "");
  }

  // A unit id as one JSON pointer token.
  static std::string Escape(const std::string& unit);

 private:
  static bool Has(const std::string& pointer);
  std::string network_, format_, unit_;
};

}  // namespace sdk::ads
