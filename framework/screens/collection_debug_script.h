#pragma once
// The hidden debug panel of the item collection (reachable only while DebugFlg is on): edits
// the coins, stars, level, progress and tutorial flag, takes every skin away or grants every
// skin, switches the display language and shows the framework version.
//
// Wire Pnl, the five input fields, BtnLanguage (a button with a label on it or below it),
// txtVer and TglAdSkip (placed on the panel, without behaviour). Bind PointerUpImgDebug to
// the debug button and the OnClickBtn* handlers to the panel's buttons.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class TextField;
class TextLabel;
class Toggle;
}  // namespace engine

namespace Brimvale {

class CollectionDebugScript : public engine::Component {
 public:
  // Registers the handlers as named methods, so a scene can bind them by name.
  CollectionDebugScript();

  static constexpr const char* LANGUAGE_JP_LABEL = "日本語";
  static constexpr const char* LANGUAGE_EN_LABEL = "英語";

  engine::Ref<engine::SceneObject> Pnl;
  engine::TextField* IptCoin = nullptr;
  engine::TextField* IptStar = nullptr;
  engine::TextField* IptLevel = nullptr;
  engine::TextField* IptProgress = nullptr;
  engine::TextField* IptTutorial = nullptr;
  engine::Ref<engine::SceneObject> BtnLanguage;
  engine::TextLabel* txtVer = nullptr;
  engine::Toggle* TglAdSkip = nullptr;

  void OnBeforeFirstUpdate() override;

  void PointerUpImgDebug();
  void OnClickBtnOk();
  void OnClickBtnInitGacha();
  void OnClickBtnOpenGacha();
  void OnClickBtnLanguage();
  void OnClickBtnClose();

 private:
  void ShowLanguage();
};

}  // namespace Brimvale
