/*
 * Checks that asking for a port opens nothing and returns a message naming the TCP port to allow.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/net/Firewall.h"

namespace kvx::net {
namespace {

TEST(FirewallTest, NothingIsOpenedAndTheResultSaysWhichPortToAllow) {
  const FirewallResult r = OpenFirewallPort(1452, "Korvex Hockey");
  EXPECT_FALSE(r.Opened);
  EXPECT_NE(r.Message.find("TCP port 1452"), std::string::npos);
}

}  // namespace
}  // namespace kvx::net
