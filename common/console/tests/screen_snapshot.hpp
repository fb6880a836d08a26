#pragma once
// Whole-screen golden snapshots for tests on the headless backend.
//
// A snapshot file holds the full 80x25 screen as UTF-8 text (the code
// page's characters, box drawing included), every row between bars so
// trailing blanks show, and, where the test asks for it, the attribute of
// every cell and the cursor:
//
//   screen 80x25
//    1|Ctu udaje z disku                                    ...|
//    ...
//   attributes a=07 b=70 c=0F
//    1|aaaaaaaaaaaaaaaaabbbbbbb...|
//    ...
//   cursor 18,1 shown
//
// Attribute letters are given in the order the attributes first appear,
// each with its byte in hex (bits 0-3 foreground, 4-6 background, 7
// blink).  A mismatch prints the rows that differ, expected above actual,
// with a marker under the differing columns.
//
// UPDATE_GOLDEN=1 in the environment writes the actual screen to the file
// instead of comparing (review the diff before committing it).  A
// relative path is taken from the source tree's root.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "text/codepage.hpp"
#include "text/concat.hpp"
#include "console/headless.hpp"
#include "console/screen.hpp"

namespace console::testing {

// The screen as a test saw it.
struct ScreenShot {
  ScreenImage image{};
  CursorState cursor{};
  static ScreenShot of(const HeadlessBackend& b) { return ScreenShot{b.shown(), b.cursor()}; }
};

struct SnapshotOptions {
  bool attributes = false;                          // compare attributes and the cursor too
  text::CodePage page = text::CodePage::Kamenicky;  // every program's page
};


// One letter per distinct attribute of a screen; no screen of the suite uses more than these.
inline constexpr std::string_view kAttributeLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

inline std::string rowLabel(int line) { return text::concat({line < 10 ? " " : "", std::to_string(line), "|"}); }

// The snapshot text of a screen.
inline std::string renderSnapshot(const ScreenShot& shot, const SnapshotOptions& opt = {}) {
  std::string out = text::concat({"screen ", std::to_string(kColumns), "x", std::to_string(kLines), "\n"});
  for (int l = 1; l <= kLines; ++l) {
    out += rowLabel(l);
    for (int c = 1; c <= kColumns; ++c) {
      const uint8_t ch = cellAt(shot.image, c, l).ch;
      text::appendUtf8(out, ch == 0 ? U' ' : text::toUnicode(opt.page, ch));
    }
    out += "|\n";
  }
  if (!opt.attributes) return out;
  std::vector<uint8_t> seen;
  std::string rows;
  for (int l = 1; l <= kLines; ++l) {
    rows += rowLabel(l);
    for (int c = 1; c <= kColumns; ++c) {
      const uint8_t a = cellAt(shot.image, c, l).attr;
      size_t i = 0;
      while (i < seen.size() && seen[i] != a) ++i;
      if (i == seen.size()) seen.push_back(a);
      rows.push_back(i < kAttributeLetters.size() ? kAttributeLetters[i] : '?');
    }
    rows += "|\n";
  }
  out += "attributes";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < seen.size(); ++i) {
    out += ' ';
    out += i < kAttributeLetters.size() ? kAttributeLetters[i] : '?';
    out += '=';
    out += kHex[seen[i] >> 4];
    out += kHex[seen[i] & 15];
  }
  out += "\n" + rows;
  out += "cursor " + std::to_string(shot.cursor.column) + "," + std::to_string(shot.cursor.line) +
         (shot.cursor.visible() ? " shown" : " hidden") + "\n";
  return out;
}

// Splits a snapshot into its lines, each as a sequence of UTF-8 characters.
inline std::vector<std::vector<std::string>> snapshotCharacters(std::string_view text) {
  std::vector<std::vector<std::string>> lines(1);
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\n') {
      lines.emplace_back();
      ++i;
      continue;
    }
    const auto b = static_cast<unsigned char>(text[i]);
    const size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    lines.back().emplace_back(text.substr(i, len));
    i += len;
  }
  return lines;
}

// A readable account of the difference: each differing line, expected
// then actual, and a marker under the columns that differ.
inline std::string describeSnapshotDifference(std::string_view expected, std::string_view actual) {
  const auto e = snapshotCharacters(expected), a = snapshotCharacters(actual);
  std::string out;
  const size_t n = std::max(e.size(), a.size());
  for (size_t i = 0; i < n; ++i) {
    const std::vector<std::string> none;
    const auto& el = i < e.size() ? e[i] : none;
    const auto& al = i < a.size() ? a[i] : none;
    if (el == al) continue;
    std::string marks, es, as;
    for (size_t k = 0; k < std::max(el.size(), al.size()); ++k) {
      const std::string ec = k < el.size() ? el[k] : "";
      const std::string ac = k < al.size() ? al[k] : "";
      es += ec;
      as += ac;
      marks += ec == ac ? ' ' : '^';
    }
    marks.erase(marks.find_last_not_of(' ') + 1);
    out += text::concat({"expected: ", es, "\n", "actual:   ", as, "\n", "          ", marks, "\n"});
  }
  return out;
}

inline std::string snapshotFilePath(const std::string& path) {
#ifdef SUITE_SOURCE_DIR
  if (!path.empty() && path[0] != '/') return std::string(SUITE_SOURCE_DIR) + "/" + path;
#endif
  return path;
}

// Compares the screen with its snapshot file (or writes it with UPDATE_GOLDEN=1).
inline void expectScreen(const ScreenShot& shot, const std::string& path, const SnapshotOptions& opt = {}) {
  const std::string file = snapshotFilePath(path);
  const std::string actual = renderSnapshot(shot, opt);
  if (const char* update = std::getenv("UPDATE_GOLDEN"); update && *update) {
    std::ofstream(file, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "missing screen snapshot " << file << " (UPDATE_GOLDEN=1 writes it); the screen was:\n" << actual;
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string expected = ss.str();
  if (expected != actual)
    ADD_FAILURE() << "screen differs from " << file << " (UPDATE_GOLDEN=1 rewrites it):\n"
                  << describeSnapshotDifference(expected, actual);
}

inline void expectScreen(const HeadlessBackend& backend, const std::string& path, const SnapshotOptions& opt = {}) {
  expectScreen(ScreenShot::of(backend), path, opt);
}

}  // namespace console::testing
