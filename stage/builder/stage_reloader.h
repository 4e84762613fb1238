#pragma once
// --stage-file FILE --watch: the stage file is played again each time it is saved. Before each
// frame the reloader asks its FileWatcher whether the file changed; a good save becomes the stage
// that plays (a stage being played, or sitting on its clear or failure panel, restarts at once
// in PLAY through the main scene's own stage replacement; the store keeps every other value),
// a broken one leaves the last good version playing, logs the error and shows it on the main
// scene's canvas until a good save takes over. Elsewhere in the flow (the opening, the reward
// and collection screens) the next stage load plays the new file.
#include <filesystem>
#include <string>

#include "engine/core/ref.h"
#include "engine/platform/file_watcher.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace stagefile {

class StageReloader {
 public:
  explicit StageReloader(std::filesystem::path file,
                         engine::FileWatcher::Method method = engine::FileWatcher::Method::Auto);

  // Before a frame of `scene` (may be null): reloads on a change and keeps the error shown.
  void BeforeFrame(engine::Scene* scene);

  // The error of the last save, "" while the file is good.
  const std::string& error() const { return error_; }
  long long reloads() const { return reloads_; }
  const engine::FileWatcher& watcher() const { return watcher_; }

  // Name of the label that shows the error on the canvas.
  static constexpr const char* kErrorLabel = "StageFileError";

 private:
  void ShowError(engine::Scene& scene);

  engine::FileWatcher watcher_;
  std::string error_;
  long long reloads_ = 0;
  engine::Ref<engine::SceneObject> label_;
};

}  // namespace stagefile
