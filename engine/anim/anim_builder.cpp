/*
 * Checks a finished controller against itself before handing it out. Names are compared only here,
 * so the chained calls may mention states and parameters that are added later in the chain.
 */
#include "engine/anim/anim_builder.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<const AnimGraph> AnimGraphBuilder::Build() {
  AnimGraph& c = *ctrl_;
  const auto bad = [&](const AnimEdge& t) {
    const auto where = [&] {
      return "controller \"" + c.name + "\": transition " + t.from + " -> " + t.to;
    };
    if (t.from != "*" && !c.FindState(t.from)) {
      log::Error(where(), ": no state \"", t.from, "\"; transition left out");
      return true;
    }
    if (!c.FindState(t.to)) {
      log::Error(where(), ": no state \"", t.to, "\"; transition left out");
      return true;
    }
    for (const AnimCondition& cond : t.conditions)
      if (!c.HasFlag(cond.parameter)) {
        log::Error(where(), ": no parameter \"", cond.parameter, "\"; transition left out");
        return true;
      }
    return false;
  };
  std::erase_if(c.transitions, bad);
  if (!c.entry.empty() && !c.FindState(c.entry)) {
    log::Error("controller \"", c.name, "\": entry \"", c.entry,
               "\" is not a state; starting in the first state");
    c.entry.clear();
  }
  // Returns the builder's own object, not a copy: further calls on the same builder would change a
  // controller already in use.
  return ctrl_;
}

}  // namespace engine
