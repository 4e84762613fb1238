// gemdrop: the second game on the framework. Its command line is the framework's shared one.
#include <iostream>

#include "framework/run/run_command_line.h"
#include "gem_drop_app.h"

int main(int argc, char** argv) {
  ParsedRunOptions cl = ParseRunCommandLine(
      argc, argv, std::cout, std::cerr, "Gem Drop: tap to drop the gem into the moving basket.",
      "gemdrop", GEMDROP_VERSION);
  if (!cl.options) return cl.exitCode;
  return gemdrop::GemDropApp(*cl.options).Run();
}
