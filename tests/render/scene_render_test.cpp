// The 3D scene drawn offscreen: camera placement and axes, material and sky colours, replaced
// materials, camera priority, the 2D layer on top, and screenshots.
#include <unistd.h>

#include <fstream>

#include "engine/render/draw2d.h"
#include "render_fixture.h"

using namespace render_test;

namespace {
// Builds small scenes and 2D submissions in code, then checks what was drawn, mostly through the
// colours of the frame read back. A typical test places cubes, calls Frame() to step the engine
// and fetch the picture, then counts pixels near a pure colour with FindColor or samples one spot
// with ColorAt. Camera::ProjectToScreen turns world positions into sampling spots in the same 1080
// x 1920, y-up layout. The four colours differ by a full 1.0 in at least one channel, far beyond
// the tolerances, so one cube cannot be taken for another.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1};
}

TEST_F(RenderTest, GameCameraShowsPlusXToTheRightAndPlusZHigherUp) {
  Camera* cam = AddGameCamera();
  AddCube({0, 0, 0}, Flat(kRed));
  AddCube({3, 0, 0}, Flat(kGreen));
  AddCube({0, 0, 3}, Flat(kBlue));
  const Picture f = Frame();
  const Blob origin = FindColor(f, kRed), px = FindColor(f, kGreen), pz = FindColor(f, kBlue);
  // These stop the test early because a Blob with no pixels keeps its centre at (0, 0), which
  // would make the position checks meaningless.
  ASSERT_GT(origin.count, 20);
  ASSERT_GT(px.count, 20);
  ASSERT_GT(pz.count, 20);
  // Positions are in layout units, and one pixel of the 270 x 480 target spans 4 of them, so 100
  // units is 25 pixels and a tolerance of 10 is 2.5.
  EXPECT_GT(px.centre.x, origin.centre.x + 100);
  EXPECT_NEAR(px.centre.y, origin.centre.y, 40);
  EXPECT_GT(pz.centre.y, origin.centre.y + 100);
  EXPECT_NEAR(pz.centre.x, origin.centre.x, 10);
  // The origin is in view near the middle, a bit above centre (the camera stands back at -Z).
  EXPECT_NEAR(origin.centre.x, 540, 10);
  // The view axis meets the ground at z = -6.8 + 19.7 / tan(71.875°), about -0.35, so the origin
  // lies just beyond it and lands above the middle, 960.
  EXPECT_GT(origin.centre.y, 960);
  // The projection math agrees with the pixels.
  for (auto [blob, pos] :
       {std::pair{origin, Vec3(0)}, std::pair{px, Vec3(3, 0, 0)}, std::pair{pz, Vec3(0, 0, 3)}}) {
    // This is the centre of the unit cube's top face. The blob's centroid also takes in visible
    // side faces, hence the loose tolerances.
    const Vec3 s = cam->ProjectToScreen(pos + Vec3(0, 0.5f, 0));
    EXPECT_NEAR(blob.centre.x, s.x, 25);
    EXPECT_NEAR(blob.centre.y, s.y, 40);
  }
}

TEST_F(RenderTest, SkyGradientShowsItsColoursAtTheBottomHorizonAndTop) {
  AddGameCamera();
  auto sky = std::make_shared<Material>("sky", Color{0.2f, 0.8f, 0.4f, 1});
  sky->skyBottom = {0.9f, 0.1f, 0.1f, 1};
  sky->skyTop = {0.1f, 0.1f, 0.9f, 1};
  sky->horizon = 0.5f;
  RenderSettings::SetSky(sky);
  const Picture f = Frame();
  EXPECT_TRUE(Near(ColorAt(f, {540, 1}), sky->skyBottom, 0.03f));
  EXPECT_TRUE(Near(ColorAt(f, {540, 960}), sky->color, 0.03f));
  EXPECT_TRUE(Near(ColorAt(f, {540, 1919}), sky->skyTop, 0.03f));
  // A quarter of the way up is halfway from the bottom to the horizon at 0.5, so each channel is a
  // mean: (0.9 + 0.2) / 2 = 0.55, (0.1 + 0.8) / 2 = 0.45, (0.1 + 0.4) / 2 = 0.25.
  EXPECT_TRUE(Near(ColorAt(f, {20, 480}), Color{0.55f, 0.45f, 0.25f, 1}, 0.03f));
}

TEST_F(RenderTest, LitMaterialKeepsItsHueAndAReplacedMaterialShows) {
  Camera* cam = AddGameCamera();
  auto lit = std::make_shared<Material>("lit", Color{0.9f, 0.5f, 0.1f, 1});
  SceneObject* cube = AddCube({0, 0, 0}, lit, 2.0f);
  const Vec3 top = cam->ProjectToScreen({0, 1, 0});
  Color c = ColorAt(Frame(), {top.x, top.y});
  EXPECT_GT(c.r, c.g);
  EXPECT_GT(c.g, c.b);
  EXPECT_GT(c.r, 0.5f);

  cube->Find<MeshDrawer>()->SetMaterial(Flat(kBlue));
  c = ColorAt(Frame(), {top.x, top.y});
  EXPECT_TRUE(Near(c, kBlue, 0.02f));
}

