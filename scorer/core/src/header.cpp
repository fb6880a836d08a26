/*
 * Reads and writes fields of a tournament header directly in its raw bytes, at fixed offsets, so
 * the byte block is the only state. Helpers beside it name the tournament kinds and derive file
 * names.
 */
#include "scorer/header.hpp"

#include <algorithm>
#include <cstring>

#include "scorer/bytes.hpp"

namespace scorer {

std::string_view kindName(uint8_t kind) {
  switch (kind) {
    case 0: return "Parak";
    case 1: return "Individual";
    case 2: return "Skupinovka";
    default: return "";
  }
}

std::string Header::name() const { return bytes::pstring(bytes, kName, kNameMax); }
void Header::setName(std::string_view n) { bytes::putPstring(bytes, kName, kNameMax, n); }

bool Header::hasSignature() const { return std::memcmp(bytes.data() + kSignature, "BLA", 3) == 0; }

void Header::applySignature() {
  std::memcpy(bytes.data() + kSignature, "BLA", 3);
  bytes::putU16(bytes, kSignatureWord, 201);
}

// Returns a copy: changes to it reach the header only through setSettings.
SettingsBlock Header::settings() const {
  SettingsBlock s;
  std::copy_n(bytes.begin() + kSettings, SettingsBlock::kSize, s.bytes.begin());
  return s;
}

void Header::setSettings(const SettingsBlock& s) {
  std::copy(s.bytes.begin(), s.bytes.end(), bytes.begin() + kSettings);
}

std::string baseName(std::string_view fileName) {
  // The first dot of the file's own name: a dot in a folder name (such as
  // "../turnaje") must not cut the path short.
  auto slash = fileName.rfind('/');
  auto dot = fileName.find('.', slash == std::string_view::npos ? 0 : slash + 1);
  // "../turnaje/a.b.LIS" gives "../turnaje/a"; with no dot after the last slash, dot is npos and
  // the whole name is kept.
  return std::string(fileName.substr(0, dot));
}

std::string tournamentFileName(std::string_view given) {
  std::string name(given);
  if (name.find('.') == std::string::npos) name += ".LIS";
  return name;
}

}  // namespace scorer
