/*
 * Drains SDL's queue, offering each event to the UI first; the window handles only what that
 * refuses.
 */
#include "engine/ui/window_events.h"

#include <SDL.h>

#include "engine/render/window.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool PumpWindowEvents(Window& window, Engine& engine, UISystem* ui) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (!ui || !ui->HandleSdlEvent(e)) window.HandleEvent(e, engine);
  return window.quitRequested();
}

}  // namespace engine
