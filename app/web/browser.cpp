#include "app/web/browser.h"

#include <emscripten.h>

#include "app/game_app.h"
#include "app/scenes/layout_text.h"
#include "app/scenes/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/save_sync.h"

namespace web {
namespace {

namespace kit = scenes::kit;

// The browser's storage refused the save (full, or forbidden to this page): said once, on the
// screen in play, as the desktop says a read-only save; the run goes on in memory.
void ShowStorageRefusal(GameApp& app) {
  if (!engine::TakeStorageRefusal()) return;
  engine::log::Error("save: the browser's storage refused the save; progress will not be kept");
  engine::Scene* scene = app.engine().scene();
  engine::SceneObject* canvas = scene ? scene->Find("Canvas") : nullptr;
  if (!canvas) return;
  engine::SceneObject* pill = kit::Panel(*scene, "PnlSaveNotice", canvas, kit::At(540, 1560),
                                         {1000, 90}, kit::kPill);
  kit::Label(*scene, "TxtSaveNotice", pill, {0, 0}, {960, 80},
             scenes::Say(scenes::Line::SaveStorageRefused), 36, kit::kWhite);
}

void BrowserFrame(void* arg) {
  auto& app = *static_cast<GameApp*>(arg);
  ShowStorageRefusal(app);
  const double start = emscripten_get_now();
  if (!app.Frame()) {
    emscripten_cancel_main_loop();
    engine::log::Info("the run has ended");
    return;
  }
  // The page counts the frames and keeps their times (its test and docs/web.md read them).
  EM_ASM({ if (Module.sgFrameDone) Module.sgFrameDone($0); }, emscripten_get_now() - start);
}

}  // namespace

void PlayInBrowser(GameApp& app) {
  // 0: at the browser's own rate (its animation frames); true: this call does not return.
  emscripten_set_main_loop_arg(BrowserFrame, &app, 0, true);
}

}  // namespace web
