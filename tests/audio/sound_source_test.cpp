// Sound sources keep their playing state on the game clock, SDL_mixer plays effects and the
// looping tune (both reach the disk driver's output, the tune without a gap at its loop point,
// a clip in the mixer's format sample for sample, any other at its own length and level),
// pausing the game pauses the music, and no device means silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/music_source.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "tests/support/scoped_env.h"

using namespace engine;

namespace {

std::shared_ptr<SoundClip> Tone(float seconds, float level = 0.5f, int rate = kMixerRate,
                                int channels = 1) {
  auto c = std::make_shared<SoundClip>();
  c->sampleRate = rate;
  c->channels = channels;
  c->samples.assign(size_t(seconds * rate) * size_t(channels), level);
  return c;
}

std::vector<float> ReadFloats(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<float> out;
  float v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) out.push_back(v);
  return out;
}

// A file name of this test process's own in the shared temporary folder.
std::filesystem::path OwnTempFile(const std::string& stem) {
  return std::filesystem::temp_directory_path() /
         (stem + "_" + std::to_string(::getpid()) + ".raw");
}

// The disk driver writes from its own thread at its own pace; waits until the file holds at
// least `bytes` (or `limit` has passed, so a broken driver fails the test instead of hanging).
void WaitForOutput(const std::filesystem::path& file, std::uintmax_t bytes,
                   std::chrono::seconds limit = std::chrono::seconds(20)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  std::error_code ec;
  while (std::chrono::steady_clock::now() < until) {
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size >= bytes) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Runs `play` on an engine whose audio goes to the disk driver, waits until the driver has
// written `seconds` of output, and returns the samples it wrote. The disk driver takes any
// format, so it writes what the mixer mixed: mono float at kMixerRate.
template <class Play>
std::vector<float> DiskOutputOf(const std::string& stem, double seconds, Play play) {
  const auto file = OwnTempFile(stem);
  std::filesystem::remove(file);
  {
    testing_support::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    testing_support::ScopedEnv out("SDL_DISKAUDIOFILE", file.string());
    testing_support::ScopedEnv delay("SDL_DISKAUDIODELAY", "1");
    Engine e;
    AudioSystem& audio = *e.AddSystem<AudioSystem>();
    EXPECT_TRUE(audio.hasDevice());
    if (audio.hasDevice()) {
      play(e, audio);
      WaitForOutput(file, std::uintmax_t(seconds * kMixerRate * sizeof(float)));
    }
  }
  std::vector<float> samples = ReadFloats(file);
  std::filesystem::remove(file);
  return samples;
}

void StepSeconds(Engine& e, float s) {
  for (float t = 0; t < s; t += 1 / 60.0f) e.Step(1 / 60.0f);
}

}  // namespace

TEST(SoundSource, PlayStopOneShotAndLoopStates) {
  testing_support::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Engine e;
  e.AddSystem<AudioSystem>();
  Scene& s = e.NewEmptyScene();
  SceneObject* o = s.CreateObject("speaker");
  auto* src = o->Attach<SoundSource>(Tone(0.5f));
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
  src->PlayOnce(Tone(0.2f));
  EXPECT_TRUE(src->isPlaying());
  StepSeconds(e, 0.3f);
  EXPECT_FALSE(src->isPlaying());

  src->PlayOnce(Tone(1.0f));
  src->Stop();  // also silences one-shots
  EXPECT_FALSE(src->isPlaying());

  src->clip = nullptr;
  src->Play();  // nothing to play
  src->PlayOnce(nullptr);
  EXPECT_FALSE(src->isPlaying());
}

TEST(SoundSource, DeactivatingOrDestroyingTheObjectEndsItsVoices) {
  testing_support::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Engine e;
  AudioSystem& audio = *e.AddSystem<AudioSystem>();
  ASSERT_TRUE(audio.hasDevice()) << "SDL's dummy audio driver did not open";
  EXPECT_EQ(AudioSystem::Current(), &audio) << "sources find the engine's own system";
  Scene& s = e.NewEmptyScene();
  SceneObject* o = s.CreateObject("speaker");
  auto* src = o->Attach<SoundSource>(Tone(5.0f));
  src->loop = true;
  src->Play();
  src->PlayOnce(Tone(5.0f));
  EXPECT_EQ(audio.activeVoices(), 2);
  o->SetLive(false);
  EXPECT_EQ(audio.activeVoices(), 0);
  o->SetLive(true);
  src->Play();
  EXPECT_EQ(audio.activeVoices(), 1);
  s.Destroy(o);
  e.Step(1 / 60.0f);
  EXPECT_EQ(audio.activeVoices(), 0);
}

