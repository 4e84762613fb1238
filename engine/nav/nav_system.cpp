#include "engine/nav/nav_system.h"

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
  // Nothing an agent does in its step adds agents, so the list stays as it is under the loop.
  registry.ForEachAgent([&](NavAgent* a) { a->Step(*s, dt); });
}

}  // namespace engine
