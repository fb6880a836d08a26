#pragma once
// The frame of every interactive program's main: open the terminal, run
// the program on a console, end with its exit code whichever way it
// ends (normal return, a request to end, ProgramExit, an exception), and
// give the terminal back before anything is printed on it.

#include <functional>

#include "text/codepage.hpp"
#include "console/console.hpp"

namespace console {

int runInTerminal(const char* programName, text::CodePage page, const std::function<int(Console&)>& program);

}  // namespace console
