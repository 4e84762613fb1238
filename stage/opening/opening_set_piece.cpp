// The opening: the cleaner scrubs by a dropping with a fly over it; the lion walks in, stops,
// turns to the cleaner and the "!" pops over it. The camera drifts in, and at the end its
// animation calls "FinishOpening", which fades to white and swaps in the stage.
#include "stage/opening/opening_set_piece.h"

#include "engine/anim/anim_builder.h"
#include "engine/anim/anim_player.h"
#include "engine/core/asset_store.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/image.h"
#include "stage/builder/floor_mesh.h"
#include "stage/opening/opning_manager.h"

namespace {

using engine::ClipBuilder;
using engine::AnimGraphBuilder;
using engine::Ease;
using engine::SceneObject;
using engine::Vec3;

// The other clips end here too; only the camera's runs on a little. Most keys in between are
// literal seconds, so a new length means retiming them by hand.
constexpr float kLength = 3.6f;  // seconds until "FinishOpening"

// `pos` is in the space of `root`. A null mesh leaves a bare object, used for the wall's group and
// for the floor, which gets its drawer from the caller. Without a material the drawer is handed a
// null one.
SceneObject* Piece(engine::Scene& scene, SceneObject& root, const char* name, const char* mesh,
                   Vec3 pos, const char* material = nullptr) {
  SceneObject* o = scene.CreateObject(name, &root);
  o->SetPositionInParent(pos);
  std::shared_ptr<engine::Material> mat;
  if (material) mat = engine::AssetStore::Get<engine::Material>(material);
  if (mesh) o->Attach<engine::MeshDrawer>(engine::AssetStore::Get<engine::Mesh>(mesh), mat);
  return o;
}

// Wraps the clip in a graph with one state, so no flags or transitions are needed to run it. The
// graph takes the object's name.
void Animate(SceneObject& o, std::shared_ptr<const engine::AnimationClip> clip) {
  auto ctrl = AnimGraphBuilder(o.name()).State("Play", std::move(clip)).Build();
  o.Attach<engine::AnimPlayer>()->SetGraph(ctrl);
}

}  // namespace

