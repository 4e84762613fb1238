// sweepguard: the game's executable. Everything but the command line lives in GameApp.
#include <iostream>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  CommandLine cl = ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (!cl.options) return cl.exitCode;
  return GameApp(*cl.options).Run();
}
