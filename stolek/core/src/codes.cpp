/*
 * Draws the codes that open the pages, keeps them in a text file and finds out whose code was
 * typed. loadOrDrawCodes leads: it reads an existing file through decodeCodes, or draws new codes
 * with drawCode and stores them through saveCodes and encodeCodes. encodeCodes and decodeCodes
 * must agree on the format, since decodeCodes refuses every line it doesn't know. holderOf
 * compares byte for byte, so typed text has to go through typedCode first.
 */
#include "stolek/codes.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "scorer/header.hpp"

namespace stolek {

namespace {

// Keeps empty parts: "a", tab, tab, "b" gives three parts, and an empty string gives one empty
// part, so decodeCodes can rely on lines[0]. The parts are views into s and last only as long as
// its text.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

// Takes 1 to hi, written one way only: "0", "07" and "+7" are refused. Three digits at most, so v
// can't overflow.
std::optional<int> smallNumber(std::string_view s, int hi) {
  if (s.empty() || s.size() > 3 || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > hi) return std::nullopt;
  return v;
}

bool isCode(std::string_view s, size_t n) {
  if (s.size() != n) return false;
  for (char c : s)
    if (kCodeAlphabet.find(c) == std::string_view::npos) return false;
  return true;
}

}  // namespace

// getrandom may be interrupted by a signal or give fewer bytes than asked, so the loop goes on
// from done until the whole span is filled. After false the span may be partly filled.
bool kernelRandom(std::span<uint8_t> out) {
  size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::getrandom(out.data() + done, out.size() - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Spends one random byte on each letter: byte 37 gives 37 % 32 = 5, the letter at index 5. Gives
// nothing when the random source fails, never a shorter code.
std::optional<std::string> drawCode(size_t n, const RandomSource& random) {
  std::vector<uint8_t> bytes(n);
  if (!random(bytes)) return std::nullopt;
  std::string code;
  // 256 is a multiple of 32: every letter is equally likely.
  for (uint8_t b : bytes) code += kCodeAlphabet[b % kCodeAlphabet.size()];
  return code;
}

// Gathers the differences over the whole of kept instead of stopping at the first, so the time
// taken doesn't tell how many leading letters were right. Unequal lengths set diff at the start;
// places missing from typed then count as 0.
bool sameCode(std::string_view typed, std::string_view kept) {
  unsigned diff = typed.size() == kept.size() ? 0u : 1u;
  for (size_t i = 0; i < kept.size(); ++i) {
    const unsigned char t = i < typed.size() ? static_cast<unsigned char>(typed[i]) : 0u;
    diff |= t ^ static_cast<unsigned char>(kept[i]);
  }
  return diff == 0;
}

// Evens out how people type a code: "ab-3 k" becomes "AB3K". The limit is on the raw text,
// separators included. The result may be empty or hold letters no code uses; that is left to the
// comparison.
std::optional<std::string> typedCode(std::string_view typed) {
  if (typed.size() > 2 * kTokenLength) return std::nullopt;
  std::string code;
  for (char c : typed) {
    if (c == ' ' || c == '-') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return std::nullopt;
    code += c;
  }
  return code;
}

// Goes through all tables even after a match, so the time doesn't show which holder it was. The
// director is tried first and carries the key {0, 0}, which no table from a codes file can have.
std::optional<CodeHolder> holderOf(const Codes& codes, std::string_view typed) {
  std::optional<CodeHolder> found;
  if (sameCode(typed, codes.director)) found = CodeHolder{true, {0, 0}};
  for (const auto& [key, code] : codes.tables)
    if (sameCode(typed, code) && !found) found = CodeHolder{false, key};
  return found;
}

std::string codesFileName(const std::string& tournamentFile, int session) {
  return scorer::baseName(tournamentFile) + ".K" + std::to_string(session);
}

std::string encodeCodes(const Codes& c) {
  std::string out = "STOLEK-KODY 1\t" + c.tournamentFile + "\t" + std::to_string(c.session) + "\n";
  out += "R\t" + c.director + "\n";
  out += "T\t" + c.token + "\n";
  for (const auto& [key, code] : c.tables)
    out += "S\t" + std::to_string(key.first) + "\t" + std::to_string(key.second) + "\t" + code + "\n";
  if (c.closed) out += "UZAVRENO\n";
  return out;
}

// Strict on purpose of the format: a text without its last newline, such as one cut within a line,
// is refused, and UZAVRENO counts only as the last line.
std::optional<Codes> decodeCodes(std::string_view text) {
  if (text.empty() || text.back() != '\n') return std::nullopt;
  auto lines = split(text.substr(0, text.size() - 1), '\n');
  Codes c;
  auto head = split(lines[0], '\t');
  if (head.size() != 3 || head[0] != "STOLEK-KODY 1" || head[1].empty()) return std::nullopt;
  auto session = smallNumber(head[2], 255);
  if (!session) return std::nullopt;
  c.tournamentFile = std::string(head[1]);
  c.session = *session;
  for (size_t i = 1; i < lines.size(); ++i) {
    auto f = split(lines[i], '\t');
    // The empty() tests here and for T let a second such line fall through to the refusal at the
    // end.
    if (f.size() == 2 && f[0] == "R" && c.director.empty() && isCode(f[1], kCodeLength)) {
      c.director = std::string(f[1]);
    } else if (f.size() == 2 && f[0] == "T" && c.token.empty() && isCode(f[1], kTokenLength)) {
      c.token = std::string(f[1]);
    } else if (f.size() == 4 && f[0] == "S" && isCode(f[3], kCodeLength)) {
      auto section = smallNumber(f[1], scorer::kMaxSections);
      auto table = smallNumber(f[2], 999);
      // emplace reports false for a table already listed, so a repeated table refuses the whole
      // file rather than one code winning silently.
      if (!section || !table || !c.tables.emplace(TableKey{*section, *table}, std::string(f[3])).second)
        return std::nullopt;
    } else if (f.size() == 1 && f[0] == "UZAVRENO" && i + 1 == lines.size()) {
      c.closed = true;
    } else {
      return std::nullopt;
    }
  }
  if (c.director.empty() || c.token.empty()) return std::nullopt;
  return c;
}

fileio::Status saveCodes(const std::string& path, const Codes& codes) {
  // Made 0600 before anything is in it; the whole-file write keeps the bits.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return {errno, "create " + path};
  // The mode given to open counts only when it creates the file; one that already exists gets its
  // 0600 here.
  if (::fchmod(fd, 0600) != 0) {
    // Kept before close, which may change errno.
    int e = errno;
    ::close(fd);
    return {e, "chmod " + path};
  }
  ::close(fd);
  return fileio::writeWholeFile(path, encodeCodes(codes));
}

// Only a missing file leads to new codes. Any other failure to read, or a file that doesn't fit,
// is returned as an error, so codes already handed out aren't replaced. drawn is true only when
// new codes were stored.
fileio::Status loadOrDrawCodes(const std::string& path, const std::string& tournamentFile, int session,
                               std::span<const TableKey> tables, Codes& out, bool& drawn, const RandomSource& random) {
  drawn = false;
  std::string text;
  fileio::Status s = fileio::readWholeFile(path, text, 1 << 20);
  if (s.ok()) {
    auto codes = decodeCodes(text);
    if (!codes) return {EINVAL, path + " is no codes file of stolek"};
    if (codes->tournamentFile != tournamentFile || codes->session != session)
      return {EINVAL, path + " holds the codes of another tournament or session"};
    // Each table asked for needs a code; further tables in the file do no harm.
    for (const TableKey& t : tables)
      if (!codes->tables.count(t)) return {EINVAL, path + " has no code for table " + std::to_string(t.second)};
    out = *codes;
    // Whatever mode it was given meanwhile, no one else may read the codes.
    if (::chmod(path.c_str(), 0600) != 0) return {errno, "chmod " + path};
    return {};
  }
  if (s.error != ENOENT) return s;
  Codes c;
  c.tournamentFile = tournamentFile;
  c.session = session;
  auto director = drawCode(kCodeLength, random);
  auto token = drawCode(kTokenLength, random);
  if (!director || !token) return {EIO, "draw the codes (no random source)"};
  c.director = *director;
  c.token = *token;
  for (const TableKey& t : tables) {
    // Every code differs from every other, so a code opens one page only.
    for (;;) {
      auto code = drawCode(kCodeLength, random);
      if (!code) return {EIO, "draw the codes (no random source)"};
      bool taken = *code == c.director;
      for (const auto& [key, other] : c.tables) taken = taken || other == *code;
      if (!taken) {
        c.tables[t] = *code;
        break;
      }
    }
  }
  // Stored before they are handed to the caller, so new codes are never in use without being on
  // disk.
  s = saveCodes(path, c);
  if (!s.ok()) return s;
  out = c;
  drawn = true;
  return {};
}

}  // namespace stolek
