#include <cstdio>
int main() {
  std::puts("rezudid: not available yet");
  return 1;
}
