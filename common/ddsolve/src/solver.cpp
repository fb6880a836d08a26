#include <dds/dll.h>

#include <memory>
#include <mutex>

#include "ddsolve/ddsolve.hpp"

namespace ddsolve {

namespace {

// The solver keeps its thread pool and tables in process-wide state.
std::mutex& solverMutex() {
  static std::mutex m;
  return m;
}

// The most deals one batch call takes when every strain is solved.
constexpr int kBatch = MAXNOOFTABLES;

int solverVulnerability(char v) {
  switch (v) {
    case 'B': return 1;
    case 'N': return 2;
    case 'E': return 3;
    default: return 0;
  }
}

int solverSeat(char dealer) {
  switch (dealer) {
    case 'E': return 1;
    case 'S': return 2;
    case 'W': return 3;
    default: return 0;
  }
}

ddTableDeal solverDeal(const dealcore::CardTable& cards) {
  ddTableDeal d{};
  for (Seat seat : kAllSeats) {
    const int hand = dealHand(seat);
    for (int suit = 0; suit < dealcore::kSuits; ++suit)
      for (int rank = 0; rank < dealcore::kRanks; ++rank)
        if (cards.owner(dealcore::cardNumber(suit, rank)) == hand)
          // The solver's ranks run from 2 (bit 2) to the ace (bit 14).
          d.cards[static_cast<int>(seat)][suit] |= 1u << (14 - rank);
  }
  return d;
}

std::string solverMessage(int code) {
  char text[80] = {};
  ErrorMessage(code, text);
  return "double-dummy solver: " + std::string(text) + " (" + std::to_string(code) + ")";
}

}  // namespace

char seatLetter(Seat seat) { return "NESW"[static_cast<int>(seat)]; }

const char* strainCode(Strain s) {
  static const char* const codes[] = {"S", "H", "D", "C", "NT"};
  return codes[static_cast<int>(s)];
}

int dealHand(Seat seat) {
  switch (seat) {
    case Seat::North: return dealcore::kNorth;
    case Seat::East: return dealcore::kEast;
    case Seat::South: return dealcore::kSouth;
    case Seat::West: return dealcore::kWest;
  }
  return dealcore::kNorth;
}

int solverThreads() {
  std::lock_guard lock(solverMutex());
  DDSInfo info{};
  GetDDSInfo(&info);
  return info.noOfThreads;
}

void setSolverThreads(int threads) {
  std::lock_guard lock(solverMutex());
  SetResources(0, threads < 0 ? 0 : threads);  // 0 MB: the solver's own choice of memory
}

BatchOutcome analyse(std::span<const BoardDeal> deals) {
  BatchOutcome out;
  std::lock_guard lock(solverMutex());
  // The batch structures are large: keep them off the stack.
  auto request = std::make_unique<ddTableDeals>();
  auto results = std::make_unique<ddTablesRes>();
  auto parUnused = std::make_unique<allParResults>();
  int allStrains[DDS_STRAINS] = {0, 0, 0, 0, 0};
  out.analyses.reserve(deals.size());
  for (size_t first = 0; first < deals.size(); first += kBatch) {
    const size_t count = std::min<size_t>(kBatch, deals.size() - first);
    *request = ddTableDeals{};
    request->noOfTables = static_cast<int>(count);
    for (size_t i = 0; i < count; ++i) request->deals[i] = solverDeal(deals[first + i].cards);
    // Par is worked out per board below: the batch call knows only one
    // vulnerability for all deals and no dealer.
    int rc = CalcAllTables(request.get(), -1, allStrains, results.get(), parUnused.get());
    if (rc != RETURN_NO_FAULT) {
      out.analyses.clear();
      out.error = solverMessage(rc);
      return out;
    }
    for (size_t i = 0; i < count; ++i) {
      Analysis a;
      ddTableResults& r = results->results[i];
      for (int strain = 0; strain < kStrains; ++strain)
        for (int seat = 0; seat < kSeats; ++seat) a.table.tricks[strain][seat] = r.resTable[strain][seat];
      parResultsDealer par{};
      const BoardDeal& deal = deals[first + i];
      rc = DealerPar(&r, &par, solverSeat(deal.dealer), solverVulnerability(deal.vulnerability));
      if (rc != RETURN_NO_FAULT) {
        out.analyses.clear();
        out.error = solverMessage(rc);
        return out;
      }
      a.par.scoreNS = par.score;
      for (int k = 0; k < par.number && k < 10; ++k) a.par.contracts.emplace_back(par.contracts[k]);
      out.analyses.push_back(std::move(a));
    }
  }
  return out;
}

}  // namespace ddsolve
