// The stage generator on its own: a seed gives the same proposals, each a stage file in the
// shipped style that reads back as written, and near the difficulty asked for on the model.
#include "stage/design/stage_generator.h"

#include <gtest/gtest.h>

#include "stage/builder/stage_file.h"
#include "stage/design/stage_text.h"

using namespace stagefile;

namespace {

std::optional<Proposal> First(GeneratorSettings s) {
  StageGenerator g(s);
  for (int i = 0; i < 40; ++i)
    if (auto p = g.Climb()) return p;
  return std::nullopt;
}

TEST(StageText, ADraftReadsBackAsWritten) {
  StageDraft d{"Quiet Nook",
               "Stage/Sky/Noon",
               "Stage/Floor/Wood",
               "Stage/Wall/Brick",
               {{"Lion", {{"CHASE_TIMER", 2.75}}}, {"Stone*", {{"MOVE_SPEED", 0.0375}}}},
               {"#####", "#L#D#", "#.#.#", "#..S#", "#.#P#", "#####"}};
  const std::string text = StageText(d);
  EXPECT_NE(text.find("  \"tune\": { \"Lion\": { \"CHASE_TIMER\": 2.75 }, \"Stone*\": { "
                      "\"MOVE_SPEED\": 0.0375 } },\n"),
            std::string::npos)
      << text;
  auto r = Parse(text, "d.json");
  ASSERT_TRUE(r.stage) << r.error;
  EXPECT_EQ(r.stage->title, d.title);
  EXPECT_EQ(r.stage->tune, d.tune);
  ASSERT_EQ(r.stage->rows, 6);
  for (int row = 0; row < r.stage->rows; ++row)
    for (int col = 0; col < r.stage->cols; ++col)
      EXPECT_EQ(CellChar(r.stage->at({col, row})), d.grid[row][col]);
}

TEST(StageGenerator, ASeedGivesTheSameProposalsAndAnotherSeedOthers) {
  GeneratorSettings s;
  s.difficulty = 4.0f;
  s.seed = 11;
  const auto a = First(s), b = First(s);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(StageText(a->draft), StageText(b->draft));
  s.seed = 12;
  const auto c = First(s);
  ASSERT_TRUE(c);
  EXPECT_NE(a->draft.grid, c->draft.grid);
}

TEST(StageGenerator, ProposalsAreNearTheTargetOnTheModelAndNeverRepeat) {
  for (float d : {2.0f, 4.0f, 7.0f}) {
    GeneratorSettings s;
    s.difficulty = d;
    s.seed = 5;
    StageGenerator g(s);
    std::set<std::vector<std::string>> seen;
    int found = 0;
    for (int i = 0; i < 60 && found < 2; ++i) {
      auto p = g.Climb();
      if (!p) continue;
      ++found;
      SCOPED_TRACE(StageText(p->draft));
      EXPECT_TRUE(seen.insert(p->draft.grid).second) << "a repeat";
      EXPECT_NEAR(p->grade.difficulty, d, s.closeEnough + 1e-4f);
      EXPECT_FALSE(p->grade.moves.empty());
      if (d >= 3) {
        EXPECT_GE(p->grade.temptingLosers, 1);
      }
      EXPECT_EQ(p->draft.grid.front(), "#####");
      EXPECT_FALSE(p->draft.title.empty());
    }
    EXPECT_EQ(found, 2) << "difficulty " << d;
  }
}

// The countdown is what Retune moves: a catch measured slower than assumed makes the grade
// easier, and the countdown comes down to bring it back.
TEST(StageGenerator, RetuneShortensTheCountdownForASlowerLion) {
  GeneratorSettings s;
  s.difficulty = 6.0f;
  s.seed = 2;
  StageGenerator g(s);
  std::optional<Proposal> p;
  for (int i = 0; i < 60 && !(p && p->assumedCatch); ++i) p = g.Climb();
  ASSERT_TRUE(p && p->assumedCatch);
  const double before = p->draft.tune.at("Lion").at("CHASE_TIMER");
  const Proposal slower = g.Retune(*p, *p->assumedCatch + 2.0f);
  EXPECT_LT(slower.draft.tune.at("Lion").at("CHASE_TIMER"), before);
  EXPECT_EQ(g.Retune(*p, std::nullopt).draft.tune, p->draft.tune) << "a lion that never catches";
}

}  // namespace
