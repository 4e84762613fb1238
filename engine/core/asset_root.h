#pragma once
// Where a program finds its assets. Nothing about the source tree is built in: an installed
// program looks next to its own executable (bin/../share/NAME/assets), a build tree has an
// assets link beside its binaries, and a developer may point an environment variable at any
// working copy.
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace engine {

// The folder of the running executable (read from /proc/self/exe); the working folder when that
// cannot be read.
std::filesystem::path ExecutableDir();

// The folder named by the environment variable envVar when it is set and not empty; else the
// first of besideExecutable (each relative to ExecutableDir()) that is a folder; else the first
// of them, so a missing install reports the place it expected.
std::filesystem::path FindAssetRoot(const char* envVar,
                                    std::initializer_list<std::string_view> besideExecutable);

}  // namespace engine
