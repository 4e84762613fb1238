// The main scene "DropMain": the field with the hanging gem and the sliding basket, the
// start-up component with Gem Drop's run values, and over it the framework's HUD, panels and
// buttons built with Gem Drop's configuration.
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "framework/data/run_values.h"
#include "framework/scenes/screens.h"
#include "framework/ui/ui_kit.h"
#include "gem_drop.h"
#include "gem_drop_app.h"

namespace gemdrop {
namespace {

using engine::SceneObject;
using kit::At;

// Each start of the main scene: the frame rate and Gem Drop's values in the data store.
class DropStartup : public engine::Component {
 public:
  void OnCreated() override { engine::Time::SetFrameRateGoal(60); }
  void OnBeforeFirstUpdate() override {
    Brimvale::RunValues v;
    v.gameMaxLevel = 30;
    v.rouletteBlank = 25;
    v.gameUpProgress = 25;  // a present every four levels
    v.gameSceneName = kMainScene;
    for (int i = 1; i <= 5; ++i) {
      v.itemIcons.push_back("Icon/Gem_" + std::to_string(i));
      v.itemPrefabs.push_back("Gem/Gem" + std::to_string(i));
    }
    v.gachaPrices = {3, 6, 10, 15, 20};
    v.roulettePrizes = {{0, 5, 8, 10, 15, 20}};
    v.progressCoinNum = 30;
    v.bonusUpGameCoinRate = 3;
    Brimvale::ApplyRunValues(v);
  }
};

const kit::Caption kTapToDrop{"タップでジェムを落とそう！", "Tap to drop the gem!"};
const kit::Caption kCatches{"キャッチ", "CAUGHT"};
const kit::Caption kLives{"のこり", "LIVES"};

}  // namespace

void BuildDropMain(engine::Scene& scene) {
  scene.CreateObject("DropStartup")->Attach<DropStartup>();
  SceneObject* canvas = kit::Canvas(scene);
  kit::Music(scene, GemDropScreens().mainTune);

  kit::Picture(scene, "ImgSky", canvas, {0, 0}, {1080, 1920}, "", {0.16f, 0.2f, 0.42f, 1});
  SceneObject* field = kit::Panel(scene, "PnlField", canvas, At(540, 960), {800, 1160},
                                  {0.24f, 0.3f, 0.58f, 1});
  field->Find<engine::Image>()->catchesPointer = false;
  kit::Label(scene, "TxtTapToDrop", canvas, At(540, 300), {960, 80}, kit::Say(kTapToDrop), 46,
             kit::kWhite);
  SceneObject* counts = kit::Panel(scene, "PnlCounts", canvas, At(540, 1590), {620, 90},
                                   kit::kPill);
  counts->Find<engine::Image>()->catchesPointer = false;
  kit::Label(scene, "TxtCatchesCaption", counts, {-210, 0}, {180, 80}, kit::Say(kCatches), 34,
             kit::kGold);
  engine::TextLabel* catches =
      kit::Label(scene, "TxtCatches", counts, {-40, 0}, {160, 80}, "0 / 3", 44, kit::kWhite);
  kit::Label(scene, "TxtLivesCaption", counts, {130, 0}, {160, 80}, kit::Say(kLives), 34,
             kit::kGold);
  engine::TextLabel* lives =
      kit::Label(scene, "TxtLives", counts, {240, 0}, {80, 80}, "3", 44, kit::kWhite);

  engine::Image* basket = kit::Picture(scene, "ImgBasket", canvas, At(540, GemDrop::kBasketY),
                                       {200, 120}, "GemDrop/Graphics/basket");
  engine::Image* gem = kit::Picture(scene, "ImgGem", canvas, At(540, GemDrop::kGemTop),
                                    {110, 110}, "Gem/Gem1");
  auto* play = scene.CreateObject("GemDrop")->Attach<GemDrop>();
  play->ImgGem = gem;
  play->ImgBasket = basket;
  play->TxtCatches = catches;
  play->TxtMisses = lives;

  Brimvale::BuildGameMainUI(scene, *canvas, GemDropScreens());
}

}  // namespace gemdrop
