#pragma once
// The HUD level number. Put it on the object of the level label.
#include "engine/core/component.h"

namespace engine {
class TextLabel;
}

namespace Brimvale {

class UILevelScript : public engine::Component {
 public:
  engine::TextLabel* txt = nullptr;  // the label on the same object

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;
};

}  // namespace Brimvale
