#pragma once
// Resource paths ("StagePrefab/Stage3", "Player/Player1", "Framework/CSV/Language") name either
// files under assets/ or assets that code registers (the art kit). A path that tries to leave
// assets/ (absolute, "..", a backslash or a drive) is refused with an error.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

// A recipe that builds a hierarchy under a freshly created root object.
struct Template {
  std::string name;  // name of the root object
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  std::function<void(SceneObject& root)> build;
};

class AssetStore {
 public:
  static void SetAssetRoot(std::filesystem::path root);
  static const std::filesystem::path& AssetRoot();

  // Whether a resource path stays inside assets/.
  static bool IsSafePath(std::string_view path);
  // Finds the file for a resource path, trying each extension in turn (".json", ".csv", ...).
  // Logs and returns nothing for an unsafe path.
  static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                       std::initializer_list<const char*> exts);
  // Reads a text resource (".csv", ".txt" or no extension). Empty optional when missing.
  static std::optional<std::string> LoadText(std::string_view path);

  // Templates: registered in code, or produced by a loader for a path prefix (stage files).
  static void RegisterTemplate(std::string path, Template t);
  using TemplateLoader = std::function<std::shared_ptr<const Template>(std::string_view path)>;
  static void RegisterTemplateLoader(std::string prefix, TemplateLoader loader);
  // A missing template is an empty result, never a crash.
  static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
  // Temporarily serves `t` for `path` instead of what is registered (--stage-file, tests).
  static void OverrideTemplate(std::string path, std::shared_ptr<const Template> t);

  // Typed assets (materials, pictures, sound clips, meshes), registered by path.
  template <class T>
  static void Register(std::string path, std::shared_ptr<T> asset) {
    const std::type_index type(typeid(T));
    Makers()[type].erase(path);
    Typed()[type][std::move(path)] = std::move(asset);
  }
  // An asset made the first time it is loaded (the art kit paints its pictures so): the first
  // Load of the path calls `make` once and keeps what it returns. Register replaces it.
  template <class T>
  static void RegisterMaker(std::string path, std::function<std::shared_ptr<T>()> make) {
    const std::type_index type(typeid(T));
    Typed()[type].erase(path);
    Makers()[type][std::move(path)] = [make = std::move(make)]() -> std::shared_ptr<void> {
      return make();
    };
  }
  template <class T>
  static std::shared_ptr<T> Get(std::string_view path) {
    const std::type_index type(typeid(T));
    auto& m = Typed()[type];
    std::string key(path);
    auto it = m.find(key);
    if (it != m.end()) return std::static_pointer_cast<T>(it->second);
    auto& makers = Makers()[type];
    auto mk = makers.find(key);
    if (mk == makers.end()) return nullptr;
    auto make = std::move(mk->second);
    makers.erase(mk);
    std::shared_ptr<void> asset = make();
    m[key] = asset;
    return std::static_pointer_cast<T>(asset);
  }
  template <class T>
  static std::vector<std::string> PathsOf() {
    const std::type_index type(typeid(T));
    std::vector<std::string> out;
    for (auto& [k, v] : Typed()[type]) out.push_back(k);
    for (auto& [k, v] : Makers()[type]) out.push_back(k);
    return out;
  }
  // Forgets everything registered (tests).
  static void Clear();

 private:
  using TypedMap =
      std::unordered_map<std::type_index, std::unordered_map<std::string, std::shared_ptr<void>>>;
  static TypedMap& Typed();
  using MakerMap = std::unordered_map<
      std::type_index, std::unordered_map<std::string, std::function<std::shared_ptr<void>()>>>;
  static MakerMap& Makers();
};

}  // namespace engine
