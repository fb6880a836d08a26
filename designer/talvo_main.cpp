// Placeholder until the program is built.
#include <cstdio>

int main() {
  std::puts("talvo: not available yet");
  return 1;
}
