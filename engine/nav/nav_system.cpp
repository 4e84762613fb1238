#include "engine/nav/nav_system.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_registry.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"

namespace engine {

void NavSystem::LateStep(float dt) {
  Scene* scene = Engine::Get().scene();
  if (!scene) return;
  if (NavSurface* s = Navigation::ActiveSurface()) s->Refresh();
  // A copy: nothing an agent does adds agents, but the list must not shift under the loop.
  const std::vector<NavAgent*> agents = nav_registry::Agents();
  for (NavAgent* a : agents)
    if (a->scene() == scene) a->Step(dt);
}

}  // namespace engine
