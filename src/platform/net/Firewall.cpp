/*
 * Opens nothing: it returns a result whose message names the port and rule for the user to allow
 * by hand.
 */
#include "platform/net/Firewall.h"

namespace kvx::net {

FirewallResult OpenFirewallPort(int port, const std::string& ruleName) {
  FirewallResult r;
  r.Message = "The firewall was not changed: this system lets no program open a port by itself. If other computers "
              "cannot connect, allow incoming TCP port " +
              std::to_string(port) + " (" + ruleName + ") in your firewall settings.";
  return r;
}

}  // namespace kvx::net
