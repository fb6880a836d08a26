#pragma once
// The table sheet the director prints: for each table its number, the
// address and its code as text and as a QR code of the address with the
// code, so a phone's camera opens the table's page.  One self-contained
// HTML file (the QR codes inline SVG).

#include <string>
#include <vector>

#include "stolek/codes.hpp"

namespace stolek {

// The QR code of text as an SVG element (dark modules as one path), or
// empty when the text cannot be encoded.
std::string qrSvg(const std::string& text);

// The address a table's code opens: base + "/s?kod=" + code.
std::string tableUrl(const std::string& base, const std::string& code);

struct SheetInput {
  std::string title;  // the tournament's name
  int session = 1;
  std::string baseUrl;  // "http://192.168.1.20:8080"
  const Codes* codes = nullptr;
  int sections = 1;
};
std::string tableSheet(const SheetInput& in);

// The sheet's file name: BaseName + ".S" + session + ".html".
std::string sheetFileName(const std::string& tournamentFile, int session);

}  // namespace stolek
