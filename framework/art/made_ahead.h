#pragma once
// Assets made ahead on worker threads from registration on: the art kit's pictures and tunes
// are painted and synthesized while the window opens, so the first screen finds them made.
// A load that comes before any worker has started on its asset makes it there and then; one
// that comes while a worker is at it waits for the rest. A forked child has no copy of the
// workers, so it makes what it loads itself. Registering the path again drops the old job
// (a worker that has not started on it skips it).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/asset_store.h"

namespace art {

namespace made_ahead {
struct Job;
// Queues `make` for the workers (started on first use) and returns the job a load takes.
std::shared_ptr<Job> Queue(std::function<std::shared_ptr<void>()> make);
// The asset: made by a worker (waiting for it if one is at work), or made here.
std::shared_ptr<void> Take(Job& job);
}  // namespace made_ahead

template <class T>
void RegisterMadeAhead(const std::string& path, std::function<std::shared_ptr<T>()> make) {
  std::shared_ptr<made_ahead::Job> job =
      made_ahead::Queue([make = std::move(make)]() -> std::shared_ptr<void> { return make(); });
  engine::AssetStore::RegisterMaker<T>(
      path, [job] { return std::static_pointer_cast<T>(made_ahead::Take(*job)); });
}

}  // namespace art
