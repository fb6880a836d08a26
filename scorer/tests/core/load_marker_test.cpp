// The round in a movement load's marker is read exactly as it always was
// (as atoi reads a number): every first line gives the same round.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fileio/fileio.hpp"
#include "scorer/load_marker.hpp"

using namespace scorer;
namespace fs = std::filesystem;

TEST(LoadMarker, RoundIsReadAsAtoiReadsIt) {
  const fs::path dir = fs::temp_directory_path() / ("load_marker_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string tournament = (dir / "T.LIS").string();
  const char* firstLines[] = {
      "3",
      "12",
      "0",
      "-2",
      "+4",
      "  7",
      "\t9",
      "\v\f5",
      "3 4",
      "3x",
      "12abc",
      "0x10",
      "007",
      "x",
      "",
      " ",
      "-",
      "+",
      "+-3",
      "- 3",
      "1.5",
      ("\x01"
       "1"),
      "2147483647",
      "-2147483648",
      "99",
  };
  for (const char* first : firstLines) {
    ASSERT_TRUE(fileio::writeWholeFile(loadMarkerName(tournament), std::string(first) + "\r\nT.PNU\r\n").ok());
    const std::optional<InterruptedLoad> load = interruptedLoad(tournament);
    ASSERT_TRUE(load.has_value()) << first;
    // NOLINTNEXTLINE(cert-err34-c): the round is read the way atoi reads it, so atoi is the reference
    EXPECT_EQ(load->round, std::atoi(first)) << '"' << first << '"';
    EXPECT_EQ(load->movementFile, "T.PNU") << first;
  }
  fs::remove_all(dir);
}
