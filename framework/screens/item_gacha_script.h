#pragma once
// The item gacha: a draw of one skin the player does not own yet. A highlight steps through
// the unowned skins, fast for a random 2.5 to 3.5 seconds, then slowly for 2 seconds; the skin
// after the last highlight is won, made owned and selected, and a ray shows for 2 seconds.
// A coin draw (started by the coin button when the coins reach the price) is charged at the
// win and moves the price up the ladder; a reward draw is started by a claimed request.
//
// Wire GachaParent (the container of the gacha controls), EffectRay, PnlFilter,
// ImgGachaItemSelect, the clips AcpGachaSelect and AcpGachaGet, and TxtGachaPrice for the coin
// draw only (a gacha without a price label charges nothing). Needs a SoundSource on its own
// object; a RefusalShake there answers a press that the coins do not cover. Bind PointerUpGacha to the coin button and PointerUpGachaRe to the reward button.
#include <memory>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Image;
class TextLabel;
class SoundSource;
}  // namespace engine

namespace Brimvale {

class ItemObjScript;

class ItemGachaScript : public engine::Component {
 public:
  static constexpr float ANIME_START_TIME_MIN = 2.5f;
  static constexpr float ANIME_START_TIME_MAX = 3.5f;
  static constexpr float ANIME_START_SWITCHING_TIME = 0.1f;
  static constexpr float ANIME_DECELERATE_TIME = 2.0f;
  static constexpr float ANIME_DECELERATE_SWITCHING_TIME = 0.5f;
  static constexpr int ANIME_IDLE = 0;
  static constexpr int ANIME_START = 1;
  static constexpr int ANIME_DECELERATE = 2;
  static constexpr int ANIME_END = 3;
  static constexpr float EFFECT_TIME = 2.0f;

  engine::Ref<engine::SceneObject> GachaParent;
  engine::Ref<engine::SceneObject> EffectRay;
  engine::Ref<engine::SceneObject> PnlFilter;
  engine::TextLabel* TxtGachaPrice = nullptr;  // optional: wired only for the coin draw
  engine::Image* ImgGachaItemSelect = nullptr;
  int AnimMode = ANIME_IDLE;
  float AnimeStartTime = ANIME_START_TIME_MIN;
  float StartTime = 0.0f;
  float StopTime = 0.0f;
  int SelectItemNum = 0;
  engine::SoundSource* MyAudio = nullptr;
  std::shared_ptr<engine::SoundClip> AcpGachaSelect;
  std::shared_ptr<engine::SoundClip> AcpGachaGet;
  std::vector<std::shared_ptr<ItemObjScript>> NotGetItems;

  ItemGachaScript();

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;

  void PointerUpGacha();
  void PointerUpGachaRe();
  void InitGachaAnim();
  void GachaSelectItemAnim(float modeTime, float animTime, int nextMode);
  void HideEffect();

 private:
  void Win();
  void PlayClip(const std::shared_ptr<engine::SoundClip>& clip);
};

}  // namespace Brimvale
