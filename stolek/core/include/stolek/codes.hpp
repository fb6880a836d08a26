#pragma once
// The codes that open the pages: one for each table and one for the
// director, 8 characters drawn from the kernel's random source out of a
// 32-letter alphabet without look-alikes (no I, O, 0, 1), and the
// session's form token.  Kept in the codes file BASENAME.K<session>
// (mode 0600) so that a restart for the same session keeps them.
//
// Codes file (UTF-8, LF):
//   STOLEK-KODY 1 <TAB> tournament file <TAB> session
//   R <TAB> director's code
//   T <TAB> form token
//   S <TAB> section <TAB> table <TAB> code     (one line a table)
//   UZAVRENO                                   (once the director closed entry)

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "fileio/fileio.hpp"

namespace stolek {

inline constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
inline constexpr size_t kCodeLength = 8;
inline constexpr size_t kTokenLength = 16;
static_assert(kCodeAlphabet.size() == 32, "five bits a letter");

// Fills the bytes with random ones; false when the source fails.
using RandomSource = std::function<bool(std::span<uint8_t>)>;
// The kernel's source (getrandom).
bool kernelRandom(std::span<uint8_t> out);

// A code of n letters of the alphabet; nothing when the source fails.
std::optional<std::string> drawCode(size_t n, const RandomSource& random = kernelRandom);

// Whether a and b are the same code, in time that depends only on the
// length of b (the code kept), never on where they first differ.
bool sameCode(std::string_view typed, std::string_view kept);

// A code as typed on a phone: letters to capitals, blanks and hyphens
// left out.  Nothing when anything else is in it or it is too long.
std::optional<std::string> typedCode(std::string_view typed);

// (section, table): tables are numbered within their section.
using TableKey = std::pair<int, int>;

struct Codes {
  std::string tournamentFile;
  int session = 0;
  std::string director;
  std::string token;
  std::map<TableKey, std::string> tables;
  bool closed = false;
  friend bool operator==(const Codes&, const Codes&) = default;
};

// Whom a code opens.
struct CodeHolder {
  bool director = false;
  TableKey table{0, 0};
};
// Compares the code with every code kept (all of them, whatever matches)
// and says whom it opens.
std::optional<CodeHolder> holderOf(const Codes& codes, std::string_view typed);

std::string codesFileName(const std::string& tournamentFile, int session);
std::string encodeCodes(const Codes& codes);
std::optional<Codes> decodeCodes(std::string_view text);

// Reads the codes file, or draws new codes and writes it when there is
// none.  A codes file of another tournament or session, or one lacking a
// table, is refused (the director removes it to draw new codes).
fileio::Status loadOrDrawCodes(const std::string& path, const std::string& tournamentFile, int session,
                               std::span<const TableKey> tables, Codes& out, bool& drawn,
                               const RandomSource& random = kernelRandom);
// Writes the codes file whole, mode 0600.
fileio::Status saveCodes(const std::string& path, const Codes& codes);

}  // namespace stolek
