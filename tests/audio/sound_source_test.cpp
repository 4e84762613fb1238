// Sound sources keep their playing state on the game clock, the mixer mixes and resamples
// voices, a played clip reaches the disk driver's output, and no device means silence.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

std::shared_ptr<SoundClip> Tone(float seconds, float level = 0.5f, int rate = 22050) {
  auto c = std::make_shared<SoundClip>();
  c->sampleRate = rate;
  c->samples.assign(size_t(seconds * rate), level);
  return c;
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

void StepSeconds(Engine& e, float s) {
  for (float t = 0; t < s; t += 1 / 60.0f) e.Step(1 / 60.0f);
}

}  // namespace

TEST(SoundSource, PlayStopOneShotAndLoopStates) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Engine e;
  AudioSystem audio;
  Scene& s = e.NewEmptyScene();
  SceneObject* o = s.CreateObject("speaker");
  auto* src = o->AddComponent<SoundSource>(Tone(0.5f));
  EXPECT_FALSE(src->isPlaying());

  src->Play();
  EXPECT_TRUE(src->isPlaying());
  StepSeconds(e, 0.3f);
  EXPECT_TRUE(src->isPlaying());
  StepSeconds(e, 0.3f);
  EXPECT_FALSE(src->isPlaying());  // the clip has ended

  src->loop = true;
  src->Play();
  StepSeconds(e, 2.0f);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());

  src->loop = false;
  src->PlayOneShot(Tone(0.2f));
  EXPECT_TRUE(src->isPlaying());
  StepSeconds(e, 0.3f);
  EXPECT_FALSE(src->isPlaying());

  src->PlayOneShot(Tone(1.0f));
  src->Stop();  // also silences one-shots
  EXPECT_FALSE(src->isPlaying());

  src->clip = nullptr;
  src->Play();  // nothing to play
  src->PlayOneShot(nullptr);
  EXPECT_FALSE(src->isPlaying());
}

TEST(SoundSource, DeactivatingOrDestroyingTheObjectEndsItsVoices) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Engine e;
  AudioSystem audio;
  ASSERT_TRUE(audio.hasDevice()) << "SDL's dummy audio driver did not open";
  Scene& s = e.NewEmptyScene();
  SceneObject* o = s.CreateObject("speaker");
  auto* src = o->AddComponent<SoundSource>(Tone(5.0f));
  src->loop = true;
  src->Play();
  src->PlayOneShot(Tone(5.0f));
  EXPECT_EQ(audio.activeVoices(), 2);
  o->SetActive(false);
  EXPECT_EQ(audio.activeVoices(), 0);
  o->SetActive(true);
  src->Play();
  EXPECT_EQ(audio.activeVoices(), 1);
  s.Destroy(o);
  e.Step(1 / 60.0f);
  EXPECT_EQ(audio.activeVoices(), 0);
}

TEST(AudioMixer, MixesResamplesAndRetiresFinishedVoices) {
  AudioSystem audio(false);  // mixed by hand: no audio thread runs alongside the test
  const int rate = audio.deviceRate();
  // Two voices add up; a half-rate clip lasts twice as many device frames.
  audio.StartVoice(Tone(0.1f, 0.25f, rate / 2), 1.0f, false);
  audio.StartVoice(Tone(0.05f, 0.5f, rate), 0.5f, false);
  std::vector<float> out(size_t(rate) * 2);
  audio.Mix(out.data(), rate / 40);  // 25 ms: both voices sound
  EXPECT_NEAR(out[100], 0.5f, 1e-4f);
  EXPECT_NEAR(out[101], 0.5f, 1e-4f);
  audio.Mix(out.data(), rate / 20);  // up to 75 ms: only the first is left
  EXPECT_EQ(audio.activeVoices(), 1);
  EXPECT_NEAR(out[size_t(rate / 40) * 2 + 10], 0.25f, 1e-4f);
  audio.Mix(out.data(), rate / 10);
  EXPECT_EQ(audio.activeVoices(), 0);
  EXPECT_EQ(audio.StartVoice(nullptr, 1, false), 0u);
  auto bad = Tone(0.1f);
  bad->channels = 3;
  EXPECT_EQ(audio.StartVoice(bad, 1, false), 0u);
}

TEST(AudioMixer, APlayedClipReachesTheDiskDriversOutput) {
  const auto file = std::filesystem::temp_directory_path() / "sg_audio_disk.raw";
  std::filesystem::remove(file);
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", file.string());
    ScopedEnv delay("SDL_DISKAUDIODELAY", "1");
    Engine e;
    AudioSystem audio;
    ASSERT_TRUE(audio.hasDevice());
    Scene& s = e.NewEmptyScene();
    auto* src = s.CreateObject("speaker")->AddComponent<SoundSource>(Tone(0.3f, 0.6f));
    src->Play();
    for (int i = 0; i < 200 && audio.activeVoices() > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
  ASSERT_FALSE(samples.empty());
  int loud = 0;
  for (float x : samples) loud += std::abs(x - 0.6f) < 1e-3f;
  EXPECT_GT(loud, 1000);
  std::filesystem::remove(file);
}

TEST(AudioMixer, WithoutAnyDeviceTheGameStaysSilentAndSourcesStillTrackState) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Engine e;
  AudioSystem audio;
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(audio.StartVoice(Tone(0.2f), 1, false), 0u);
  EXPECT_EQ(audio.activeVoices(), 0);
  Scene& s = e.NewEmptyScene();
  auto* src = s.CreateObject("speaker")->AddComponent<SoundSource>(Tone(0.2f));
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  StepSeconds(e, 0.3f);
  EXPECT_FALSE(src->isPlaying());
}
