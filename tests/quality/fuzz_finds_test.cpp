// Inputs the fuzzers found that once stopped the game: each must now give a clear error.
#include <gtest/gtest.h>

#include <string>

#include "stage/builder/stage_file.h"

namespace {

TEST(FuzzFinds, StageFileNumbersBeyondADoubleAreAnError) {
  // A number too large for a double: nlohmann refuses it with an out-of-range error, not a
  // syntax error.
  for (const std::string& text :
       {std::string("777e7777"), std::string("{\"grid\": 1e999}"), std::string("[-1e400]")}) {
    auto r = stagefile::Parse(text, "big.json");
    EXPECT_FALSE(r.stage) << text;
    EXPECT_NE(r.error.find("big.json: not valid JSON"), std::string::npos) << r.error;
  }
}

}  // namespace
