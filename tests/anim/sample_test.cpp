// Sampling a track with a cursor gives the very bits of a plain sample at every time: inside a
// stretch it remembers, on keys, across stretches, after a jump back, and where the keys hold
// values that interpolation would change (-0, infinities, a step).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace {

using namespace engine;

TEST(TrackCursor, GivesThePlainSampleToTheBitAtEveryTime) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::vector<Keyframe> keys;
  };
  const Case cases[] = {
      {"moving keys", {{0, Vec3(0)}, {0.25f, Vec3(0, 0.12f, 0), Ease::Out}, {0.5f, Vec3(0)}}},
      {"a still stretch between moving ones",
       {{0, Vec3(1)}, {0.2f, Vec3(2, 3, 4), Ease::InOut}, {0.6f, Vec3(2, 3, 4)}, {0.8f, Vec3(1)}}},
      {"still all through", {{0, Vec3(-12, 0, 0)}, {0.3f, Vec3(-12, 0, 0)}}},
      {"still at -0", {{0.1f, Vec3(-0.0f, 1, 0)}, {0.5f, Vec3(-0.0f, 1, 0)}}},
      {"still at an infinity", {{0, Vec3(kInf, 0, 0)}, {0.5f, Vec3(kInf, 0, 0)}}},
      {"a step", {{0, Vec3(0)}, {0.3f, Vec3(1), Ease::Step}, {0.6f, Vec3(-0.0f)}}},
      {"an overshoot", {{0, Vec3(0)}, {0.6f, Vec3(-85, 0, 0), Ease::OutBack}}},
      {"two keys at one time", {{0, Vec3(0)}, {0.3f, Vec3(1)}, {0.3f, Vec3(5)}, {0.6f, Vec3(2)}}},
      {"one key", {{0.2f, Vec3(3)}}},
      {"no keys", {}},
  };
  // Forward in frame steps, on every key, back to the start, and outside the keys.
  std::vector<float> times;
  for (int i = 0; i <= 50; ++i) times.push_back(i * (1.0f / 60.0f));
  for (float t : {0.0f, 0.1f, 0.2f, 0.25f, 0.3f, 0.5f, 0.6f, 0.8f, 0.05f, 0.55f, 0.21f, 0.59f})
    times.push_back(t);
  for (float t : {-1.0f, 2.0f, 0.45f, 0.44f, 0.46f}) times.push_back(t);

  for (const Case& c : cases) {
    AnimationTrack track;
    track.keys = c.keys;
    TrackCursor cursor;
    for (float t : times) {
      const Vec3 plain = track.Sample(t);
      const Vec3 remembered = track.Sample(t, cursor);
      EXPECT_TRUE(SameBits(remembered, plain))
          << c.what << " at " << t << ": " << remembered.x << "," << remembered.y << ","
          << remembered.z << " against " << plain.x << "," << plain.y << "," << plain.z;
    }
  }
}

}  // namespace

namespace {

// A time that is no number finds no stretch among the keys: the first pose holds, whichever way
// the track is asked.
TEST(AnimationTrack, ATimeThatIsNoNumberHoldsTheFirstPose) {
  engine::AnimationTrack track;
  track.keys = {{0.0f, engine::Vec3(1, 2, 3)}, {1.0f, engine::Vec3(4, 5, 6)}};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(track.Sample(nan), engine::Vec3(1, 2, 3));
  engine::TrackCursor cursor;
  EXPECT_EQ(track.Sample(nan, cursor), engine::Vec3(1, 2, 3));
}

}  // namespace
