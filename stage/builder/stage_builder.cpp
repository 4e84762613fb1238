#include "stage/builder/stage_builder.h"

#include <filesystem>

#include <string>
#include <unordered_map>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/collider.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/world_label.h"
#include "framework/pickups/coin_controller_script.h"
#include "framework/pickups/star_controller_script.h"
#include "stage/builder/characters.h"
#include "stage/builder/floor_mesh.h"
#include "stage/builder/hint_placement.h"
#include "stage/builder/stage_layers.h"
#include "stage/play/dirt_manager.h"
#include "stage/play/dirt_parent.h"
#include "stage/play/human_manager.h"
#include "stage/play/lion_manager.h"
#include "stage/play/nav_mesh_baker.h"
#include "stage/play/piece_manager.h"
#include "stage/play/stone_feel.h"
#include "stage/play/tutorial.h"
#include "stage/play/tutorial_manager.h"
#include "framework/ui/palette.h"
#include "framework/ui/ui_elements.h"

namespace stagefile {
namespace {

using engine::AssetStore;
using engine::SceneObject;
using engine::Vec3;

std::string g_override;

std::shared_ptr<engine::Mesh> MeshAt(const std::string& path) {
  auto m = AssetStore::Get<engine::Mesh>(path);
  if (!m) engine::log::Warn("stage: no mesh '", path, "' registered");
  return m;
}
std::shared_ptr<engine::Material> MaterialAt(const std::string& path) {
  auto m = AssetStore::Get<engine::Material>(path);
  if (!m) engine::log::Warn("stage: no material '", path, "' registered");
  return m;
}
std::shared_ptr<engine::SoundClip> ClipAt(const char* path) {
  return AssetStore::Get<engine::SoundClip>(path);
}
std::shared_ptr<const engine::ParticleShape> EffectAt(const char* path) {
  auto e = AssetStore::Get<engine::ParticleShape>(path);
  if (!e) engine::log::Warn("stage: no particle effect '", path, "' registered");
  return e;
}

SceneObject* Child(SceneObject& parent, const std::string& name, Vec3 local = Vec3(0.0f)) {
  SceneObject* o = parent.scene()->CreateObject(name, &parent);
  o->SetPositionInParent(local);
  return o;
}

// UI objects a stage puts on the scene's canvas (labels over the room). They live under the
// canvas to be drawn, so the stage removes them when it goes.
class StageCanvasObjects : public engine::Component {
 public:
  std::vector<engine::Ref<SceneObject>> objects;
  void OnDestroyed() override {
    for (auto& o : objects)
      if (SceneObject* obj = o.get()) obj->scene()->Destroy(obj);
  }
};

// A UI element under the scene's "Canvas" (or, without one, inside the stage, where it is
// not drawn but keeps its text for tests). `underPanels`: drawn under the result panels and
// their dim (a hint over the room); otherwise over them, with the HUD (the dirt chip).
SceneObject* CanvasLabel(SceneObject& root, const std::string& name, bool underPanels) {
  SceneObject* canvas = root.scene()->Find("Canvas");
  SceneObject* o = root.scene()->CreateObject(name, canvas ? canvas : &root);
  o->Attach<engine::UIBox>();
  if (canvas) {
    // The opening's white cover stays over everything the stage adds.
    SceneObject* dim = underPanels ? canvas->FindChild("PnlBg") : nullptr;
    if (dim) {
      std::vector<SceneObject*> above;
      for (const auto& child : canvas->children())
        if (child->childIndex() >= dim->childIndex() && child.get() != o)
          above.push_back(child.get());
      for (SceneObject* a : above) a->MoveToFront();
    }
    if (SceneObject* cover = canvas->FindChild("WhiteScreen")) cover->MoveToFront();
    auto* keeper = root.Find<StageCanvasObjects>();
    if (!keeper) keeper = root.Attach<StageCanvasObjects>();
    keeper->objects.push_back(o->ref());
  }
  return o;
}


// Which pairs of colliders the physics world tests: stage/builder/stage_layers.h.
void SetLayer(engine::Collider& c, uint32_t layer, uint32_t meets) {
  c.SetLayer(layer);
  c.SetMask(meets);
}

Vec3 At(const StageDesc& s, GridPos p, float y) { return {CellX(s, p.col), y, CellZ(s, p.row)}; }

void BuildFloor(const StageDesc& s, SceneObject& root, SceneObject*& floorOut) {
  SceneObject* floor = Child(root, "Floor");
  const float w = static_cast<float>(s.cols) * kCell, d = static_cast<float>(s.rows) * kCell;
  // The floor's centre is the grid's centre, which lies half a cell off the origin for an even
  // number of cells.
  const float cx = (CellX(s, 0) + CellX(s, s.cols - 1)) / 2;
  const float cz = (CellZ(s, 0) + CellZ(s, s.rows - 1)) / 2;
  floor->SetPositionInParent({cx, 0, cz});
  auto* box = floor->Attach<engine::BoxVolume>();
  box->SetSize({w, 1.0f, d});
  box->SetCenter({0, -0.5f, 0});
  box->SetBodyKind(engine::BodyKind::Static);
  SetLayer(*box, layers::kScenery, layers::kSceneryMeets);
  // One slab for the whole room; the floor material's texture draws the tiles.
  floor->Attach<engine::MeshDrawer>(MeshAt(FloorMeshPath(s.cols, s.rows)), nullptr);
  floorOut = floor;
}

SceneObject* BuildWalls(const StageDesc& s, SceneObject& root) {
  SceneObject* walls = Child(root, "Wall");
  int n = 0;
  for (int r = 0; r < s.rows; ++r)
    for (int c = 0; c < s.cols; ++c) {
      if (s.at({c, r}) != Cell::Wall) continue;
      // Wall meshes are centred, so a piece stands on the floor with its origin at mid-height.
      SceneObject* w = Child(*walls, "Wall" + std::to_string(++n), At(s, {c, r}, kCell / 2));
      auto* box = w->Attach<engine::BoxVolume>();
      box->SetSize({kCell, kCell, kCell});
      box->SetBodyKind(engine::BodyKind::Static);
      SetLayer(*box, layers::kScenery, layers::kSceneryMeets);
      w->Attach<engine::MeshDrawer>(MeshAt("Art/Mesh/Wall"), nullptr);
    }
  return walls;
}

void BuildStones(const StageDesc& s, SceneObject& root) {
  for (size_t i = 0; i < s.stones.size(); ++i) {
    const std::string name = "Stone" + std::to_string(i + 1);
    SceneObject* o = Child(root, name, At(s, s.stones[i], 1.5f));
    o->SetTag("Stone");
    for (bool trigger : {false, true}) {
      auto* box = o->Attach<engine::BoxVolume>();
      box->SetSize({2.9f, 3.0f, 2.9f});
      box->SetSensor(trigger);
      box->SetBodyKind(engine::BodyKind::Moving);
      if (trigger)
        SetLayer(*box, layers::kStoneTie, layers::kStoneTieMeets);
      else
        SetLayer(*box, layers::kStoneBlock, layers::kStoneBlockMeets);
    }
    auto* obstacle = o->Attach<engine::NavObstacle>();
    obstacle->SetSize({kCell, kCell, kCell});
    o->Attach<engine::SoundSource>();
    auto* p = o->Attach<PieceManager>();
    p->MOVE_SPEED = static_cast<float>(Tuned(s, name, "Stone*", "MOVE_SPEED", p->MOVE_SPEED));
    p->MOVE_LENGH = static_cast<float>(Tuned(s, name, "Stone*", "MOVE_LENGH", p->MOVE_LENGH));
    p->SLIDE_DISTANCE =
        static_cast<float>(Tuned(s, name, "Stone*", "SLIDE_DISTANCE", p->SLIDE_DISTANCE));
    p->_soundMove = ClipAt("Sound/Slide");
    SceneObject* body = Child(*o, "Body");  // the mesh is centred like the stone's origin
    body->Attach<engine::MeshDrawer>(MeshAt("Art/Mesh/Stone"), MaterialAt("Art/Material/Stone"));
    body->Attach<engine::SoundSource>();
    body->Attach<StoneFeel>()->_soundBlocked = ClipAt("Sound/Blocked");
    o->Attach<engine::BlobShadow>(1.7f);
  }
}

SceneObject* BuildDirt(const StageDesc& s, SceneObject& root, SceneObject* cleaner) {
  SceneObject* parent = Child(root, "DirtParent");
  parent->Attach<engine::SoundSource>();
  // The count is a HUD chip in the band above the room: the dirt icon and "×N" on a backing.
  SceneObject* chip = CanvasLabel(root, "DirtChip", false);
  if (auto* rect = chip->Find<engine::UIBox>()) {
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetSizeOffset({250, 100});
    rect->SetAnchorOffset({170, -222});
  }
  auto* backing = chip->Attach<engine::Image>();
  backing->SetPicture("Framework/Graphics/panel");
  backing->look = engine::Image::Look::NineSlice;
  backing->color = kit::kPill;
  backing->catchesPointer = false;
  kit::Picture(*root.scene(), "ImgDirt", chip, {-72, 0}, {78, 78},
                       "Framework/Graphics/dirt")
      ->catchesPointer = false;
  SceneObject* label = kit::Label(*root.scene(), "DirtCount", chip, {40, 0}, {150, 90},
                                          "", 58, kit::kWhite,
                                          engine::TextAlign::Left)
                           ->object();
  auto* dp = parent->Attach<DirtParent>();
  dp->txtDirtCnt = label->ref();
  dp->_soundClear = ClipAt("Sound/SpotCleared");
  for (size_t i = 0; i < s.dirts.size(); ++i) {
    const std::string name = "Dirt" + std::to_string(i + 1);
    SceneObject* spot = Child(*parent, name, At(s, s.dirts[i], 0));
    auto* box = spot->Attach<engine::BoxVolume>();
    box->SetSize({3.0f, 2.0f, 3.0f});
    box->SetCenter({0, 1.0f, 0});
    box->SetSensor(true);
    box->SetBodyKind(engine::BodyKind::Static);
    SetLayer(*box, layers::kDirt, layers::kDirtMeets);
    SceneObject* floorDirt = Child(*spot, "FloorDirt", {0, 0.02f, 0});
    floorDirt->Attach<engine::MeshDrawer>(MeshAt("Art/Mesh/Dirt"), nullptr);
    SceneObject* flies = Child(*spot, "FlyEffect", {0, 0.8f, 0});
    flies->Attach<engine::ParticleEffect>(EffectAt("Effect/Flies"));
    SceneObject* floatDirt = Child(*spot, "FloatDirt", {0, 3.03f, 0});
    floatDirt->Attach<engine::MeshDrawer>(MeshAt("Art/Mesh/DirtUnderStone"), nullptr);
    floatDirt->SetLive(false);
    SceneObject* clean = Child(*spot, "CleanEffect", {0, 0.5f, 0});
    clean->Attach<engine::ParticleEffect>(EffectAt("Effect/CleanBurst"));
    clean->SetLive(false);
    auto* dm = spot->Attach<DirtManager>();
    dm->objPlayer = cleaner->ref();
    dm->FloorDirt = floorDirt->ref();
    dm->FlyEffect = flies->ref();
    dm->FloatDirt = floatDirt->ref();
    dm->CleanEffect = clean->ref();
    dm->CLEAR_TIME = static_cast<float>(Tuned(s, name, "Dirt*", "CLEAR_TIME", dm->CLEAR_TIME));
  }
  return parent;
}

SceneObject* BuildCleaner(const StageDesc& s, SceneObject& root) {
  SceneObject* o = Child(root, "Cleaner", At(s, s.cleaner, 0));
  o->SetTag("Player");
  auto* cap = o->Attach<engine::CapsuleVolume>();
  cap->SetRadius(0.5f);
  cap->SetHeight(2.0f);
  cap->SetCenter({0, 1.0f, 0});
  cap->SetBodyKind(engine::BodyKind::Moving);
  SetLayer(*cap, layers::kCleaner, layers::kCleanerMeets);
  auto* agent = o->Attach<engine::NavAgent>();
  agent->SetRadius(0.5f);
  agent->SetAcceleration(30.0f);
  agent->SetAngularSpeed(720.0f);
  o->Attach<engine::SoundSource>();
  o->Attach<engine::BlobShadow>(0.7f);
  DressCleaner(*o);
  SceneObject* blood = Child(*o, "Blood", {0, 0.03f, 0});
  blood->Attach<engine::MeshDrawer>(MeshAt("Art/Mesh/Blood"), nullptr);
  blood->SetLive(false);
  auto* h = o->Attach<HumanManager>();
  h->MOVE_SPEED = static_cast<float>(Tuned(s, "Cleaner", "", "MOVE_SPEED", h->MOVE_SPEED));
  h->CLEAN_SPEED = static_cast<float>(Tuned(s, "Cleaner", "", "CLEAN_SPEED", h->CLEAN_SPEED));
  h->WAIT_TIMER = static_cast<float>(Tuned(s, "Cleaner", "", "WAIT_TIMER", h->WAIT_TIMER));
  h->objBlood = blood->ref();
  h->_soundCleaning = ClipAt("Sound/Cleaning");
  return o;
}

void BuildLion(const StageDesc& s, SceneObject& root, SceneObject* cleaner) {
  SceneObject* o = Child(root, "Lion", At(s, s.lion, 0));
  o->SetTag("Lion");
  auto* cap = o->Attach<engine::CapsuleVolume>();
  cap->SetRadius(0.6f);
  cap->SetHeight(2.0f);
  cap->SetCenter({0, 1.0f, 0});
  cap->SetBodyKind(engine::BodyKind::Moving);
  SetLayer(*cap, layers::kLion, layers::kLionMeets);
  // The catch range: a touch of the cleaner inside it during a chase is a catch.
  auto* reach = o->Attach<engine::SphereVolume>();
  reach->SetRadius(LionManager::kCatchRange);
  reach->SetCenter({0, 1.0f, 0});
  reach->SetSensor(true);
  reach->SetBodyKind(engine::BodyKind::Moving);
  SetLayer(*reach, layers::kLionReach, layers::kLionReachMeets);
  auto* agent = o->Attach<engine::NavAgent>();
  agent->SetRadius(0.5f);
  agent->SetAcceleration(30.0f);
  agent->SetAngularSpeed(720.0f);
  o->Attach<engine::SoundSource>();
  o->Attach<engine::BlobShadow>(0.9f);
  DressLion(*o);
  auto* l = o->Attach<LionManager>();
  l->MOVE_SPEED = static_cast<float>(Tuned(s, "Lion", "", "MOVE_SPEED", l->MOVE_SPEED));
  l->CHASE_SPEED = static_cast<float>(Tuned(s, "Lion", "", "CHASE_SPEED", l->CHASE_SPEED));
  l->CHASE_TIMER = static_cast<float>(Tuned(s, "Lion", "", "CHASE_TIMER", l->CHASE_TIMER));
  l->WAIT_TIMER = static_cast<float>(Tuned(s, "Lion", "", "WAIT_TIMER", l->WAIT_TIMER));
  l->MASS_SIZE = static_cast<int>(Tuned(s, "Lion", "", "MASS_SIZE", l->MASS_SIZE));
  l->PlayerObj = cleaner->ref();
  l->_soundChase = ClipAt("Sound/Roar");
  l->_soundCatch = ClipAt("Sound/Catch");
}

template <class Script>
void BuildPickup(const StageDesc& s, SceneObject& root, const std::string& name, GridPos p,
                 const char* visibleName, const char* mesh, const char* sound) {
  SceneObject* o = Child(root, name, At(s, p, 0));
  auto* trig = o->Attach<engine::SphereVolume>();
  trig->SetRadius(0.9f);
  trig->SetCenter({0, 1.0f, 0});
  trig->SetSensor(true);
  trig->SetBodyKind(engine::BodyKind::Static);
  SetLayer(*trig, layers::kPickup, layers::kPickupMeets);
  auto* src = o->Attach<engine::SoundSource>();
  src->clip = ClipAt(sound);
  SceneObject* visible = Child(*o, visibleName, {0, 1.2f, 0});
  visible->Attach<engine::MeshDrawer>(MeshAt(mesh), nullptr);
  AddPickupAnimator(*visible);
  SceneObject* kira = Child(*o, "kirakira", {0, 1.2f, 0});
  auto* fx = kira->Attach<engine::ParticleEffect>(EffectAt("Effect/Sparkle"));
  fx->playOnCreate = false;
  o->Attach<Script>();
}

void BuildHint(const StageDesc& s, SceneObject& root) {
  if (s.hintStone.empty()) return;
  SceneObject* stone = root.FindChild(s.hintStone);
  if (!stone) return;
  // The hint is drawn on the canvas over the stone it points at.
  SceneObject* hint = CanvasLabel(root, "TutorialHint", true);
  auto* follow = hint->Attach<engine::WorldLabel>();
  follow->SetTarget(stone);
  follow->worldOffset = {0, 1.5f, 0};
  follow->screenOffset = {0, 150};
  if (auto* rect = hint->Find<engine::UIBox>()) rect->SetSizeOffset({600, 120});
  // The caption on a dark rounded backing reads on every floor; it moves off the characters.
  engine::Scene& scene = *hint->scene();
  // As wide as the longest hint ("Slide and release!") with room at its ends.
  SceneObject* caption = kit::Panel(scene, "HintCaption", hint, {0, 0}, {580, 104},
                                            kit::kPill);
  caption->Find<engine::Image>()->catchesPointer = false;
  auto* placement = caption->Attach<HintPlacement>();
  for (const char* name : {"Cleaner", "Lion"})
    if (SceneObject* character = root.FindChild(name)) placement->avoid.push_back(character->ref());
  kit::Label(scene, "HintText", caption, {0, 2}, {560, 100}, "", 58, kit::kWhite);
  SceneObject* hand = hint->scene()->CreateObject("Hand", hint);
  hand->Attach<engine::UIBox>();
  auto* img = hand->Attach<engine::Image>();
  img->SetPicture("Framework/Graphics/hand");
  img->catchesPointer = false;
  hand->Find<engine::UIBox>()->SetSizeOffset({110, 110});
  AddHintAnimator(*hint);
  auto* tm = hint->Attach<TutorialManager>();
  tm->ObjPlayer = stone->ref();
  Child(root, "Tutorial")->Attach<Tutorial>();
}

}  // namespace

double Tuned(const StageDesc& s, const std::string& name, const std::string& wildcard,
             const char* field, double def) {
  for (const std::string* key : {&name, &wildcard}) {
    auto it = s.tune.find(*key);
    if (it == s.tune.end()) continue;
    auto f = it->second.find(field);
    if (f != it->second.end()) return f->second;
  }
  return def;
}

std::shared_ptr<const engine::Template> BuildStageTemplate(const StageDesc& stage) {
  auto t = std::make_shared<engine::Template>();
  t->name = "Stage";
  auto s = std::make_shared<StageDesc>(stage);
  t->build = [s](SceneObject& root) {
    SceneObject* floor = nullptr;
    BuildFloor(*s, root, floor);
    SceneObject* walls = BuildWalls(*s, root);
    BuildStones(*s, root);
    SceneObject* cleaner = BuildCleaner(*s, root);
    BuildLion(*s, root, cleaner);
    SceneObject* dirt = BuildDirt(*s, root, cleaner);
    cleaner->Find<HumanManager>()->objDirtParent = dirt->ref();
    for (size_t i = 0; i < s->coins.size(); ++i)
      BuildPickup<Brimvale::CoinControllerScript>(*s, root, "Coin" + std::to_string(i + 1),
                                                  s->coins[i], "Coin", "Art/Mesh/Coin", "Sound/Coin");
    for (size_t i = 0; i < s->stars.size(); ++i)
      BuildPickup<Brimvale::StarControllerScript>(*s, root, "Star" + std::to_string(i + 1),
                                                  s->stars[i], "Star", "Art/Mesh/Star", "Sound/Coin");
    BuildHint(*s, root);
    // The surface and the baker go last, so the bake sees the whole room: the baker bakes in its
    // created-hook, which runs after the whole hierarchy exists.
    // Only the floor is ground: a character pushed by a stone must never land on a wall top.
    root.Attach<engine::NavSurface>()->settings.maxWalkableHeight = 0.5f;
    auto* baker = root.Attach<NavMeshBaker>();
    baker->matSky = MaterialAt(s->sky);
    baker->matFloor = MaterialAt(s->floor);
    baker->matWall = MaterialAt(s->wall);
    baker->objFloor = floor->ref();
    baker->objWall = walls->ref();
  };
  return t;
}

// The last good version of the override: it plays on while a later save of the file is broken.
std::shared_ptr<const engine::Template> g_lastGood;

void SetStageFileOverride(std::string path) {
  g_override = std::move(path);
  g_lastGood.reset();
}

namespace {

// A stage file read for a load: its template, or why there is none. `fresh` when this load
// parsed it, so its error is said once however often the same text is loaded again (the
// opening loads the stage on each of its full-white frames).
struct StageLoad {
  std::shared_ptr<const engine::Template> tmpl;
  std::string error;
  bool fresh = true;
};

StageLoad LoadStageFile(const std::string& path) {
  struct Parsed {
    std::string text;
    StageLoad load;
  };
  static std::unordered_map<std::string, Parsed> parsed;  // by path, the last text read there
  // By path, the last file that could not be read there (too large, not a regular file), as
  // its size and time: the same file is not said again each time the stage is loaded.
  static std::unordered_map<std::string, std::pair<std::string, std::string>> unread;
  std::string error;
  std::optional<std::string> text = ReadFile(path, error);
  if (!text) {
    parsed.erase(path);
    std::error_code ec;
    const std::string stamp =
        std::to_string(std::filesystem::file_size(path, ec)) + "@" +
        std::to_string(static_cast<long long>(
            std::filesystem::last_write_time(path, ec).time_since_epoch().count()));
    const std::pair<std::string, std::string> seen{stamp, error};
    const bool fresh = unread[path] != seen;
    unread[path] = seen;
    return {nullptr, error, fresh};
  }
  unread.erase(path);
  auto it = parsed.find(path);
  if (it != parsed.end() && it->second.text == *text) {
    StageLoad again = it->second.load;
    again.fresh = false;
    return again;
  }
  ParseResult r = Parse(*text, path);
  StageLoad load{r.stage ? BuildStageTemplate(*r.stage) : nullptr, r.error};
  parsed[path] = {std::move(*text), load};
  return load;
}

}  // namespace

std::string RereadStageFileOverride() {
  if (g_override.empty()) return "";
  StageLoad o = LoadStageFile(g_override);
  if (!o.tmpl) return o.error;
  g_lastGood = o.tmpl;
  return "";
}

void RegisterStageLoader() {
  AssetStore::RegisterTemplateLoader("StagePrefab/", [](std::string_view path)
                                                        -> std::shared_ptr<const engine::Template> {
    if (!g_override.empty()) {
      StageLoad o = LoadStageFile(g_override);
      if (o.tmpl) return g_lastGood = o.tmpl;
      if (g_lastGood) {
        if (o.fresh) engine::log::Error(o.error, " (the last good version plays on)");
        return g_lastGood;
      }
      // A broken designer file never stops the game: the shipped stage plays instead.
      if (o.fresh) engine::log::Error(o.error, " (playing the shipped stage instead)");
    }
    auto file = AssetStore::FindFile(path, {".json"});
    if (!file) return nullptr;  // no such stage: the caller falls back to a random one
    StageLoad shipped = LoadStageFile(file->string());
    if (!shipped.tmpl && shipped.fresh) engine::log::Error(shipped.error);
    return shipped.tmpl;
  });
}

}  // namespace stagefile
