#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Application.h"

namespace engine {
namespace {

const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
std::string V4(const std::string& rows) { return kHeader + rows; }
const std::string kV4Default = "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
const std::string kV4Lan = "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
const std::string kV6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 00000400 "
    "00000001 00000000 00000003 wlan0\n";
const std::string kV6Unreachable =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 ffffffff "
    "00000001 00000000 00200200 lo\n";

TEST(ReachabilityTest, ReachableOnlyWithADefaultRouteOnAnUpInterfaceOtherThanLoopback) {
  struct Case {
    const char* name;
    std::string v4, v6;
    std::set<std::string> up;
    NetworkReachability expected;
  };
  const auto reach = NetworkReachability::ReachableViaLocalAreaNetwork;
  const auto none = NetworkReachability::NotReachable;
  const Case table[] = {
      {"Ipv4Default", V4(kV4Lan + kV4Default), "", {"eth0"}, reach},
      {"InterfaceDown", V4(kV4Default), "", {}, none},
      {"OnlyALocalRoute", V4(kV4Lan), "", {"eth0"}, none},
      {"DefaultOnLoopback", V4("lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"), "", {"lo"}, none},
      {"RouteNotUp", V4("eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n"), "", {"eth0"}, none},
      {"Ipv6Default", V4(""), kV6Default, {"wlan0"}, reach},
      {"Ipv6RejectOnLoopback", V4(""), kV6Unreachable, {"lo"}, none},
      {"Nothing", "", "", {}, none},
      {"Garbage", "x\ny z\n", "1 2 3\n", {"y"}, none},
  };
  for (const Case& c : table) {
    auto up = [&](const std::string& iface) { return c.up.count(iface) > 0; };
    EXPECT_EQ(ReachabilityFromRouteTables(c.v4, c.v6, up), c.expected) << c.name;
  }
}

TEST(ReachabilityTest, AForcedAnswerHoldsUntilClearedAndResetForcesReachable) {
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  Application::ClearInternetReachabilityOverride();
  const NetworkReachability live = Application::internetReachability();  // this machine's answer
  EXPECT_EQ(Application::internetReachability(), live);
  Application::Reset();
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace engine