TEST(AudioMixer, APlayedClipReachesTheDiskDriversOutput) {
  // The clip is 0.3 s. The disk driver writes far faster than real time, and a clip asked for
  // while the device is still opening starts once it is open: the output is read after 2 s of
  // it, so a clip that starts a little late is still whole in it.
  const std::vector<float> samples = DiskOutputOf("sg_audio_disk", 2.0, [](Engine& e, AudioSystem&) {
    Scene& s = e.NewEmptyScene();
    s.CreateObject("speaker")->Attach<SoundSource>(Tone(0.3f, 0.6f))->Play();
  });
  ASSERT_FALSE(samples.empty());
  int loud = 0;
  for (float x : samples) loud += std::abs(x - 0.6f) < 1e-3f;
  EXPECT_GT(loud, 1000);
}

TEST(AudioMixer, AClipInTheMixersFormatReachesTheOutputSampleForSample) {
  // Nothing converts it (a conversion, done when the clip first plays, would stall that frame):
  // the output holds the clip's very samples in order.
  auto ramp = std::make_shared<SoundClip>();
  ramp->sampleRate = kMixerRate;
  for (int i = 0; i < 4000; ++i) ramp->samples.push_back(0.05f + 0.9f * float(i) / 4000.0f);
  const std::vector<float> out = DiskOutputOf("sg_audio_exact", 1.0, [&](Engine& e, AudioSystem&) {
    e.NewEmptyScene().CreateObject("speaker")->Attach<SoundSource>(ramp)->Play();
  });
  const auto first = std::find(out.begin(), out.end(), ramp->samples[0]);
  ASSERT_NE(first, out.end()) << "the clip's first sample never reached the output";
  const size_t at = size_t(first - out.begin());
  ASSERT_GE(out.size(), at + ramp->samples.size());
  for (size_t i = 0; i < ramp->samples.size(); ++i)
    ASSERT_EQ(out[at + i], ramp->samples[i]) << "output sample " << i << " of the clip";
  EXPECT_EQ(out[at + ramp->samples.size()], 0.0f) << "and nothing after it";
}

TEST(AudioMixer, ClipsOfOtherFormatsKeepTheirLengthAndLevel) {
  // Converted once to the mixer's format: 0.3 s at a level of 0.6 is 0.3 s of output at 0.6,
  // whatever the clip's rate; a stereo clip's two channels are heard as one; a clip kept as
  // 16 bits plays as the floats it was kept from.
  struct Case {
    int rate, channels;
    bool kept16;
  };
  for (const Case& k : {Case{44100, 1, false}, Case{11025, 1, false}, Case{48000, 2, false},
                        Case{kMixerRate, 2, false}, Case{kMixerRate, 1, true},
                        Case{44100, 2, true}}) {
    SCOPED_TRACE(testing::Message() << k.channels << " channels at " << k.rate
                                    << (k.kept16 ? ", kept as 16 bits" : ""));
    auto clip = Tone(0.3f, 0.6f, k.rate, k.channels);
    if (k.kept16) clip->KeepAs16Bit();
    const std::vector<float> out =
        DiskOutputOf("sg_audio_formats", 1.0, [&](Engine& e, AudioSystem&) {
          e.NewEmptyScene().CreateObject("speaker")->Attach<SoundSource>(clip)->Play();
        });
    const auto level = std::count_if(out.begin(), out.end(),
                                     [](float x) { return std::abs(x - 0.6f) < 2e-3f; });
    EXPECT_NEAR(double(level), 0.3 * kMixerRate, 0.01 * 0.3 * kMixerRate);
  }
}

TEST(AudioMixer, WithoutAnyDeviceTheGameStaysSilentAndSourcesStillTrackState) {
  testing_support::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Engine e;
  AudioSystem& audio = *e.AddSystem<AudioSystem>();
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(audio.StartVoice(Tone(0.2f), 1, false), 0u);
  EXPECT_EQ(audio.activeVoices(), 0);
  Scene& s = e.NewEmptyScene();
  auto* src = s.CreateObject("speaker")->Attach<SoundSource>(Tone(0.2f));
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  StepSeconds(e, 0.3f);
  EXPECT_FALSE(src->isPlaying());
}

