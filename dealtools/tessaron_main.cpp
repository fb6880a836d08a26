// Placeholder until the program is built.
#include <cstdio>

int main() {
  std::puts("tessaron: not available yet");
  return 1;
}
