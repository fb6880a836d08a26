#pragma once
// What vyvesit's main does: the arguments, today's date, standard output and error.

namespace vyvesit {
int runMain(int argc, char** argv);
}
