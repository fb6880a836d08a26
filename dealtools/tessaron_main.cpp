// tessaron: draws the deals of a deal file as boxed hand diagrams.
#include <unistd.h>

#include "dealcli/programs.hpp"

int main(int argc, char** argv) {
  return dealcli::runMain(argc, argv, "tessaron", STDOUT_FILENO, dealcli::runTessaron);
}
