// The framework's sounds: the coin, the roulette's tick, the gacha's steps and win, the button
// and the refusal's knock.
#include "framework/art/framework_art.h"
#include "framework/art/synth.h"

namespace art {

const std::vector<std::string>& FrameworkSoundPaths() {
  static const std::vector<std::string> paths = {"Sound/Coin",     "Sound/Tick",
                                                 "Sound/GachaSelect", "Sound/GachaWin",
                                                 "Sound/Button",   "Sound/Blocked"};
  return paths;
}

void RegisterFrameworkSounds() {
  RegisterSound("Sound/Coin", 0.3f, [](engine::SoundClip& coin) {
    Tone(coin, 0, 0.08f, 988, 988, 0.35f, 0.4f, 2.0f);
    Tone(coin, 0.07f, 0.23f, 1319, 1319, 0.35f, 0.4f, 4.0f);
  });
  RegisterSound("Sound/Tick", 0.05f, [](engine::SoundClip& tick) {
    Tone(tick, 0, 0.05f, 1800, 1500, 0.45f, 0.0f, 8.0f);
  });
  RegisterSound("Sound/GachaSelect", 0.25f, [](engine::SoundClip& select) {
    Tone(select, 0, 0.25f, 520, 780, 0.4f, 0.3f, 3.0f);
  });
  RegisterSound("Sound/GachaWin", 1.0f, [](engine::SoundClip& win) {  // a little fanfare
    const float notes[] = {523, 659, 784, 1047};
    for (int i = 0; i < 4; ++i)
      Tone(win, i * 0.12f, i == 3 ? 0.6f : 0.14f, notes[i], notes[i], 0.3f, 0.25f, 2.5f);
  });
  RegisterSound("Sound/Button", 0.1f, [](engine::SoundClip& button) {
    Tone(button, 0, 0.1f, 660, 440, 0.4f, 0.0f, 5.0f);
  });
  // A dull wooden knock: no, that way is shut.
  RegisterSound("Sound/Blocked", 0.16f, [](engine::SoundClip& blocked) {
    Tone(blocked, 0, 0.16f, 150, 95, 0.7f, 0.15f, 9.0f);
    Hiss(blocked, 0, 0.05f, 0.35f, 0.12f, 5);
  });
}

}  // namespace art
