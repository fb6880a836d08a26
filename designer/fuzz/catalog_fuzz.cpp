// Any bytes as a catalog, and as a description file's head: the catalog
// reader accepts or refuses without harm, an accepted catalog's entries
// list and select, and the line built from a head reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "talvo/catalog.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (auto entries = talvo::readCatalogText(bytes)) {
    talvo::selectEntries(*entries, 0, 0);
    for (const talvo::CatalogEntry& e : *entries) talvo::listLine(e);
  }
  std::string reason;
  if (auto line = talvo::catalogLine("FUZZ.MDF", bytes, &reason)) {
    auto back = talvo::readCatalogText(*line);
    // A title with a line end of its own is cut there; anything else reads back as one entry.
    if (!back || back->size() != 1 || (*back)[0].fileName != "FUZZ.MDF") std::abort();
  } else if (reason.empty()) {
    std::abort();  // a file left out is always told why
  }
  return 0;
}
