/*
 * Passes saves of a watched stage file on to the running game. BeforeFrame asks the watcher for a
 * change, has the file read again, and either requests a new stage through the global game mode or
 * keeps the failure text in error_. ShowError then makes the canvas match that text by building,
 * updating or removing one panel. Since it works from the text and not from the save itself, a
 * failure found while no canvas exists is shown once there is one.
 */
#include "stage/builder/stage_reloader.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "framework/data/global_data_script.h"
#include "stage/builder/stage_builder.h"
#include "stage/startup/game_main_script.h"
#include "framework/ui/ui_elements.h"

namespace stagefile {

using Brimvale::GlobalDataScript;

StageReloader::StageReloader(std::filesystem::path file, engine::FileWatcher::Method method)
    : watcher_(std::move(file), method) {
  engine::log::Info("watching ", watcher_.file().string(), " for saves (",
                    watcher_.notified() ? "inotify" : "looking each frame", ")");
}

void StageReloader::BeforeFrame(engine::Scene* scene) {
  if (watcher_.Changed()) {
    std::string err = stagefile::RereadStageFileOverride();
    if (err.empty()) {
      if (!error_.empty()) engine::log::Info(watcher_.file().string(), ": good again");
      error_.clear();
      ++reloads_;
      // The stage on screen restarts from the new file, the way a retry replaces it: the main
      // scene's start-up component sees NEXT in this frame and builds the stage again.
      GameMainScript* main = nullptr;
      if (scene)
        scene->ForEachObject([&](engine::SceneObject& o) {
          if (!main) main = o.Find<GameMainScript>();
        });
      // NEXT is set only while there is a stage to replace.
      if (main && main->LevelStage.get()) {
        GlobalDataScript::SetGameMode(GlobalDataScript::E_GAME_MODE::NEXT);
        engine::log::Info(watcher_.file().string(), ": saved, the stage restarts");
      } else {
        engine::log::Info(watcher_.file().string(), ": saved, the next stage plays it");
      }
    } else if (err != error_) {
      // Saving again with the same mistake does not repeat the log line.
      error_ = err;
      engine::log::Error(error_, " (the last good version plays on)");
    }
  }
  if (scene) ShowError(*scene);
}

void StageReloader::ShowError(engine::Scene& scene) {
  engine::SceneObject* label = label_.get();
  if (error_.empty()) {
    if (label) scene.Destroy(label);
    label_ = {};
    return;
  }
  if (!label) {
    engine::SceneObject* canvas = scene.Find("Canvas");
    // No canvas yet: error_ stays set, so the next frame tries again.
    if (!canvas) return;
    // Over everything on the canvas, the opening's white cover too.
    engine::SceneObject* panel = kit::Panel(scene, kErrorLabel, canvas, {0, -560}, {1040, 260},
                                            kit::kShade);
    // Starts empty; the code below fills it in this same call, as it does for a later change of
    // message.
    kit::Label(scene, std::string(kErrorLabel) + "Text", panel, {0, 0}, {1000, 240}, "", 38,
               kit::kWhite);
    // Lets the pointer reach the controls under the panel.
    if (auto* img = panel->Find<engine::Image>()) img->catchesPointer = false;
    label = panel;
    label_ = panel->ref();
  }
  if (auto* text = label->FindChild(std::string(kErrorLabel) + "Text")) {
    if (auto* t = text->Find<engine::TextLabel>(); t && t->text() != error_) t->SetText(error_);
  }
}

}  // namespace stagefile
