#pragma once
// The three HUD star slots: lit for the stored stars plus the stars picked up in the running
// stage, never more than three. Put it on the parent of the children "ImgStar1", "ImgStar2"
// and "ImgStar3" (each with an Image); the pictures are loaded by their resource paths.
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/picture.h"

namespace engine {
class Image;
}

namespace Brimvale {

class UIStarScript : public engine::Component {
 public:
  std::array<engine::Image*, 3> imgStars{};
  std::shared_ptr<engine::Picture> StarFalse;
  std::shared_ptr<engine::Picture> StarTrue;

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;
};

}  // namespace Brimvale
