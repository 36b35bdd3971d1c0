// Korvex Hockey: start-up. The main window arrives with its own work; until then
// the program reports where it keeps the user's folders.
#include <cstdio>

#include "app/App.h"

int main() {
  kvx::App app;
  std::printf("Korvex Hockey\nProgram folder: %s\n", app.Files.ToHost(app.Setup->GameFolder).string().c_str());
  return 0;
}
