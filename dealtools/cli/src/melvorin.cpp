// melvorin D|R infile outfile [option]
#include <cctype>
#include <cstring>

#include "dealcli/files.hpp"
#include "dealcli/programs.hpp"
#include "dealtools/converter.hpp"
#include "text/whole_number.hpp"

namespace dealcli {

namespace {

// Upper bound of every numeric option, the number of copies included.
constexpr int kHighestBoard = 99;

// The line break comes before the text, so the last message leaves its line open.
void say(dealcore::TextSink& console, const std::string& text) { console.write("\n" + text); }

void printUsage(dealcore::TextSink& console) {
  const std::string indent(27, ' ');
  console.write(
      "\n\nCommand line:  melvorin D|R infile outfile [option]"
      "\n  D: ROZ -> DUP   options: from       - first board number"
      "\n" +
      indent +
      "to         - last board number"
      "\n" +
      indent +
      "duplicates - # of copies"
      "\n" +
      indent +
      "stop-card  - Y/N"
      "\n  e.g.: melvorin D deals.roz deals.dup 1 33 2 n"
      "\n\n  R: DUP -> ROZ   options: from       - first board number"
      "\n" +
      indent + "to         - last board number");
}

// Reads the numeric option at position i, if given, into value; outside
// least..99 it is reported and false returned.  The full value is checked
// (65537 is refused, never taken as 1).
bool numericOption(const std::vector<std::string>& args, size_t i, int least, const char* complaint, int& value,
                   dealcore::TextSink& console) {
  // A missing option leaves value as the caller set it, here the default in DupSettings.
  if (args.size() <= i) return true;
  // The number the argument starts with (none reads as 0).
  long long v = text::wholeNumber(args[i], {.blanksBefore = text::kSpaceAndTab, .restIgnored = true}).value_or(0);
  // Text without a leading number has become 0 and fails here, since least is at least 1; "12x"
  // passes as 12.
  if (v < least || v > kHighestBoard) {
    say(console, complaint + args[i]);
    return false;
  }
  value = static_cast<int>(v);
  return true;
}

}  // namespace

// Checks the mode, the input, the output and then the options, and converts only when all of them
// pass. Every refusal returns 1 before endOfRun, so the output is not committed.
int runMelvorin(const std::vector<std::string>& args, dealcore::TextSink& console) {
  const auto runStart = std::chrono::system_clock::now();
  say(console, "Deals convertor MELVORIN, v. 1.0");
  if (args.size() < 3) {
    printUsage(console);
    return 1;
  }
  const std::string& mode = args[0];
  // Only a one-character mode counts, in either case; anything else becomes the null character and
  // is refused below. The cast to unsigned char is needed because toupper is undefined for
  // negative values other than EOF.
  const char letter = mode.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(mode[0]))) : '\0';
  if (letter != 'D' && letter != 'R') {
    say(console, "Unknown mode: " + mode);
    return 1;
  }
  const std::string& inName = args[1];
  const std::string& outName = args[2];
  fileio::InputFile input;
  if (!input.open(inName, fileio::InputKinds::kRegularOnly)) {
    say(console, "Cannot open input file " + inName);
    say(console, fileio::readReason(input.error()));
    return 1;
  }
  // An empty file is the wrong file given: the old output stays as it was.
  if (input.isEmpty()) {
    say(console, "no deal in " + inName);
    return 1;
  }
  // Looked for before this run makes a temporary of its own.
  for (const std::string& note : strayTemporaryNotes(outName, runStart)) say(console, note);
  OutputFile output;
  switch (output.open(outName, input)) {
    case OutputOpen::kOpened: break;
    case OutputOpen::kSameAsInput: say(console, "Input and output are the same file: " + outName); return 1;
    case OutputOpen::kFailed:
      say(console, "Cannot open output file " + outName);
      say(console, std::strerror(output.status().error));
      return 1;
  }
  dealtools::DupSettings settings;
  // The order matters: the first board is stored before it serves as the least value of the last
  // one, so "10 5" is refused because of the 5.
  if (!numericOption(args, 3, 1, "Wrong first board number: ", settings.firstBoard, console) ||
      !numericOption(args, 4, settings.firstBoard, "Wrong last  board number: ", settings.lastBoard, console))
    return 1;
  // Mode R takes at most five arguments. Testing this before the copies are read gives the right
  // message, and makes the later option checks pass over mode R.
  if (letter == 'R' && args.size() > 5) {
    say(console, "Too many parameters");
    return 1;
  }
  if (!numericOption(args, 5, 1, "Wrong  number of duplicates: ", settings.duplicates, console)) return 1;
  if (args.size() > 6) {
    const std::string& stop = args[6];
    if (stop.size() > 1) {
      printUsage(console);
      return 1;
    }
    // An empty argument gets past the length test above, so it is turned into a character that
    // matches neither Y nor N.
    const char s = stop.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(stop[0])));
    if (s != 'Y' && s != 'N') {
      say(console, "Unknown stop card mode: " + stop);
      return 1;
    }
    settings.stopCard = s == 'Y';
  }
  // Seven arguments are the most for mode D: the mode, two file names and four options.
  if (args.size() > 7) {
    say(console, "Too many parameters");
    return 1;
  }
  FileSource source(input);
  dealtools::ConversionResult result =
      letter == 'D' ? dealtools::convertDealsToDup(source, settings, output, console)
                    : dealtools::convertDupToDeals(source, settings.firstBoard, settings.lastBoard, output, console);
  const RunWords words{"Cannot", [&](const std::string& text) { say(console, text); }};
  if (int rc = endOfRun(result.readFailed, result.writeFailed, input, inName, output, outName, words); rc != 0)
    return rc;
  // Deals left out give exit code 1 even though endOfRun has already made the output final, so a 1
  // does not prove that no output was written.
  return result.firstLeftOut != 0 ? 1 : 0;
}

}  // namespace dealcli
