#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <set>

#include "engine/platform/Application.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
std::string V4(const std::string& rows) { return kHeader + rows; }
// A default route has zeros for both destination and mask. kV4Lan has neither, so it must not
// count as a way out.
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
  // Each refusal changes one thing. RouteNotUp is kV4Default with flags 0002 for 0003, and
  // DefaultOnLoopback lists lo as up, so the interface state cannot be what rejects it.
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

TEST(ReachabilityTest, AForcedAnswerHoldsUntilClearedOrItsRunEnds) {
  // Declared outside the block because it is compared again after the test engine has gone.
  NetworkReachability live;
  {
    test::TestEngine te;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::ClearInternetReachabilityOverride();
    live = Application::internetReachability();  // this machine's answer
    // The opposite of the live answer, so the check below cannot pass by chance on a machine that
    // happens to agree.
    const NetworkReachability other = live == NetworkReachability::NotReachable
                                          ? NetworkReachability::ReachableViaLocalAreaNetwork
                                          : NetworkReachability::NotReachable;
    Application::SetInternetReachability(other);
    EXPECT_EQ(Application::internetReachability(), other);
  }
  // A run of the engine alone (no test harness forcing anything) asks the machine again.
  char pattern[] = "/tmp/glossmend-reach-XXXXXX";
  // mkdtemp writes the final name into its argument, which is why pattern is a writable array.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  {
    Engine::Options o;
    o.clock = std::make_shared<ManualClock>();
    o.dataDir = pattern;
    Engine next(o);
    EXPECT_EQ(Application::internetReachability(), live);
  }
  // Runs after the block so that the engine has let go of its data folder first.
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace engine
