/*
 * Implements the hooks through which the Detour tile cache stores layers, gets scratch memory and
 * marks finished polygons. Layers are copied byte for byte, so stored and unpacked sizes are
 * equal. Scratch memory comes from one block that reset() rewinds as a whole, which ends the life
 * of every pointer given out before.
 */
#include "engine/nav/tile_cache_glue.h"

#include <DetourNavMeshBuilder.h>

#include <cstring>

namespace engine {

dtStatus StoredLayerCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                         unsigned char* compressed, const int maxCompressedSize,
                                         int* compressedSize) {
  if (bufferSize < 0 || bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus StoredLayerCompressor::decompress(const unsigned char* compressed,
                                           const int compressedSize, unsigned char* buffer,
                                           const int maxBufferSize, int* bufferSize) {
  if (compressedSize < 0 || compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

namespace {
// Rounds up to whole units to keep each allocation aligned: with 16-byte units, 20 bytes take 2.
size_t Units(size_t bytes) {
  return (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
}
}  // namespace

RebuildArena::RebuildArena(size_t initialBytes) {
  const size_t n = Units(initialBytes);
  block_ = std::make_unique<std::max_align_t[]>(n);
  capacity_ = n * kUnit;
}

void RebuildArena::reset() {
  if (!overflow_.empty()) {
    // Grow so that the largest rebuild so far fits in one block.
    const size_t n = Units(capacity_ + overflowBytes_);
    // A capacity of 1024 bytes with 512 overflowed gives a block of 1536.
    block_ = std::make_unique<std::max_align_t[]>(n);
    capacity_ = n * kUnit;
    overflow_.clear();
    overflowBytes_ = 0;
  }
  used_ = 0;
}

void* RebuildArena::alloc(const size_t size) {
  const size_t units = Units(size == 0 ? 1 : size);
  const size_t bytes = units * kUnit;
  if (used_ + bytes <= capacity_) {
    void* p = reinterpret_cast<unsigned char*>(block_.get()) + used_;
    used_ += bytes;
    return p;
  }
  // Growing the block here would break pointers already in use, so the request gets its own memory
  // until reset(). Since used_ stays put, a smaller request may still fit the block.
  overflow_.push_back(std::make_unique<std::max_align_t[]>(units));
  overflowBytes_ += bytes;
  return overflow_.back().get();
}

void GroundMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) {
      polyAreas[i] = kNavGroundArea;
      polyFlags[i] = kNavWalkableFlag;
    } else {
      // With no flag set, Detour's standard filter rejects the polygon.
      polyFlags[i] = 0;
    }
  }
  // The rooms have no jumps or ladders.
  params->offMeshConCount = 0;
}

}  // namespace engine
