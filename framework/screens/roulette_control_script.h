#pragma once
// The star roulette: six prize slots around an arrow. After a one-second caption the arrow
// speeds up; at full speed the stop button shows; releasing it slows the arrow in two stages,
// and the slot under the arrow at rest is paid (coins with the fly-in, an item at once). The
// arrangement is persisted until a prize is paid, so an interrupted spin is offered again.
//
// Put it on one object together with a CoinGetAnimScript. Wire ImgArrow (turns about its own
// z axis; its angle selects the slot), RItems (the six slots; slot k centred on k x 60
// degrees), Effect, ImgSelectItem (an Image and a SoundSource), ImgStopBtn, ImgOnemoreBtn,
// TxtSelectNum, TxtNoThanks, ImgBackBtn, TxtRouletteStart. Bind PointerUpStop and
// PointerUpOnemore to the stop and one-more buttons; the back button and no-thanks carry a
// BtnGameBackScript.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class TextLabel;
}

namespace Brimvale {

class CoinGetAnimScript;
class RouletteItemScript;

class RouletteControlScript : public engine::Component {
 public:
  // Registers the handlers as named methods, so a scene can bind them by name.
  RouletteControlScript();

  static constexpr float ITEM_AREA_1 = 330.0f;
  static constexpr float ITEM_AREA_2 = 30.0f;
  static constexpr float ITEM_AREA_3 = 90.0f;
  static constexpr float ITEM_AREA_4 = 150.0f;
  static constexpr float ITEM_AREA_5 = 210.0f;
  static constexpr float ITEM_AREA_6 = 270.0f;
  static constexpr float ROTATE_SPEED_MAX = -1000.0f;
  static constexpr float ROTATE_SPEED_LAST = -50.0f;
  static constexpr const char* SAVE_ROULETTE_STATUS = "RouletteStatus";
  static constexpr const char* SAVE_ROULETTE_POSITION = "RoulettePosition";
  static constexpr float MODE_TIME_START = 1.0f;
  static constexpr float MODE_TIME_UP = 2.0f;
  static constexpr float MODE_TIME_DOWN = 2.0f;
  static constexpr float MODE_TIME_DOWN_2 = 2.0f;
  static constexpr int ROULETTE_NUM = 6;

  enum ROULETTE_MODE : int {
    START = 0,
    SPEED_UP = 1,
    SPEED_MAX = 2,
    SPEED_DOWN = 3,
    SPEED_DOWN_2 = 4,
    STOP = 5,
    ONE_MORE = 6,
  };

  engine::Ref<engine::SceneObject> ImgArrow;
  std::array<RouletteItemScript*, ROULETTE_NUM> RItems{};
  engine::Ref<engine::SceneObject> Effect;
  engine::Ref<engine::SceneObject> ImgSelectItem;
  engine::Ref<engine::SceneObject> ImgStopBtn;
  engine::Ref<engine::SceneObject> ImgOnemoreBtn;
  engine::TextLabel* TxtSelectNum = nullptr;
  engine::Ref<engine::SceneObject> TxtNoThanks;
  engine::Ref<engine::SceneObject> ImgBackBtn;
  engine::Ref<engine::SceneObject> TxtRouletteStart;
  CoinGetAnimScript* CoinAnim = nullptr;
  float RotateSpeed = 0.0f;
  std::array<int, ROULETTE_NUM> ItemNum{};
  int SelectIndex = 0;
  int RouletteMode = START;
  float StartTime = 0.0f;

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;

  void PointerUpStop();
  void PointerUpOnemore();
  void UpdateSelectItem();
  void RouletteStart();

  void InitItemsNum();
  void RouletteResult();
  void SaveRoulette();
  void DeleteRoulette();

  // The slot whose sector holds an arrow angle in [0, 360); an angle on a bound belongs to
  // the slot below it (30 -> 0, 330 -> 5).
  static int SectorOf(float angle);
  // The arrow's angle about its z axis in [0, 360), rounded to a thousandth of a degree so
  // that the quaternion round trip cannot push an angle set exactly on a bound across it.
  float ArrowAngle() const;
  static std::string PositionKey(int slot);

 private:
  void Turn();
  void Stop();
  void OneMore();
};

}  // namespace Brimvale
