// stolek: score entry from the players' phones over the club's network.
#include "stolek_server/cli.hpp"

int main(int argc, char** argv) { return stolek::runStolekMain(argc, argv); }