TEST_F(RenderTest, TexturedMaterialAndVertexColourPartsShow) {
  Camera* cam = AddGameCamera();
  auto pic = std::make_shared<Picture>(4, 4, kGreen);
  auto m = Flat(Color{1, 1, 1, 1});
  m->texture = pic;
  AddCube({-2, 0, 0}, m, 2.0f);
  // A two-part mesh with one material: the second part draws in its vertex colour.
  MeshBuilder b;
  b.SetColor({1, 1, 1, 1});
  b.Box({0, 0, 0}, {2, 2, 2});
  b.NextPart();
  b.SetColor(kYellow);
  b.Box({0, 0, 2}, {2, 2, 2});
  SceneObject* two = scene_->CreateObject("two");
  two->SetPosition({3, 0, 0});
  auto* r = two->Attach<MeshDrawer>(b.Build("two"), Flat(kRed));
  ASSERT_EQ(r->mesh()->partCount(), 2);
  Picture f = Frame();
  const Vec3 tex = cam->ProjectToScreen({-2, 1, 0});
  EXPECT_TRUE(Near(ColorAt(f, {tex.x, tex.y}), kGreen, 0.02f));
  const Vec3 p0 = cam->ProjectToScreen({3, 1, 0}), p1 = cam->ProjectToScreen({3, 1, 2});
  EXPECT_TRUE(Near(ColorAt(f, {p0.x, p0.y}), kRed, 0.02f));
  EXPECT_TRUE(Near(ColorAt(f, {p1.x, p1.y}), kYellow, 0.02f));
}

TEST_F(RenderTest, AHigherCameraDrawsInsteadOfTheMainOneWhileItExists) {
  Camera* main = AddGameCamera();
  AddCube({0, 0, 0}, Flat(kRed));
  AddCube({50, 0, 50}, Flat(kYellow));
  SceneObject* o = scene_->CreateObject("Opening Camera");
  o->SetPosition({50, 0, 45});  // looking along +Z at the yellow cube
  auto* opening = o->Attach<Camera>();
  opening->depth = 1;
  EXPECT_EQ(Camera::Primary(), main);
  EXPECT_EQ(Camera::Current(), opening);
  Picture f = Frame();
  EXPECT_GT(FindColor(f, kYellow).count, 20);
  EXPECT_EQ(FindColor(f, kRed).count, 0);

  o->Detach(opening);
  EXPECT_EQ(Camera::Current(), main);
  f = Frame();
  EXPECT_GT(FindColor(f, kRed).count, 20);
  EXPECT_EQ(FindColor(f, kYellow).count, 0);
}

TEST_F(RenderTest, HiddenRenderersAndInactiveObjectsDoNotDraw) {
  AddGameCamera();
  SceneObject* a = AddCube({0, 0, 0}, Flat(kRed));
  SceneObject* b = AddCube({3, 0, 0}, Flat(kGreen));
  a->Find<MeshDrawer>()->visible = false;
  b->SetLive(false);
  const Picture f = Frame();
  EXPECT_EQ(FindColor(f, kRed).count, 0);
  EXPECT_EQ(FindColor(f, kGreen).count, 0);
}

TEST_F(RenderTest, TheTwoDLayerDrawsOverTheSceneInSubmissionOrder) {
  AddGameCamera();
  AddCube({0, 0, 0}, Flat(kRed), 4.0f);
  auto pic = std::make_shared<Picture>(2, 2, kBlue);
  // The callback runs during Frame() and holds `pic` by reference, so the layer has to be removed
  // before this test returns.
  const int id = Draw2D::AddLayer(0, [&] {
    Draw2D::Quad({0, 0}, {1080, 1920}, Color{0, 1, 0, 0.0f});  // invisible
    Draw2D::Quad({100, 100}, {300, 300}, kYellow);
    Draw2D::Quad({200, 200}, {400, 400}, Color{1, 1, 1, 1}, pic.get());
  });
  const Picture f = Frame();
  Draw2D::RemoveLayer(id);
  EXPECT_TRUE(Near(ColorAt(f, {150, 150}), kYellow, 0.02f));
  EXPECT_TRUE(Near(ColorAt(f, {250, 250}), kBlue, 0.02f));  // the later quad is on top
  EXPECT_TRUE(Near(ColorAt(f, {350, 350}), kBlue, 0.02f));
  EXPECT_GT(FindColor(f, kRed).count, 20);          // the scene still shows around the quads
  EXPECT_LE(render_->drawCalls(), 4);               // cube, and two 2D batches
  EXPECT_EQ(FindColor(Frame(), kYellow).count, 0);  // a removed layer draws no more
}

