/*
 * Builds a printable HTML page with one framed block per table, holding a QR code, the address and
 * the table's code. tableSheet() walks the codes and asks qrSvg() to draw the link that tableUrl()
 * makes, which opens the table's page without typing.
 */
#include "stolek/sheet.hpp"

#include <qrencode.h>

#include <memory>

#include "text/concat.hpp"

#include "scorer/header.hpp"
#include "stolek/html.hpp"
#include "stolek/plan.hpp"

namespace stolek {

std::string qrSvg(const std::string& text) {
  std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1),
                                                     &QRcode_free);
  // Empty when the text cannot be encoded; the sheet still shows the address and the code to type.
  if (!qr) return {};
  const int w = qr->width;
  const int quiet = 4;  // the blank border readers need
  // The border counts on both sides: a code 21 modules wide gives 21 + 8 = 29 units.
  const std::string size = std::to_string(w + 2 * quiet);
  std::string path;
  // The lowest bit of each byte marks a dark module. Each dark one becomes a unit square shifted
  // by the border, so the top left one is drawn as "M4 4h1v1h-1z".
  for (int y = 0; y < w; ++y)
    for (int x = 0; x < w; ++x)
      if (qr->data[y * w + x] & 1)
        path += text::concat({"M", std::to_string(x + quiet), " ", std::to_string(y + quiet), "h1v1h-1z"});
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + size + " " + size +
         "\" width=\"180\" height=\"180\" shape-rendering=\"crispEdges\" role=\"img\" aria-label=\"QR kód\">"
         "<rect width=\"" +
         size + "\" height=\"" + size + "\" fill=\"#fff\"/><path fill=\"#000\" d=\"" + path + "\"/></svg>";
}

std::string tableUrl(const std::string& base, const std::string& code) { return base + "/s?kod=" + code; }

std::string sheetFileName(const std::string& tournamentFile, int session) {
  return scorer::baseName(tournamentFile) + ".S" + std::to_string(session) + ".html";
}

// in.codes must not be null. Title, address and codes pass through html() before they enter the
// markup.
std::string tableSheet(const SheetInput& in) {
  std::string body = "<h1>" + html(in.title) + " – kolo " + std::to_string(in.session) + "</h1>\n";
  body += "<p>Výsledky zapisujte na adrese <b>" + html(in.baseUrl) +
          "</b>: naskenujte QR kód svého stolu, nebo otevřete adresu a napište kód stolu.</p>\n";
  for (const auto& [key, code] : in.codes->tables) {
    body += "<section class=\"sheet\">\n<h2>Stůl " + html(tableName(key, in.sections)) + "</h2>\n";
    body += qrSvg(tableUrl(in.baseUrl, code)) + "\n";
    body += "<p>Adresa: <b>" + html(in.baseUrl) + "</b><br>Kód stolu: <b class=\"code\">" + html(code) + "</b></p>\n";
    body += "</section>\n";
  }
  const std::string css =
      ".sheet{break-inside:avoid;page-break-inside:avoid;border:1px solid #000;padding:0.5em;margin:0.5em 0}"
      ".code{font-family:monospace;font-size:1.6em;letter-spacing:0.1em}";
  return page("Stoly – " + in.title, body, css);
}

}  // namespace stolek
