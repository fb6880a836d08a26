#pragma once
// A result as the players give it on the board's form: a contract with
// its declarer and tricks, a board passed out, or the score typed
// directly; and the score it makes at the board's vulnerability.

#include <optional>
#include <string>

#include "scorer/table_journal.hpp"
#include "stolek/form.hpp"

namespace stolek {

struct EntryInput {
  scorer::TableContract contract;
  char declarer = '-';  // N E S W, '-' when passed out or typed
  int tricks = -1;      // 0..13 taken by declarer, -1 when passed out or typed
  int typedScore = 0;   // points from NS's side, a score typed directly
  friend bool operator==(const EntryInput&, const EntryInput&) = default;
};

// Form fields of a result:
//   druh    hra | pas | body   (a contract, passed out, a score typed)
//   uroven  1..7      barva  C D H S NT      kontra  (empty) X XX
//   hlavni  N E S W   zdvihy 0..13           body    -7600..7600, in tens
// Fields the kind does not need may be sent empty (the form has them all).
std::optional<EntryInput> parseEntry(const Form& form, std::string* why);

// The NS score in points: the contract's at the declarer's vulnerability
// ('-', 'N' for NS, 'E' for EW, 'B' both), 0 passed out, else the typed one.
int nsScoreOf(const EntryInput& e, char vulnerability);

// The form fields of an entry, for a form that sends it again.
struct EntryFields {
  std::string kind, level, strain, doubling, declarer, tricks, score;
};
EntryFields fieldsOf(const EntryInput& e);

// "4♠X N, 10 zdvihů", "pas", "zapsáno skóre".
std::string entryText(const EntryInput& e);
// The entry a journal line holds.
EntryInput entryOf(const scorer::TableResult& r);

}  // namespace stolek
