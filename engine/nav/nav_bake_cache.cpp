/*
 * Remembers the carved tile layers of recent bakes in one process-wide list behind a mutex, so
 * that NavTileMesh::Build can skip rasterising when its input repeats. Build makes a NavBakeInput
 * and asks Find; on a miss it carves the tiles and hands the result to Keep. The list is ordered
 * by last use: a hit or a new result goes to the back, and the front is dropped first.
 */
#include "engine/nav/nav_bake_cache.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// A setting or a box field added without joining the input would let two different bakes match.
static_assert(sizeof(NavBakeSettings) == 9 * 4, "every bake setting must be part of the input");
static_assert(sizeof(NavBox) == 10 * sizeof(float), "every box field must be part of the input");

template <class T>
void Append(std::string& bytes, const T& v) {
  bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
}

struct Entry {
  NavBakeInput input;
  std::shared_ptr<const BakedLayers> layers;
};

struct Store {
  std::mutex mutex;
  std::deque<Entry> entries;  // the most recent last
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

NavBakeInput::NavBakeInput(const std::vector<NavBox>& boxes, const NavBakeSettings& s) {
  // A box adds 40 bytes and the settings 36, so a bake of two boxes has a 116-byte input.
  bytes_.reserve(boxes.size() * sizeof(NavBox) + sizeof(NavBakeSettings));
  // Field by field, so no padding byte takes part.
  Append(bytes_, s.agentRadius);
  Append(bytes_, s.agentHeight);
  Append(bytes_, s.agentClimb);
  Append(bytes_, s.maxSlope);
  Append(bytes_, s.cellSize);
  Append(bytes_, s.cellHeight);
  Append(bytes_, s.tileSize);
  Append(bytes_, s.maxObstacles);
  Append(bytes_, s.maxWalkableHeight);
  for (const NavBox& b : boxes) {
    for (int i = 0; i < 3; ++i) Append(bytes_, b.center[i]);
    for (int i = 0; i < 3; ++i) Append(bytes_, b.size[i]);
    Append(bytes_, b.rotation.w);
    Append(bytes_, b.rotation.x);
    Append(bytes_, b.rotation.y);
    Append(bytes_, b.rotation.z);
  }
  // The hash only makes unequal inputs quick to reject; equality still compares the bytes, so a
  // collision cannot return another bake's layers.
  hash_ = std::hash<std::string_view>{}(bytes_);
}

std::shared_ptr<const BakedLayers> NavBakeCache::Find(const NavBakeInput& input) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  for (auto it = store.entries.begin(); it != store.entries.end(); ++it) {
    if (!(it->input == input)) continue;
    // Moved out before the erase, which destroys the element and invalidates the iterator; the
    // loop returns without using it again.
    Entry found = std::move(*it);
    store.entries.erase(it);
    store.entries.push_back(std::move(found));
    return store.entries.back().layers;
  }
  return nullptr;
}

void NavBakeCache::Keep(const NavBakeInput& input, std::shared_ptr<const BakedLayers> layers) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  // Two threads can both miss and bake the same input, so an equal entry is replaced to keep
  // inputs unique. Holders of the old shared_ptr keep their layers.
  for (auto it = store.entries.begin(); it != store.entries.end(); ++it)
    if (it->input == input) {
      store.entries.erase(it);
      break;
    }
  store.entries.push_back({input, std::move(layers)});
  while (store.entries.size() > kKept) store.entries.pop_front();
}

void NavBakeCache::Clear() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  store.entries.clear();
}

}  // namespace engine
