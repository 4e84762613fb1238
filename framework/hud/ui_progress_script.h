#pragma once
// The HUD progress towards the next skin: over one second it counts up from the stored
// progress to what the running stage will add once cleared, and fills the present box to
// match. The count replays every time the label is shown again, and whenever a fresh stage
// starts (the game mode turns into PLAY), so the box catches up with a clear just booked.
//
// Put it on the object of the progress label; wire ColorPresentBox (an object with an Image
// whose fill amount shows the progress).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/data/global_data_script.h"

namespace engine {
class TextLabel;
class Image;
}  // namespace engine

namespace Brimvale {

class UIProgressScript : public engine::Component {
 public:
  bool AnimFlg = true;
  static constexpr float PROGRESS_TIME = 1.0f;
  float StartTime = 0.0f;
  engine::TextLabel* TxtProgress = nullptr;  // the label on the same object
  engine::Ref<engine::SceneObject> ColorPresentBox;
  engine::Image* ImgColorPresentBox = nullptr;

  // Starts the one-second count from the stored progress again.
  void Replay();

  void OnActivated() override;
  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;

  // Fill of the present box for a shown progress: a sliver at 0, 0.98 at 100.
  static float PresentBoxFill(int progress);

 private:
  GlobalDataScript::E_GAME_MODE _lastMode = GlobalDataScript::E_GAME_MODE::PLAY;
};

}  // namespace Brimvale
