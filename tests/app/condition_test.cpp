/*
 * Checks how a dotted path finds a value in a JSON dump and how a comparison with that value turns
 * out. The tests share one constant dump. Lookup is tested on its own first; then Make turns plain
 * text into a Condition and Evaluate runs it against the dump, giving a verdict in holds and an
 * explanation in detail. The last test pins the wording of that explanation.
 */
#include "framework/automation/condition.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using automation::Condition;
using automation::ParseCompareOp;
using automation::ParseConditionValue;

namespace {

// The amount 100 appears both as a number and as the string "100", so one operand can be tried
// against both types. Changing a value here changes the expected results in the tables below.
const nlohmann::json kDump = nlohmann::json::parse(R"({
  "store": {"CoinCount": 100, "SelectItemKeyName": "Player1"},
  "debug": {"scene": "GameMain", "time": 1.25,
            "objects": [{"name": "Stage", "active": true,
                         "children": [{"name": "Stone1", "position": [3, 0, -6]}]}]},
  "ui": {"TxtCoin": {"text": "100"}},
  "stage": {"lion": null, "clear": false}
})");

Condition Make(const std::string& path, const std::string& op, const std::string& value,
               bool quoted = false) {
  Condition c;
  c.path = path;
  // The parse result is dereferenced without a check, so op must be a spelling that ParseCompareOp
  // accepts.
  c.op = *ParseCompareOp(op);
  c.value = ParseConditionValue(value, quoted);
  return c;
}

}  // namespace

TEST(Condition, PathsReachObjectKeysAndArrayIndices) {
  EXPECT_EQ(*automation::FindPath(kDump, "store.CoinCount"), 100);
  EXPECT_EQ(*automation::FindPath(kDump, "debug.objects.0.children.0.name"), "Stone1");
  // Digits index arrays: objects[0] is Stage, children[0] is Stone1, and position[2] is the third
  // number, -6.
  EXPECT_EQ(*automation::FindPath(kDump, "debug.objects.0.children.0.position.2"), -6);
  // In order: an absent key, an index past a one-element array, a non-numeric index, a step into a
  // number, a negative index and an empty path.
  for (const char* missing : {"store.Nope", "debug.objects.1", "debug.objects.x",
                              "store.CoinCount.deeper", "debug.objects.-1", ""})
    EXPECT_EQ(automation::FindPath(kDump, missing), nullptr) << missing;
}

TEST(Condition, ComparesByTheTypeFoundInTheDump) {
  struct Case {
    const char* path;
    const char* op;
    const char* value;
    bool quoted;
    bool holds;
  };
  const Case cases[] = {
      {"store.CoinCount", "==", "100", false, true},
      {"store.CoinCount", "==", "100.0000001", false, true},  // within tolerance
      {"store.CoinCount", "!=", "100", false, false},
      {"store.CoinCount", "<", "100", false, false},
      {"store.CoinCount", "<=", "100", false, true},
      {"store.CoinCount", ">", "99.5", false, true},
      {"store.CoinCount", ">=", "101", false, false},
      {"debug.time", "==", "1.25", false, true},
      {"debug.time", "<", "2", false, true},
      // A quoted value is a string, and a number never equals a string.
      {"store.CoinCount", "==", "100", true, false},
      {"store.CoinCount", "==", "many", false, false},
      // Bare values compare as text with strings.
      {"ui.TxtCoin.text", "==", "100", false, true},
      {"ui.TxtCoin.text", "==", "100", true, true},
      {"ui.TxtCoin.text", "!=", "99", false, true},
      {"debug.scene", "==", "GameMain", false, true},
      {"debug.scene", "==", "GameMain", true, true},
      {"debug.scene", "!=", "StarRoulette", false, true},
      {"ui.TxtCoin.text", "<", "200", false, false},  // strings are not ordered
      {"stage.clear", "==", "false", false, true},
      {"stage.clear", "!=", "true", false, true},
      {"stage.clear", "==", "false", true, false},  // "false" in quotes is text
      {"stage.clear", "==", "0", false, false},
      {"stage.lion", "==", "null", false, true},
      {"stage.lion", "!=", "null", false, false},
      {"store", "==", "1", false, false},  // an object is no single value
  };
  for (const Case& c : cases) {
    // A comparison that makes no sense for the type found gives false rather than an error, so
    // such rows sit in the same table.
    auto check = automation::Evaluate(Make(c.path, c.op, c.value, c.quoted), kDump);
    EXPECT_EQ(check.holds, c.holds) << c.path << " " << c.op << " " << c.value
                                    << (c.quoted ? " (quoted)" : "") << ": " << check.detail;
  }
}

TEST(Condition, DetailSaysWhatWasFound) {
  auto found = automation::Evaluate(Make("store.CoinCount", "==", "5"), kDump);
  EXPECT_FALSE(found.holds);
  EXPECT_EQ(found.detail, "store.CoinCount is 100");
  // The stage object exists but has no stones key, and the detail still reports the full path
  // rather than the step that failed.
  auto missing = automation::Evaluate(Make("stage.stones.0.resting", "==", "true"), kDump);
  EXPECT_EQ(missing.detail, "no value at stage.stones.0.resting");
  auto mismatch = automation::Evaluate(Make("debug.scene", ">", "3"), kDump);
  EXPECT_NE(mismatch.detail.find("not a number"), std::string::npos) << mismatch.detail;
}
