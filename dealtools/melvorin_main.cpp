// Placeholder until the program is built.
#include <cstdio>

int main() {
  std::puts("melvorin: not available yet");
  return 1;
}
