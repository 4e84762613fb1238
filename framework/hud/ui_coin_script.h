#pragma once
// The HUD coin total: the stored coins plus the coins picked up in the running stage, unless
// the coin fly-in overrides it through TmpNum. Put it on the object of the coin label.
#include "engine/core/component.h"

namespace engine {
class TextLabel;
}

namespace Brimvale {

class UICoinScript : public engine::Component {
 public:
  engine::TextLabel* txt = nullptr;  // the label on the same object
  // 0 shows the stored total; any other value is shown instead (written by CoinGetAnimScript).
  int TmpNum = 0;

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;
};

}  // namespace Brimvale
