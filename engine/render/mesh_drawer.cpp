/*
 * Keeps a mesh's material list, growing it with null gaps so that any non-negative part index can
 * be set.
 */
#include "engine/render/mesh_drawer.h"

namespace engine {

void MeshDrawer::SetMaterial(std::shared_ptr<Material> m) { SetMaterial(0, std::move(m)); }

void MeshDrawer::SetMaterial(int index, std::shared_ptr<Material> m) {
  if (index < 0) return;
  if (static_cast<size_t>(index) >= materials_.size()) materials_.resize(index + 1);
  materials_[index] = std::move(m);
}

}  // namespace engine
