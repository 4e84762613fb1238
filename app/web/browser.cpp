#include "app/web/browser.h"

#include <SDL.h>
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/game_app.h"
#include "framework/automation/dump.h"
#include "framework/automation/screen_points.h"
#include "framework/ui/layout_text.h"
#include "framework/ui/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/letterbox.h"
#include "engine/platform/save_sync.h"

namespace web {
namespace {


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
             kit::Say(kit::Line::SaveStorageRefused), 36, kit::kWhite);
}

// The page counts the frames and keeps their times (its test and docs/web.md read them).
EM_JS(void, FrameDone, (double ms), {
  if (Module.sgFrameDone) Module.sgFrameDone(ms);
});

void BrowserFrame(void* arg) {
  auto& app = *static_cast<GameApp*>(arg);
  ShowStorageRefusal(app);
  const double start = emscripten_get_now();
  if (!app.Frame()) {
    emscripten_cancel_main_loop();
    engine::log::Info("the run has ended");
    return;
  }
  FrameDone(emscripten_get_now() - start);
}

}  // namespace

void PlayInBrowser(GameApp& app) {
  // 0: at the browser's own rate (its animation frames); true: this call does not return.
  emscripten_set_main_loop_arg(BrowserFrame, &app, 0, true);
}

}  // namespace web

// What the page's script asks of the running game (web/pre.js wraps them as
// sweepguard.dump() and sweepguard.screenPoint(name)): the state dump, and where a scene object
// (a UI element or a scene object) is on the canvas, in the canvas's own pixels, as a finger
// would touch it.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* sg_dump() {
  static std::string text;
  text = automation::BuildDump().dump();
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* sg_screen_point(const char* name) {
  static std::string text;
  text.clear();
  GameApp* app = GameApp::Current();
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (!app || !window || !name) return "";
  // A UI element by its centre, else a scene object seen through the main camera.
  automation::ScreenPoint p = automation::UIElementCenter(app->engine().scene(), name);
  if (!p.point) p = automation::ObjectScreenPoint(app->engine().scene(), name);
  if (!p.point) return text.c_str();
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const engine::Vec2 at = engine::ReferenceToWindow(*p.point, w, h);
  text = std::to_string(at.x) + " " + std::to_string(at.y);
  return text.c_str();
}

}  // extern "C"
