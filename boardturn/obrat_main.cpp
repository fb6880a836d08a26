// Placeholder until the program is built.
#include <cstdio>

int main() {
  std::puts("obrat: not available yet");
  return 1;
}
