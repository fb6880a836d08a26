#pragma once
// --help and --version.  Only a sole argument counts, so no file name or
// mode that a program takes as its first argument is ever read as an
// option; programs answer it before they touch the terminal or a file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace about {

enum class InfoOption { kNone, kHelp, kVersion };

InfoOption infoOption(const std::vector<std::string>& args);

// The package's version ("1.0.0").
std::string_view packageVersion();

// "talvo (bridge-suite) 1.0.0" and a line end.
std::string versionText(std::string_view program);

// Writes text whole to fd; 0 when done, else 1 with a message on
// standard error (a closed or full standard output is a failure).
int answer(std::string_view program, std::string_view text, int fd);

// For programs whose help is a fixed text: the exit code when args are a
// sole --help or --version (answered on fd), nullopt otherwise.
std::optional<int> answerInfoOption(const std::vector<std::string>& args, std::string_view program,
                                    std::string_view help, int fd);

}  // namespace about
