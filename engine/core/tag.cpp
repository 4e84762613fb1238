#include "engine/core/tag.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

// The names in the order they were first seen; a tag is its index. Tags are made on any thread
// that builds objects (tests run engines side by side), so the table is guarded. A deque keeps
// every name where it is while others are added.
struct TagTable {
  std::mutex lock;
  std::deque<std::string> names{"Untagged"};
  std::unordered_map<std::string_view, uint32_t> ids{{names.front(), 0}};
};

TagTable& Table() {
  static TagTable table;
  return table;
}

}  // namespace

Tag::Tag(std::string_view name) {
  TagTable& t = Table();
  std::lock_guard<std::mutex> hold(t.lock);
  if (auto it = t.ids.find(name); it != t.ids.end()) {
    id_ = it->second;
    return;
  }
  id_ = static_cast<uint32_t>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(t.names.back(), id_);
}

const std::string& Tag::name() const {
  TagTable& t = Table();
  std::lock_guard<std::mutex> hold(t.lock);
  return t.names[id_];
}

}  // namespace engine
