// The tune as the mixer's music reads it: a WAV file made on the fly from the clip's samples,
// which SDL's own reader takes for the clip's 16-bit samples, read whole or in pieces.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <type_traits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/tune_file.h"

using namespace engine;

namespace {

// The format record SDL's WAV loader fills: the type its loader returns a pointer to.
using WavFormat =
    std::remove_pointer_t<decltype(SDL_LoadWAV_RW(nullptr, 0, nullptr, nullptr, nullptr))>;

std::shared_ptr<SoundClip> Wobble(int channels, int rate, int frames) {
  auto c = std::make_shared<SoundClip>();
  c->channels = channels;
  c->sampleRate = rate;
  for (int i = 0; i < frames * channels; ++i)
    c->samples.push_back(1.3f * std::sin(0.37f * float(i)));  // past [-1, 1] at the peaks
  return c;
}

int16_t Expected(float s) { return int16_t(std::clamp(s, -1.0f, 1.0f) * 32767.0f); }

std::vector<uint8_t> ReadAll(SDL_RWops* rw, size_t piece) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> buf(piece);
  for (;;) {
    const size_t n = SDL_RWread(rw, buf.data(), 1, piece);
    out.insert(out.end(), buf.begin(), buf.begin() + long(n));
    if (n < piece) return out;
  }
}

}  // namespace

TEST(TuneFile, SdlsWavReaderTakesItForTheClipsSamples) {
  // Floats are made 16-bit as they are read; a clip kept as 16 bits reads the same file.
  struct Case {
    int channels, rate, frames;
    bool kept16;
  };
  for (const Case& k : {Case{1, 22050, 1000, false}, Case{2, 44100, 777, false},
                        Case{1, 8000, 1, false}, Case{1, 22050, 1000, true},
                        Case{2, 44100, 777, true}}) {
    SCOPED_TRACE(testing::Message() << k.channels << " channels at " << k.rate
                                    << (k.kept16 ? ", kept as 16 bits" : ""));
    const auto clip = Wobble(k.channels, k.rate, k.frames);
    const std::vector<float> floats = clip->samples;
    if (k.kept16) clip->KeepAs16Bit();
    SDL_RWops* rw = OpenTuneFile(clip);
    ASSERT_NE(rw, nullptr);
    EXPECT_EQ(SDL_RWsize(rw), 44 + Sint64(floats.size()) * 2);
    WavFormat heard;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    ASSERT_NE(SDL_LoadWAV_RW(rw, 1, &heard, &buf, &len), nullptr) << SDL_GetError();
    EXPECT_EQ(heard.freq, k.rate);
    EXPECT_EQ(heard.channels, k.channels);
    EXPECT_EQ(heard.format, AUDIO_S16LSB);
    ASSERT_EQ(len, floats.size() * 2);
    std::vector<int16_t> got(len / 2);
    std::memcpy(got.data(), buf, len);
    SDL_FreeWAV(buf);
    for (size_t i = 0; i < got.size(); ++i)
      ASSERT_EQ(got[i], Expected(floats[i])) << "sample " << i;
  }
}

TEST(TuneFile, PiecesOfAnySizeFromAnyPlaceReadAsTheWhole) {
  const auto clip = Wobble(1, 22050, 300);
  SDL_RWops* whole = OpenTuneFile(clip);
  ASSERT_NE(whole, nullptr);
  const std::vector<uint8_t> file = ReadAll(whole, 4096);
  SDL_RWclose(whole);
  ASSERT_EQ(file.size(), 44u + 600u);
  auto kept16 = Wobble(1, 22050, 300);
  kept16->KeepAs16Bit();
  for (const auto& tune : {clip, kept16}) {
    for (size_t piece : {1, 3, 7, 45, 1000}) {
      for (Sint64 from : {0, 1, 43, 44, 45, 600}) {
        SCOPED_TRACE(testing::Message() << "pieces of " << piece << " from byte " << from
                                        << (tune == kept16 ? ", kept as 16 bits" : ""));
        SDL_RWops* rw = OpenTuneFile(tune);
        ASSERT_EQ(SDL_RWseek(rw, from, RW_SEEK_SET), from);
        const std::vector<uint8_t> got = ReadAll(rw, piece);
        EXPECT_EQ(SDL_RWtell(rw), Sint64(file.size()));
        SDL_RWclose(rw);
        EXPECT_EQ(got, std::vector<uint8_t>(file.begin() + from, file.end()));
      }
    }
  }
  // Reading whole objects counts whole objects; seeking from the end and before the start.
  SDL_RWops* rw = OpenTuneFile(clip);
  std::vector<uint8_t> buf(8);
  EXPECT_EQ(SDL_RWseek(rw, -10, RW_SEEK_END), Sint64(file.size()) - 10);
  EXPECT_EQ(SDL_RWread(rw, buf.data(), 4, 2), 2u);
  EXPECT_EQ(SDL_RWread(rw, buf.data(), 4, 2), 0u) << "two bytes left: no whole object of four";
  EXPECT_LT(SDL_RWseek(rw, -1, RW_SEEK_SET), 0);
  EXPECT_EQ(SDL_RWwrite(rw, buf.data(), 1, 1), 0u) << "a tune is read only";
  SDL_RWclose(rw);
}
