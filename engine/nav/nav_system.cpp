#include "engine/nav/nav_system.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_registry.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"

namespace engine {

void NavSystem::LateStep(float dt) {
  Scene* scene = engine().scene();
  if (!scene) return;
  NavRegistry& registry = NavRegistry::Of(*scene);
  // Without a surface no agent moves. Nothing an agent does in its step bakes or destroys one,
  // so the surface in force is the same for all of them.
  NavSurface* s = registry.ActiveSurface();
  if (!s) return;
  s->Refresh();
  // A snapshot: nothing an agent does adds agents, but the list must not shift under the loop.
  registry.Agents(agents_);
  for (NavAgent* a : agents_) a->Step(*s, dt);
}

}  // namespace engine
