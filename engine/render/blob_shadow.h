#pragma once
// A soft round shadow on the ground under its object (characters, stones). The shadow lies at
// the object's world height plus `lift`, so an object whose origin is at its feet casts it on
// the floor it stands on.
#include "engine/core/component.h"

namespace engine {

class BlobShadow final : public Component {
 public:
  BlobShadow() = default;
  explicit BlobShadow(float r) : radius(r) {}
  float radius = 0.6f;
  float opacity = 0.35f;
  float lift = 0.02f;
};

}  // namespace engine
