/*
 * Picks the asset folder from the environment or the executable's location, using error codes so
 * that a failed file query leads to a fallback instead of an exception.
 */
#include "engine/core/asset_root.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

std::filesystem::path FindAssetRoot(const char* envVar,
                                    std::initializer_list<std::string_view> besideExecutable) {
  // Returned without checking that the folder exists; a mistyped value does not fall back to the
  // candidates.
  if (const char* env = envVar ? std::getenv(envVar) : nullptr; env && *env) return env;
  const std::filesystem::path dir = ExecutableDir();
  for (std::string_view candidate : besideExecutable) {
    std::error_code ec;
    // From /opt/bin, ../share/assets becomes /opt/share/assets.
    const auto path = (dir / candidate).lexically_normal();
    if (std::filesystem::is_directory(path, ec)) return path;
  }
  if (besideExecutable.size() == 0) return dir / "assets";
  return (dir / *besideExecutable.begin()).lexically_normal();
}

}  // namespace engine
