// sweepguard in a web page: the desktop's command line, given by the page (web/pre.js turns
// the address's parameters into it), the assets and the font from the packed file system, the
// save in the folder the page keeps in the browser's storage.
#include <cstdlib>
#include <iostream>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  CommandLine cl = ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (!cl.options) return cl.exitCode;
  GameOptions options = *cl.options;
  setenv("SWEEPGUARD_ASSETS", "/assets", 0);
  // The folder web/pre.js mounted on IndexedDB and filled from it before main.
  if (options.dataDir.empty()) options.dataDir = "/save";
  // A page has a canvas, never SDL's offscreen driver: a run asked headless plays there.
  options.headless = false;
  // Lives as long as the page: the browser calls its frames after main has returned.
  auto* app = new GameApp(options);
  // A script in a page runs frame after frame at its fixed frame time, as headless runs do:
  // a scenario gives the same dump in the page as on the desktop.
  if (!options.script.empty()) app->SetFrameTime(options.dt);
  return app->Run();
}
