// Korvex Hockey: start-up.
#include <cstdio>

int main() {
  std::printf("Korvex Hockey\n");
  return 0;
}
