// The scene "ProgressResult": the prize for a full progress bar (the next skin, or coins once
// every skin is owned) large in the middle on turning rays, the get button under it and
// "No thanks" at the bottom.
#include <string>

#include "framework/scenes/screens.h"
#include "framework/ui/ui_kit.h"
#include "framework/data/language_script.h"
#include "framework/screens/progress_result_script.h"

namespace Brimvale {
namespace {

using kit::Line;
using kit::Say;

using engine::SceneObject;
using engine::Vec2;
using Txt = LanguageScript::eDISPLAY_NO;

using kit::At;

}  // namespace

// Builds the whole screen first and then hands its parts to the one component that runs it, which
// sits on the prize picture itself; there is no separate controller object. The rays, the glow and
// the prize share the centre (540, 1060) and are created in that order, back to front.
void BuildProgressResult(engine::Scene& scene, const ScreensConfig& c) {
  kit::RegisterUITemplates();
  SceneObject* canvas = kit::Canvas(scene);
  kit::Music(scene, c.rewardTune);

  kit::Picture(scene, "ImgBackground", canvas, {0, 0}, {1080, 1920}, "", c.progressSky);
  kit::CoinCounter(scene, canvas, At(205, 1832), nullptr);

  kit::Label(scene, "TxtTitle", canvas, At(540, 1640), {1000, 130},
             LanguageScript::GetStr(Txt::PROGRESS_COMPLETE), 84, kit::kInk);

  SceneObject* rays = kit::Element(scene, "ImgRays", canvas, At(540, 1060), {10, 10});
  rays->Attach<kit::Spin>()->degreesPerSecond = 20.0f;
  // Eight beams through the centre, 22.5 degrees apart, make 16 rays. Each reaches 550 from the
  // centre, 270 beyond the glow's radius of 280.
  for (int k = 0; k < 8; ++k) {
    SceneObject* beam =
        kit::Element(scene, "ImgRayBeam" + std::to_string(k), rays, {0, 0}, {10, 10});
    beam->SetAnglesInParent({0, 0, 22.5f * static_cast<float>(k)});
    kit::Picture(scene, "ImgRayBeamPicture" + std::to_string(k), beam, {0, 0}, {120, 1100}, "",
                 {1.0f, 1.0f, 0.85f, 0.5f});
  }
  kit::Picture(scene, "ImgPrizeGlow", canvas, At(540, 1060), {560, 560},
               "Framework/Graphics/button_round", {1, 1, 1, 0.85f});

  // The congratulation ribbon gives way to the caption once the prize is granted.
  SceneObject* congra = kit::Panel(scene, "ImgCongra", canvas, At(540, 1440), {860, 160},
                                   kit::kPink);
  kit::Label(scene, "TxtCongra", congra, {0, 0}, {820, 140}, Say(Line::Congratulations), 72, kit::kWhite);
  // Lies exactly where the ribbon is, so the two must not show together; the component gets both
  // to swap them.
  engine::TextLabel* skinGet = kit::Label(scene, "TxtSkinGet", canvas, At(540, 1440), {1000, 140},
                                     LanguageScript::GetStr(Txt::ITEM_GET), 66, kit::kInk);
  kit::Sound(*skinGet->object(), "Sound/GachaWin");

  engine::Image* prize = kit::Picture(scene, "ImgPrize", canvas, At(540, 1060), {420, 420}, "");
  engine::TextLabel* num =
      kit::Label(scene, "TxtNum", canvas, At(540, 770), {500, 120}, "x1", 96, kit::kInk);

  SceneObject* get =
      kit::TextButton(scene, "ImgGetBtn", canvas, At(540, 470), {620, 200}, Say(Line::Get), kit::kGreen, 96);
  // A plain label with no button behind it; the press is bound to the label's own object below.
  engine::TextLabel* noThanks = kit::Label(scene, "TxtNoThanks", canvas, At(540, 250), {600, 110},
                                      LanguageScript::GetStr(Txt::NO_THANK_YOU), 50, kit::kInk);

  auto* result = prize->object()->Attach<Brimvale::ProgressResultScript>();
  result->TxtNum = num;
  result->ImgCongra = congra->ref();
  result->TxtSkinGet = skinGet->object()->ref();
  result->ImgGetBtn = get->ref();
  result->TxtNoThanks = noThanks->object()->ref();
  // Handlers are bound by name, so these strings must follow any renaming in the component.
  kit::BindPointerUp(*get, result, "PointerUpGet");
  kit::BindPointerUp(*noThanks->object(), result, "PointerUpNoThanks");

  // The host passed here is the prize picture, an element under the canvas, whereas the collection
  // passes a root object; a hook must work with either.
  if (c.onScreenBuilt) c.onScreenBuilt(*prize->object());
}

}  // namespace Brimvale
