#pragma once
// Draws a mesh at its object's world placement. The main material (material 0) is the one that
// stage dressing and skins replace; further materials colour the mesh's further parts.
//
//   auto* r = obj->Attach<engine::MeshDrawer>(mesh, material);
//   r->SetMaterial(engine::AssetStore::Get<engine::Material>("Player/Player3"));
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshDrawer final : public Component {
 public:
  MeshDrawer() = default;
  MeshDrawer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh_(std::move(mesh)) {
    materials_.push_back(std::move(material));
  }

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }

  // The main material (nullptr when none is set: the mesh draws white).
  std::shared_ptr<Material> material() const {
    return materials_.empty() ? nullptr : materials_[0];
  }
  void SetMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
  // Material of part `index` (grows the list as needed).
  void SetMaterial(int index, std::shared_ptr<Material> m);

  bool visible = true;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace engine
