/*
 * Holds the program-wide asset registries and turns resource paths into files, text or templates.
 * The root folder, templates, overrides and loaders live in one Registry behind R(), while Typed
 * and Makers hold the maps that the header's Register, RegisterMaker and Get work on. FindFile and
 * LoadTemplate both pass a path through IsSafePath before using it, and LoadText relies on
 * FindFile for that.
 */
#include "engine/core/asset_store.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/asset_root.h"
#include "engine/core/log.h"

namespace engine {
namespace {
struct Registry {
  std::filesystem::path root = ExecutableDir() / "assets";
  // The transparent std::less<> lets find() take a string_view without building a string.
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> overrides;
  std::vector<std::pair<std::string, AssetStore::TemplateLoader>> loaders;
};
// Built on first use, so code that registers assets during static initialization finds it ready.
Registry& R() {
  static Registry r;
  return r;
}
}  // namespace

AssetStore::TypedMap& AssetStore::Typed() {
  static TypedMap m;
  return m;
}

void AssetStore::SetAssetRoot(std::filesystem::path root) { R().root = std::move(root); }
const std::filesystem::path& AssetStore::AssetRoot() { return R().root; }

bool AssetStore::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  // The <= lets a trailing slash be seen: "a/" leaves an empty part at position 2 and is refused,
  // while "a" ends with start at 2, past its size of 1.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == ".." || part == "." || part.empty()) return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> AssetStore::FindFile(std::string_view path,
                                                         std::initializer_list<const char*> exts) {
  if (!IsSafePath(path)) {
    log::Error("resource path '", path, "' is refused: it must stay inside assets/");
    return std::nullopt;
  }
  for (const char* ext : exts) {
    std::filesystem::path p = R().root / (std::string(path) + ext);
    // With an error code the check does not throw; a file that cannot be examined counts as not
    // found.
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> AssetStore::LoadText(std::string_view path) {
  // The order decides between files of the same name, .csv first; the empty extension comes last
  // and serves paths that already carry their own.
  auto file = FindFile(path, {".csv", ".txt", ".json", ""});
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    log::Error("cannot read ", file->string());
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void AssetStore::RegisterTemplate(std::string path, Template t) {
  R().templates[std::move(path)] = std::make_shared<const Template>(std::move(t));
}

void AssetStore::RegisterTemplateLoader(std::string prefix, TemplateLoader loader) {
  R().loaders.emplace_back(std::move(prefix), std::move(loader));
}

// A null template removes the override, and what was registered for the path shows again.
void AssetStore::OverrideTemplate(std::string path, std::shared_ptr<const Template> t) {
  if (t)
    R().overrides[std::move(path)] = std::move(t);
  else
    R().overrides.erase(path);
}

std::shared_ptr<const Template> AssetStore::LoadTemplate(std::string_view path) {
  if (!IsSafePath(path)) {
    log::Error("template path '", path, "' is refused: it must stay inside assets/");
    return nullptr;
  }
  auto& r = R();
  if (auto it = r.overrides.find(path); it != r.overrides.end()) return it->second;
  if (auto it = r.templates.find(path); it != r.templates.end()) return it->second;
  // Longest matching prefix wins.
  const TemplateLoader* best = nullptr;
  // For "StagePrefab/Stage3", the prefix "StagePrefab/" beats "Stage". With >=, the later of two
  // equal prefixes wins, and an empty prefix can match as a fallback.
  size_t bestLen = 0;
  for (auto& [prefix, loader] : r.loaders) {
    if (path.substr(0, prefix.size()) == prefix && prefix.size() >= bestLen) {
      best = &loader;
      bestLen = prefix.size();
    }
  }
  // The result is not stored here, so each load of such a path calls the loader again.
  if (best) return (*best)(path);
  return nullptr;
}

AssetStore::MakerMap& AssetStore::Makers() {
  static MakerMap makers;
  return makers;
}

// The asset root stays as set, and templates already handed out live on through their shared
// pointers.
void AssetStore::Clear() {
  Typed().clear();
  Makers().clear();
  R().templates.clear();
  R().overrides.clear();
  R().loaders.clear();
}

}  // namespace engine
