// Replays every file of a fuzz target's committed corpus through the
// target, so seeds and minimised crashes run in every ordinary build.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(FuzzCorpusReplay, EveryCorpusFileRunsCleanly) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(fs::is_directory(FUZZ_CORPUS_DIR)) << FUZZ_CORPUS_DIR;
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(FUZZ_CORPUS_DIR)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
    ++files;
  }
  EXPECT_GT(files, 0u) << "empty corpus " << FUZZ_CORPUS_DIR;
  // Empty input is the first thing a fuzzer tries.
  EXPECT_EQ(LLVMFuzzerTestOneInput(nullptr, 0), 0);
}