// `parent` or one of its ancestors has to carry the GameMainScript, since the manager climbs from
// the camera to find it and load the stage. Everything built here hangs under the returned root,
// which the manager destroys once the cover has faded out.
SceneObject* BuildOpening(engine::Scene& scene, SceneObject& parent, SceneObject& whiteScreen) {
  SceneObject* root = scene.CreateObject("Opening", &parent);

  SceneObject* floor = Piece(scene, *root, "OpeningFloor", nullptr, {0, 0, 0});
  floor->Attach<engine::MeshDrawer>(
      engine::AssetStore::Get<engine::Mesh>(stagefile::FloorMeshPath(4, 3)),
      engine::AssetStore::Get<engine::Material>("Stage/Floor/Wood"));
  // An empty group for the wall pieces, so the manager needs one reference for the whole wall. The
  // pieces stand 3 apart and centred: x = -4.5, -1.5, 1.5 and 4.5.
  SceneObject* wall = Piece(scene, *root, "OpeningWall", nullptr, {0, 0, 4.5f});
  for (int i = 0; i < 4; ++i) {
    SceneObject* w = Piece(scene, *wall, "Piece", "Art/Mesh/Wall", {-4.5f + 3.0f * i, 1.5f, 0},
                           "Stage/Wall/Brick");
    (void)w;
  }
  SceneObject* stone = Piece(scene, *root, "OpeningStone", "Art/Mesh/Stone", {4.5f, 1.5f, 1.5f},
                             "Art/Material/Stone");
  SceneObject* poop = Piece(scene, *root, "OpeningPoop", "Art/Mesh/Poop", {-1.2f, 0, 0.6f});
  SceneObject* yogore = Piece(scene, *root, "OpeningDirt", "Art/Mesh/Dirt", {-1.2f, 0.02f, 0.6f});
  SceneObject* fly = Piece(scene, *root, "OpeningFly", "Art/Mesh/Fly", {-1.2f, 1.2f, 0.6f});
  // Four rounds over the dropping that end with the opening, so the fly hangs still under the
  // white like the rest of the set piece instead of buzzing on.
  const Vec3 rest(-1.6f, 1.2f, 0.6f), out(-0.8f, 1.5f, 1.1f), back(-0.9f, 1.0f, 0.2f);
  // A round is three legs of 0.3 s (out, back, rest), so four rounds take 4 x 0.9 = 3.6 s, which
  // is kLength.
  Animate(*fly, ClipBuilder("Buzz", kLength)
                    .Position("", {{0, rest},
                                   {0.3f, out, Ease::InOut},
                                   {0.6f, back, Ease::InOut},
                                   {0.9f, rest, Ease::InOut},
                                   {1.2f, out, Ease::InOut},
                                   {1.5f, back, Ease::InOut},
                                   {1.8f, rest, Ease::InOut},
                                   {2.1f, out, Ease::InOut},
                                   {2.4f, back, Ease::InOut},
                                   {2.7f, rest, Ease::InOut},
                                   {3.0f, out, Ease::InOut},
                                   {3.3f, back, Ease::InOut},
                                   {kLength, rest, Ease::InOut}})
                    .Build());

  SceneObject* player = Piece(scene, *root, "OpeningCleaner", "Art/Mesh/Cleaner",
                              {-2.4f, 0, -0.6f}, "Player/Player1");
  // The yaw swings between 40 and 70 for the scrubbing, then turns to 120 by 2.1 s, after the "!"
  // has popped. The hop follows: up 0.5 by 2.3 s and down by 2.5 s. The position key at 2.1
  // repeats the first one, or the cleaner would rise slowly from the start.
  Animate(*player, ClipBuilder("Scrub", kLength)
                       .Rotation("", {{0, Vec3(0, 40, 0)}, {0.4f, Vec3(0, 70, 0), Ease::InOut},
                                      {0.8f, Vec3(0, 40, 0), Ease::InOut},
                                      {1.2f, Vec3(0, 70, 0), Ease::InOut},
                                      {1.8f, Vec3(0, 40, 0)},
                                      {2.1f, Vec3(0, 120, 0), Ease::Out},
                                      {kLength, Vec3(0, 120, 0)}})
                       .Position("", {{0, Vec3(-2.4f, 0, -0.6f)}, {2.1f, Vec3(-2.4f, 0, -0.6f)},
                                      {2.3f, Vec3(-2.4f, 0.5f, -0.6f), Ease::Out},
                                      {2.5f, Vec3(-2.4f, 0, -0.6f), Ease::In},
                                      {kLength, Vec3(-2.4f, 0, -0.6f)}})
                       .Build());

  SceneObject* lion = Piece(scene, *root, "OpeningLion", "Art/Mesh/Lion", {7.0f, 0, -1.5f});
  // The lion covers most of its way by 1.5 s and then only creeps from x 3.4 to 3.2. The yaw key
  // repeated at 1.5 holds the turn back until the walk is over.
  Animate(*lion, ClipBuilder("Stalk", kLength)
                     .Position("", {{0, Vec3(7.0f, 0, -1.5f)},
                                    {1.5f, Vec3(3.4f, 0, -1.0f), Ease::Out},
                                    {kLength, Vec3(3.2f, 0, -1.0f)}})
                     .Rotation("", {{0, Vec3(0, -90, 0)}, {1.5f, Vec3(0, -90, 0)},
                                    {1.9f, Vec3(0, -110, 0), Ease::Out},
                                    {kLength, Vec3(0, -110, 0)}})
                     .Build());

  // A child of the root, not of the lion, so it does not follow it: x 3.3 lies midway between the
  // lion's 3.4 and 3.2. Moving the lion's stop means moving this too.
  SceneObject* mark = Piece(scene, *root, "OpeningExclamation", "Art/Mesh/Exclamation",
                            {3.3f, 3.6f, -1.0f});
  // Scale 0 keeps the mark out of sight until 1.7 s; the second zero key stops it from growing
  // before then. It overshoots to 1.4 and settles at 1.
  Animate(*mark, ClipBuilder("Pop", kLength)
                     .Scale("", {{0, Vec3(0)}, {1.7f, Vec3(0)}, {1.95f, Vec3(1.4f), Ease::Out},
                                 {2.2f, Vec3(1.0f), Ease::InOut}, {kLength, Vec3(1.0f)}})
                     .Build());

  // The opening's camera carries the manager and the animation that ends the opening.
  SceneObject* camObj = scene.CreateObject("OpeningCamera", root);
  auto* cam = camObj->Attach<engine::Camera>();
  cam->depth = 1.0f;
  cam->fieldOfView = 46.0f;
  camObj->SetPositionInParent({0.5f, 11.0f, -17.0f});
  camObj->SetAnglesInParent({27, 0, 0});
  // The clip outlasts its event by 0.4 s, so "FinishOpening" lies inside the clip and not on its
  // very end. The last keys are at kLength, so the camera has no further move to make after the
  // event.
  Animate(*camObj, ClipBuilder("Opening", kLength + 0.4f)
                       .Position("", {{0, Vec3(1.0f, 11.5f, -18.0f)},
                                      {kLength, Vec3(0.5f, 10.0f, -15.0f), Ease::InOut}})
                       .Rotation("", {{0, Vec3(28, 0, 0)}, {kLength, Vec3(28, 0, 0)}})
                       .Event(kLength, "FinishOpening")
                       .Build());
  // The manager has to sit on the camera's object: it looks there for the AnimPlayer it stops and
  // the Camera it detaches, and it takes that object's parent for the root to destroy.
  auto* om = camObj->Attach<OpningManager>();
  // The manager hides just the pieces wired here when the stage loads. A new piece without a
  // reference would stay live beside the stage until the root is destroyed.
  om->Lion = lion->ref();
  om->Fly = fly->ref();
  om->Player = player->ref();
  om->Exclamation = mark->ref();
  om->Poop = poop->ref();
  om->yogore = yogore->ref();
  om->Stone = stone->ref();
  om->Floor = floor->ref();
  om->Wall = wall->ref();
  om->WhiteScreen = whiteScreen.ref();
  return root;
}
