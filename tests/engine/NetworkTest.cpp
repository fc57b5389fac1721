// The device's reachability stand-in: reachable by default, unreachable after --offline, each
// question counted.
#include <gtest/gtest.h>

#include "engine/app/App.hpp"
#include "engine/device/Device.hpp"

namespace {

// Checks that parsing --offline makes Network unreachable, that a plain parse leaves it reachable,
// and that Reset clears both the offline state and the process-wide question count.
TEST(Network, ReachableUnlessTheAppRunsOffline) {
  engine::Network::Reset();
  EXPECT_TRUE(engine::Network::IsReachable());
  engine::AppConfig config;
  engine::AppOptions options;
  char prog[] = "hub", headless[] = "--headless";
  char* plain[] = {prog, headless};
  ASSERT_TRUE(engine::ParseOptions(2, plain, config, options));
  EXPECT_TRUE(engine::Network::IsReachable());
  char offline[] = "--offline";
  char* args[] = {prog, headless, offline};
  ASSERT_TRUE(engine::ParseOptions(3, args, config, options));
  EXPECT_FALSE(engine::Network::IsReachable());
  // Three questions since the first Reset: before any parse, after the plain one and after the
  // offline one.
  EXPECT_EQ(engine::Network::queries(), 3);
  engine::Network::Reset();
  EXPECT_TRUE(engine::Network::IsReachable());
  EXPECT_EQ(engine::Network::queries(), 1);
}

}  // namespace
