// The scene "StarRoulette": six prize slots in a ring around an arrow on a round board. The
// arrow's own angle picks the slot (slot k is centred on k x 60 degrees, counted
// anticlockwise from straight up, which is where the arrow points at angle 0). Under the
// board the stop button; after the payout the back button and "No thanks" return to the main
// scene.
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "framework/scenes/screens.h"
#include "framework/ui/ui_kit.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/asset_store.h"
#include "framework/data/language_script.h"
#include "framework/hud/btn_game_back_script.h"
#include "framework/hud/coin_get_anim_script.h"
#include "framework/screens/roulette_control_script.h"
#include "framework/screens/roulette_item_script.h"

namespace Brimvale {
namespace {

using kit::Line;
using kit::Say;

using engine::SceneObject;
using engine::Vec2;
using Txt = LanguageScript::eDISPLAY_NO;

using kit::At;

constexpr Vec2 kBoard{540.0f, 1010.0f};
constexpr float kSlotRadius = 300.0f;

// Where slot k stands: on the ring, k x 60 degrees anticlockwise from the top.
Vec2 SlotPosition(int k) {
  const float a = static_cast<float>(k) * 60.0f * std::numbers::pi_v<float> / 180.0f;
  return At(kBoard.x - kSlotRadius * std::sin(a), kBoard.y + kSlotRadius * std::cos(a));
}

Brimvale::RouletteItemScript* BuildSlot(engine::Scene& scene, SceneObject* parent, int k) {
  SceneObject* slot = kit::Element(scene, "RouletteItem" + std::to_string(k), parent,
                                   SlotPosition(k), {230, 230});
  auto* item = slot->Attach<Brimvale::RouletteItemScript>();
  kit::Sound(*slot, "Sound/Tick");
  // The highlight is a golden ring drawn behind the card.
  SceneObject* frame = kit::Panel(scene, "ImgFrame" + std::to_string(k), slot, {0, 0}, {236, 236},
                                  kit::kOrange);
  frame->Find<engine::Image>()->catchesPointer = false;
  item->ImgFrame = frame->ref();
  SceneObject* card =
      kit::Panel(scene, "ImgSlotCard" + std::to_string(k), slot, {0, 0}, {200, 200}, kit::kWhite);
  card->Find<engine::Image>()->catchesPointer = false;
  item->ImgItem = kit::Picture(scene, "ImgSlotItem" + std::to_string(k), slot, {0, 20},
                               {130, 130}, "Framework/Graphics/roulette_coin");
  item->TxtNum = kit::Label(scene, "TxtSlotNum" + std::to_string(k), slot, {0, -66}, {200, 60},
                            "x0", 46, kit::kInk);
  return item;
}

void BuildBoard(engine::Scene& scene, SceneObject* canvas) {
  SceneObject* board = kit::Element(scene, "RouletteBoard", canvas, At(kBoard.x, kBoard.y),
                                    {10, 10});
  kit::Picture(scene, "ImgBoardRim", board, {0, 0}, {900, 900}, "Framework/Graphics/button_round",
               kit::kGold);
  kit::Picture(scene, "ImgBoardFace", board, {0, 0}, {840, 840},
               "Framework/Graphics/button_round", kit::kCream);
  // Lines on the sector bounds (30 + k x 60 degrees from the top).
  for (int k = 0; k < 6; ++k) {
    SceneObject* spoke =
        kit::Element(scene, "RouletteSpoke" + std::to_string(k), board, {0, 0}, {10, 10});
    spoke->SetAnglesInParent({0, 0, 30.0f + 60.0f * static_cast<float>(k)});
    kit::Picture(scene, "ImgSpoke" + std::to_string(k), spoke, {0, 250}, {10, 340}, "",
                 {0.95f, 0.75f, 0.3f, 1.0f});
  }
}

}  // namespace

void BuildStarRoulette(engine::Scene& scene, const ScreensConfig& c) {
  kit::RegisterUITemplates();
  SceneObject* canvas = kit::Canvas(scene);
  kit::Music(scene, c.rewardTune);

  kit::Picture(scene, "ImgBackground", canvas, {0, 0}, {1080, 1920}, "", c.rouletteSky);
  kit::Picture(scene, "ImgGlow", canvas, At(kBoard.x, kBoard.y), {1200, 1200},
               "Framework/Graphics/button_round", {1, 1, 1, 0.35f});

  engine::TextLabel* title = kit::Label(scene, "TxtTitle", canvas, At(540, 1640), {1000, 110},
             LanguageScript::GetStr(Txt::STAR_GET_TITLE), 64, kit::kInk);
  engine::TextLabel* subtitle = kit::Label(scene, "TxtSubtitle", canvas, At(540, 1550), {1000, 80},
             LanguageScript::GetStr(Txt::STAR_GET_FIRST_PRIZE), 42, kit::kInk);

  BuildBoard(scene, canvas);
  SceneObject* ring = kit::Element(scene, "RouletteRing", canvas, {0, 0}, {10, 10});
  std::array<Brimvale::RouletteItemScript*, 6> slots{};
  for (int k = 0; k < 6; ++k) slots[k] = BuildSlot(scene, ring, k);

  // The arrow turns about the board's centre; its picture points right, so it is turned a
  // quarter to point up at angle 0.
  SceneObject* arrow = kit::Element(scene, "ImgArrow", canvas, At(kBoard.x, kBoard.y), {10, 10});
  engine::Image* arrowPic = kit::Picture(scene, "ImgArrowPicture", arrow, {0, 95}, {240, 150},
                                         "Framework/Graphics/arrow", kit::kPink);
  arrowPic->object()->SetAnglesInParent({0, 0, 90});
  kit::Picture(scene, "ImgArrowHub", arrow, {0, 0}, {130, 130}, "Framework/Graphics/button_round",
               kit::kPink);
  kit::Picture(scene, "ImgArrowStar", arrow, {0, 0}, {90, 90}, "Framework/Graphics/star_true");

  // The call to start sits on a ribbon of its own: it shows over the board's colours.
  SceneObject* startRibbon =
      kit::Panel(scene, "PnlRouletteStart", canvas, At(540, 1010), {680, 96}, kit::kPink);
  startRibbon->Find<engine::Image>()->catchesPointer = false;
  kit::Label(scene, "TxtRouletteStart", startRibbon, {0, 2}, {660, 96},
             Say(Line::RouletteStart), 76, kit::kWhite);

  // What shows when the arrow rests: rays behind the prize, the prize and its amount.
  SceneObject* effect = kit::Fill(scene, "Effect", canvas);
  // The shade dims the board, not the sky with the captions at the top, and fades out towards
  // the sky rather than ending in a line.
  const engine::Color shade{0.1f, 0.1f, 0.3f, 0.7f};
  kit::Picture(scene, "ImgEffectShade", effect, {0, -255}, {1080, 1410}, "", shade);
  kit::Picture(scene, "ImgEffectShadeEdge", effect, {0, 495}, {1080, 90},
               "Framework/Graphics/fade", shade);
  SceneObject* rays = kit::Element(scene, "ImgEffectRays", effect, At(540, 1060), {10, 10});
  rays->Attach<kit::Spin>()->degreesPerSecond = 25.0f;
  for (int k = 0; k < 8; ++k) {
    SceneObject* beam =
        kit::Element(scene, "ImgEffectBeam" + std::to_string(k), rays, {0, 0}, {10, 10});
    beam->SetAnglesInParent({0, 0, 22.5f * static_cast<float>(k)});
    // Long enough to reach past the board, short enough to stay in the shade.
    kit::Picture(scene, "ImgEffectBeamPicture" + std::to_string(k), beam, {0, 0}, {110, 880}, "",
                 {1.0f, 0.95f, 0.6f, 0.45f});
  }
  engine::Image* prize = kit::Picture(scene, "ImgSelectItem", canvas, At(540, 1080), {380, 380},
                                      "Framework/Graphics/roulette_coin");
  kit::Sound(*prize->object(), "Sound/GachaWin");
  kit::Panel(scene, "PnlSelectNum", prize->object(), {0, -250}, {420, 140}, kit::kPill)
      ->Find<engine::Image>()
      ->catchesPointer = false;
  engine::TextLabel* amount = kit::Label(scene, "TxtSelectNum", prize->object(), {0, -250},
                                    {600, 130}, "", 110, kit::kGold);

  // The coin counter stays bright over the rays: the coin prize flies into it.
  SceneObject* coinIcon = nullptr;
  Brimvale::UICoinScript* coins = kit::CoinCounter(scene, canvas, At(205, 1832), &coinIcon);

  // The spinning caption area and the buttons, in the lower third.
  SceneObject* stop =
      kit::TextButton(scene, "ImgStopBtn", canvas, At(540, 330), {560, 200}, Say(Line::Stop), kit::kPink, 96);
  SceneObject* back =
      kit::TextButton(scene, "ImgBackBtn", canvas, At(540, 420), {560, 190}, Say(Line::RouletteOk), kit::kGreen, 88);
  kit::Bind<Brimvale::BtnGameBackScript>(*back);
  SceneObject* more = kit::TextButton(scene, "ImgOnemoreBtn", canvas, At(540, 640), {640, 170},
                                      Say(Line::OneMoreSpin), kit::kOrange, 64);
  engine::TextLabel* noThanks = kit::Label(scene, "TxtNoThanks", canvas, At(540, 220), {600, 110},
                                      LanguageScript::GetStr(Txt::NO_THANK_YOU), 50, kit::kWhite);
  kit::Bind<Brimvale::BtnGameBackScript>(*noThanks->object());

  // The controller sits where the prize shows, so a coin prize bursts out of it.
  SceneObject* host = kit::Element(scene, "RouletteControl", canvas, At(540, 1080), {380, 380});
  auto* anim = host->Attach<Brimvale::CoinGetAnimScript>();
  anim->ImgCoinPrefab = engine::AssetStore::LoadTemplate(kit::kCoinTemplate);
  anim->GoalObj = coinIcon->ref();
  anim->audioEnd = engine::AssetStore::Get<engine::SoundClip>("Sound/Coin");
  anim->CoinScript = coins;
  auto* roulette = host->Attach<Brimvale::RouletteControlScript>();
  roulette->ImgArrow = arrow->ref();
  for (int k = 0; k < 6; ++k) roulette->RItems[k] = slots[k];
  roulette->Effect = effect->ref();
  roulette->ImgSelectItem = prize->object()->ref();
  roulette->ImgStopBtn = stop->ref();
  roulette->ImgOnemoreBtn = more->ref();
  roulette->TxtSelectNum = amount;
  roulette->TxtNoThanks = noThanks->object()->ref();
  roulette->ImgBackBtn = back->ref();
  roulette->TxtRouletteStart = startRibbon->ref();
  // The captions at the top stay over the prize's shade, on the sky they were written for.
  title->object()->MoveToFront();
  subtitle->object()->MoveToFront();
  kit::BindPointerUp(*stop, roulette, "PointerUpStop");
  kit::BindPointerUp(*more, roulette, "PointerUpOnemore");

  // The prize and its rays show only once the arrow rests.
  effect->SetLive(false);
  prize->object()->SetLive(false);

  if (c.onScreenBuilt) c.onScreenBuilt(*host);
}

}  // namespace Brimvale
