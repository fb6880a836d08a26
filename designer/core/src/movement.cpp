/*
 * Guards access to a movement's fixed-size tables, keeps the counts that follow from others in
 * step, and builds the Czech texts shown for a movement. The accessors check an index before using
 * it and throw std::out_of_range on a bad one. setTableCount and setPairs both derive the
 * competitor count through competitorCountFor, so changing the table count or the pairs flag
 * directly would leave that count stale.
 */
#include "talvo/movement.hpp"

#include <cstdio>
#include <stdexcept>

#include "text/codepage.hpp"
#include "text/control_bytes.hpp"

namespace talvo {

namespace {

void checkIndex(int value, int low, int high, const char* what) {
  if (value < low || value > high) throw std::out_of_range(std::string("movement: ") + what + " out of range");
}

}  // namespace

// Tables and rounds count from 1 while the grid counts from 0, so table 1 in round 1 is
// grid[0][0].
SeatingCell& Movement::cell(int table, int round) {
  checkIndex(table, 1, kMaxTables, "table");
  checkIndex(round, 1, kMaxRounds, "round");
  return grid[static_cast<size_t>(table - 1)][static_cast<size_t>(round - 1)];
}

const SeatingCell& Movement::cell(int table, int round) const {
  // Casting const away is harmless here, since the other overload only checks and returns a
  // reference.
  return const_cast<Movement&>(*this).cell(table, round);
}

Competitor& Movement::competitor(int index) {
  // Index 0 is allowed because entry 0 stands for nobody, so unlike cell() nothing is shifted.
  checkIndex(index, 0, kMaxCompetitors, "competitor");
  return competitors[static_cast<size_t>(index)];
}

const Competitor& Movement::competitor(int index) const { return const_cast<Movement&>(*this).competitor(index); }

BoardSet& Movement::boardSet(int index) {
  checkIndex(index, 0, kMaxSets, "board set");
  return sets[static_cast<size_t>(index)];
}

const BoardSet& Movement::boardSet(int index) const { return const_cast<Movement&>(*this).boardSet(index); }

Movement startUpMovement() {
  Movement m;
  m.competitors[0].number = 0;  // entry 0 is nobody
  return m;
}

int competitorCountFor(int tables, bool pairs) { return tables * (pairs ? 2 : 4); }

bool setTableCount(Movement& m, int tables) {
  // A refused count leaves the movement untouched.
  if (tables < 1 || tables > kMaxTables) return false;
  m.tableCount = static_cast<int16_t>(tables);
  // Five tables give 10 competitors in a pairs movement and 20 in an individual one.
  m.competitorCount = static_cast<int16_t>(competitorCountFor(tables, m.pairs));
  return true;
}

void setPairs(Movement& m, bool pairs) {
  m.pairs = pairs;
  m.competitorCount = static_cast<int16_t>(competitorCountFor(m.tableCount, pairs));
}

int boardsPerRoundOf(const Movement& m) {
  if (m.descriptionType != DescriptionType::SplitRound) return m.boardsPerSet;
  // A set of 4 boards with one extra round per group gives 2 boards a round; a remainder is
  // dropped.
  return m.boardsPerSet / (m.extraRoundsPerGroup + 1);
}

void setTitle(Movement& m, std::string_view title) { m.title = std::string(title.substr(0, kMaxTitleLength)); }

void setFileName(Movement& m, std::string_view fileName) {
  fileName = fileName.substr(0, kMaxFileNameLength);
  m.fileName = std::string(fileName);
  // The first dot divides the name, so "a.b.mdf" gives "a" and an extension that starts with ".b".
  // The extension keeps its dot, and without a dot the whole name is the name part.
  size_t dot = fileName.find('.');
  std::string_view name = fileName.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : fileName.substr(dot);
  m.namePart = std::string(name.substr(0, kMaxNamePartLength));
  m.extensionPart = std::string(ext.substr(0, kMaxExtensionPartLength));
}

std::string shownFileName(std::string_view fileName) {
  std::string shown = text::fromUtf8(text::CodePage::Kamenicky, fileName);
  for (char& c : shown) c = text::shownByte(c);
  return shown;
}

std::string bannerText(const Movement& m) {
  return "   =================== T A L V O  " + shownFileName(m.fileName) + " ==================== ver. 1." +
         std::to_string(m.programVersion);
}

std::string summaryLine(const Movement& m) {
  char line[128];
  std::snprintf(line, sizeof line, " %2d stolu,%3d sestav,%3d paru,%3d sad rozdani,%2d rozdani v sade, sekce %c",
                m.tableCount, m.roundCount, m.competitorCount, m.setCount, m.boardsPerSet, m.sectionLetter);
  return line;
}

std::string unsavedQuestion(const Movement& m) {
  return "Stridani " + shownFileName(m.fileName) + " neni ulozeno. Ulozit?";
}

}  // namespace talvo
