// Figures for description files and the catalog: writing and reading a
// 30-table, 40-round movement (in memory and through the file system, as
// "Ulozeni" and "Nacteni" do), and building and reading the catalog of a
// folder of 500 description files.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "console/console.hpp"
#include "console/headless.hpp"
#include "fileio/fileio.hpp"
#include "talvo/catalog.hpp"
#include "talvo/description.hpp"
#include "talvo/generate.hpp"
#include "talvo/ui/description_files.hpp"
#include "talvo/ui/dialogs.hpp"
#include "talvo/ui/screens.hpp"
#include "text/concat.hpp"

namespace {

namespace fs = std::filesystem;

// The largest movement: 30 tables, 40 rounds, 40 sets of one board.
talvo::Movement largest(talvo::DescriptionType type) {
  talvo::Movement m = talvo::startUpMovement();
  // The steps build on one another: the table, round and set counts go in first, then the board
  // sets and first round are laid out from them, and deriveRounds fills the later rounds from that
  // first one.
  m.exists = true;
  m.title = "Mitchell 30 stolu, 40 kol";
  talvo::setTableCount(m, 30);
  m.roundCount = 40;
  m.setCount = 40;
  m.boardsPerSet = 1;
  m.boardsPerRound = 1;
  talvo::initBoardSets(m);
  talvo::clearSouthWest(m);
  talvo::generateFirstRound(m, true);
  talvo::deriveRounds(m);
  m.descriptionType = type;
  // Set by hand: no validateMovement call runs here, so the flag records no check of the grid.
  m.valid = true;
  return m;
}

struct Scratch {
  Scratch() {
    // mkdtemp overwrites the six X characters in place, so it needs this writable string rather
    // than a constant.
    std::string pattern = (fs::temp_directory_path() / "talvo-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~Scratch() {
    // With an error code, a failed removal is ignored instead of throwing, and an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  // The directory lasts only as long as this object, so keep it alive while files under the path
  // are in use.
  std::string path;
};

void WriteDescription(benchmark::State& state) {
  // The argument is a character code, 67 for 'C' or 71 for 'G', cast straight to the enum; each
  // Arg below gives a separate run.
  const talvo::Movement m = largest(static_cast<talvo::DescriptionType>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = talvo::writeDescription(m);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(WriteDescription)->Arg('C')->Arg('G')->Unit(benchmark::kMicrosecond);

void ReadDescription(benchmark::State& state) {
  // Written once ahead of the loop, so only the reading is timed.
  const std::string text = talvo::writeDescription(largest(static_cast<talvo::DescriptionType>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(talvo::readDescription(text));
}
BENCHMARK(ReadDescription)->Arg('C')->Arg('G')->Unit(benchmark::kMicrosecond);

// What "Ulozeni" does after the dialog: the read-back check, the file
// written whole (temporary name, fsync, rename); and "Nacteni": the file
// read and the description read.
void SaveToDisk(benchmark::State& state) {
  const talvo::Movement m = largest(talvo::DescriptionType::General);
  Scratch dir;
  const std::string path = dir.path + "/VELKY.MDF";
  // The refusal check and the making of the text are timed along with the disk write. Every pass
  // writes to the same path.
  for (auto _ : state) {
    if (!talvo::saveRefusal(m).empty()) state.SkipWithError("refused");
    if (!fileio::writeWholeFile(path, talvo::writeDescription(m)).ok()) state.SkipWithError("write failed");
  }
}
BENCHMARK(SaveToDisk)->Unit(benchmark::kMillisecond);

void LoadFromDisk(benchmark::State& state) {
  Scratch dir;
  const std::string path = dir.path + "/VELKY.MDF";
  fileio::writeWholeFile(path, talvo::writeDescription(largest(talvo::DescriptionType::General)));
  for (auto _ : state) {
    // A new string each pass, so its allocation counts in the figure as well.
    std::string bytes;
    fileio::readWholeFile(path, bytes);
    benchmark::DoNotOptimize(talvo::readDescription(bytes));
  }
}
BENCHMARK(LoadFromDisk)->Unit(benchmark::kMicrosecond);

// A folder of 500 description files of every size.
struct Folder500 : Scratch {
  // The base class has already made the directory when this body runs. The files are M0.MDF to
  // M499.MDF, all with the same 30-table, 40-round cyclic movement; only the number in the title
  // differs.
  Folder500() {
    for (int i = 0; i < 500; ++i) {
      talvo::Movement m = largest(talvo::DescriptionType::Cyclic);
      m.title = "Stridani cislo " + std::to_string(i);
      fileio::writeWholeFile(path + "/M" + std::to_string(i) + ".MDF", talvo::writeDescription(m));
    }
  }
};

void BuildCatalog500(benchmark::State& state) {
  // The folder and the console objects are set up once, outside the timing; each pass builds the
  // catalog again over the same folder.
  Folder500 folder;
  console::HeadlessBackend backend;
  console::Console con(backend);
  talvo::ui::WindowToolkit tk(con);
  talvo::ui::initWindowTable(tk);
  talvo::ui::Dialogs dialogs(tk);
  talvo::Movement m = talvo::startUpMovement();
  talvo::ui::DescriptionFiles files(con, dialogs, m, folder.path);
  for (auto _ : state)
    if (!files.buildCatalog()) state.SkipWithError("catalog not written");
}
BENCHMARK(BuildCatalog500)->Unit(benchmark::kMillisecond);

void ReadCatalog500(benchmark::State& state) {
  std::vector<talvo::DescriptionSource> sources;
  sources.reserve(500);
  // One text serves all 500 entries, so they differ only in file name and no disk is touched.
  const std::string head = talvo::writeDescription(largest(talvo::DescriptionType::Cyclic));
  for (int i = 0; i < 500; ++i) sources.push_back({text::concat({"M", std::to_string(i), ".MDF"}), head});
  const std::string text = talvo::buildCatalogText(sources).text;
  for (auto _ : state) benchmark::DoNotOptimize(talvo::readCatalogText(text));
}
BENCHMARK(ReadCatalog500)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
