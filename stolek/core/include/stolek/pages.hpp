#pragma once
// The pages of score entry, in Czech, from plain data: the code form,
// a table's page, a board's form, the score before and after
// confirmation, the director's page and the page of a refused request.

#include <optional>
#include <string>
#include <vector>

#include "stolek/entry.hpp"

namespace stolek {

std::string codeForm();
std::string errorPage(const std::string& heading, const std::string& text);

struct BoardLine {
  int board = 0;
  bool entered = false;
  std::string text;  // the contract, "zapsal ředitel"
  int nsScore = 0;
};

struct TableView {
  std::string table, code;
  int round = 0;
  std::vector<int> rounds;
  int ns = 0, ew = 0;
  std::string nsNames, ewNames;
  std::vector<BoardLine> boards;
  std::string stopped;
};
std::string tablePageHtml(const TableView& v);

// The board a form is about and what every form of it carries.
struct BoardHead {
  std::string table, code, token;
  int round = 0, board = 0, ns = 0, ew = 0;
  char vulnerability = '-';
};

struct BoardFormView {
  BoardHead head;
  std::string note;  // why the last entry was refused
  std::string stopped;
  std::optional<EntryInput> current;
  int currentScore = 0;
};
std::string boardFormHtml(const BoardFormView& v);

struct PreviewView {
  BoardHead head;
  EntryInput entry;
  int nsScore = 0;
  std::string advice;  // the score checks' advice
  uint32_t previous = 0;
  std::optional<EntryInput> current;
  int currentScore = 0;
  bool saved = false;     // "Uloženo"
  bool conflict = false;  // another phone stored a result meanwhile
};
std::string previewHtml(const PreviewView& v);

struct DirectorView {
  std::string title, code, token, stopped;
  int session = 0, sections = 1, results = 0;
  bool closed = false;
  struct BoardState {
    int board = 0;
    bool in = false, changed = false;
  };
  struct Cell {
    int round = 0;
    std::vector<BoardState> boards;
  };
  struct TableRow {
    std::string table;
    std::vector<Cell> cells;
  };
  std::vector<TableRow> tables;
  std::string flags;  // the score checks' flags, one a line
};
std::string directorPageHtml(const DirectorView& v);

// "NS +420", "EW +50", "0".
std::string scoreText(int nsScore);
// "nikdo", "NS", "EW", "obě".
std::string vulnerabilityText(char v);

}  // namespace stolek
