// Random numbers, math conventions, resource paths and the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/pointer.h"
#include "engine/core/random.h"
#include "engine/core/asset_store.h"

using namespace engine;

// The integer overload leaves its upper bound out, so Range(0, 4) draws 0 to 3; the float overload
// is checked with both bounds allowed.
TEST(Random, ASeedReproducesTheSequenceAndRangesHoldTheirBounds) {
  Random::Seed(42);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 4));
  Random::Seed(42);
  std::set<int> seen;
  for (int i = 0; i < 50; ++i) {
    int v = Random::Range(0, 4);
    EXPECT_EQ(v, first[static_cast<size_t>(i)]);
    seen.insert(v);
  }
  // Equality of the sets checks two things at once: 4 never came up, and each of the four values
  // did within fifty draws. The fixed seed keeps that from depending on luck.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  for (int i = 0; i < 1000; ++i) {
    float f = Random::Range(-150.0f, 150.0f);
    EXPECT_GE(f, -150.0f);
    EXPECT_LE(f, 150.0f);
  }
  // An empty range gives back its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Math, RoundingSnapsHalvesToEven) {
  // A half goes to its even neighbour, so 2.5 falls to 2 while 3.5 rises to 4. For -0.5 the sign
  // of the zero doesn't matter, as -0.0f compares equal to 0.
  const std::pair<float, float> cases[] = {{2.4f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0},
                                           {-1.5f, -2}, {2.6f, 3}};
  for (auto [in, out] : cases) EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(Math, EulerAnglesApplyZThenXThenY) {
  // A positive pitch about X tilts the forward axis down.
  Vec3 f = QuatFromEuler({71.875f, 0, 0}) * Vec3(0, 0, 1);
  // Forward turns to (0, -sin 71.875°, cos 71.875°), about (0, -0.95, 0.31): steeply down, still
  // slightly ahead.
  EXPECT_LT(f.y, -0.9f);
  EXPECT_GT(f.z, 0.0f);
  // Yaw 90 turns forward to +X.
  Vec3 g = QuatFromEuler({0, 90, 0}) * Vec3(0, 0, 1);
  EXPECT_NEAR(g.x, 1.0f, 1e-5f);
  // Round trip.
  Vec3 e = EulerFromQuat(QuatFromEuler({30, 200, 10}));
  EXPECT_NEAR(e.x, 30, 1e-3f);
  // Yaw comes back as 200, not as the equal turn of -160.
  EXPECT_NEAR(e.y, 200, 1e-3f);
  EXPECT_NEAR(e.z, 10, 1e-3f);
}

TEST(AssetStore, PathsThatLeaveTheAssetFolderAreRefused) {
  const std::pair<const char*, bool> cases[] = {
      {"StagePrefab/Stage3", true}, {"Framework/CSV/Language", true}, {"../secret", false},
      {"a/../../b", false},         {"/etc/passwd", false},           {"a\\b", false},
      {"C:/x", false},              {"", false},                      {"a//b", false}};
  for (auto [p, ok] : cases) EXPECT_EQ(AssetStore::IsSafePath(p), ok) << p;
  // A refused path and a well-formed one with no template behind it both end in null.
  EXPECT_EQ(AssetStore::LoadTemplate("../x"), nullptr);
  EXPECT_EQ(AssetStore::LoadTemplate("No/Such"), nullptr);
}

TEST(AssetStore, AnAssetWithAMakerIsMadeOnItsFirstLoadOnly) {
  struct Asset {
    int value;
  };
  // The makers count through a reference to this local, so they must not run after the test ends;
  // Clear below drops them.
  int made = 0;
  AssetStore::RegisterMaker<Asset>("Test/Made", [&] {
    ++made;
    return std::make_shared<Asset>(Asset{7});
  });
  // Listing paths includes assets that have a maker but no value yet, and doesn't run the maker.
  auto paths = AssetStore::PathsOf<Asset>();
  EXPECT_NE(std::find(paths.begin(), paths.end(), "Test/Made"), paths.end());
  EXPECT_EQ(made, 0) << "nothing is made before it is asked for";
  auto first = AssetStore::Get<Asset>("Test/Made");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->value, 7);
  // Compares pointers, so the second load must share the first one's object, not an equal copy.
  EXPECT_EQ(AssetStore::Get<Asset>("Test/Made"), first);
  EXPECT_EQ(made, 1);
  // Registering replaces a maker not yet used; Clear forgets makers too.
  AssetStore::RegisterMaker<Asset>("Test/Replaced", [&] {
    ++made;
    return std::make_shared<Asset>(Asset{1});
  });
  AssetStore::Register("Test/Replaced", std::make_shared<Asset>(Asset{2}));
  EXPECT_EQ(AssetStore::Get<Asset>("Test/Replaced")->value, 2);
  AssetStore::RegisterMaker<Asset>("Test/Forgotten", [&] {
    ++made;
    return std::make_shared<Asset>(Asset{3});
  });
  AssetStore::Clear();
  EXPECT_EQ(AssetStore::Get<Asset>("Test/Forgotten"), nullptr);
  // Still 1 from the first asset: neither the replaced maker nor the forgotten one ran.
  EXPECT_EQ(made, 1);
}

TEST(Pointer, FlagsLastOneFrameAndPressPositionIsKept) {
  Engine engine;
  // One BeginFrame takes both events in order: the position ends at the move's (150, 200), while
  // the press position stays at (100, 200), even after the release at (300, 200).
  Pointer::QueueDown({100, 200});
  Pointer::QueueMove({150, 200});
  Pointer::BeginFrame();
  EXPECT_TRUE(Pointer::WentDown());
  EXPECT_FALSE(Pointer::WentUp());
  EXPECT_EQ(Pointer::Position(), Vec2(150, 200));
  Pointer::QueueUp({300, 200});
  Pointer::BeginFrame();
  EXPECT_FALSE(Pointer::WentDown());
  EXPECT_TRUE(Pointer::WentUp());
  EXPECT_EQ(Pointer::PressPosition(), Vec2(100, 200));
  EXPECT_TRUE(Pointer::Busy()) << "the frame of the release";
  Pointer::BeginFrame();
  EXPECT_FALSE(Pointer::WentUp());
  EXPECT_FALSE(Pointer::Busy());
  // A press held over frames, and a tap that goes down and up within one frame.
  Pointer::QueueDown({10, 10});
  Pointer::BeginFrame();
  Pointer::BeginFrame();
  EXPECT_TRUE(Pointer::Busy()) << "held";
  Pointer::QueueUp({10, 10});
  Pointer::BeginFrame();
  Pointer::BeginFrame();
  EXPECT_FALSE(Pointer::Busy());
  // The pointer is already up again when the frame begins, so Busy has to count the frame's events
  // as well as a held press.
  Pointer::QueueDown({20, 20});
  Pointer::QueueUp({20, 20});
  Pointer::BeginFrame();
  EXPECT_TRUE(Pointer::Busy()) << "a tap within one frame";
}