TEST(AudioMixer, WhatIsAskedForWhileTheDeviceOpensStartsOnceItIsOpen) {
  testing_support::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Engine e;
  auto& audio = *e.AddSystem<AudioSystem>(AudioSystem::DeviceOpening::Later);
  const auto tune = Tone(1.0f, 0.2f);
  const unsigned kept = audio.StartVoice(Tone(5.0f), 1, true);
  const unsigned dropped = audio.StartVoice(Tone(5.0f), 1, true);
  EXPECT_NE(kept, 0u);
  EXPECT_NE(dropped, 0u);
  EXPECT_NE(kept, dropped);
  audio.StopVoice(dropped);  // stopped before the device opened: never sounds
  audio.PlayMusic(tune, 0.5f);
  EXPECT_EQ(audio.music(), tune.get()) << "the tune is known before the device opens";
  e.SetPaused(true);

  audio.OpenDeviceInBackground();
  ASSERT_TRUE(audio.hasDevice()) << "the question waits for the opening";
  EXPECT_EQ(audio.activeVoices(), 1);
  EXPECT_FALSE(audio.musicSounding()) << "the pause asked for meanwhile holds";
  e.SetPaused(false);
  EXPECT_TRUE(audio.musicSounding());
  audio.StopVoice(kept);
  EXPECT_EQ(audio.activeVoices(), 0) << "the kept effect plays under the id it was given";
}

TEST(AudioMixer, AQuestionOpensTheDeviceWhenNothingHasStartedTo) {
  testing_support::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Engine e;
  auto& audio = *e.AddSystem<AudioSystem>(AudioSystem::DeviceOpening::Later);
  audio.StartVoice(Tone(5.0f), 1, true);
  EXPECT_TRUE(audio.hasDevice());
  EXPECT_EQ(audio.activeVoices(), 1);
  audio.OpenDeviceInBackground();  // already open: nothing more
  e.Step(1 / 60.0f);
  EXPECT_EQ(audio.activeVoices(), 1);
}

TEST(AudioMusic, TheTuneLoopsWithoutAGapAtItsLoopPoint) {
  // A level tune 40 ms long: any gap at the loop point shows as quiet samples. The output is
  // read after room for the run-in and well over 20 loops. The art kit's tunes are kept as 16
  // bits; a float one plays the same.
  for (bool kept16 : {true, false}) {
    SCOPED_TRACE(kept16 ? "kept as 16 bits" : "floats");
    auto tune = Tone(0.04f, 0.5f);
    if (kept16) tune->KeepAs16Bit();
    const std::vector<float> samples =
        DiskOutputOf("sg_audio_music", 0.04 * 40, [&](Engine&, AudioSystem& audio) {
          audio.PlayMusic(tune, 1.0f);
          EXPECT_TRUE(audio.musicSounding());
        });
    const auto first = std::find_if(samples.begin(), samples.end(),
                                    [](float x) { return std::abs(x - 0.5f) < 0.01f; });
    ASSERT_NE(first, samples.end()) << "the tune never reached the output";
    const size_t start = size_t(first - samples.begin()) + 64;  // past the resampler's run-in
    const size_t loops = 20, span = size_t(0.04 * kMixerRate) * loops;
    ASSERT_GT(samples.size(), start + span) << "too little output to hear " << loops << " loops";
    int quiet = 0;
    for (size_t i = start; i < start + span; ++i) quiet += std::abs(samples[i] - 0.5f) > 0.02f;
    EXPECT_EQ(quiet, 0) << "samples off the tune's level across " << loops << " loop points";
  }
}

TEST(AudioMusic, OneSourceAtATimePausedWithTheGame) {
  testing_support::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Engine e;
  AudioSystem& audio = *e.AddSystem<AudioSystem>();
  ASSERT_TRUE(audio.hasDevice());
  Scene& s = e.NewEmptyScene();
  auto main = Tone(1.0f, 0.2f), reward = Tone(1.0f, 0.1f);
  SceneObject* a = s.CreateObject("main tune");
  a->Attach<MusicSource>(main);
  EXPECT_EQ(audio.music(), main.get());
  EXPECT_TRUE(audio.musicSounding());

  e.SetPaused(true);
  EXPECT_FALSE(audio.musicSounding());
  EXPECT_TRUE(audio.paused());
  e.SetPaused(false);
  EXPECT_TRUE(audio.musicSounding());

  SceneObject* b = s.CreateObject("reward tune");
  b->Attach<MusicSource>(reward);
  EXPECT_EQ(audio.music(), reward.get()) << "the newest source takes over";
  a->SetLive(false);
  EXPECT_EQ(audio.music(), reward.get()) << "a source that no longer plays stops nothing";
  s.Destroy(b);
  e.Step(1 / 60.0f);
  EXPECT_EQ(audio.music(), nullptr);
  EXPECT_FALSE(audio.musicSounding());
}
