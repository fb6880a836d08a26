// melvorin: converts a deal file to a DUP file and back.
#include <unistd.h>

#include "dealcli/programs.hpp"

int main(int argc, char** argv) {
  return dealcli::runMain(argc, argv, "melvorin", STDERR_FILENO, dealcli::runMelvorin);
}
