/*
 * Reads and writes the program settings held in one raw byte block, where each setting has a fixed
 * offset and file names are length-limited strings.
 */
#include "scorer/settings.hpp"

#include "scorer/bytes.hpp"

namespace scorer {

std::string SettingsBlock::dealFile() const { return bytes::pstring(bytes, kDealFile, kDealFileMax); }
void SettingsBlock::setDealFile(std::string_view name) { bytes::putPstring(bytes, kDealFile, kDealFileMax, name); }
std::string SettingsBlock::printFile() const { return bytes::pstring(bytes, kPrintFile, kPrintFileMax); }
void SettingsBlock::setPrintFile(std::string_view name) { bytes::putPstring(bytes, kPrintFile, kPrintFileMax, name); }

Output SettingsBlock::output() const {
  switch (bytes[kOutput]) {
    case 0: return Output::Printer;
    case 1: return Output::Screen;
    // Any byte other than 0 or 1 is read as File, so an unknown value still gives a usable output.
    default: return Output::File;
  }
}

// Sets just the bytes named here; the rest of the block keeps its content.
void SettingsBlock::applyDefaults() {
  bytes[0] = 0;
  bytes[1] = 1;
  bytes[2] = 0;
  bytes[3] = 0;
  bytes[kMovementMode] = 1;
  bytes[5] = 0;
  setDealFile("");
  bytes[kWithoutFirstLineUp] = 1;
  bytes[kOutput] = static_cast<uint8_t>(Output::File);
  setPrintFile("");
  bytes[kBeepAtRelay] = 1;
  bytes[kWeightRounds] = 0;
}

}  // namespace scorer
