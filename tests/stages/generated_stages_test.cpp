// stage_check --generate, end to end: at a few difficulties it writes the stage asked for, and
// the checker itself, run on that file as a designer would, finds it valid, solved, cleared in a
// replay and graded within half a point of the difficulty (with a tempting losing first move
// from 3 up).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "stage/builder/stage_file.h"

namespace fs = std::filesystem;

namespace {

// Runs the checker with `args`; its exit code and what it printed.
int Check(const std::string& args, std::string* out) {
  // The redirect folds the error stream into the pipe, so callers can match refusals and normal
  // results in the one string.
  const std::string cmd = std::string(SG_STAGE_CHECK) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  // Callers pass the same string to several runs; clearing it keeps an earlier run's text from
  // satisfying a later search.
  out->clear();
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out->append(buf, n);
  const int status = pclose(p);
  // A checker ended by a signal has no exit code and comes back as -1, so it matches neither the 0
  // nor the 2 that the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Generated : public ::testing::TestWithParam<float> {
 protected:
  void SetUp() override {
    // The process id and the difficulty keep instances running at once apart. The cast drops the
    // fraction, so 2.0 gives "_2", and a 2.5 added beside it would share that folder.
    dir = fs::temp_directory_path() / ("sg_generated_" + std::to_string(::getpid()) + "_" +
                                       std::to_string(static_cast<int>(GetParam())));
    // Leftovers would upset the count of exactly one entry made after generating.
    fs::remove_all(dir);
  }
  void TearDown() override {
    std::error_code ec;
    // The overload taking an error code does not throw, so a failed removal cannot fail the test.
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_P(Generated, TheCheckerPassesWhatItProposes) {
  const float d = GetParam();
  std::string out;
  ASSERT_EQ(
      Check("--generate 1 --difficulty " + std::to_string(d) + " --seed 3 --out " + dir.string(),
            &out),
      0)
      << out;
  const fs::path file = dir / "Stage1.json";
  ASSERT_TRUE(fs::exists(file)) << out;
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
      << "only the stage asked for";

  auto parsed = stagefile::ParseFile(file.string());
  ASSERT_TRUE(parsed.stage) << parsed.error;
  EXPECT_FALSE(parsed.stage->title.empty());

  ASSERT_EQ(Check("--replay --grade " + file.string(), &out), 0) << out;
  EXPECT_NE(out.find("Stage1: replay cleared"), std::string::npos) << out;
  std::smatch m;
  // The dot stops at a newline, so both groups come from one line: the count before "tempting" and
  // the difficulty that ends the line.
  ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(\((\d+) tempting.*difficulty ([0-9.]+)\n)")))
      << out;
  // For 5 this takes about 4.5 to 5.5; the small extra absorbs float rounding at the edges.
  EXPECT_NEAR(std::stof(m[2]), d, 0.5f + 1e-4f) << out;
  if (d >= 3) {
    EXPECT_GE(std::stoi(m[1]), 1) << out;
  }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Generated, ::testing::Values(2.0f, 5.0f, 8.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           // GoogleTest wants unique names of letters and digits, which "2.000000"
                           // would break; 2.0 becomes "Difficulty2".
                           return "Difficulty" + std::to_string(static_cast<int>(info.param));
                         });

TEST(GenerateCommandLine, BadOptionsAreRefusedAndWriteNothing) {
  const fs::path dir =
      fs::temp_directory_path() / ("sg_generated_bad_" + std::to_string(::getpid()));
  const struct {
    std::string args, says;
  } cases[] = {
      {"--generate 0 --difficulty 5 --out " + dir.string(), "a whole number of stages"},
      {"--generate 2.5 --difficulty 5 --out " + dir.string(), "a whole number of stages"},
      {"--generate 1 --difficulty hard --out " + dir.string(), "a difficulty from 1 to 12"},
      {"--generate 1 --difficulty 5 --seed -1 --out " + dir.string(), "--seed -1: expected"},
      {"--generate 1 --difficulty 5", "needs --difficulty D and --out DIR"},
      {"--generate 1 --out " + dir.string(), "needs --difficulty D and --out DIR"},
      {"--generate", "--generate needs a number"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(Check(c.args, &out), 2) << c.args;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.args << ": " << out;
  }
  // The test itself never creates the folder, so one look after the loop covers every case.
  EXPECT_FALSE(fs::exists(dir));
}

}  // namespace
