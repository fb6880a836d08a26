// A tiny program for the terminal tests: draws a double frame, coloured
// text and (in Kamenicky mode) Czech text, then shows every key it gets as
// "n: KEY code" or "n: KEY 0 scan".  P paints the screen below
// ("n: PAINTED"), Q ends it normally, E calls exit(7), ! crashes it.
// With --dir DIR it writes DIR/pid at start and DIR/marker at the end
// ("EXIT" or "TERMINATED <signal>").
//
//   console_probe [--kamenicky] [--dir DIR]

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.hpp"
#include "console/terminal.hpp"
#include "fileio/fileio.hpp"
#include "text/concat.hpp"

using namespace console;

namespace {

void writeMarker(const std::string& dir, const std::string& name, const std::string& text) {
  if (!dir.empty()) fileio::writeWholeFile(dir + "/" + name, text + "\n");
}

void drawFrame(Console& con, bool kamenicky) {
  con.setTextAttr(makeAttr(14, 1));
  con.clearWindow();
  con.gotoXY(1, 1);
  con.write("\xC9" + std::string(38, '\xCD') + "\xBB");
  con.gotoXY(1, 2);
  con.write("\xBA");
  con.setTextAttr(makeAttr(15, 4));
  con.write(" CONSOLE PROBE ");
  con.setTextAttr(makeAttr(10, 1));
  con.write(kamenicky ? " Po\x87"
                        "et stol\x96        "
                      : " \xB3 single line     ");
  con.setTextAttr(makeAttr(14, 1));
  con.gotoXY(40, 2);
  con.write("\xBA");
  con.gotoXY(1, 3);
  con.write("\xC8" + std::string(38, '\xCD') + "\xBC");
  con.gotoXY(1, 4);
  con.write("READY");
}

// Fills the key window with box drawing, a colour for each line (the
// key lines go on from its top): a screen as large as the programs'
// largest, about 5 KB for the terminal.
void paintWindow(Console& con) {
  for (int line = 1; line <= 19; ++line) {
    con.setTextAttr(makeAttr(9 + line % 7, line % 8));
    con.gotoXY(1, line);
    con.write(std::string(80, line % 2 ? '\xCD' : '\xC4'));
  }
  con.setTextAttr(makeAttr(7, 0));
  con.gotoXY(1, 1);
}

}  // namespace

int main(int argc, char** argv) {
  bool kamenicky = false;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--kamenicky")
      kamenicky = true;
    else if (a == "--dir" && i + 1 < argc)
      dir = argv[++i];
  }
  writeMarker(dir, "pid", std::to_string(getpid()));

  std::string error;
  auto backend = TerminalBackend::open(kamenicky ? text::CodePage::Kamenicky : text::CodePage::Cp437, error);
  if (!backend) {
    std::fprintf(stderr, "console_probe: %s\n", error.c_str());
    return 1;
  }
  Console con(*backend);
  con.onTerminate([&](int sig) { writeMarker(dir, "marker", "TERMINATED " + std::to_string(sig)); });
  drawFrame(con, kamenicky);
  // The last line, up to the bottom-right cell that terminals find hard to fill.
  con.gotoXY(1, 25);
  con.write("Q ends, E exits, ! crashes");
  con.writeCell(80, 25, Cell{'Z', makeAttr(0, 7)});
  con.setWindow(1, 6, 80, 24);
  con.setTextAttr(makeAttr(7, 0));
  con.clearWindow();
  try {
    for (int n = 1;; ++n) {
      uint8_t k = con.readKey();
      if (k == 'Q') break;
      if (k == '!') std::raise(SIGSEGV);
      if (k == 'E') std::exit(7);  // ends from deep inside, past every destructor
      if (k == 'P') {
        paintWindow(con);
        con.writeLine(std::to_string(n) + ": PAINTED");
        continue;
      }
      std::string line = std::to_string(n) + ": KEY " + std::to_string(k);
      if (k == 0) line += text::concat({" ", std::to_string(con.readKey())});
      con.writeLine(line);
    }
  } catch (const Terminated& t) {
    return t.exitCode();
  }
  writeMarker(dir, "marker", "EXIT");
  return 0;
}
