// The scene "ItemCollection": the chosen skin large at the top, every skin as a card in a
// scrolling grid under it, the gacha button at the bottom, and the hidden debug panel. While a
// draw runs a filter dims everything but the large picture, which shows the highlighted skin
// and, with rays behind it, the win.
#include <string>

#include "framework/scenes/screens.h"
#include "framework/ui/ui_kit.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/asset_store.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_element.h"
#include "framework/data/global_data_script.h"
#include "framework/data/language_script.h"
#include "framework/hud/btn_game_back_script.h"
#include "framework/screens/collection_debug_script.h"
#include "framework/screens/item_collection_control_script.h"
#include "framework/screens/item_collection_scroll_view_script.h"
#include "framework/screens/item_gacha_script.h"
#include "framework/screens/refusal_shake.h"

namespace Brimvale {
namespace {

using kit::Line;
using kit::Say;

using engine::SceneObject;
using engine::Vec2;
using Txt = LanguageScript::eDISPLAY_NO;

using kit::At;

// The scrolling grid of skin cards; returns its content object.
SceneObject* BuildList(engine::Scene& scene, SceneObject* canvas) {
  // The view is 1000 wide on the 1080 layout, which leaves 40 at each side, and 680 high around y
  // 690, so it covers 350 to 1030 and stays clear of the draw buttons and the large card.
  SceneObject* view = kit::Panel(scene, "ScrollItems", canvas, At(540, 690), {1000, 680},
                                 {1, 1, 1, 0.75f});
  // Anchored along the view's top edge with the pivot at the top, so a taller content grows
  // downwards and the first row stays in place.
  engine::UIPlacement content;
  content.anchorLow = {0, 1};
  content.anchorHigh = {1, 1};
  content.pivot = {0.5f, 1};
  // The anchors stretch across the width, so x adds nothing to it; they meet in y, so 680 is the
  // whole height, the same as the view's.
  content.sizeOffset = {0, 680};
  SceneObject* rcontent = engine::CreateUIElement(scene, "RContent", view, content);
  auto* grid = rcontent->Attach<engine::GridLayout>();
  grid->cellSize = {280, 280};
  grid->spacing = {30, 30};
  grid->paddingTopLeft = {50, 40};
  grid->paddingBottom = 40;
  // Three cells and two gaps take 3 * 280 + 2 * 30 = 900; with the 50 of left padding the same 50
  // is left over at the right of the 1000 wide view. Changing the cell size, spacing or columns
  // needs this sum done again.
  grid->columns = 3;
  auto* list = view->Attach<engine::ScrollList>();
  list->content = rcontent->ref();
  return rcontent;
}

// Handles for wiring while the screen is built; the components are given refs made from them.
struct Gacha {
  SceneObject* parent = nullptr;
  SceneObject* coin = nullptr;
  SceneObject* reward = nullptr;
};

// Both draws: the coin one (charged, with its price) and the reward one (free), each with its
// own gacha component on its button.
Gacha BuildGachaButtons(engine::Scene& scene, SceneObject* canvas) {
  Gacha g;
  g.parent = kit::Element(scene, "GachaParent", canvas, At(540, 215), {720, 210});
  g.coin = kit::Button(scene, "ImgGacha", g.parent, {0, 0}, {720, 210}, kit::kOrange);
  kit::Label(scene, "TxtGacha", g.coin, {0, 40}, {680, 90}, LanguageScript::GetStr(Txt::LOTTERY),
             58, kit::CaptionOn(kit::kOrange));
  kit::Picture(scene, "ImgGachaCoin", g.coin, {-80, -48}, {70, 70}, "Framework/Graphics/coin");
  kit::Label(scene, "TxtGachaPrice", g.coin, {70, -46}, {200, 80}, "0", 58, kit::CaptionOn(kit::kOrange),
             engine::TextAlign::Left);
  // Same place and size as the coin button, so the two cover each other and only one should be
  // live at a time. The screen starts with this one hidden, and the control component holds both.
  g.reward = kit::TextButton(scene, "ImgGachaRe", g.parent, {0, 0}, {720, 210}, Say(Line::FreeDraw),
                             kit::kPurple, 70);
  return g;
}

// Fills what the two gacha components have in common: they drive the same filter, rays and large
// picture. The price label is left to the caller, since only the coin draw has one.
void WireGacha(Brimvale::ItemGachaScript& gacha, const Gacha& g, SceneObject* effect,
               SceneObject* filter, engine::Image* picture) {
  gacha.GachaParent = g.parent->ref();
  gacha.EffectRay = effect->ref();
  gacha.PnlFilter = filter->ref();
  gacha.ImgGachaItemSelect = picture;
  gacha.AcpGachaSelect = engine::AssetStore::Get<engine::SoundClip>("Sound/GachaSelect");
  gacha.AcpGachaGet = engine::AssetStore::Get<engine::SoundClip>("Sound/GachaWin");
}

// A labelled number field of the debug panel.
engine::TextField* DebugField(engine::Scene& scene, SceneObject* panel, const std::string& name,
                               const std::string& caption, float y) {
  kit::Label(scene, name + "Caption", panel, {-230, y}, {320, 100}, caption, 48, kit::kInk,
             engine::TextAlign::Left);
  engine::Image* box = kit::Picture(scene, name, panel, {170, y}, {420, 100}, "", kit::kWhite);
  box->cornerRadius = 20;
  // The box has to catch the press, because the text field sits on its object and not on the
  // labels inside it.
  box->catchesPointer = true;
  SceneObject* o = box->object();
  auto* field = o->Attach<engine::TextField>();
  field->maxChars = 12;
  // The typed text and the placeholder lie on top of each other, both 380 wide in the 420 box, so
  // they start at the same left edge, 20 inside it.
  field->shownText = kit::Label(scene, name + "Text", o, {0, 0}, {380, 90}, "", 48,
                                    kit::kInk, engine::TextAlign::Left)
                             ->ref<engine::TextLabel>();
  field->placeholder = kit::Label(scene, name + "Placeholder", o, {0, 0}, {380, 90}, "0", 48,
                                  kit::kGrey, engine::TextAlign::Left)
                           ->ref<engine::TextLabel>();
  return field;
}

// Builds the panel and fills the fields of `debug`, which must already be attached, as the buttons
// bind their clicks to it.
SceneObject* BuildDebugPanel(engine::Scene& scene, SceneObject* canvas,
                             Brimvale::CollectionDebugScript& debug) {
  SceneObject* bg = kit::Fill(scene, "PnlDebugBG", canvas);
  auto* shade = bg->Attach<engine::Image>();
  shade->color = kit::kShade;
  SceneObject* panel = kit::Panel(scene, "PnlDebug", bg, {0, 0}, {960, 1560});
  kit::Label(scene, "TxtDebugTitle", panel, {0, 690}, {900, 100}, Say(Line::Debug), 64, kit::kInk);

  // The shade is the panel's parent, so hiding this one object hides the dim and everything on the
  // panel. The same object is returned for the control component.
  debug.Pnl = bg->ref();
  debug.IptCoin = DebugField(scene, panel, "IptCoin", Say(Line::DebugCoins), 560);
  debug.IptStar = DebugField(scene, panel, "IptStar", Say(Line::DebugStars), 440);
  debug.IptLevel = DebugField(scene, panel, "IptLevel", Say(Line::DebugLevel), 320);
  debug.IptProgress = DebugField(scene, panel, "IptProgress", Say(Line::DebugProgress), 200);
  debug.IptTutorial = DebugField(scene, panel, "IptTutorial", Say(Line::DebugTutorial), 80);

  // One row of the button table; `method` is the name of the handler on the debug component, so
  // renaming a handler there means changing its string here.
  struct Action {
    const char* name;
    std::string caption;
    const char* method;
    Vec2 pos;
    engine::Color tint;
  };
  // Two columns at x -220 and 220: buttons 400 wide leave a gap of 40 between them, and rows 160
  // apart leave 30 between buttons 130 high.
  const Action actions[] = {
      {"BtnOk", Say(Line::DebugOk), "OnClickBtnOk", {0, -60}, kit::kGreen},
      {"BtnInitGacha", Say(Line::DebugResetSkins), "OnClickBtnInitGacha", {-220, -220}, kit::kPink},
      {"BtnOpenGacha", Say(Line::DebugAllSkins), "OnClickBtnOpenGacha", {220, -220}, kit::kBlue},
      {"BtnLanguage", "", "OnClickBtnLanguage", {-220, -380}, kit::kPurple},
      {"BtnClose", Say(Line::DebugClose), "OnClickBtnClose", {220, -380}, kit::kGrey},
  };
  for (const Action& a : actions) {
    SceneObject* btn =
        kit::TextButton(scene, a.name, panel, a.pos, {400, 130}, a.caption, a.tint, 50);
    btn->Find<engine::Button>()->AddClick(&debug, a.method);
    // Only this button is kept for the component. The name is a char pointer, so it is made a
    // string to compare the text and not the addresses.
    if (std::string(a.name) == "BtnLanguage") debug.BtnLanguage = btn->ref();
  }

  // A switch placed on the panel for trying things out; it has no behaviour.
  engine::Image* tgl =
      kit::Picture(scene, "TglAdSkip", panel, {-330, -540}, {90, 90}, "", kit::kWhite);
  tgl->cornerRadius = 18;
  tgl->catchesPointer = true;
  auto* toggle = tgl->object()->Attach<engine::Toggle>();
  toggle->checkmark =
      kit::Picture(scene, "TglAdSkipCheck", tgl->object(), {0, 0}, {70, 70},
                   "Framework/Graphics/star_true")
          ->object()
          ->ref();
  debug.TglAdSkip = toggle;
  kit::Label(scene, "TxtAdSkip", panel, {-50, -540}, {400, 90}, Say(Line::DebugAdSkip), 46, kit::kInk,
             engine::TextAlign::Left);
  debug.txtVer = kit::Label(scene, "TxtVer", panel, {0, -680}, {900, 70}, "", 40, kit::kGrey);
  return bg;
}

}  // namespace

// Creation order is drawing order here: the list and the draw buttons come before the filter and
// are dimmed by it; the rays, the card and the top bar come after and stay bright; the debug panel
// is built last and covers them all. The components are attached once the objects they point to
// exist. The scroll view, debug and control components share one host object, while each gacha
// component sits on its own button.
void BuildItemCollection(engine::Scene& scene, const ScreensConfig& c) {
  // Comes before the item frame template is loaded further down.
  kit::RegisterUITemplates();
  SceneObject* canvas = kit::Canvas(scene);
  kit::Music(scene, c.rewardTune);

  kit::Picture(scene, "ImgBackground", canvas, {0, 0}, {1080, 1920}, "", c.collectionSky);

  SceneObject* content = BuildList(scene, canvas);
  Gacha gacha = BuildGachaButtons(scene, canvas);

  engine::Image* filter = kit::Picture(scene, "PnlFilter", canvas, {0, 0}, {1080, 1920}, "",
                                       kit::kShade);
  // While the filter is live it takes the presses meant for the list and the draw buttons under
  // it, so a running draw cannot be disturbed from there.
  filter->catchesPointer = true;

  // Shares its centre with the card and is created before it, so the beams come out from behind
  // it. A beam is 900 long and the card 560 high, so an upright one shows 170 above and below.
  SceneObject* effect = kit::Element(scene, "EffectRay", canvas, At(540, 1370), {10, 10});
  effect->Attach<kit::Spin>()->degreesPerSecond = 30.0f;
  // Each beam runs through the centre and shows on both sides, so half a turn is enough: 8 steps
  // of 22.5 degrees, from 0 to 157.5, give 16 evenly spaced rays.
  for (int k = 0; k < 8; ++k) {
    SceneObject* beam =
        kit::Element(scene, "EffectRayBeam" + std::to_string(k), effect, {0, 0}, {10, 10});
    beam->SetAnglesInParent({0, 0, 22.5f * static_cast<float>(k)});
    kit::Picture(scene, "EffectRayBeamPicture" + std::to_string(k), beam, {0, 0}, {110, 900}, "",
                 {1.0f, 0.95f, 0.55f, 0.55f});
  }

  SceneObject* card = kit::Panel(scene, "PnlSelectItem", canvas, At(540, 1370), {560, 560},
                                 kit::kWhite);
  card->Find<engine::Image>()->catchesPointer = false;
  // The scroll view and both gacha components are all given this one picture, so a change to how
  // one of them sets it affects the others.
  engine::Image* large = kit::Picture(scene, "ImgSelectItem", card, {0, 0}, {460, 460},
                                      c.firstItemIcon);

  // The top bar stays above the filter.
  SceneObject* back =
      kit::TextButton(scene, "BtnBack", canvas, At(140, 1832), {220, 120}, Say(Line::Back), kit::kBlue, 50);
  kit::Bind<Brimvale::BtnGameBackScript>(*back);
  kit::Label(scene, "TxtTitle", canvas, At(540, 1832), {400, 110}, Say(c.itemsTitle), 72, kit::kInk);
  kit::CoinCounter(scene, canvas, At(880, 1832), nullptr);

  SceneObject* debugBtn = kit::TextButton(scene, "ImgDebug", canvas, At(960, 1690), {180, 100},
                                          Say(Line::Debug), kit::kGrey, 38);

  SceneObject* host = scene.CreateObject("ItemCollection");
  auto* view = host->Attach<Brimvale::ItemCollectionScrollViewScript>();
  view->RContent = content->ref();
  view->ImgItemFramePrefab = engine::AssetStore::LoadTemplate(kit::kItemFrameTemplate);
  view->ImgSelectItem = large;

  // Only the draw that costs coins can be refused for want of them, so the free button goes
  // without this.
  gacha.coin->Attach<Brimvale::RefusalShake>()->AcpRefuse =
      engine::AssetStore::Get<engine::SoundClip>("Sound/Blocked");
  auto* coinGacha = gacha.coin->Attach<Brimvale::ItemGachaScript>();
  WireGacha(*coinGacha, gacha, effect, filter->object(), large);
  // Looked up by the name given in BuildGachaButtons and used at once, so the two names must stay
  // the same.
  coinGacha->TxtGachaPrice = gacha.coin->FindChild("TxtGachaPrice")->Find<engine::TextLabel>();
  kit::BindPointerUp(*gacha.coin, coinGacha, "PointerUpGacha");
  auto* rewardGacha = gacha.reward->Attach<Brimvale::ItemGachaScript>();
  WireGacha(*rewardGacha, gacha, effect, filter->object(), large);
  // Both buttons carry the same component type; the handler name is what makes this one the free
  // draw.
  kit::BindPointerUp(*gacha.reward, rewardGacha, "PointerUpGachaRe");

  // Attached before its panel is built, because BuildDebugPanel writes into it.
  auto* debug = host->Attach<Brimvale::CollectionDebugScript>();
  SceneObject* debugPanel = BuildDebugPanel(scene, canvas, *debug);
  kit::BindPointerUp(*debugBtn, debug, "PointerUpImgDebug");

  auto* control = host->Attach<Brimvale::ItemCollectionControlScript>();
  control->ImgGachaRe = gacha.reward->ref();
  control->ImgGacha = gacha.coin->ref();
  control->ImgDebug = debugBtn->ref();
  control->PnlDebugBG = debugPanel->ref();

  // Hidden until their components show them, so the first frame does not flash them.
  for (SceneObject* o : {gacha.reward, debugBtn, filter->object(), effect}) o->SetLive(false);

  // Called last, so the host already has its three components and the whole screen stands. Calling
  // an empty std::function throws, hence the test.
  if (c.onScreenBuilt) c.onScreenBuilt(*host);
}

}  // namespace Brimvale
