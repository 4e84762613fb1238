#pragma once
// What the tile cache needs from its host: a way to store layers, scratch memory for tile
// rebuilds, and a last pass over each rebuilt tile's polygons.
//
// Layers are stored as they are. Our rooms are a few dozen tiles of a few kilobytes each, so
// compression would save little memory and cost time on every obstacle move.
//
// A tile rebuild makes many short-lived allocations and then throws them all away; the tile
// cache says so by calling reset() before each rebuild. A bump arena serves that pattern: free()
// does nothing and reset() makes the whole arena available again, sized to the largest rebuild
// seen so far, so steady play allocates nothing.
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Polygon flag of walkable ground; path queries include every polygon that has it.
inline constexpr unsigned short kNavWalkableFlag = 0x01;
// Area id of walkable ground in the finished mesh (one area: queries run over all areas).
inline constexpr unsigned char kNavGroundArea = 0;

class StoredLayerCompressor : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                      unsigned char* buffer, const int maxBufferSize, int* bufferSize) override;
};

class RebuildArena : public dtTileCacheAlloc {
 public:
  explicit RebuildArena(size_t initialBytes = 64 * 1024);
  void reset() override;
  void* alloc(const size_t size) override;
  void free(void* /*ptr*/) override {}

  size_t capacity() const { return capacity_; }
  size_t overflowBlocks() const { return overflow_.size(); }

 private:
  // Every allocation is a whole number of these, so each one is suitably aligned.
  static constexpr size_t kUnit = sizeof(std::max_align_t);
  std::unique_ptr<std::max_align_t[]> block_;
  size_t capacity_ = 0;
  size_t used_ = 0;
  // Allocations that did not fit since the last reset; folded into the block at the next one.
  std::vector<std::unique_ptr<std::max_align_t[]>> overflow_;
  size_t overflowBytes_ = 0;
};

class GroundMeshProcess : public dtTileCacheMeshProcess {
 public:
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
               unsigned short* polyFlags) override;
};

}  // namespace engine
