#pragma once
// Opening a port in the system's firewall for internet play. Linux offers
// programs no such call (the firewall belongs to the administrator and differs
// from system to system), so nothing is opened; the result says so, and which
// port the user may have to allow, so that the caller tells the truth.

#include <string>

namespace kvx::net {

struct FirewallResult {
  bool Opened = false;
  std::string Message;
};

FirewallResult OpenFirewallPort(int port, const std::string& ruleName);

}  // namespace kvx::net
