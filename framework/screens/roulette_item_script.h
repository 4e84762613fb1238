#pragma once
// One prize slot of the star roulette: a coin amount, or the first item the player does not
// own yet. Put it on the slot's object (with a SoundSource: the tick when the arrow enters the
// slot); wire ImgFrame (the highlight), ImgItem (the prize picture) and TxtNum (the amount).
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace Brimvale {

class ItemObjScript;

class RouletteItemScript : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> ImgFrame;
  engine::Image* ImgItem = nullptr;
  engine::TextLabel* TxtNum = nullptr;
  std::shared_ptr<ItemObjScript> ItemObj;  // the item prize, or none for coins
  int Num = 0;                             // coins of a coin slot; 1 for the item slot

  void OnBeforeFirstUpdate() override;

  void Init(std::shared_ptr<ItemObjScript> itemObj, int num);
  void SelectItem();
  void NoSelectItem();
  std::string GetIconFile() const;
  int GetNum() const { return Num; }
  // Pays the slot: its coins, or the item made owned.
  void OpenItem();
};

}  // namespace Brimvale
