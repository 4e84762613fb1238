#pragma once
// Frame timing as the components see it.
namespace engine {

class Time {
 public:
  // Seconds of this frame, capped at a third of a second. Inside contact callbacks it is the
  // physics step (0.02 s).
  static float Delta();
  // Seconds since the current scene was loaded.
  static float SinceSceneLoad();
  // Seconds since the engine started.
  static double Total();
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxDelta = 1.0f / 3.0f;
  // The shortest fixed frame time a run may ask for (--dt, a script's dt): a thousandth of a
  // 60 Hz frame already takes hours of machine time for a minute of play, and much shorter
  // ones let a wait never end.
  static constexpr float kMinDelta = 1e-4f;
  static long long FrameCount();
  static void SetFrameRateGoal(int fps);
  static int FrameRateGoal();
};

}  // namespace engine
