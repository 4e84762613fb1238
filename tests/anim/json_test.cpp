// Controllers as data: a file under assets/Anim loads and plays; faults name the key and keep
// the rest.
#include "anim_fixture.h"
#include "engine/anim/anim_json.h"
#include "engine/core/asset_store.h"
#include "engine/core/scene_object.h"

using namespace anim_test;

namespace {

// Uses the real asset, so renaming the file, its states or its flag breaks this test.
TEST_F(AnimTest, TutorialHintFileLoadsAndItsSlideFlagSwitchesTheState) {
  AssetStore::SetAssetRoot(std::filesystem::path(SG_SOURCE_DIR) / "assets");
  auto ctrl = AnimGraph::Load("Anim/TutorialHint");
  ASSERT_TRUE(ctrl);
  // The message is only evaluated when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();
  // Created before the states are entered, because a track looks up its target on entry.
  SceneObject* hand = scene->CreateObject("Hand", obj);
  auto* a = Animate(ctrl);
  Frames(1);
  EXPECT_EQ(a->currentState(), "Tap");
  a->SetFlag("Slide", true);
  // Six frames make 0.6 s, but the first one is spent on entering the state.
  Frames(6);  // 0.5 s into the slide
  EXPECT_EQ(a->currentState(), "Slide");
  EXPECT_GT(hand->positionInParent().x, 50.0f);
  // Loaded once, then served from memory.
  EXPECT_EQ(AnimGraph::Load("Anim/TutorialHint"), ctrl);
}

// A failed load gives null and exactly one logged line that names the path.
TEST_F(AnimTest, MissingControllerIsAClearErrorAndNoCrash) {
  AssetStore::SetAssetRoot(std::filesystem::path(SG_SOURCE_DIR) / "assets");
  EXPECT_FALSE(AnimGraph::Load("Anim/NoSuchThing"));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Anim/NoSuchThing"), std::string::npos);
  // A player without a graph must still step, and reports an empty state name.
  auto* a = Animate(nullptr);
  Frames(2);
  EXPECT_EQ(a->currentState(), "");
}

// One text mixes good and faulty entries, to show that a fault costs only the smallest part around
// it.
TEST_F(AnimTest, FaultyEntriesAreNamedAndTheRestIsKept) {
  const char* text = R"({
    "parameters": {"Chase": false, "Bad": 3},
    "clips": {
      "Run": {"length": 1, "loop": true,
              "tracks": [{"property": "wobble", "keys": [[0, 1]]},
                         {"property": "position", "keys": [[0, [0, 0]], [1, "far"]]}],
              "events": [{"time": 0.5, "method": "SoundChase"}, {"time": "soon"}]}
    },
    "states": [{"name": "Idle"}, {"name": "Run", "clip": "Run"}, {"name": "Fly", "clip": "Wings"}],
    "transitions": [{"from": "Idle", "to": "Run", "when": {"Chase": true}},
                    {"from": "Idle", "to": "Nowhere"},
                    {"from": "Run", "to": "Idle", "when": {"Missing": true}}]
  })";
  // The second argument is the name that the logged faults must carry.
  auto ctrl = ParseAnimGraph(text, "Anim/Test.json");
  ASSERT_TRUE(ctrl);
  EXPECT_TRUE(ctrl->HasFlag("Chase"));
  EXPECT_FALSE(ctrl->HasFlag("Bad"));
  ASSERT_EQ(ctrl->states.size(), 3u);
  const AnimationClip& run = *ctrl->FindState("Run")->clip;
  // The "wobble" track is dropped whole, while the position track stays and loses only its "far"
  // key.
  ASSERT_EQ(run.tracks.size(), 1u);
  EXPECT_EQ(run.tracks[0].keys.size(), 1u);
  EXPECT_EQ(run.events.size(), 1u);
  // An unknown clip does not remove the state: Fly stays, with no clip.
  EXPECT_FALSE(ctrl->FindState("Fly")->clip);
  EXPECT_EQ(ctrl->transitions.size(), 1u);
  // Indexes count entries as written in the text, not as kept: the surviving track is
  // run.tracks[0] but its fault is reported under tracks[1].
  const char* keys[] = {"parameters.Bad",
                        "clips.Run.tracks[0].property",
                        "clips.Run.tracks[1].keys[1]",
                        "clips.Run.events[1]",
                        "states[2].clip",
                        "transitions[1].to",
                        "transitions[2].when.Missing"};
  // The key and the file name must stand in the same logged line; the order of the lines does not
  // matter.
  for (const char* k : keys) {
    bool found = false;
    for (const std::string& line : logged)
      found = found || (line.find(k) != std::string::npos &&
                        line.find("Anim/Test.json") != std::string::npos);
    EXPECT_TRUE(found) << k;
  }
  // Text that is not JSON at all leaves nothing to keep, so the result is null.
  EXPECT_FALSE(ParseAnimGraph("{not json", "Anim/Broken.json"));
}

}  // namespace
