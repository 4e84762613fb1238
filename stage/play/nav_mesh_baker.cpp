#include "stage/play/nav_mesh_baker.h"

#include "engine/core/log.h"
#include "engine/nav/nav_surface.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/render_settings.h"

namespace {
void Paint(engine::SceneObject* o, const std::shared_ptr<engine::Material>& m) {
  auto* r = o->Find<engine::MeshDrawer>();
  if (!r) {
    engine::log::Error("NavMeshBaker: '", o->name(), "' has no MeshDrawer to take its material");
    return;
  }
  r->SetMaterial(m);
}
}  // namespace

// All created-hooks of a stage run before any of its first updates, so the surface is ready
// before the characters ask for their first paths.
void NavMeshBaker::OnCreated() {
  auto* surface = object()->Find<engine::NavSurface>();
  if (!surface) {
    engine::log::Error("NavMeshBaker on '", object()->name(),
                       "': no NavSurface on the same object");
    return;
  }
  surface->Bake();
}

void NavMeshBaker::OnBeforeFirstUpdate() {
  engine::RenderSettings::SetSky(matSky);
  if (auto* f = objFloor.get()) Paint(f, matFloor);
  // Direct children only: a piece nested deeper keeps its own material.
  if (auto* w = objWall.get())
    for (int i = 0; i < w->childCount(); ++i) Paint(w->ChildAt(i), matWall);
}
