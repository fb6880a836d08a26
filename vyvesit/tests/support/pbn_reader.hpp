#pragma once
// A small PBN reader of the tests' own, written from the PBN standard and
// not from the publisher's writer: games of tag pairs, and tables as the
// rows that follow a table's tag.  It checks the export rules it meets
// (CR LF line ends, line lengths) and reports what it could not read.

#include <map>
#include <string>
#include <vector>

namespace vyvesit::testing {

struct PbnTable {
  std::vector<std::string> columns;            // names, without their width and alignment
  std::vector<std::vector<std::string>> rows;  // strings without quotes and escapes
  size_t column(const std::string& name) const {
    for (size_t i = 0; i < columns.size(); ++i)
      if (columns[i] == name) return i;
    return columns.size();
  }
};

struct PbnGame {
  std::vector<std::pair<std::string, std::string>> tags;  // in file order
  std::map<std::string, PbnTable> tables;
  std::string tag(const std::string& name) const {
    for (const auto& [n, v] : tags)
      if (n == name) return v;
    return "<missing " + name + ">";
  }
};

struct PbnFile {
  std::vector<std::string> comments;  // the "%" lines, in order
  std::vector<PbnGame> games;
  std::vector<std::string> problems;  // export rules broken, lines not read
};

inline std::vector<std::string> pbnTokens(const std::string& line, std::vector<std::string>& problems) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::string t;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        t += line[i++];
      }
      if (i >= line.size()) problems.push_back("unclosed string: " + line);
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ') t += line[i++];
    }
    tokens.push_back(t);
  }
  return tokens;
}

// The file's lines without their line ends, each fault of the line
// ends, lengths and tabs named in problems.
inline std::vector<std::string> pbnLines(const std::string& bytes, std::vector<std::string>& problems) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < bytes.size();) {
    size_t lf = bytes.find('\n', at);
    if (lf == std::string::npos) {
      problems.push_back("last line without a line end");
      lines.push_back(bytes.substr(at));
      break;
    }
    if (lf == at || bytes[lf - 1] != '\r') problems.push_back("line without CR LF after byte " + std::to_string(at));
    std::string line = bytes.substr(at, lf > at && bytes[lf - 1] == '\r' ? lf - 1 - at : lf - at);
    if (line.size() + 2 > 255) problems.push_back("line longer than 255: " + line.substr(0, 40));
    if (line.find('\t') != std::string::npos) problems.push_back("tab in: " + line);
    lines.push_back(line);
    at = lf + 1;
  }
  return lines;
}

// A table tag's column names from its value "Name\2R;Other;...".
inline std::vector<std::string> pbnTableColumns(const std::string& raw) {
  std::vector<std::string> columns;
  size_t start = 0;
  while (start <= raw.size()) {
    size_t semi = raw.find(';', start);
    std::string col = raw.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
    columns.push_back(col.substr(0, col.find('\\')));
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  return columns;
}

// A tag's value with its escaped quotes and backslashes unescaped.
inline std::string pbnTagValue(const std::string& raw) {
  std::string value;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) ++i;
    value += raw[i];
  }
  return value;
}

inline PbnFile readPbn(const std::string& bytes) {
  PbnFile f;
  const std::vector<std::string> lines = pbnLines(bytes, f.problems);
  PbnGame game;
  bool inGame = false;
  PbnTable* table = nullptr;
  auto finish = [&] {
    if (inGame) f.games.push_back(game);
    game = PbnGame{};
    inGame = false;
    table = nullptr;
  };
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '%') {
      f.comments.push_back(line);
      continue;
    }
    if (line.empty()) {
      finish();
      continue;
    }
    if (line[0] == '[') {
      const size_t space = line.find(' ');
      if (space == std::string::npos || line.size() < space + 4 || line[space + 1] != '"' ||
          line.substr(line.size() - 2) != "\"]") {
        f.problems.push_back("not a tag pair: " + line);
        continue;
      }
      const std::string name = line.substr(1, space - 1);
      const std::string raw = line.substr(space + 2, line.size() - space - 4);
      inGame = true;
      table = nullptr;
      if (name.size() > 5 && name.substr(name.size() - 5) == "Table") {
        // A table's value is its column list: "Name\2R;Other;..." as written.
        PbnTable t;
        t.columns = pbnTableColumns(raw);
        game.tags.emplace_back(name, raw);
        table = &(game.tables[name] = t);
        continue;
      }
      game.tags.emplace_back(name, pbnTagValue(raw));
      continue;
    }
    if (!table) {
      f.problems.push_back("line outside a table: " + line);
      continue;
    }
    table->rows.push_back(pbnTokens(line, f.problems));
    if (table->rows.back().size() != table->columns.size()) f.problems.push_back("row with other cells: " + line);
  }
  finish();
  return f;
}

}  // namespace vyvesit::testing
