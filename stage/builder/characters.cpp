/*
 * Gives the cleaner, the lion, the pick-ups and the tutorial hint their keyframed motion, and the
 * state graphs that choose between the clips. Dressing a character adds a child that holds the
 * mesh, then an AnimPlayer on the character itself; the clips move that child, so hops and sways
 * stay apart from the character's own position. Boolean flags select the states, and timed events
 * in some clips tell gameplay when to act. Each graph is built on first use, kept in a
 * function-local static and shared from then on.
 */
#include "stage/builder/characters.h"

#include "engine/anim/anim_builder.h"
#include "engine/anim/anim_player.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_drawer.h"

namespace stagefile {
namespace {

using engine::ClipBuilder;
using engine::AnimGraphBuilder;
using engine::Ease;
using engine::Vec3;

// The character clips address this child by the name "Body", so a new name here must be changed in
// their tracks too. The owner must already be in a scene, because the scene creates the child. A
// missing mesh only gives a warning: the drawer is still attached, with a null mesh.
engine::SceneObject* Body(engine::SceneObject& owner, const char* mesh) {
  engine::SceneObject* body = owner.scene()->CreateObject("Body", &owner);
  auto m = engine::AssetStore::Get<engine::Mesh>(mesh);
  if (!m) engine::log::Warn("character: no mesh '", mesh, "' registered");
  body->Attach<engine::MeshDrawer>(m, nullptr);
  return body;
}

// Built once: every cleaner shares the same controller.
std::shared_ptr<const engine::AnimGraph> CleanerController() {
  static const auto ctrl = [] {
    // The character loops end on the pose they start with, so the repeat shows no jump: here the
    // body leans -4, 4, -4 about z while it hops once to 0.12.
    auto walk = ClipBuilder("Walk", 0.5f, true)
                    .Position("Body", {{0, Vec3(0)}, {0.25f, Vec3(0, 0.12f, 0), Ease::Out},
                                       {0.5f, Vec3(0)}})
                    .Rotation("Body", {{0, Vec3(0, 0, -4)}, {0.25f, Vec3(0, 0, 4)},
                                       {0.5f, Vec3(0, 0, -4)}})
                    .Build();
    auto clean = ClipBuilder("Cleaning", 0.6f, true)
                     .Position("Body", {{0, Vec3(0)}, {0.6f, Vec3(0)}})
                     .Rotation("Body", {{0, Vec3(8, -14, 0)}, {0.3f, Vec3(8, 14, 0), Ease::InOut},
                                        {0.6f, Vec3(8, -14, 0), Ease::InOut}})
                     .Build();
    auto flee = ClipBuilder("Flee", 0.3f, true)
                    .Position("Body", {{0, Vec3(0)}, {0.15f, Vec3(0, 0.2f, 0), Ease::Out},
                                       {0.3f, Vec3(0)}})
                    .Rotation("Body", {{0, Vec3(-12, 0, 0)}, {0.3f, Vec3(-12, 0, 0)}})
                    .Build();
    auto panic = ClipBuilder("Panic", 0.2f, true)
                     .Rotation("Body", {{0, Vec3(0, -18, 0)}, {0.1f, Vec3(0, 18, 0)},
                                        {0.2f, Vec3(0, -18, 0)}})
                     .Scale("Body", {{0, Vec3(1)}, {0.1f, Vec3(1.05f, 0.95f, 1.05f)},
                                     {0.2f, Vec3(1)}})
                     .Build();
    // Ends at scale (1.1, 0.8, 1.1) with no rotation, which is where Down starts. Change one and
    // the other must follow, or the body jumps between them.
    auto caught = ClipBuilder("Caught", 0.3f)
                      .Scale("Body", {{0, Vec3(1)}, {0.3f, Vec3(1.1f, 0.8f, 1.1f), Ease::Out}})
                      .Rotation("Body", {{0, Vec3(0)}, {0.3f, Vec3(0)}})
                      .Build();
    // Falls over once the lion's catch sound has played; the stage fails when it lies still.
    auto down = ClipBuilder("Down", 1.4f)
                    .Scale("Body", {{0, Vec3(1.1f, 0.8f, 1.1f)}, {0.4f, Vec3(1)}})
                    .Rotation("Body", {{0, Vec3(0)}, {0.6f, Vec3(-85, 0, 0), Ease::OutBack}})
                    .Position("Body", {{0, Vec3(0)}, {0.6f, Vec3(0, 0.3f, 0)}})
                    .Event(1.2f, "GameOver")
                    .Build();
    AnimGraphBuilder b("Cleaner");
    b.Bool("Cleaning").Bool("Chase").Bool("Panic").Bool("Catch");
    b.State("Walk", walk).State("Cleaning", clean).State("Flee", flee).State("Panic", panic)
        .State("Caught", caught).State("Down", down);
    b.Transition("Walk", "Cleaning").When("Cleaning", true);
    b.Transition("Cleaning", "Walk").When("Cleaning", false);
    // Chase takes over from both calm states. Panic can be entered from Flee alone, so raising its
    // flag outside a chase changes nothing.
    for (const char* from : {"Walk", "Cleaning"}) b.Transition(from, "Flee").When("Chase", true);
    b.Transition("Flee", "Panic").When("Panic", true);
    b.Transition("Panic", "Flee").When("Panic", false);
    // The end of a chase leads to Walk even if the cleaner was cleaning before it; if Cleaning is
    // still true, the Walk rule above then leads on to Cleaning.
    for (const char* from : {"Flee", "Panic"}) b.Transition(from, "Walk").When("Chase", false);
    for (const char* from : {"Walk", "Cleaning", "Flee", "Panic"})
      b.Transition(from, "Caught").When("Catch", true);
    // Catch works in two steps: raising it squashes the cleaner, dropping it starts the fall. This
    // is the one way out of Caught, and Down has none, so the other flags no longer matter after a
    // catch.
    b.Transition("Caught", "Down").When("Catch", false);
    return b.Build();
  }();
  return ctrl;
}

std::shared_ptr<const engine::AnimGraph> LionController() {
  static const auto ctrl = [] {
    auto prowl = ClipBuilder("Prowl", 0.7f, true)
                     .Position("Body", {{0, Vec3(0)}, {0.35f, Vec3(0, 0.08f, 0)}, {0.7f, Vec3(0)}})
                     .Build();
    auto wait = ClipBuilder("Wait", 1.2f, true)
                    .Scale("Body", {{0, Vec3(1)}, {0.6f, Vec3(1.03f, 0.98f, 1.03f), Ease::InOut},
                                    {1.2f, Vec3(1), Ease::InOut}})
                    .Position("Body", {{0, Vec3(0)}, {1.2f, Vec3(0)}})
                    .Build();
    // The roar: the lion rears up, roars at once and sets off 0.7 s later.
    auto roar = ClipBuilder("Roar", 0.8f)
                    .Scale("Body", {{0, Vec3(1)}, {0.3f, Vec3(1.15f), Ease::Out},
                                    {0.8f, Vec3(1), Ease::InOut}})
                    .Rotation("Body", {{0, Vec3(0)}, {0.3f, Vec3(-15, 0, 0), Ease::Out},
                                       {0.8f, Vec3(0)}})
                    .Event(0.0f, "SoundChase")
                    .Event(0.7f, "ChaseStart")
                    .Build();
    auto run = ClipBuilder("Run", 0.35f, true)
                   .Position("Body", {{0, Vec3(0)}, {0.17f, Vec3(0, 0.25f, 0), Ease::Out},
                                      {0.35f, Vec3(0)}})
                   .Rotation("Body", {{0, Vec3(-6, 0, 0)}, {0.35f, Vec3(-6, 0, 0)}})
                   .Build();
    // Only the body leaps, 0.5 along z at the top and 0.3 at the end; the clip does not move the
    // lion object, which carries the colliders. The catch sound comes at 0.3 s, just past the top
    // at 0.25 s.
    auto pounce = ClipBuilder("Pounce", 0.6f)
                      .Position("Body", {{0, Vec3(0)}, {0.25f, Vec3(0, 0.6f, 0.5f), Ease::Out},
                                         {0.6f, Vec3(0, 0, 0.3f)}})
                      .Event(0.3f, "SoundCatch")
                      .Build();
    AnimGraphBuilder b("Lion");
    b.Bool("Chase").Bool("Wait").Bool("Catch");
    b.State("Prowl", prowl).State("Wait", wait).State("Roar", roar).State("Run", run)
        .State("Pounce", pounce);
    b.Transition("Prowl", "Wait").When("Wait", true);
    b.Transition("Wait", "Prowl").When("Wait", false);
    for (const char* from : {"Prowl", "Wait"}) b.Transition(from, "Roar").When("Chase", true);
    // Needs no flag: the roar plays out its 0.8 s. ChaseStart comes at 0.7 s, so the first 0.1 s
    // of the pursuit still shows the end of the roar.
    b.Transition("Roar", "Run").ExitTime(1.0f);
    // Roar is listed as well, so a chase called off early goes back to Prowl without passing
    // through Run.
    for (const char* from : {"Roar", "Run"}) b.Transition(from, "Prowl").When("Chase", false);
    // Pounce has no transition out, so the lion stays in it whatever the flags do afterwards.
    for (const char* from : {"Roar", "Run", "Prowl", "Wait"})
      b.Transition(from, "Pounce").When("Catch", true);
    return b.Build();
  }();
  return ctrl;
}

}  // namespace

void DressCleaner(engine::SceneObject& cleaner) {
  Body(cleaner, "Art/Mesh/Cleaner");
  cleaner.Attach<engine::AnimPlayer>()->SetGraph(CleanerController());
}

void DressLion(engine::SceneObject& lion) {
  Body(lion, "Art/Mesh/Lion");
  lion.Attach<engine::AnimPlayer>()->SetGraph(LionController());
}

// The hop starts at height 1.2, where the stage builder places the visible child, so it begins
// without a jump; move one and the other must follow. It swells to 1.4 at 0.3 s and shrinks to
// nothing at 0.6 s, which is how a taken pick-up disappears.
void AddPickupAnimator(engine::SceneObject& visible) {
  static const auto ctrl = [] {
    auto hop = ClipBuilder("Get", 0.6f)
                   .Position("", {{0, Vec3(0, 1.2f, 0)}, {0.4f, Vec3(0, 2.6f, 0), Ease::Out},
                                  {0.6f, Vec3(0, 2.8f, 0)}})
                   .Scale("", {{0, Vec3(1)}, {0.3f, Vec3(1.4f), Ease::Out},
                               {0.6f, Vec3(0), Ease::In}})
                   .Build();
    return AnimGraphBuilder("Pickup").State("Get", hop).Build();
  }();
  visible.Attach<engine::AnimPlayer>()->SetGraph(ctrl);
}

// The clips move a child named "Hand", which the stage builder creates under the hint before it
// calls this.
void AddHintAnimator(engine::SceneObject& hint) {
  static const auto ctrl = [] {
    // Layout pixels: the hand taps down towards the stone, or drags sideways across it.
    auto tap = ClipBuilder("Tap", 0.8f, true)
                   .Position("Hand", {{0, Vec3(40, -40, 0)}, {0.4f, Vec3(40, -110, 0), Ease::InOut},
                                      {0.8f, Vec3(40, -40, 0), Ease::InOut}})
                   .Build();
    // Unlike the other loops, this one does not end where it starts: the hand drags from -120 to
    // 120 in 0.8 s, lifts by 50 in the last 0.4 s, then snaps back to the left for the next drag.
    auto slide = ClipBuilder("Slide", 1.2f, true)
                     .Position("Hand", {{0, Vec3(-120, -110, 0)},
                                        {0.8f, Vec3(120, -110, 0), Ease::InOut},
                                        {1.2f, Vec3(120, -60, 0)}})
                     .Build();
    AnimGraphBuilder b("Hint");
    b.Bool("Slide").State("Tap", tap).State("Slide", slide);
    b.Transition("Tap", "Slide").When("Slide", true);
    b.Transition("Slide", "Tap").When("Slide", false);
    return b.Build();
  }();
  hint.Attach<engine::AnimPlayer>()->SetGraph(ctrl);
}

}  // namespace stagefile
