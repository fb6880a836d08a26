#pragma once
// The session so far: the travellers with the tables' latest results put
// on their lines (a score the director typed stays), matchpointed by the
// scorer's core and laid out by the publisher's page writer, marked
// provisional.

#include <string>
#include <vector>

#include "scorer/header.hpp"
#include "scorer/names_file.hpp"
#include "scorer/table_journal.hpp"
#include "scorer/traveller.hpp"
#include "stolek/plan.hpp"

namespace stolek {

scorer::TravellerStore withTableResults(const scorer::TravellerStore& store, const SessionPlan& plan,
                                        const std::vector<scorer::TableResult>& results);

std::string provisionalStandings(scorer::TravellerStore store, const scorer::Header& header, int session,
                                 const scorer::NamesFile& names);

}  // namespace stolek
