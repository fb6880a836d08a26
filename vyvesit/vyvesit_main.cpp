// vyvesit: publishes a scored round as HTML and PBN.
#include "vyvesit_cli/main.hpp"

int main(int argc, char** argv) { return vyvesit::runMain(argc, argv); }
