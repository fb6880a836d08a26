/*
 * Moves results up or down a traveller's lines and finds empty ones, with lines counted from 1.
 * Shifting goes through resultOf() and setResult() instead of copying whole lines.
 */
#include "scorer/result_shift.hpp"

#include "scorer/score_entry.hpp"

namespace scorer {

namespace {
ResultLine& lineAt(Traveller& t, int k) { return t.lines[static_cast<size_t>(k - 1)]; }
const ResultLine& lineAt(const Traveller& t, int k) { return t.lines[static_cast<size_t>(k - 1)]; }
}  // namespace

void insertResultAt(Traveller& t, int line) {
  // Works from the last line back, so each result is copied on before it is overwritten; the last
  // line's result drops off.
  for (int k = kLinesPerTraveller; k > line; --k) setResult(lineAt(t, k), resultOf(lineAt(t, k - 1)));
  clearResultAt(t, line);
}

void deleteResultAt(Traveller& t, int line) {
  for (int k = line; k < kLinesPerTraveller; ++k) setResult(lineAt(t, k), resultOf(lineAt(t, k + 1)));
  clearResultAt(t, kLinesPerTraveller);
}

void clearResultAt(Traveller& t, int line) {
  ResultLine& l = lineAt(t, line);
  l.kindNS = l.kindEW = ResultKind::None;
}

int nextEmptyLineAfter(const Traveller& t, int line) {
  for (int step = 1; step < kLinesPerTraveller; ++step) {
    int k = (line - 1 + step) % kLinesPerTraveller + 1;
    if (!lineAt(t, k).holdsResult()) return k;
  }
  return line;
}

int firstEmptyLine(const Traveller& t) {
  for (int k = 1; k <= kLinesPerTraveller; ++k)
    if (!lineAt(t, k).holdsResult()) return k;
  // With no line empty the answer is the last line, which then holds a result.
  return kLinesPerTraveller;
}

}  // namespace scorer