TEST_F(RenderTest, ObjectsSharingAMaterialShareADrawCall) {
  AddGameCamera();
  auto m = Flat(kRed);
  // The integer division i / 8 gives five rows of eight, 1.5 apart. AddCube builds a new mesh for
  // each cube, so the 41 cubes share no mesh, and two draw calls mean grouping by material.
  for (int i = 0; i < 40; ++i) AddCube({float(i % 8) * 1.5f - 6, 0, float(i / 8) * 1.5f}, m);
  AddCube({0, 0, -2}, Flat(kGreen));
  Frame();
  EXPECT_EQ(render_->drawCalls(), 2);
}

TEST_F(RenderTest, ScreenshotWritesAPngOnlyAfterAFrame) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("sg_render_shot_" + std::to_string(::getpid()) + ".png");
  // A file left by an earlier process with the same id would make the check for no file fail.
  std::filesystem::remove(file);
  EXPECT_FALSE(render_->Screenshot(file));
  EXPECT_FALSE(std::filesystem::exists(file));
  AddGameCamera();
  AddCube({0, 0, 0}, Flat(kRed));
  Frame();
  ASSERT_TRUE(render_->Screenshot(file));
  std::ifstream in(file, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  // A PNG starts with the byte 0x89 and then these three letters, hence the offset of 1.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  EXPECT_GT(std::filesystem::file_size(file), 100u);
  EXPECT_FALSE(render_->Screenshot("/nonexistent-dir/x.png"));
  std::filesystem::remove(file);
}

// Blending is order-dependent: whatever the scene's order, the nearer of two overlapping
// see-through objects must be blended last, whether they share a material or not.
TEST_F(RenderTest, SeeThroughObjectsBlendFarthestFirst) {
  auto tinted = [](Color c, float size) {
    MeshBuilder b;
    b.SetColor(c);
    b.Box({0, 0, 0}, Vec3(size));
    return b.Build("tinted");
  };
  auto glass = [] {
    auto m = Flat(Color{1, 1, 1, 0.7f});
    m->transparent = true;
    return m;
  };
  struct Case {
    const char* name;
    bool shared;
    bool nearFirst;
  };
  for (const Case& c : {Case{"own materials, near one first", false, true},
                        Case{"own materials, far one first", false, false},
                        Case{"one material, near one first", true, true},
                        Case{"one material, far one first", true, false}}) {
    SCOPED_TRACE(c.name);
    scene_ = &engine_.NewEmptyScene();
    Camera* cam = AddGameCamera();
    auto shared = glass();
    // A small cube hangs above a big one, which fills the view behind it.
    const Vec3 nearPos(0, 6, 0), farPos(0, 0, 0);
    for (bool nearOne : {c.nearFirst, !c.nearFirst}) {
      SceneObject* o = scene_->CreateObject(nearOne ? "near" : "far");
      o->SetPosition(nearOne ? nearPos : farPos);
      o->Attach<MeshDrawer>(tinted(nearOne ? kRed : kGreen, nearOne ? 2.0f : 6.0f),
                                    c.shared ? shared : glass());
    }
    Frame();  // the scene switch happens at the end of the frame
    const Picture f = Frame();
    const Vec3 s = cam->ProjectToScreen(nearPos + Vec3(0, 1, 0));
    const Color seen = ColorAt(f, {s.x, s.y});
    EXPECT_GT(seen.g, 0.05f) << "the far cube should show through the near one";
    EXPECT_GT(seen.r, seen.g + 0.2f) << "the far cube was blended over the near one";
  }
}

TEST_F(RenderTest, FullyTransparentTwoDTrianglesAreNotDrawn) {
  // Draw2D's lists are static, so they are emptied here and again at the end to keep other
  // submissions out of the counts.
  Draw2D::Clear();
  Draw2D::Quad({0, 0}, {1080, 1920}, Color{1, 1, 1, 0});  // a fade cover at rest
  EXPECT_TRUE(Draw2D::Vertices().empty());
  EXPECT_TRUE(Draw2D::Batches().empty());
  // A triangle with any visible corner stays, in one batch with its neighbours.
  const Vertex2D fading[3] = {{{0, 0}, {0, 0}, Color{1, 1, 1, 0}},
                              {{100, 0}, {0, 0}, Color{1, 1, 1, 0}},
                              {{0, 100}, {0, 0}, Color{1, 1, 1, 0.5f}}};
  Draw2D::Triangles(fading, nullptr);
  Draw2D::Quad({0, 0}, {10, 10}, kRed);
  // Three vertices from the triangle plus six from the quad's two triangles; the invisible cover
  // added none.
  EXPECT_EQ(Draw2D::Vertices().size(), 9u);
  ASSERT_EQ(Draw2D::Batches().size(), 1u);
  EXPECT_EQ(Draw2D::Batches()[0].count, 9u);
  Draw2D::Clear();
}
