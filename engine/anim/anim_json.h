#pragma once
// Animation controllers as JSON (the format is described in docs/animation.md). Every fault
// is logged with the file and the key path and what was expected; the faulty entry is left
// out and the rest of the controller is kept.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/anim_graph.h"

namespace engine {

// `source` names the file in messages. nullptr only when the text is not JSON or not an
// object at the top.
std::shared_ptr<AnimGraph> ParseAnimGraph(std::string_view json,
                                                            const std::string& source);

}  // namespace engine
