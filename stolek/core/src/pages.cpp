/*
 * Writes the pages for players and the director as strings, from views filled in beforehand;
 * nothing is looked up or stored here. A result's way leads from tablePageHtml through the link to
 * boardFormHtml, whose form asks for the preview, and previewHtml then posts the same entry back
 * for confirmation. The field names are shared with parseEntry, and the small helpers build the
 * links and inputs that the pages have in common.
 */
#include "stolek/pages.hpp"

#include "stolek/html.hpp"
#include "text/concat.hpp"

namespace stolek {

namespace {

// Escapes the value only; the names are fixed words in this code.
std::string hidden(const std::string& name, const std::string& value) {
  return "<input type=\"hidden\" name=\"" + name + "\" value=\"" + html(value) + "\">";
}

std::string n(int v) { return std::to_string(v); }

// The result is already escaped for an href ("&amp;"), so it must not go through html again. The
// code isn't percent-encoded and so must consist of characters that need none. Board 0 means no
// board: the link then leads to the table's round, not to a board's form.
std::string tableLink(const std::string& code, int round, int board = 0) {
  std::string url = "/s?kod=" + html(code) + "&amp;kolo=" + n(round);
  if (board) url += "&amp;deska=" + n(board);
  return url;
}

std::string pairsBlock(int ns, int ew, const std::string& nsNames, const std::string& ewNames) {
  std::string s = "<p>Sever-Jih: pár <b>" + n(ns) + "</b>";
  if (!nsNames.empty()) s += " " + html(nsNames);
  s += "<br>Východ-Západ: pár <b>" + n(ew) + "</b>";
  if (!ewNames.empty()) s += " " + html(ewNames);
  return s + "</p>\n";
}

// Gives an empty string when nothing is stopped, so pages can add it without asking.
std::string stoppedNote(const std::string& stopped) {
  return stopped.empty() ? std::string() : "<p class=\"note\"><b>Pozor:</b> " + html(stopped) + "</p>\n";
}

// Escapes nothing, so it is for fixed texts only. The id ties the label to its button and must be
// unique on the page, hence prefixes such as "b-" and "h-" at the callers.
std::string radio(const std::string& name, const std::string& value, const std::string& label, bool checked,
                  const std::string& id) {
  return "<label for=\"" + id + "\"><input type=\"radio\" id=\"" + id + "\" name=\"" + name + "\" value=\"" + value +
         "\"" + (checked ? " checked" : "") + "> " + label + "</label>\n";
}

// Sends all seven fields, the unused ones empty, so parseEntry can read the confirmation just as
// it read the first post.
std::string entryFields(const EntryFields& f) {
  return hidden("druh", f.kind) + hidden("uroven", f.level) + hidden("barva", f.strain) + hidden("kontra", f.doubling) +
         hidden("hlavni", f.declarer) + hidden("zdvihy", f.tricks) + hidden("body", f.score);
}

}  // namespace

// Always shows a positive number with the side that won it: -620 becomes "EW +620".
std::string scoreText(int nsScore) {
  if (nsScore == 0) return "0";
  return nsScore > 0 ? "NS +" + n(nsScore) : "EW +" + n(-nsScore);
}

std::string vulnerabilityText(char v) {
  switch (v) {
    case 'N': return "NS";
    case 'E': return "EW";
    case 'B': return "obě";
    default: return "nikdo";
  }
}

std::string codeForm() {
  return page("Zápis výsledků",
              "<h1>Zápis výsledků</h1>\n<form method=\"get\" action=\"/s\">\n"
              "<p><label for=\"kod\">Kód stolu (z listu na stole)</label><br>\n"
              "<input type=\"text\" id=\"kod\" name=\"kod\" maxlength=\"16\" autocomplete=\"off\" "
              "autocapitalize=\"characters\" required></p>\n"
              "<p><button type=\"submit\">Otevřít</button></p>\n</form>\n");
}

// The heading is used twice: unescaped for page, which escapes its title, and escaped here in the
// body.
std::string errorPage(const std::string& heading, const std::string& text) {
  return page(heading,
              "<h1>" + html(heading) + "</h1>\n<p>" + html(text) + "</p>\n<p><a href=\"/\">Zpět na úvod</a></p>\n");
}

std::string tablePageHtml(const TableView& v) {
  std::string b = "<h1>Stůl " + html(v.table) + " – kolo " + n(v.round) + "</h1>\n";
  b += stoppedNote(v.stopped);
  b += pairsBlock(v.ns, v.ew, v.nsNames, v.ewNames);
  // One block a board rather than a table: it stays within a phone's
  // width at any text size.
  b += "<ul class=\"boards\">\n";
  for (const BoardLine& l : v.boards) {
    b += "<li><b class=\"n\">Deska " + n(l.board) + "</b>: ";
    // Text and score are read only for an entered board; for others the view's values don't
    // matter.
    b += l.entered ? html(l.text) + ", <span class=\"n\">" + html(scoreText(l.nsScore)) + "</span>"
                   : std::string("chybí");
    b += "<br><a href=\"" + tableLink(v.code, v.round, l.board) + "\">" + (l.entered ? "Změnit" : "Zapsat") +
         " <span class=\"n\">desku " + n(l.board) + "</span></a></li>\n";
  }
  b += "</ul>\n";
  // With a single round there is nowhere to go, so the line is left out. The round being shown is
  // bold rather than a link.
  if (v.rounds.size() > 1) {
    b += "<p>Kola tohoto stolu:";
    for (int r : v.rounds)
      b += r == v.round ? " <b>" + n(r) + "</b>" : " <a href=\"" + tableLink(v.code, r) + "\">" + n(r) + "</a>";
    b += "</p>\n";
  }
  return page("Stůl " + v.table, b);
}

// The form starts from the stored result if there is one, so a correction needs only the changed
// fields. It posts akce "nahled", while the preview's form posts "potvrditel" as "potvrdit"; the
// hidden fields carry table, token, round and board along.
std::string boardFormHtml(const BoardFormView& v) {
  std::string b = "<h1>Stůl " + html(v.head.table) + " – deska " + n(v.head.board) + "</h1>\n";
  b += stoppedNote(v.stopped);
  b += "<p>Kolo " + n(v.head.round) + ", pár " + n(v.head.ns) + " (NS) proti páru " + n(v.head.ew) +
       " (EW). V manši: " + vulnerabilityText(v.head.vulnerability) + ".</p>\n";
  if (v.current)
    b += "<p class=\"note\">Zapsáno: " + html(entryText(*v.current)) + ", <span class=\"n\">" +
         html(scoreText(v.currentScore)) + "</span>. Nový zápis jej po potvrzení nahradí.</p>\n";
  if (!v.note.empty()) b += "<p class=\"note\"><b>Chyba:</b> " + html(v.note) + "</p>\n";
  // Without a stored result only "hra" is chosen beforehand; the empty doubling also ticks "bez
  // kontry". Strain and declarer stay unticked, so a forgotten choice reaches parseEntry as
  // missing and isn't guessed.
  const EntryFields f = v.current ? fieldsOf(*v.current) : EntryFields{"hra", "", "", "", "", "", ""};
  b += "<form method=\"post\" action=\"/s\">\n" + hidden("kod", v.head.code) + hidden("token", v.head.token) +
       hidden("kolo", n(v.head.round)) + hidden("deska", n(v.head.board)) + hidden("akce", "nahled") + "\n";
  b += "<fieldset><legend>Výsledek</legend>\n" + radio("druh", "hra", "Hra", f.kind == "hra", "d-hra") +
       radio("druh", "pas", "Rozdání pasováno", f.kind == "pas", "d-pas") +
       radio("druh", "body", "Jen skóre", f.kind == "body", "d-body") + "</fieldset>\n";
  // The first option has an empty value: a level left alone is sent as "" and parseEntry refuses
  // it.
  b += "<p><label for=\"uroven\">Úroveň</label>\n<select id=\"uroven\" name=\"uroven\"><option value=\"\">–</option>";
  // An option without a value attribute sends its text, so the text must be the bare number.
  for (int l = 1; l <= 7; ++l)
    b += "<option" + std::string(f.level == n(l) ? " selected" : "") + ">" + n(l) + "</option>";
  b += "</select></p>\n<fieldset><legend>Barva</legend>\n";
  // The first of each pair is the value sent and must match kStrains in fieldsOf, or a stored
  // strain would not be ticked again; the second is only shown.
  const char* strains[][2] = {{"C", "♣ kříže"}, {"D", "♦ kára"}, {"H", "♥ srdce"}, {"S", "♠ piky"}, {"NT", "BT"}};
  for (auto& s : strains) b += radio("barva", s[0], s[1], f.strain == s[0], std::string("b-") + s[0]);
  b += "</fieldset>\n<fieldset><legend>Kontra</legend>\n" +
       radio("kontra", "", "bez kontry", f.doubling.empty(), "k-0") +
       radio("kontra", "X", "kontra (X)", f.doubling == "X", "k-x") +
       radio("kontra", "XX", "rekontra (XX)", f.doubling == "XX", "k-xx") + "</fieldset>\n";
  b += "<fieldset><legend>Hlavní hráč</legend>\n";
  const char* seats[][2] = {{"N", "N sever"}, {"E", "E východ"}, {"S", "S jih"}, {"W", "W západ"}};
  for (auto& s : seats) b += radio("hlavni", s[0], s[1], f.declarer == s[0], std::string("h-") + s[0]);
  b += "</fieldset>\n<p><label for=\"zdvihy\">Zdvihy hlavního hráče</label>\n<select id=\"zdvihy\" name=\"zdvihy\">"
       "<option value=\"\">–</option>";
  for (int t = 0; t <= 13; ++t)
    b += "<option" + std::string(f.tricks == n(t) ? " selected" : "") + ">" + n(t) + "</option>";
  // The browser's limits repeat those of parseEntry, which checks them again because a request
  // need not come from this form.
  b += "</select></p>\n<p><label for=\"body\">Jen skóre: body NS (záporné, když píší EW)</label><br>\n"
       "<input type=\"number\" id=\"body\" name=\"body\" step=\"10\" min=\"-7600\" max=\"7600\" value=\"" +
       html(f.score) + "\"></p>\n<p><button type=\"submit\">Spočítat</button></p>\n</form>\n";
  b += "<p><a href=\"" + tableLink(v.head.code, v.head.round) + "\">Zpět na stůl</a></p>\n";
  return page("Deska " + n(v.head.board), b);
}

// Has two shapes: after saving, a short notice with the way back and no form; before it, the score
// with notes and the confirming form. The early return keeps a saved entry from being offered for
// confirmation again.
std::string previewHtml(const PreviewView& v) {
  std::string b = "<h1>Stůl " + html(v.head.table) + " – deska " + n(v.head.board) + "</h1>\n";
  b += "<p>Kolo " + n(v.head.round) + ", pár " + n(v.head.ns) + " (NS) proti páru " + n(v.head.ew) +
       " (EW). V manši: " + vulnerabilityText(v.head.vulnerability) + ".</p>\n";
  b += "<p>" + html(entryText(v.entry)) + ": <b class=\"n\">" + html(scoreText(v.nsScore)) + "</b></p>\n";
  if (v.saved) {
    b += "<p class=\"note\"><b>Uloženo.</b></p>\n";
    b += "<p><a href=\"" + tableLink(v.head.code, v.head.round) + "\">Zpět na stůl</a></p>\n";
    return page("Uloženo", b);
  }
  // A conflict is told in stronger words and takes the place of the ordinary notice. Both need the
  // stored result to show, so without v.current neither appears.
  if (v.conflict && v.current)
    b += "<p class=\"note\"><b>Mezitím byl zapsán jiný výsledek:</b> " + html(entryText(*v.current)) +
         ", <span class=\"n\">" + html(scoreText(v.currentScore)) +
         "</span>. Nic nebylo uloženo. Potvrďte znovu, má-li jej váš zápis nahradit.</p>\n";
  else if (v.current)
    b += "<p class=\"note\">Zapsáno je: " + html(entryText(*v.current)) + ", <span class=\"n\">" +
         html(scoreText(v.currentScore)) + "</span>. Potvrzením jej nahradíte.</p>\n";
  if (!v.advice.empty()) b += "<p class=\"note\"><b>Kontrola:</b> " + html(v.advice) + "</p>\n";
  // The confirmation carries the whole entry again, not just a yes, along with v.previous as
  // predchozi.
  b += "<p>Souhlasí-li Východ-Západ, ať potvrdí.</p>\n<form method=\"post\" action=\"/s\">\n" +
       hidden("kod", v.head.code) + hidden("token", v.head.token) + hidden("kolo", n(v.head.round)) +
       hidden("deska", n(v.head.board)) + hidden("akce", "potvrdit") + hidden("predchozi", std::to_string(v.previous)) +
       entryFields(fieldsOf(v.entry)) + "\n<p><button type=\"submit\">Potvrzeno EW</button></p>\n</form>\n";
  // The link holds only code, round and board. An entry not yet confirmed isn't in it, so the form
  // opens without those values.
  b += "<p><a href=\"" + tableLink(v.head.code, v.head.round, v.head.board) + "\">Opravit</a></p>\n";
  return page("Deska " + n(v.head.board), b);
}

// Draws one row a table and, within it, one line a round with a mark for each board. The page
// holds the director's code in a link and the token in the closing form.
std::string directorPageHtml(const DirectorView& v) {
  std::string b = "<h1>" + html(v.title) + " – kolo " + n(v.session) + "</h1>\n";
  b += stoppedNote(v.stopped);
  b += "<p>Uložených zápisů: " + n(v.results) +
       ". Značky: <b>✓</b> zapsáno, <b>–</b> chybí, <b>✎</b> změněno po potvrzení.</p>\n";
  b += "<table class=\"grid\">\n<tr><th>Stůl</th><th>Kolo: desky</th></tr>\n";
  for (const auto& row : v.tables) {
    b += "<tr><td class=\"n\">" + html(row.table) + "</td><td>";
    for (const auto& cell : row.cells) {
      b += "<span class=\"n\">" + n(cell.round) + ":";
      // changed goes before in: a board that is entered and was changed later shows ✎, not ✓.
      for (const auto& board : cell.boards)
        b += text::concat({" ", n(board.board), board.changed ? "✎" : board.in ? "✓" : "–"});
      b += "</span><br>";
    }
    b += "</td></tr>\n";
  }
  b += "</table>\n<h2>Kontrola skóre</h2>\n";
  // The findings are plain text with their own line breaks, which pre keeps; they still need
  // escaping.
  if (v.flags.empty())
    b += "<p>Bez nálezu.</p>\n";
  else
    b += "<pre>" + html(v.flags) + "</pre>\n";
  b += "<p><a href=\"/poradi?kod=" + html(v.code) + "\">Průběžné pořadí (prozatímní)</a></p>\n";
  // Once closed, the notice replaces the form, so the page offers no second closing.
  if (v.closed) {
    b += "<p class=\"note\"><b>Zápis je uzavřen.</b></p>\n";
  } else {
    b += "<form method=\"post\" action=\"/uzavrit\">\n" + hidden("kod", v.code) + hidden("token", v.token) +
         "\n<p><button type=\"submit\">Uzavřít zápis tohoto kola</button></p>\n</form>\n";
  }
  return page("Ředitel – " + v.title, b);
}

}  // namespace stolek
