#pragma once
// A scene object's tag ("Stone", "Player", "MainView"): its name is entered once into one table
// of the process, so asking whether an object carries a tag compares two numbers, not two
// strings. Make a Tag where its name is known (a constant, a component's created-hook), not in
// the loops and contact hooks that test it.
//
//   const engine::Tag stone("Stone");
//   if (other.object()->HasTag(stone)) ...
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Tag {
 public:
  // "Untagged", every object's tag until it is given another.
  Tag() = default;
  explicit Tag(std::string_view name);

  const std::string& name() const;
  bool operator==(const Tag&) const = default;

 private:
  uint32_t id_ = 0;
};

}  // namespace engine
