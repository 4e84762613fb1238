/*
 * Looks up a controller's parts by name and loads controllers by path. Load asks the asset store
 * first, reads and parses a file only when nothing is registered, then registers the result under
 * the same path for the next call.
 */
#include "engine/anim/anim_graph.h"

#include <fstream>
#include <sstream>

#include "engine/anim/anim_json.h"
#include "engine/core/log.h"
#include "engine/core/asset_store.h"

namespace engine {

// The pointer refers into the states vector, so adding a state can invalidate it.
const AnimNode* AnimGraph::FindState(std::string_view n) const {
  for (const AnimNode& s : states)
    if (s.name == n) return &s;
  return nullptr;
}

bool AnimGraph::HasFlag(std::string_view n) const {
  for (const auto& [name, value] : parameters)
    if (name == n) return true;
  return false;
}

const std::string& AnimGraph::entryState() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  if (!entry.empty()) return entry;
  return states.empty() ? none : states.front().name;
}

std::shared_ptr<const AnimGraph> AnimGraph::Load(std::string_view path) {
  if (auto registered = AssetStore::Get<AnimGraph>(path)) return registered;
  const auto file = AssetStore::FindFile(path, {".json"});
  if (!file) {
    log::Error("animation controller \"", path,
               "\": none registered under that path and no file assets/", path, ".json");
    return nullptr;
  }
  std::ifstream in(*file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    log::Error("animation file ", file->string(), ": cannot be read");
    return nullptr;
  }
  auto ctrl = ParseAnimGraph(text.str(), file->string());
  if (!ctrl) return nullptr;
  AssetStore::Register<AnimGraph>(std::string(path), ctrl);
  return ctrl;
}

}  // namespace engine
