// The main scene's UI, in drawing order under the canvas:
//   InPlay       the in-play buttons along the bottom (collection, skins, skip, vibration)
//   PnlBg        the dim behind the result panels; it also keeps the in-play buttons from
//                being pressed while a panel shows
//   Hud          coins, level, stars and the present box, always readable, and the
//                reward-coin button whose coins fly over the counters
//   GameClearUI  the clear panel: next, retry, and the bonus with its decline
//   GameFailedUI the failure panel: retry and skip
// and the GameModeControllerScript that shows and hides them by the game mode. Everything a
// thumb presses sits in the lower half; the counters are at the top.
#include <string>

#include "framework/scenes/screens.h"
#include "framework/ui/save_notice.h"
#include "framework/ui/ui_kit.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/asset_store.h"
#include "engine/platform/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "framework/data/global_data_script.h"
#include "framework/data/item_obj_script.h"
#include "framework/data/language_script.h"
#include "framework/hud/btn_game_clear_bonus_script.h"
#include "framework/hud/btn_next_collection_script.h"
#include "framework/hud/btn_next_lv_script.h"
#include "framework/hud/btn_retry_script.h"
#include "framework/hud/btn_reward_coin_script.h"
#include "framework/hud/btn_select_vibe_script.h"
#include "framework/hud/btn_skip_script.h"
#include "framework/hud/coin_get_anim_script.h"
#include "framework/hud/ui_coin_script.h"
#include "framework/hud/ui_level_script.h"
#include "framework/hud/ui_progress_script.h"
#include "framework/hud/ui_star_script.h"
#include "framework/outcome/game_mode_controller_script.h"

