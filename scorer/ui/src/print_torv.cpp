// "Export - Torv": the round's NS results as tab-separated tables.
#include "scorer/torv_export.hpp"
#include "scorer/ui/printouts.hpp"
#include "scorer/ui/scorer_app.hpp"
#include "text/columns.hpp"

namespace scorer {

namespace {

constexpr size_t kUnmirroredShown = 8;

// The export writes EW as NS's mirror: lines where that is untrue are
// named and exported only when the director says so.
bool acceptUnmirrored(Scorer& app, const std::vector<UnmirroredLine>& lines) {
  if (lines.empty()) return true;
  console::Console& con = app.console();
  con.writeLine();
  con.writeLine("Vysledek EW neni opakem NS na techto radcich:");
  for (size_t i = 0; i < lines.size() && i < kUnmirroredShown; ++i) {
    const UnmirroredLine& l = lines[i];
    con.writeLine("  rozdani " + text::num(l.board, 2) + "  sekce " +
                  std::string(1, static_cast<char>('A' + l.section - 1)) + "  radek " + text::num(l.line, 2));
  }
  if (lines.size() > kUnmirroredShown)
    con.writeLine("  ... a dalsich " + std::to_string(lines.size() - kUnmirroredShown));
  // Esc ends the export as N does: nothing is written.
  return app.forms().confirmPrompt("Exportovat presto (EW dostanou opak NS) ?", EscEnds::Yes).yes;
}

}  // namespace

void torvExportPrintout(Scorer& app) {
  console::Console& con = app.console();
  Forms& forms = app.forms();
  ScorerState& st = app.state();
  if (refusedForIndividual(app)) return;
  con.writeLine("Pozor! Exportuje jen vysledky NS.");
  con.writeLine("Nerovnovazne vysledky nejdou vyexportovat (ani 40%/40% ap.)!");
  forms.readKey();
  if (!acceptUnmirrored(app, unmirroredLines(st.store))) return;
  if (!app.openPrintOutput()) return;
  st.print.write(torvExport(st.store));
  st.print.close(app);
}

}  // namespace scorer
