/*
 * Presents a clip to SDL as a seekable WAV file that exists only as a 44-byte header and a read
 * position. OpenTuneFile builds the header and hangs a TuneFile on the SDL_RWops; SDL then calls
 * Size, Seek, Read and Close, which get back to it through Of. Read makes the sample bytes on
 * demand, low byte first.
 */
#include "engine/audio/tune_file.h"

#include <SDL2/SDL_rwops.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

constexpr Sint64 kHeader = 44;

struct TuneFile {
  std::shared_ptr<const SoundClip> clip;
  std::array<uint8_t, kHeader> header{};
  Sint64 size = 0;  // bytes: the header and two a sample
  // The next byte to read, kept between 0 and size by Seek and Read.
  Sint64 at = 0;
};

TuneFile& Of(SDL_RWops* rw) { return *static_cast<TuneFile*>(rw->hidden.unknown.data1); }

// The RIFF header of a 16-bit PCM file of the clip's samples.
std::array<uint8_t, kHeader> Header(const SoundClip& c) {
  std::array<uint8_t, kHeader> h{};
  uint8_t* at = h.data();
  auto put = [&at](const char* text) {
    std::memcpy(at, text, 4);
    at += 4;
  };
  auto u32 = [&at](uint32_t v) {
    for (int i = 0; i < 4; ++i) *at++ = uint8_t(v >> (8 * i));
  };
  auto u16 = [&at](uint16_t v) {
    *at++ = uint8_t(v);
    *at++ = uint8_t(v >> 8);
  };
  const uint32_t data = uint32_t(c.sampleCount() * 2);
  const uint16_t channels = uint16_t(c.channels);
  const uint32_t rate = uint32_t(c.sampleRate);
  put("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
  u32(36 + data);
  put("WAVE");
  put("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(rate);
  // Bytes per second: mono at 22050 gives 44100.
  u32(rate * channels * 2);
  u16(uint16_t(channels * 2));
  u16(16);
  put("data");
  u32(data);
  return h;
}

// The clip's 16-bit sample i: kept as it is, or made from the float.
uint16_t SampleAt(const SoundClip& c, Sint64 i) {
  return uint16_t(c.samples.empty() ? c.samples16[size_t(i)] : Pcm16(c.samples[size_t(i)]));
}

Sint64 Size(SDL_RWops* rw) { return Of(rw).size; }

Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
  TuneFile& f = Of(rw);
  const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? f.at : f.size;
  const Sint64 to = from + offset;
  if (to < 0) return SDL_SetError("seek before the start of a tune");
  // Seeking past the end stops at the end, so Read never computes a negative length.
  f.at = std::min(to, f.size);
  return f.at;
}

size_t Read(SDL_RWops* rw, void* out, size_t size, size_t count) {
  TuneFile& f = Of(rw);
  if (size == 0 || count == 0) return 0;
  const Sint64 want = Sint64(size * count);
  const Sint64 end = std::min(f.size, f.at + want);
  auto* to = static_cast<uint8_t*>(out);
  const size_t read = size_t(end - f.at);
  for (; f.at < end && f.at < kHeader; ++f.at) *to++ = f.header[size_t(f.at)];
  const SoundClip& clip = *f.clip;
  // Reads may split a sample: 3 bytes from position 44 give sample 0 and the low byte of sample 1,
  // and the next read starts at 47, an odd offset, with its high byte.
  if (f.at < end && (f.at - kHeader) % 2 == 1) {  // the high byte of a sample read in half
    *to++ = uint8_t(SampleAt(clip, (f.at - kHeader) / 2) >> 8);
    ++f.at;
  }
  for (; f.at + 1 < end; f.at += 2) {
    const uint16_t v = SampleAt(clip, (f.at - kHeader) / 2);
    *to++ = uint8_t(v);
    *to++ = uint8_t(v >> 8);
  }
  if (f.at < end) {  // the low byte of the last sample asked for
    *to++ = uint8_t(SampleAt(clip, (f.at - kHeader) / 2));
    ++f.at;
  }
  // Counts whole items only, though the position has also moved over the bytes of a partial last
  // one.
  return read / size;
}

size_t Write(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("a tune is read only");
  return 0;
}

int Close(SDL_RWops* rw) {
  // Deleting the TuneFile drops its share of the clip; the SDL_RWops itself is freed separately.
  delete &Of(rw);
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

SDL_RWops* OpenTuneFile(std::shared_ptr<const SoundClip> clip) {
  SDL_RWops* rw = clip ? SDL_AllocRW() : nullptr;
  if (!rw) return nullptr;
  auto* f = new TuneFile;
  // The header and size are taken from the clip before the move below empties the pointer.
  f->header = Header(*clip);
  f->size = kHeader + Sint64(clip->sampleCount()) * 2;
  f->clip = std::move(clip);
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = f;
  rw->size = Size;
  rw->seek = Seek;
  rw->read = Read;
  rw->write = Write;
  rw->close = Close;
  return rw;
}

}  // namespace engine
