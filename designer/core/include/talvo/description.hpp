#pragma once
// The movement description file (.MDF): a text file a person can read and
// write by hand.  'C' keeps round 1, the order in which boards and
// competitors move and the skip; 'G' lists every round table by table;
// 'R' lists rounds like 'G', each played as a group of 2 or 3 rounds in
// which the players of a table change partners.  Reader and writer work
// over bytes in memory; the screen and the files are the caller's.

#include <optional>
#include <string>
#include <string_view>

#include "talvo/movement.hpp"

namespace talvo {

// The reader's texts, shown to the director as they stand.
namespace mdf {
inline constexpr std::string_view kOtherVersion = "Jina verze programu, mozne chyby pri cteni.";
inline constexpr std::string_view kUnknownType = "Neznamy typ popisu.";
inline constexpr std::string_view kBadSplit = "Spatny pocet rozdani na sestavu. Popiste jako \"General\" stridani.";
inline constexpr std::string_view kTooBig = "Moc velka soutez.";
inline constexpr std::string_view kBoardOutOfRange = "Cislo rozdani mimo rozsah.";
inline constexpr std::string_view kCompetitorOutOfRange = "Cislo hrace mimo rozsah.";
inline constexpr std::string_view kAmbiguousCompetitor = "Nejednoznacne cislo hrace.";
inline constexpr std::string_view kBadBoardMove = "Spatny pohyb krabic.";
inline constexpr std::string_view kUnknownCompetitor = "Nezname cislo hrace.";
inline constexpr std::string_view kBadCompetitorMove = "Spatne stridani hracu.";
inline constexpr std::string_view kBadAbsent = "Nespravne cislo chybejiciho hrace.";
// Faults the format has no text of its own for.
inline constexpr std::string_view kNumberExpected = "Na radku chybi cislo.";
inline constexpr std::string_view kTruncated = "Soubor konci drive, nez je popis uplny.";
inline constexpr std::string_view kTooSmall = "Pocet stolu, sestav, sad a rozdani musi byt aspon 1.";
inline constexpr std::string_view kBadTable = "Nespravne cislo stolu.";
inline constexpr std::string_view kOverlappingSets = "Sady rozdani se prekryvaji.";
inline constexpr std::string_view kTooManySets = "Popis uvadi vic sad rozdani, nez ma v zahlavi.";
inline constexpr std::string_view kTooManyCompetitors = "Popis uvadi vic hracu, nez je mist u stolu.";
inline constexpr std::string_view kBadSkip = "Nespravne kolo preskoku.";
inline constexpr std::string_view kBadSection = "Oznaceni sekce musi byt pismeno A..Z.";
}  // namespace mdf

struct DescriptionRead {
  bool ok = false;
  // Every round (a cyclic movement's derived from round 1, the successors
  // and the skip) and the absent competitors.  South and West are 0 in a
  // pairs movement.
  Movement movement = startUpMovement();
  std::string error;          // one of the texts above when !ok
  int line = 0;               // the line the reader stood on when it failed
  bool otherVersion = false;  // the file names another program version (reading went on)
};

DescriptionRead readDescription(std::string_view bytes);


}  // namespace talvo

namespace talvo {

namespace mdf {
// Why a movement is not written: each would give a file that reads back
// as something else, or not at all.
inline constexpr std::string_view kBoardsAbove40 = "Rozdani nad 40 nelze do popisu zapsat, stridani nebude ulozeno.";
inline constexpr std::string_view kEmptySeat = "Prazdne misto u stolu nelze do popisu zapsat, stridani nebude ulozeno.";
inline constexpr std::string_view kDoesNotReadBack = "Popis by se nenacetl stejne, stridani nebude ulozeno.";
// Said after saving a cyclic movement whose board sets form several cycles.
inline constexpr std::string_view kSavedAsGeneral = "Sady rozdani tvori vice kruhu: ulozeno jako obecny popis (G).";
}  // namespace mdf

// The board order line of a cyclic description holds one cycle through
// every set, so a cyclic movement whose sets form several cycles is
// described round by round, as a general movement ('G').
bool listedRoundByRound(const Movement& m);
// The movement as its description file brings it back: the same, or the
// general movement of the same rounds.
Movement describedMovement(const Movement& m);

// The description file of a movement, every line ended by CR LF.  Pairs
// movements of type 'G' and 'R' carry numbers in the South and West
// columns that the reader can take (it drops them again): in 'G' the
// North-South and the East-West pair, in 'R' the pairs that face the
// North-South pair in the later rounds of the group.
std::string writeDescription(const Movement& m);

// Empty when the movement can be written so that it reads back as the
// same plan (describedMovement's); otherwise the reason to show.
std::string_view saveRefusal(const Movement& m);

// The description that brings back a movement caught unsaved, or nothing
// when no file would read back as it (one caught half made).  A cyclic
// movement is kept as its round 1 and successors give it (its later rounds
// may not be derived yet when it is caught in "Opravy").
std::optional<std::string> recoveryDescription(const Movement& m);

// Whether two movements hold the same plan: counts, type, section, title,
// the seating of every round by competitor numbers and boards, who is
// present, and for a cyclic movement the successors and the skip.
bool samePlan(const Movement& a, const Movement& b);

}  // namespace talvo
