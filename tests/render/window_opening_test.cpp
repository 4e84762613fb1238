// A window opened in the background while the caller goes on: the taker draws with its context
// as with a window made on its own thread; one never taken is closed without hanging; one that
// cannot open comes back empty, as Window::Create does.
#include "engine/render/window_opening.h"

#include "tests/render/render_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

using namespace render_test;

TEST(WindowOpening, TheTakerDrawsWithTheWindowsContext) {
  WindowOpening opening = Window::OpenInBackground({});
  // Meanwhile: what the game does while the window opens, with no GL.
  Engine engine;
  Scene& scene = engine.NewEmptyScene();
  AddGameCamera(scene)->background = Color{0.1f, 0.2f, 0.3f, 1};
  SceneObject* cube = scene.CreateObject("cube");
  cube->Attach<MeshDrawer>(Cube(3.0f), Flat(Color{0.9f, 0.5f, 0.1f, 1}));

  ASSERT_TRUE(opening.pending());
  std::unique_ptr<Window> window = opening.Take();
  ASSERT_TRUE(window) << "no offscreen window (SDL_VIDEODRIVER=offscreen?)";
  EXPECT_FALSE(opening.pending());
  EXPECT_EQ(opening.Take(), nullptr) << "taken once only";
  auto* render = engine.AddSystem<RenderSystem>(*window);
  engine.Step(0.0f);
  const Picture frame = render->ReadFrame();
  ASSERT_FALSE(frame.empty());
  EXPECT_GT(FindColor(frame, Color{0.9f, 0.5f, 0.1f, 1}).count, 100);
  EXPECT_TRUE(Near(ColorAt(frame, {20, 1900}), Color{0.1f, 0.2f, 0.3f, 1}, 0.02f));
}

TEST(WindowOpening, OneNeverTakenIsClosedAndTheNextOpens) {
  { WindowOpening dropped = Window::OpenInBackground({}); }
  WindowOpening next = Window::OpenInBackground({});
  EXPECT_TRUE(next.Take());
}

TEST(WindowOpening, OneThatCannotOpenComesBackEmpty) {
  testing_support::ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
  WindowOpening opening = Window::OpenInBackground({});
  EXPECT_EQ(opening.Take(), nullptr);
}

}  // namespace
