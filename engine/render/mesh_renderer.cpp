/*
 * Keeps materials by part index, where setting a slot past the end leaves the skipped ones null
 * until set.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) { SetMaterial(0, std::move(m)); }

void MeshRenderer::SetMaterial(int index, std::shared_ptr<Material> m) {
  if (index < 0) return;
  if (static_cast<size_t>(index) >= materials_.size()) materials_.resize(index + 1);
  materials_[index] = std::move(m);
}

}  // namespace engine
