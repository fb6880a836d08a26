/*
 * Turns the results entered at the tables into provisional standings. withTableResults() fills
 * them into a copy of the travellers, and provisionalStandings() scores such a store and writes
 * the ranking as an HTML page.
 */
#include "stolek/standings.hpp"

#include <ctime>

#include "scorer/corrections.hpp"
#include "scorer/ranking.hpp"
#include "scorer/scoring.hpp"
#include "vyvesit/gather.hpp"
#include "vyvesit/html_writer.hpp"

namespace stolek {

scorer::TravellerStore withTableResults(const scorer::TravellerStore& store, const SessionPlan& plan,
                                        const std::vector<scorer::TableResult>& results) {
  scorer::TravellerStore out = store;
  // Goes through only the newest result of those entered more than once.
  for (const auto& latest : scorer::latestTableResults(results)) {
    const scorer::TableResult& r = latest.result;
    const Seat* seat = plan.find({r.section, r.table}, r.movementRound, r.board);
    if (!seat) continue;
    scorer::ResultLine& l = out.at(seat->board, seat->section).lines[static_cast<size_t>(seat->line - 1)];
    // A result already in the tournament file wins over the table's entry.
    if (l.holdsResult()) continue;
    // Points become the tens that travellers hold: -620 for NS gives -62 and 62.
    l.scoreNS = static_cast<int16_t>(r.nsScore / 10);
    l.scoreEW = static_cast<int16_t>(-r.nsScore / 10);
    l.kindNS = l.kindEW = scorer::ResultKind::Played;
  }
  return out;
}

std::string provisionalStandings(scorer::TravellerStore store, const scorer::Header& header, int session,
                                 const scorer::NamesFile& names) {
  scorer::Corrections none;
  scorer::ScoreOutcome scored = scorer::scoreRound(store, header.kind(), session, none);
  vyvesit::Publication p;
  p.title = header.name() + " – PROZATÍMNÍ (zápis ze stolů)";
  p.round = session;
  p.rounds = header.rounds();
  p.sections = header.sections();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  p.date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
  // When scoring reports a fault, the page still comes out with title and date but without
  // rankings.
  if (scored.fault) return vyvesit::writeHtml(p);
  const scorer::RoundResults results = scorer::roundResultsOf(scored.totals, header.name(), header.rounds());
  p.lists = vyvesit::rankingLists(results, session, false, 0);
  // Names are looked up only for the numbers that occur in a ranking list.
  for (const auto& list : p.lists)
    for (const auto& c : list.entries) p.names[c.number] = names.writtenNameOf(c.number);
  return vyvesit::writeHtml(p);
}

}  // namespace stolek
