#pragma once
// Opening documents and web pages with the desktop's own handler (its reader,
// its browser). The handler is started through `xdg-open` with an argument list,
// never through a shell string, so no name or address can change what runs.
// Addresses that come from league files open only when they are web addresses.

#include <filesystem>
#include <string>
#include <vector>

namespace kvx {
class HostPaths;
}

namespace kvx::shell {

// Starts programs. The system launcher is swapped for a recorder in tests.
class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts the program with these arguments, without a shell and without
  // waiting for it; false when it could not be started.
  virtual bool Start(const std::string& program, const std::vector<std::string>& args) = 0;
};

class SystemLauncher final : public Launcher {
 public:
  bool Start(const std::string& program, const std::vector<std::string>& args) override;
};

enum class OpenStatus {
  Opened,          // handed to the desktop's handler
  NothingToOpen,   // an empty name or address
  FileNotFound,    // the document does not exist
  AddressRefused,  // not an http or https address
  NoHandler,       // the desktop's opener could not be started
};

const char* StatusText(OpenStatus s);

// Opens a host file with the desktop's handler for its kind.
OpenStatus OpenDocument(Launcher& launcher, const std::filesystem::path& file);

// Opens a web page in the desktop's browser. Only http and https addresses are
// opened; an address without a scheme ("www.example.org/league") is taken as
// http, as the game's users write league addresses that way. Text is code
// page 1252 and is passed on as UTF-8.
OpenStatus OpenWebPage(Launcher& launcher, const std::string& address);

// The address a web page would be opened with ("" when it is refused).
std::string WebAddressToOpen(const std::string& address);

// What the game hands to the shell: a web address, or a document named by a
// Windows path that is mapped through the host paths.
OpenStatus ShellOpen(Launcher& launcher, const HostPaths& paths, const std::string& target);

}  // namespace kvx::shell
