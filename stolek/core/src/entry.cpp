/*
 * Carries one board's result between its shapes: the posted form, EntryInput, the stored table
 * result and text for people. parseEntry checks a form into an EntryInput, and fieldsOf turns it
 * back into the same field values; entryOf starts from a stored result instead. The contract's
 * kind decides what counts: nothing more for a passed-out board, typedScore for a bare score, and
 * contract, declarer and tricks for a played one.
 */
#include "stolek/entry.hpp"

#include <string_view>

#include "scorer/contract_score.hpp"

namespace stolek {

namespace {

// Five characters at most, sign included: "-7600" just fits and v can't overflow. A missing field,
// an empty one and a lone "-" all give nothing, as does a value outside lo to hi.
std::optional<int> number(std::optional<std::string_view> field, int lo, int hi) {
  if (!field || field->empty() || field->size() > 5) return std::nullopt;
  std::string_view s = *field;
  bool negative = s[0] == '-';
  if (negative) s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (negative) v = -v;
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// 'N' and 'E' stand for the whole side, 'B' for both; with other letters nobody is vulnerable.
bool vulnerableDeclarer(char vulnerability, char declarer) {
  const bool ns = declarer == 'N' || declarer == 'S';
  return vulnerability == 'B' || (vulnerability == 'N' && ns) || (vulnerability == 'E' && !ns);
}

// Indexed by the strain's enum value, like kStrains in fieldsOf, so both must keep the enum's
// order.
constexpr std::string_view kStrainSymbols[] = {"♣", "♦", "♥", "♠", "BT"};

}  // namespace

// The field druh chooses the branch, and fields of the other branches are ignored, not checked. On
// refusal the reason goes to why, if given, in words meant for the player.
std::optional<EntryInput> parseEntry(const Form& form, std::string* why) {
  auto fail = [&](const char* reason) -> std::optional<EntryInput> {
    if (why) *why = reason;
    return std::nullopt;
  };
  auto kind = form.get("druh");
  EntryInput e;
  if (kind == "pas") {
    e.contract.kind = scorer::TableContract::Kind::PassedOut;
    return e;
  }
  if (kind == "body") {
    auto score = number(form.get("body"), -scorer::table_journal::kMaxScore, scorer::table_journal::kMaxScore);
    // The remainder is 0 for negative tens too: -620 passes, 125 doesn't.
    if (!score || *score % 10 != 0) return fail("Skóre musí být násobek 10 od −7600 do 7600.");
    // contract.kind keeps its default from EntryInput here; nsScoreOf returns typedScore only when
    // that kind is ScoreOnly.
    e.typedScore = *score;
    return e;
  }
  if (kind != "hra") return fail("Vyberte hru, pas nebo zapsané skóre.");
  auto level = number(form.get("uroven"), 1, 7);
  auto strainText = form.get("barva").value_or("");
  auto doubling = form.get("kontra").value_or("");
  auto declarer = form.get("hlavni").value_or("");
  auto tricks = number(form.get("zdvihy"), 0, 13);
  if (!level) return fail("Vyberte úroveň hry 1 až 7.");
  // The three parts are joined for the scorer's parser, "4", "H" and "X" into "4HX". Strain "N"
  // with doubling "T" would join into "4NT" as well, so the doubling is also checked by itself.
  auto contract = scorer::parseContract(std::to_string(*level) + std::string(strainText) + std::string(doubling));
  if (strainText.empty() || !contract || (doubling != "" && doubling != "X" && doubling != "XX"))
    return fail("Vyberte barvu hry a kontru.");
  if (declarer.size() != 1 || std::string_view("NESW").find(declarer[0]) == std::string_view::npos)
    return fail("Vyberte hlavního hráče.");
  if (!tricks) return fail("Vyberte počet zdvihů hlavního hráče, 0 až 13.");
  e.contract = *contract;
  e.declarer = declarer[0];
  e.tricks = *tricks;
  return e;
}

int nsScoreOf(const EntryInput& e, char vulnerability) {
  switch (e.contract.kind) {
    case scorer::TableContract::Kind::PassedOut: return 0;
    case scorer::TableContract::Kind::ScoreOnly: return e.typedScore;
    case scorer::TableContract::Kind::Played: break;
  }
  // contractScore counts for the declarer's side, so the sign is turned for East and West: a
  // vulnerable 4♠ by East with 10 tricks scores 620 and gives -620 here.
  const int points = scorer::contractScore(e.contract.level, e.contract.strain, e.contract.doubling,
                                           vulnerableDeclarer(vulnerability, e.declarer), e.tricks);
  return e.declarer == 'N' || e.declarer == 'S' ? points : -points;
}

// The strings must stay the ones parseEntry accepts, since the preview page posts them back to be
// confirmed. Fields the kind doesn't use are left as they are in a fresh EntryFields.
EntryFields fieldsOf(const EntryInput& e) {
  EntryFields f;
  switch (e.contract.kind) {
    case scorer::TableContract::Kind::PassedOut: f.kind = "pas"; return f;
    case scorer::TableContract::Kind::ScoreOnly:
      f.kind = "body";
      f.score = std::to_string(e.typedScore);
      return f;
    case scorer::TableContract::Kind::Played: break;
  }
  static constexpr std::string_view kStrains[] = {"C", "D", "H", "S", "NT"};
  f.kind = "hra";
  f.level = std::to_string(e.contract.level);
  f.strain = std::string(kStrains[static_cast<int>(e.contract.strain)]);
  f.doubling = e.contract.doubling == scorer::Doubling::Doubled     ? "X"
               : e.contract.doubling == scorer::Doubling::Redoubled ? "XX"
                                                                    : "";
  f.declarer = std::string(1, e.declarer);
  f.tricks = std::to_string(e.tricks);
  return f;
}

std::string entryText(const EntryInput& e) {
  switch (e.contract.kind) {
    case scorer::TableContract::Kind::PassedOut: return "pas";
    case scorer::TableContract::Kind::ScoreOnly: return "zapsané skóre";
    case scorer::TableContract::Kind::Played: break;
  }
  std::string s = std::to_string(e.contract.level) + std::string(kStrainSymbols[static_cast<int>(e.contract.strain)]);
  if (e.contract.doubling == scorer::Doubling::Doubled) s += "X";
  if (e.contract.doubling == scorer::Doubling::Redoubled) s += "XX";
  s += " ";
  s += e.declarer;
  // Czech has three forms: 1 zdvih, 2 to 4 zdvihy, 0 and 5 or more zdvihů.
  s += ", " + std::to_string(e.tricks) +
       (e.tricks >= 5 || e.tricks == 0 ? " zdvihů"
        : e.tricks == 1                ? " zdvih"
                                       : " zdvihy");
  return s;
}

EntryInput entryOf(const scorer::TableResult& r) {
  EntryInput e;
  e.contract = r.contract;
  e.declarer = r.declarer;
  e.tricks = r.tricks;
  // Only a bare score is taken over; for a played board nsScoreOf works it out again from the
  // contract.
  if (r.contract.kind == scorer::TableContract::Kind::ScoreOnly) e.typedScore = r.nsScore;
  return e;
}

}  // namespace stolek
