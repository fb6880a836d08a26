// tessaron infile outfile [nr_per_line  [i]]
// tessaron --dd infile outfile [nr_per_line  [i]]: the same with the
// double-dummy table and par under each diagram.  The option stands
// before the specified arguments, which keep their places and meaning.
#include <cstring>

#include "ddsolve/ddsolve.hpp"
#include "dealcli/files.hpp"
#include "dealcli/programs.hpp"
#include "dealtools/deal_printer.hpp"
#include "text/whole_number.hpp"

namespace dealcli {

namespace {

constexpr const char* kBanner = "TESSARON, version 1.1\n";

void printUsage(dealcore::TextSink& console) {
  console.write(kBanner);
  console.write(
      "\n"
      "Expands the packed format of bridge deals to a readable form.\n"
      "Input file format: \n"
      " 1 - N T9762;T9743;8;J6; 3;AK;AKQJ62;KT72; A8;8652;T974;Q53; KQJ54;QJ;53;A984;\n"
      " 2 N E 63;A753;T;K96532; 8754;QJ942;J983;; AKT92;T;AQ42;T87; QJ;K86;K765;AQJ4;\n"
      " 3 E S AK753;94;AJ62;62; ;AKQJ52;T93;KQT4; J964;863;84;8753; QT82;T7;KQ75;AJ9;\n"
      " 4 B W J4;KJ74;AKQ85;95; T;932;JT72;QJT64; KQ92;QT6;9;K8732; A87653;A85;643;A;\n"
      " 5 N N QJ;QT8643;K;K864; AK4;K52;QJT63;97; 9765;J7;7542;T53; T832;A9;A98;AQJ2;\n"
      "  (Number Vulnerability Dealer  N S W E) \n"
      "\n"
      ">tessaron infile outfile [nr_per_line  [i]]\n"
      "                                        ^ \n"
      "                                        |\n"
      "                                         - ignore input errors\n"
      "                          nr_per_line: 1 .. 16,  default is 4\n");
}

void error(dealcore::TextSink& console, const std::string& text) { console.write("*** ERROR: " + text + "\n"); }

// The system's reason for a failed open, on the line after the error.
void reason(dealcore::TextSink& console, int err) { console.write(std::string(std::strerror(err)) + "\n"); }

}  // namespace

int runTessaron(const std::vector<std::string>& allArgs, dealcore::TextSink& console) {
  const auto runStart = std::chrono::system_clock::now();
  const bool doubleDummy = !allArgs.empty() && allArgs[0] == "--dd";
  const std::vector<std::string> args(allArgs.begin() + (doubleDummy ? 1 : 0), allArgs.end());
  if (args.size() < 2) {
    printUsage(console);
    return 0;
  }
  const std::string& inName = args[0];
  const std::string& outName = args[1];
  fileio::InputFile input;
  if (!input.open(inName, fileio::InputKinds::kRegularOnly)) {
    console.write(kBanner);
    error(console, "Can't open input file " + inName);
    console.write(fileio::readReason(input.error()) + "\n");
    return 1;
  }
  // An empty file is the wrong file given, not an empty tournament: the
  // old output stays as it was.
  if (input.isEmpty()) {
    console.write(kBanner);
    error(console, "no deal in " + inName);
    return 1;
  }
  // Looked for before this run makes a temporary of its own.
  for (const std::string& note : strayTemporaryNotes(outName, runStart)) console.write("*** NOTE: " + note + "\n");
  OutputFile output;
  switch (output.open(outName, input)) {
    case OutputOpen::kOpened: break;
    case OutputOpen::kSameAsInput:
      console.write(std::string(kBanner) + "\n");
      error(console, "Input and output are the same file: " + outName);
      return 1;
    case OutputOpen::kFailed:
      console.write(std::string(kBanner) + "\n");
      error(console, "Can't open output file " + outName);
      reason(console, output.status().error);
      return 1;
  }
  dealtools::PrinterOptions options;
  options.doubleDummy = doubleDummy;
  if (args.size() >= 3) {
    // A negative width is refused like 0: it must never size the row.
    auto width = text::wholeNumber(args[2]);
    if (!width || *width < 1 || *width > dealtools::kMaxDealsPerRow) {
      printUsage(console);
      console.write("\n");
      error(console, "Wrong number of deals per line (1 .. 16): " + args[2]);
      return 1;
    }
    options.dealsPerRow = static_cast<int>(*width);
  }
  if (args.size() >= 4) {
    if (args[3] != "i" && args[3] != "I") {
      error(console, "Unknown option: " + args[3]);
      return 1;
    }
    options.checks = false;
  }
  // The solver is loaded only for --dd, and before the first row: a
  // missing solver stops the run with no output rather than part-way.
  if (doubleDummy) {
    if (std::string problem = ddsolve::loadSolver(); !problem.empty()) {
      error(console, problem);
      return 1;
    }
  }
  FileSource source(input);
  dealtools::PrintResult result = dealtools::printDeals(source, options, output, console);
  const RunWords words{"Can't", [&](const std::string& text) { error(console, text); }};
  return endOfRun(result.readFailed, result.writeFailed, input, inName, output, outName, words);
}

}  // namespace dealcli
