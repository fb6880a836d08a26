// Opening or creating the tournament file and loading the chosen round.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "fileio/name_on_disk.hpp"
#include "text/columns.hpp"
#include "scorer/tournament_file.hpp"
#include "scorer/load_marker.hpp"
#include "scorer/record_journal.hpp"
#include "scorer/ui/scorer_app.hpp"

namespace scorer {

namespace {

const key::KeySet kEsc = key::KeySet({Key::Esc});
const key::KeySet kEnter = key::KeySet({Key::Enter});

std::string problemText(FileProblem p, int error, const Header& h) {
  switch (p) {
    case FileProblem::NotReadWrite:
      return "nelze otevrit pro cteni a zapis (" + std::string(std::strerror(error)) + ")";
    case FileProblem::NotRegular: return "neni soubor turnaje (je to adresar nebo zarizeni)";
    case FileProblem::ShorterThanHeader: return "je kratsi, nez udava jeho hlavicka";
    case FileProblem::BadSections: return "udava chybny pocet sekci (" + std::to_string(h.sections()) + ")";
    case FileProblem::NoRounds: return "neobsahuje zadne kolo";
    case FileProblem::ReadFailed: return "nelze cist (" + std::string(std::strerror(error)) + ")";
    case FileProblem::None: break;
  }
  return {};
}


}  // namespace

void Scorer::openTournament() {
  con_.clearWindow();
  // A file copied from elsewhere may differ only in letter case.
  st_.fileName = fileio::resolveExisting(st_.fileName);
  // Locked before anything is read: only the scorer holding the file may
  // undo a write that did not finish, and it does so before the header is read.
  if (!lockTournament() || !recoverInterruptedWrite()) return;
  OpenResult r = scorer::openTournament(st_.fileName);
  bool ok = false;
  switch (r.outcome) {
    case OpenOutcome::Missing: {
      bool taken = false;
      ok = createTournament(taken);
      // Another scorer made the file while this one asked: it is opened as it stands.
      if (taken) {
        openTournament();
        return;
      }
      break;
    }
    case OpenOutcome::Unusable:
      notice("Soubor " + st_.fileName + " " + problemText(r.problem, r.error, r.header) + ". Stisknete ESC.");
      return;
    case OpenOutcome::Opened:
      // Told before anything else: the round's travellers may not be the load's.
      tellInterruptedLoad();
      ok = openExisting(r.header);
      break;
  }
  if (!ok || !lockTournament()) return;
  st_.loaded = true;
  resetCorrections();
}

void Scorer::tellInterruptedLoad() {
  if (auto load = interruptedLoad(st_.fileName)) {
    const std::string what = load->movementFile.empty() ? "stridani" : "stridani " + load->movementFile;
    notice("Nacitani " + what + " do kola " + std::to_string(load->round) +
           " bylo preruseno. Nactete stridani znovu. Stisknete ESC.");
  }
}

bool Scorer::recoverInterruptedWrite() {
  const JournalRecovery r = recoverJournal(st_.fileName);
  const std::string journal = journalName(st_.fileName);
  if (!r.status.ok()) {
    // The records may be torn: the file is not opened until the journal can be used.
    ioError(journal + " nelze pouzit, soubor " + st_.fileName + " neotevren", r.status.error);
    return false;
  }
  switch (r.outcome) {
    case JournalOutcome::None: break;
    case JournalOutcome::RolledBack:
      notice("Preruseny zapis do " + st_.fileName + " vracen zpet z " + journal +
             " (zaznamu: " + std::to_string(r.records) + "). Stisknete ESC.");
      break;
    case JournalOutcome::AlreadyWritten:
      notice("Preruseny zapis do " + st_.fileName + " byl uz cely na disku, " + journal + " odstranen. Stisknete ESC.");
      break;
    case JournalOutcome::Damaged:
      notice("Poskozeny " + journal + " odstranen: zapis nezacal, " + st_.fileName + " je beze zmeny. Stisknete ESC.");
      break;
  }
  return true;
}

bool Scorer::lockTournament() {
  // A file system without locks must not keep the director out: only a
  // lock held by another scorer refuses the file.
  if (st_.lock.acquire(st_.fileName) != TournamentLock::Result::HeldElsewhere) return true;
  notice("Soubor " + st_.fileName + " prave pouziva jiny rezudid. Stisknete ESC.");
  return false;
}

bool Scorer::createTournament(bool& takenMeanwhile) {
  const key::KeySet yesNo{key::ch('A'), key::ch('a'), key::ch('N'), key::ch('n'), key::ch('Y'), key::ch('y')};
  const Key k = key::upper(forms_.messageBox(10, 10, 70, 12, "", "Soubor neexistuje, zalozit ?", yesNo));
  if (k != key::ch('A') && k != key::ch('Y')) return false;

  Header h = st_.header;
  h.setName(forms_.editText("Nazev turnaje                  : ", "", 30, kEnter).value);
  con_.writeLine();
  forms_.writeMarked("Individual (I), Parak (P) ?    : ");
  uint8_t kind = 0;
  switch (key::charOf(key::upper(forms_.readKey())).value_or(0)) {
    case 'P': kind = 0; break;
    case 'I': kind = 1; break;
    case 'S': kind = 2; break;
    default: notice("Neznamy druh turnaje. Stisknete ESC."); return false;
  }
  h.setKind(kind);
  con_.writeLine(kindName(kind));

  int rounds = forms_.inputByte("Pocet kol                      : ", 1, kEnter).value;
  // Corrections exist for rounds 1..10 only.
  if (rounds < 1 || rounds > kMaxRounds) {
    notice("Nespraveny pocet kol (max " + std::to_string(kMaxRounds) + "). Stisknete ESC.");
    return false;
  }
  h.setRounds(rounds);
  con_.writeLine();
  int sections =
      forms_.inputByte("Pocet sekci (max " + std::to_string(kMaxSections) + ")           : ", 1, kEnter).value;
  if (sections == 0 || sections > kMaxSections) {
    notice("Nespraveny pocet sekci. Stisknete ESC.");
    return false;
  }
  h.setSections(sections);
  h.setBoardsPerRound(kBoardsPerRound);
  con_.writeLine();
  int round = forms_.inputByte("Cislo kola                     : ", 1, kEnter).value;
  if (round < 1 || round > rounds) {
    notice("Nespravene cislo kola. Stisknete ESC.");
    con_.clearWindow();
    return false;
  }

  // New tournaments take this computer's defaults from REZUDID.CFG.
  SettingsBlock block = h.settings();
  for (size_t off : {SettingsBlock::kMovementMode, SettingsBlock::kWithoutFirstLineUp, SettingsBlock::kOutput,
                     SettingsBlock::kBeepAtRelay, SettingsBlock::kWeightRounds})
    block.bytes[off] = st_.image.bytes[off];
  h.setSettings(block);

  TravellerStore store;
  if (!initTravellers(store, sections)) return false;
  con_.clearWindow();
  con_.write("Zakladani souboru");
  // Locked before it has its name, and never over a file made meanwhile.
  fileio::Status s = createTournamentFile(
      st_.fileName, h,
      [&](int r, int b) {
        con_.gotoXY(1, 2);
        con_.write("Kolo : " + text::num(r, 3) + "   Listek : " + text::num(b, 3));
      },
      fileio::systemIo(), &st_.lock);
  if (s.error == EEXIST) {
    notice("Soubor " + st_.fileName + " jiz existuje. Stisknete ESC.");
    takenMeanwhile = true;
    return false;
  }
  if (!s.ok()) {
    ioError("soubor " + st_.fileName + " nebyl zalozen", s.error);
    return false;
  }
  for (int b = 1; b <= kBoardsPerRound; ++b)
    for (int sec = 1; sec <= sections; ++sec) store.at(b, sec).saved = true;
  st_.header = h;
  st_.currentRound = round;
  st_.store = std::move(store);
  st_.scored.reset();
  return true;
}

bool Scorer::openExisting(const Header& onDisk) {
  // Shown from the file; the header in memory changes only once the round is loaded.
  Header previous = st_.header;
  st_.header = onDisk;
  drawSummary();
  int round =
      forms_.inputByte("Cislo kola    : ", static_cast<uint8_t>(st_.loaded ? st_.currentRound : 1), kEnter).value;
  st_.header = previous;
  if (round < 1 || round > onDisk.rounds()) {
    notice("Nespravene cislo kola. Stisknete ESC.");
    return false;
  }
  return loadRoundInto(round);
}

bool Scorer::initTravellers(TravellerStore& store, int sections) {
  con_.clearWindow();
  con_.write("Inicializace zapisovych listku");
  try {
    store.reset(sections);
  } catch (const std::bad_alloc&) {
    forms_.messageBox(10, 5, 70, 8, "", "Neni dost mista v pameti na tak velky turnaj. \nStisknete ESC", kEsc);
    throw console::ProgramExit{0};
  }
  return true;
}

bool Scorer::loadRoundInto(int round) {
  // Changes of the round in memory reach the file before it is replaced.
  if (st_.loaded && !flushAll()) return false;
  TravellerStore store;
  con_.clearWindow();
  con_.write("Ctu udaje z disku");
  Header h = st_.header;
  fileio::Status s = loadRound(st_.fileName, h, round, store, [&](int b) {
    con_.gotoXY(1, 2);
    con_.write("Listek : " + std::to_string(b));
  });
  if (!s.ok()) {
    ioError("kolo " + std::to_string(round) + " souboru " + st_.fileName + " nebylo nacteno", s.error);
    return false;
  }
  // Where printouts go and whether relays beep always come from this
  // computer's REZUDID.CFG, also after "Kolo" re-reads the header.
  if (st_.loaded) {
    SettingsBlock block = h.settings();
    block.bytes[SettingsBlock::kOutput] = st_.image.bytes[SettingsBlock::kOutput];
    block.bytes[SettingsBlock::kBeepAtRelay] = st_.image.bytes[SettingsBlock::kBeepAtRelay];
    h.setSettings(block);
  }
  st_.header = h;
  st_.currentRound = round;
  st_.store = std::move(store);
  st_.scored.reset();
  // A damaged record is told now, naming its place, so the director can
  // put the line right before anything is scored from it.
  const std::vector<RecordDamage> damaged = damagedRecords(st_.store);
  if (!damaged.empty()) {
    std::string text = damageMessage(damaged.front());
    if (damaged.size() > 1)
      text.insert(text.rfind("  Stisknete ESC."), " Poskozenych listku je " + std::to_string(damaged.size()) + ".");
    notice(text);
  }
  return true;
}

}  // namespace scorer