namespace Brimvale {
namespace {

using kit::Line;
using kit::Say;

using engine::SceneObject;
using engine::Vec2;
using Txt = LanguageScript::eDISPLAY_NO;

using kit::At;

struct Hud {
  SceneObject* coinIcon = nullptr;
  Brimvale::UICoinScript* coins = nullptr;
  SceneObject* presentBox = nullptr;
};

// A coin fly-in on a granting button, towards the HUD counter.
Brimvale::CoinGetAnimScript* AddCoinFlyIn(SceneObject& button, const Hud& hud) {
  auto* anim = button.Attach<Brimvale::CoinGetAnimScript>();
  anim->ImgCoinPrefab = engine::AssetStore::LoadTemplate(kit::kCoinTemplate);
  anim->GoalObj = hud.coinIcon->ref();
  anim->audioEnd = engine::AssetStore::Get<engine::SoundClip>("Sound/Coin");
  anim->CoinScript = hud.coins;
  return anim;
}

Hud BuildHud(engine::Scene& scene, SceneObject* canvas) {
  Hud hud;
  SceneObject* group = kit::Fill(scene, "Hud", canvas);
  hud.coins = kit::CoinCounter(scene, group, At(205, 1832), &hud.coinIcon);

  SceneObject* level = kit::Panel(scene, "PnlLevel", group, At(540, 1832), {300, 116}, kit::kPill);
  level->Find<engine::Image>()->catchesPointer = false;
  kit::Label(scene, "TxtLevelCaption", level, {-62, -2}, {160, 100}, Say(Line::Level), 38, kit::kGold);
  engine::TextLabel* lv = kit::Label(scene, "TxtLevel", level, {72, 0}, {130, 100}, "1", 66,
                                kit::kWhite, engine::TextAlign::Left);
  lv->object()->Attach<Brimvale::UILevelScript>()->txt = lv;

  SceneObject* stars = kit::Element(scene, "ImgStars", group, At(540, 1706), {360, 110});
  for (int i = 0; i < 3; ++i) {
    kit::Picture(scene, "ImgStar" + std::to_string(i + 1), stars, {(i - 1) * 112.0f, 0},
                 {104, 104}, "Framework/Graphics/star_false");
  }
  stars->Attach<Brimvale::UIStarScript>();

  // The present box fills from the bottom as the progress grows; under it the percentage.
  hud.presentBox = kit::Element(scene, "PresentBox", group, At(948, 1800), {190, 250});
  kit::Picture(scene, "ImgPresentBase", hud.presentBox, {0, 30}, {170, 170},
               "Framework/Graphics/present", {0.35f, 0.33f, 0.45f, 0.55f});
  engine::Image* fill = kit::Picture(scene, "ColorPresentBox", hud.presentBox, {0, 30},
                                     {170, 170}, "Framework/Graphics/present");
  fill->look = engine::Image::Look::Partial;
  fill->fillPath = engine::FillPath::Vertical;
  fill->fillStart = engine::FillStart::Bottom;
  fill->SetFillPortion(Brimvale::UIProgressScript::PresentBoxFill(0));
  SceneObject* pctPill =
      kit::Panel(scene, "PnlProgress", hud.presentBox, {0, -89}, {176, 78}, kit::kPill);
  pctPill->Find<engine::Image>()->catchesPointer = false;
  engine::TextLabel* pct = kit::Label(scene, "TxtProgress", hud.presentBox, {-40, -88}, {110, 70}, "0",
                                 54, kit::kWhite, engine::TextAlign::Right);
  kit::Label(scene, "TxtProgressUnit", hud.presentBox, {42, -90}, {60, 70}, "%", 44, kit::kWhite,
             engine::TextAlign::Left);
  auto* progress = pct->object()->Attach<Brimvale::UIProgressScript>();
  progress->ColorPresentBox = fill->object()->ref();
  return hud;
}

// The reward-coin button pays CollectionCoinNum coins (it hides itself while that is 0).
void BuildRewardCoinButton(engine::Scene& scene, const Hud& hud, SceneObject* parent) {
  SceneObject* btn = kit::Button(scene, "BtnRewardCoin", parent, At(930, 1560), {230, 120},
                                 kit::kOrange);
  kit::Picture(scene, "ImgRewardCoin", btn, {-62, 4}, {80, 80}, "Framework/Graphics/coin");
  engine::TextLabel* num =
      kit::Label(scene, "TxtRewardCoin", btn, {34, 4}, {130, 90}, "+0", 50,
                 kit::CaptionOn(kit::kOrange));
  AddCoinFlyIn(*btn, hud);
  kit::Bind<Brimvale::BtnRewardCoinScript>(*btn)->TxtNum = num;
}

struct InPlay {
  SceneObject* skins = nullptr;
  SceneObject* skip = nullptr;
};

InPlay BuildInPlayButtons(engine::Scene& scene, SceneObject* canvas, const ScreensConfig& c) {
  InPlay out;
  SceneObject* group = kit::Fill(scene, "InPlay", canvas);

  // The collection: a card with the skin the cleaner wears now.
  SceneObject* collection =
      kit::Button(scene, "BtnNextCollection", group, At(150, 160), {220, 220}, kit::kBlue);
  std::string icon = c.firstItemIcon;
  if (auto item = GlobalDataScript::GetSelectItemObj(); item && !item->IconFile().empty())
    icon = item->IconFile();
  kit::Picture(scene, "ImgCollectionSkin", collection, {0, 22}, {150, 150}, icon);
  kit::Label(scene, "TxtCollection", collection, {0, -78}, {200, 50}, Say(c.itemsTitle), 36, kit::kWhite);
  kit::Bind<Brimvale::BtnNextCollectionScript>(*collection);

  out.skins = kit::TextButton(scene, "BtnSkins", group, At(400, 130), {230, 130}, Say(c.itemsTitle),
                              kit::kPurple, 48);
  kit::Bind<Brimvale::BtnNextCollectionScript>(*out.skins);

  out.skip = kit::TextButton(scene, "BtnSkip", group, At(915, 130), {270, 130}, Say(Line::Skip), kit::kOrange,
                             54);
  kit::Bind<Brimvale::BtnSkipScript>(*out.skip);

  SceneObject* vibe = kit::Button(scene, "BtnVibe", group, At(985, 1580), {130, 130}, kit::kWhite);
  vibe->Find<engine::Image>()->SetPicture("Framework/Graphics/button_round");
  vibe->Find<engine::Image>()->look = engine::Image::Look::Plain;
  engine::Image* state =
      kit::Picture(scene, "ImgVibe", vibe, {0, 0}, {96, 96}, "Framework/Graphics/vibe_on");
  kit::Bind<Brimvale::BtnSelectVibeScript>(*vibe)->ImgVibe = state;
  return out;
}

// A ribbon with a big title, over the result panels.
void Ribbon(engine::Scene& scene, const std::string& name, SceneObject* parent, Vec2 pos,
            const std::string& title, const std::string& subtitle, engine::Color tint) {
  SceneObject* ribbon = kit::Panel(scene, name, parent, pos, {900, 300}, tint);
  kit::Label(scene, name + "Title", ribbon, {0, 40}, {860, 140}, title, 112, kit::kWhite);
  kit::Label(scene, name + "Sub", ribbon, {0, -78}, {860, 80}, subtitle, 44, kit::kWhite);
}

struct ClearPanel {
  SceneObject* root = nullptr;
  SceneObject* bonus = nullptr;
  SceneObject* noThanks = nullptr;
  SceneObject* retry = nullptr;
  SceneObject* next = nullptr;
};

ClearPanel BuildClearPanel(engine::Scene& scene, SceneObject* canvas, const Hud& hud) {
  ClearPanel p;
  p.root = kit::Fill(scene, "GameClearUI", canvas);
  Ribbon(scene, "PnlClear", p.root, At(540, 1250), Say(Line::Clear),
         LanguageScript::GetStr(Txt::GET_PROGRESS), kit::kGreen);

  p.next = kit::TextButton(scene, "BtnNext", p.root, At(540, 640), {660, 200}, Say(Line::Next),
                           kit::kGreen, 84);
  kit::Bind<Brimvale::BtnNextLvScript>(*p.next);
  p.retry = kit::TextButton(scene, "BtnRetry", p.root, At(540, 390), {440, 150}, Say(Line::Retry),
                            kit::kBlue, 58);
  kit::Bind<Brimvale::BtnRetryScript>(*p.retry);

  // The bonus multiplies the stage's coins; declining it simply goes on to the next level.
  p.bonus = kit::Button(scene, "BtnClearBonus", p.root, At(540, 640), {660, 200}, kit::kOrange);
  kit::Picture(scene, "ImgClearBonusCoin", p.bonus, {-200, 6}, {120, 120},
               "Framework/Graphics/coin");
  kit::Label(scene, "TxtClearBonusCaption", p.bonus, {10, 6}, {260, 120}, Say(Line::Bonus), 64,
             kit::CaptionOn(kit::kOrange));
  engine::TextLabel* rate =
      kit::Label(scene, "TxtClearBonus", p.bonus, {210, 6}, {160, 120}, "x5", 72, kit::kInk);
  AddCoinFlyIn(*p.bonus, hud);
  kit::Bind<Brimvale::BtnGameClearBonusScript>(*p.bonus)->TxtNum = rate;

  engine::TextLabel* no = kit::Label(scene, "BtnClearBonusNoThanks", p.root, At(540, 400), {600, 110},
                                LanguageScript::GetStr(Txt::NO_THANK_YOU), 50, kit::kWhite);
  p.noThanks = no->object();
  kit::Bind<Brimvale::BtnNextLvScript>(*p.noThanks);
  return p;
}

struct FailedPanel {
  SceneObject* root = nullptr;
  SceneObject* skip = nullptr;
};

FailedPanel BuildFailedPanel(engine::Scene& scene, SceneObject* canvas,
                             const ScreensConfig& c) {
  FailedPanel p;
  p.root = kit::Fill(scene, "GameFailedUI", canvas);
  Ribbon(scene, "PnlFailed", p.root, At(540, 1250), Say(Line::OhNo), Say(c.failedLine),
         kit::kPink);
  SceneObject* retry = kit::TextButton(scene, "BtnFailedRetry", p.root, At(540, 640), {660, 200},
                                       Say(Line::Retry), kit::kGreen, 84);
  kit::Bind<Brimvale::BtnRetryScript>(*retry);
  p.skip = kit::TextButton(scene, "BtnFailedSkip", p.root, At(540, 390), {440, 150}, Say(Line::Skip),
                           kit::kOrange, 58);
  kit::Bind<Brimvale::BtnSkipScript>(*p.skip);
  return p;
}

}  // namespace

void BuildGameMainUI(engine::Scene& scene, SceneObject& canvas, const ScreensConfig& c) {
  kit::RegisterUITemplates();

  InPlay inPlay = BuildInPlayButtons(scene, &canvas, c);

  engine::Image* bg = kit::Picture(scene, "PnlBg", &canvas, {0, 0}, {0, 0}, "", kit::kShade);
  auto* bgRect = bg->object()->Find<engine::UIBox>();
  bgRect->SetAnchors({0, 0}, {1, 1});
  bgRect->SetSizeOffset({0, 0});
  bg->catchesPointer = true;

  Hud hud = BuildHud(scene, &canvas);
  BuildRewardCoinButton(scene, hud, canvas.FindChild("Hud"));
  ClearPanel clear = BuildClearPanel(scene, &canvas, hud);
  FailedPanel failed = BuildFailedPanel(scene, &canvas, c);

  SceneObject* host = scene.CreateObject("GameModeController");
  auto* gmc = host->Attach<Brimvale::GameModeControllerScript>();
  gmc->GameClearUI = clear.root->ref();
  gmc->GameFailedUI = failed.root->ref();
  gmc->GameReview = engine::AssetStore::LoadTemplate(kit::kReviewTemplate);
  gmc->ClearBonusBtn = clear.bonus->ref();
  gmc->ClearBonusNoThanks = clear.noThanks->ref();
  gmc->ClearRetry = clear.retry->ref();
  gmc->ClearNext = clear.next->ref();
  gmc->PnlBg = bg->object()->ref();
  gmc->BtnSkins = inPlay.skins->ref();
  gmc->GameBtnSkip = inPlay.skip->ref();
  gmc->FailedBtnSkip = failed.skip->ref();
  gmc->PresentBox = hud.presentBox->ref();

  // A save that will not keep this run's progress is said once, on the first main scene.
  kit::ShowSaveNotice(scene, engine::Preferences::Store().TakeNotice());

  // Until the first frame applies the mode, nothing of the outcome shows over the opening.
  for (SceneObject* o : {bg->object(), clear.root, failed.root, inPlay.skins, inPlay.skip,
                         failed.skip, clear.bonus, clear.noThanks})
    o->SetLive(false);
}

}  // namespace Brimvale
