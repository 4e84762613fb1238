/*
 * Checks the JSON dump of the running state: the debug section built from an engine, the registry
 * that assembles named sections, and the rounding of numbers. The first test builds a small scene
 * and reads it back through DebugDump. The second registers callbacks and sees what BuildDump and
 * BuildDumpFor make of them; it has to unregister them again, since registration is not tied to a
 * dump object.
 */
#include "framework/automation/dump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/core/engine.h"

TEST(Dump, DebugSectionCarriesSceneFrameTimeAndTheObjectTree) {
  engine::Engine eng;
  engine::Scene& s = eng.NewEmptyScene("Fixture");
  engine::SceneObject* stage = s.CreateObject("Stage");
  stage->SetPosition({1, 0, 0});
  engine::SceneObject* stone = s.CreateObject("Stone1", stage);
  stone->SetTag("Stone");
  stone->SetPositionInParent({2.0f, 0.5f, -3.123456f});
  engine::SceneObject* hidden = s.CreateObject("Hint", stage);
  hidden->SetLive(false);
  s.CreateObject("Under", hidden);
  s.CreateObject("Viewpoint");
  // Three steps of 0.25 make exactly 0.75 in binary, so the time check meets no rounding error.
  for (int i = 0; i < 3; ++i) eng.Step(0.25f);

  nlohmann::json d = automation::DebugDump(eng);
  EXPECT_EQ(d["scene"], "Fixture");
  EXPECT_EQ(d["frame"], 3);
  EXPECT_DOUBLE_EQ(d["time"].get<double>(), 0.75);
  // Only Stage and Viewpoint have no parent; the other three objects appear nested under Stage.
  ASSERT_EQ(d["objects"].size(), 2u);
  const auto& st = d["objects"][0];
  EXPECT_EQ(st["name"], "Stage");
  EXPECT_EQ(st["tag"], "Untagged");
  ASSERT_EQ(st["children"].size(), 2u);
  const auto& s1 = st["children"][0];
  EXPECT_EQ(s1["name"], "Stone1");
  EXPECT_EQ(s1["tag"], "Stone");
  EXPECT_EQ(s1["active"], true);
  // World position, rounded to 4 decimals.
  EXPECT_EQ(s1["position"], nlohmann::json::parse("[3, 0.5, -3.1235]"));
  const auto& hint = st["children"][1];
  EXPECT_EQ(hint["active"], false);
  EXPECT_EQ(hint["activeInTree"], false);
  // A child of an inactive object keeps its own flag but is not active in the hierarchy.
  EXPECT_EQ(hint["children"][0]["active"], true);
  EXPECT_EQ(hint["children"][0]["activeInTree"], false);
  EXPECT_EQ(d["objects"][1]["name"], "Viewpoint");
  EXPECT_TRUE(d["objects"][1]["children"].empty());
}

TEST(Dump, SectionsAreRegisteredReplacedAndRemovedByName) {
  automation::RegisterDumpSection("zz_test", [] { return nlohmann::json{{"a", 1}}; });
  automation::RegisterDumpSection("zz_test", [] { return nlohmann::json{{"a", 2}}; });
  automation::RegisterDumpSection("zz_broken",
                                  []() -> nlohmann::json { throw std::runtime_error("boom"); });
  nlohmann::json d = automation::BuildDump();
  EXPECT_EQ(d["zz_test"]["a"], 2);
  // A broken section dumps as null and hides nothing else.
  EXPECT_TRUE(d.contains("zz_broken"));
  // The contains check has to come first, because operator[] on a non-const json inserts null for
  // a missing key.
  EXPECT_TRUE(d["zz_broken"].is_null());

  // A condition's dump holds only the section its path starts with.
  int otherCalls = 0;
  // The callback holds a reference to the local counter, so it must be unregistered before this
  // test returns.
  automation::RegisterDumpSection("zz_other", [&] {
    ++otherCalls;
    return nlohmann::json(1);
  });
  // The text before the first dot picks the section, and the section comes back whole, not cut
  // down to the path.
  EXPECT_EQ(automation::BuildDumpFor("zz_test.a"), nlohmann::json::parse(R"({"zz_test":{"a":2}})"));
  EXPECT_EQ(automation::BuildDumpFor("zz_test"), nlohmann::json::parse(R"({"zz_test":{"a":2}})"));
  EXPECT_EQ(automation::BuildDumpFor("nowhere.a"), nlohmann::json::object());
  EXPECT_EQ(otherCalls, 0);
  automation::UnregisterDumpSection("zz_other");

  automation::UnregisterDumpSection("zz_test");
  automation::UnregisterDumpSection("zz_broken");
  d = automation::BuildDump();
  EXPECT_FALSE(d.contains("zz_test"));
  EXPECT_FALSE(d.contains("zz_broken"));
}

TEST(Dump, NumbersAreRoundedToFourDecimals) {
  EXPECT_DOUBLE_EQ(automation::DumpNumber(0.30000001192092896), 0.3);
  EXPECT_DOUBLE_EQ(automation::DumpNumber(-2.99996), -3.0);
  // Rounding a tiny negative gives negative zero, which would print as -0.0; the sign must be
  // dropped.
  EXPECT_FALSE(std::signbit(automation::DumpNumber(-0.00001)));
}
