/*
 * Assembles UI elements by attaching components to scene objects, with the larger builders resting
 * on the smaller ones: TextButton adds a label to Button, which makes a Picture pressable and
 * gives it a click sound. Pointer releases reach scripts through BindPointerUp, which stores a
 * component and a method name on the element. The coin, message box and item frame are build
 * functions held in templates; RegisterUITemplates puts them in the asset store under the paths
 * the header declares. Child names matter here, since some wiring finds labels by name.
 */
#include "framework/ui/ui_kit.h"

#include "framework/ui/layout_text.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/audio/music_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/pointer_reactions.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_layer.h"
#include "framework/hud/ui_coin_script.h"
#include "framework/outcome/msgbox_script.h"
#include "framework/screens/item_control_script.h"
#include "framework/screens/refusal_shake.h"

namespace kit {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

SceneObject* Canvas(engine::Scene& scene) {
  SceneObject* canvas = scene.CreateObject("Canvas");
  // The rect first: children laid out while the scene is built measure against it.
  canvas->Attach<engine::UIBox>();
  canvas->Attach<engine::UILayer>();
  return canvas;
}

// An element that already has a Button gets that one back untouched, so repeated calls never stack
// a second. Otherwise only a picture or label already on the object is set to catch the pointer,
// so attach those before calling this.
engine::Button* MakePressable(SceneObject& obj) {
  if (auto* b = obj.Find<engine::Button>()) return b;
  if (auto* img = obj.Find<engine::Image>()) img->catchesPointer = true;
  if (auto* txt = obj.Find<engine::TextLabel>()) txt->catchesPointer = true;
  return obj.Attach<engine::Button>();
}

SceneObject* Button(engine::Scene& scene, std::string name, SceneObject* parent, Vec2 pos,
                    Vec2 size, Color tint) {
  engine::Image* img =
      Picture(scene, std::move(name), parent, pos, size, "Framework/Graphics/button", tint);
  // Nine-slicing keeps the picture's corners in shape while the middle stretches, so one picture
  // serves buttons of quite different proportions.
  img->look = engine::Image::Look::NineSlice;
  img->borderScale = 1.2f;
  SceneObject* o = img->object();
  MakePressable(*o);
  Sound(*o, "Sound/Button");
  return o;
}

SceneObject* TextButton(engine::Scene& scene, std::string name, SceneObject* parent, Vec2 pos,
                        Vec2 size, std::string caption, Color tint, int fontSize) {
  // Built before the call below moves name away; afterwards its content could no longer be relied
  // on.
  std::string labelName = name + "Text";
  SceneObject* o = Button(scene, std::move(name), parent, pos, size, tint);
  // A little above the middle: the picture's darker lip sits at the bottom.
  Label(scene, std::move(labelName), o, {0, 4}, size, std::move(caption), fontSize,
        CaptionOn(tint));
  return o;
}

void BindPointerUp(SceneObject& element, engine::Component* target, const std::string& method) {
  auto* trigger = element.Find<engine::PointerReactions>();
  // A Button is itself a PointerReactions, so it can hold the binding. An existing trigger is
  // reused, and its picture's pointer setting is then left alone.
  if (!trigger) trigger = MakePressable(element);
  trigger->AddPointerUp(target, method);
}

// Each call attaches another source. An unknown clip is logged, yet the source is still returned
// with an empty clip, so callers need no null check on the result.
engine::SoundSource* Sound(SceneObject& obj, std::string_view clip) {
  auto* src = obj.Attach<engine::SoundSource>();
  src->clip = engine::AssetStore::Get<engine::SoundClip>(clip);
  if (!src->clip) engine::log::Error("ui kit: no sound clip registered at \"", clip, "\"");
  return src;
}

void Music(engine::Scene& scene, std::string_view tune) {
  auto clip = engine::AssetStore::Get<engine::SoundClip>(tune);
  if (!clip) engine::log::Error("ui kit: no tune registered at \"", tune, "\"");
  // The object is made even when the tune was not found; the source then receives the empty clip.
  scene.CreateObject("Music")->Attach<engine::MusicSource>(clip, kMusicVolume);
}

Brimvale::UICoinScript* CoinCounter(engine::Scene& scene, SceneObject* parent, Vec2 pos,
                                    SceneObject** icon) {
  // Horizontally the pill runs from -170 to 170. The coin, 112 wide at -118, covers -174 to -62,
  // so it pokes out slightly on the left; the label covers -38 to 162, leaving 24 between them.
  SceneObject* pill = Panel(scene, "PnlCoin", parent, pos, {340, 116}, kPill);
  pill->Find<engine::Image>()->catchesPointer = false;
  engine::Image* coin =
      Picture(scene, "ImgCoinIcon", pill, {-118, 4}, {112, 112}, "Framework/Graphics/coin");
  // Callers with no use for the coin's object may pass null.
  if (icon) *icon = coin->object();
  engine::TextLabel* txt = Label(scene, "TxtCoin", pill, {62, 0}, {200, 100}, "0", 64, kWhite,
                            engine::TextAlign::Left);
  auto* counter = txt->object()->Attach<Brimvale::UICoinScript>();
  counter->txt = txt;
  return counter;
}

void Spin::OnUpdate() {
  // Scaling by the frame time keeps the speed independent of the frame rate: at the default 30
  // degrees a second a full turn takes 12 seconds.
  object()->TurnInParent(engine::Vec3(0, 0, 1), degreesPerSecond * engine::Time::Delta());
}

namespace {

// Gives each frame of the collection a name of its own ("ItemFrame1", ...) from its place in
// the list, so scripts can pick a skin by name.
class ItemFrameName : public engine::Component {
 public:
  void OnCreated() override {
    // The index counts from zero, hence the + 1. It is read once, on creation, so moving the frame
    // among its siblings later does not rename it.
    object()->SetName("ItemFrame" + std::to_string(object()->childIndex() + 1));
  }
};

void BuildCoin(SceneObject& root) {
  auto* rt = root.Attach<engine::UIBox>();
  rt->SetSizeOffset({84, 84});
  auto* img = root.Attach<engine::Image>();
  img->SetPicture("Framework/Graphics/coin");
  // The coin must not take presses meant for the elements underneath it.
  img->catchesPointer = false;
  Sound(root, "Sound/Coin");
}

void BuildReviewBox(SceneObject& root) {
  engine::Scene& scene = *root.scene();
  auto* rt = root.Attach<engine::UIBox>();
  // Anchors at opposite corners tie the size to the parent's, and the zero size offset below adds
  // nothing to it.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeOffset({0, 0});
  // On its anchors (the template's root starts at the origin, the parent's lower-left corner),
  // so whatever it is put under, it covers that whole rectangle.
  rt->SetAnchorOffset({0, 0});
  // The dim behind the box takes every press, so the game waits for an answer.
  auto* shade = root.Attach<engine::Image>();
  shade->color = kShade;

  SceneObject* panel = Panel(scene, "PnlMsg", &root, {0, 40}, {920, 720});
  // Both languages' two lines fit it whole at this size.
  Label(scene, "TxtMsg", panel, {0, 120}, {840, 320}, "", 46);
  auto* box = root.Attach<Brimvale::MsgboxScript>();
  // The lookup goes by the name given to Label above and the result is used unchecked, so rename
  // both together.
  box->TxtMsg = panel->FindChild("TxtMsg")->Find<engine::TextLabel>();

  SceneObject* ok = TextButton(scene, "ImgBtnOk", panel, {-200, -200}, {360, 160}, Say(Line::BoxOk), kOrange);
  SceneObject* cancel =
      TextButton(scene, "ImgBtnCancel", panel, {200, -200}, {360, 160}, Say(Line::BoxCancel), kGrey, 52);
  box->ImgBtnOk = ok->ref();
  box->ImgBtnCancel = cancel->ref();
  // TextButton names its label after the button plus "Text", which gives ImgBtnOkText here and
  // ImgBtnCancelText below. Renaming a button means changing its lookup too.
  box->TxtBtnOk = ok->FindChild("ImgBtnOkText")->Find<engine::TextLabel>();
  box->TxtBtnCancel = cancel->FindChild("ImgBtnCancelText")->Find<engine::TextLabel>();
}

void BuildItemFrame(SceneObject& root) {
  engine::Scene& scene = *root.scene();
  auto* rt = root.Attach<engine::UIBox>();
  rt->SetSizeOffset({280, 280});
  auto* bg = root.Attach<engine::Image>();
  bg->SetPicture("Framework/Graphics/panel");
  bg->look = engine::Image::Look::NineSlice;
  bg->color = kWhite;
  root.Attach<ItemFrameName>();
  Sound(root, "Sound/Button");

  // The clip is fetched directly rather than through Sound, which would attach a second source to
  // the frame.
  root.Attach<Brimvale::RefusalShake>()->AcpRefuse =
      engine::AssetStore::Get<engine::SoundClip>("Sound/Blocked");
  auto* control = root.Attach<Brimvale::ItemControlScript>();
  // The marker rings the card; the picture sits inside it.
  engine::Image* marker =
      Picture(scene, "ImgSelect", &root, {0, 0}, {280, 280}, "Framework/Graphics/panel", kGold);
  marker->look = engine::Image::Look::NineSlice;
  control->ImgSelect = marker->object()->ref();
  // This panel covers the marker's middle, leaving a gold ring (280 - 236) / 2 = 22 wide on each
  // side. The 210 item picture then keeps a margin of 13 inside the panel.
  SceneObject* inner = Panel(scene, "ImgInner", &root, {0, 0}, {236, 236}, kWhite);
  inner->Find<engine::Image>()->catchesPointer = false;
  control->ImgItem = Picture(scene, "ImgItem", &root, {0, 0}, {210, 210}, "");
  // Comes after the background image is attached, because MakePressable can only switch on a
  // picture that is already there.
  BindPointerUp(root, control, "PointerUpSelectItem");
}

// The builder is a plain function pointer, so it cannot carry captured state; whatever it needs
// must come from the root object it is handed.
engine::Template MakeTemplate(std::string name, void (*build)(SceneObject&)) {
  engine::Template t;
  t.name = std::move(name);
  t.position = engine::Vec3(0.0f);
  t.rotation = engine::Quat(1, 0, 0, 0);
  t.build = build;
  return t;
}

}  // namespace

void RegisterUITemplates() {
  engine::AssetStore::RegisterTemplate(kCoinTemplate, MakeTemplate("ImgCoin", BuildCoin));
  engine::AssetStore::RegisterTemplate(kReviewTemplate, MakeTemplate("GameReview", BuildReviewBox));
  engine::AssetStore::RegisterTemplate(kItemFrameTemplate,
                                      MakeTemplate("ItemFrame", BuildItemFrame));
}

}  // namespace kit
