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
  if (NavSurface* s = registry.ActiveSurface()) s->Refresh();
  // A snapshot: nothing an agent does adds agents, but the list must not shift under the loop.
  registry.Agents(agents_);
  for (NavAgent* a : agents_) a->Step(dt);
}

}  // namespace engine
