#pragma once
// The progress result screen: at 100 % progress it offers the first skin the player does not
// own yet (or coins when every skin is owned). The get button claims it through a reward
// request and returns to the main scene two seconds later; no-thanks returns at once. Either
// way the progress starts again from 0.
//
// Put it on the object that shows the prize picture (an Image). Wire TxtNum, ImgCongra,
// TxtSkinGet (a label with a SoundSource), ImgGetBtn and TxtNoThanks; bind PointerUpGet and
// PointerUpNoThanks to the get button and the no-thanks label.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class TextLabel;
}

namespace Brimvale {

class ItemObjScript;

class ProgressResultScript : public engine::Component {
 public:
  static constexpr const char* TXTCOIN = "Coin Get !";
  static constexpr float RETURN_DELAY = 2.0f;

  engine::TextLabel* TxtNum = nullptr;
  engine::Ref<engine::SceneObject> ImgCongra;
  engine::Ref<engine::SceneObject> TxtSkinGet;
  engine::Ref<engine::SceneObject> ImgGetBtn;
  engine::Ref<engine::SceneObject> TxtNoThanks;
  std::shared_ptr<ItemObjScript> ItemObj;  // the offered item, or none for coins

  ProgressResultScript();

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;

  void PointerUpGet();
  void PointerUpNoThanks();
  void ReturnGameScene();
};

}  // namespace Brimvale
