// Filled images draw the share of their rectangle that the fill amount says, from the side
// that the origin names; sliced and rounded shapes cover their rectangle.
#include "engine/ui/image_geometry.h"
#include "engine/ui/ui_painter.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

// With its lower left corner at the origin, vertex positions can be compared directly with widths
// and heights; y grows upwards.
const UIRect kRect{{0, 0}, {300, 200}};
constexpr float kArea = 300.0f * 200.0f;

// One fill and the part of the rectangle's area it must cover; share differs from amount only
// where the amount is clamped.
struct FillCase {
  FillPath method;
  FillStart origin;
  bool clockwise;
  float amount;
  float share;
};

TEST(ImageFill, DrawsTheShareTheAmountSays) {
  const FillCase cases[] = {
      {FillPath::Horizontal, FillStart::Left, true, 0.0f, 0.0f},
      {FillPath::Horizontal, FillStart::Left, true, 0.3f, 0.3f},
      {FillPath::Horizontal, FillStart::Right, true, 0.75f, 0.75f},
      {FillPath::Vertical, FillStart::Bottom, true, 0.05f + 0.45f * 0.93f,
       0.05f + 0.45f * 0.93f},
      {FillPath::Vertical, FillStart::Top, true, 1.0f, 1.0f},
      {FillPath::Vertical, FillStart::Bottom, true, 1.7f, 1.0f},  // clamped
      {FillPath::Around, FillStart::Bottom, true, 0.125f, 0.125f},
      {FillPath::Around, FillStart::Top, false, 0.25f, 0.25f},
      {FillPath::Around, FillStart::Left, true, 0.5f, 0.5f},
      {FillPath::Around, FillStart::Bottom, false, 0.625f, 0.625f},
      {FillPath::Around, FillStart::Right, true, 0.875f, 0.875f},
      {FillPath::Around, FillStart::Bottom, true, 1.0f, 1.0f},
  };
  // The Around amounts are whole eighths, whose sweeps end at a corner or the middle of a side.
  // From the bottom, 0.125 is the triangle out to a corner, 150 * 100 / 2 = 7500 of 60000,
  // although its true angle in this oblong is more than 45 degrees.
  for (const FillCase& c : cases) {
    std::vector<Vertex2D> v;
    image_geometry::Filled(kRect, Color{}, c.method, c.origin, c.clockwise, c.amount, v);
    EXPECT_NEAR(UIPainter::Area(v) / kArea, c.share, 1e-4)
        << "method " << int(c.method) << " origin " << int(c.origin) << " amount " << c.amount;
  }
}

TEST(ImageFill, FillsFromItsOriginAndRadialGrowsSteadily) {
  std::vector<Vertex2D> v;
  // A quarter of 300 is 75, so a fill from the right starts at x = 300 - 75 = 225.
  image_geometry::Filled(kRect, Color{}, FillPath::Horizontal, FillStart::Right, true, 0.25f, v);
  for (const Vertex2D& p : v) EXPECT_GE(p.pos.x, 225.0f - 1e-3f);
  v.clear();
  image_geometry::Filled(kRect, Color{}, FillPath::Vertical, FillStart::Bottom, true, 0.5f, v);
  for (const Vertex2D& p : v) {
    EXPECT_LE(p.pos.y, 100.0f + 1e-3f);
    // The texture follows: the bottom half of the rectangle shows the bottom half of the picture.
    EXPECT_NEAR(p.uv.y, 1.0f - p.pos.y / 200.0f, 1e-5);
  }
  // A clockwise sweep from the bottom first covers the lower-left quarter.
  v.clear();
  image_geometry::Filled(kRect, Color{}, FillPath::Around, FillStart::Bottom, true, 0.125f,
                         v);
  // x = 150 is the centre line; a sweep in the other direction would cross it.
  for (const Vertex2D& p : v) EXPECT_LE(p.pos.x, 150.0f + 1e-3f);
  float last = 0;
  // Steps of 1/40 pass every corner, at i = 5, 15, 25 and 35, and the area must grow strictly, so
  // a sweep that stalls or jumps back there fails.
  for (int i = 1; i <= 40; ++i) {
    v.clear();
    image_geometry::Filled(kRect, Color{}, FillPath::Around, FillStart::Bottom, true,
                           i / 40.0f, v);
    const float a = UIPainter::Area(v);
    EXPECT_GT(a, last) << i;
    last = a;
  }
}

TEST(ImageFill, SlicedAndRoundedShapesCoverTheirRectangle) {
  std::vector<Vertex2D> v;
  image_geometry::Sliced(kRect, Color{}, 40.0f, {0.25f, 0.25f}, v);
  EXPECT_NEAR(UIPainter::Area(v), kArea, 1e-2);
  // The corner slice keeps its size and maps onto the picture's corner.
  EXPECT_EQ(v[0].pos, Vec2(0, 0));
  // Relies on the vertex order: the lower left slice comes first and its third vertex is the inner
  // corner. The picture's v runs downwards, so a border of 0.25 from the bottom is 0.75.
  EXPECT_EQ(v[2].pos, Vec2(40, 40));
  EXPECT_EQ(v[2].uv, Vec2(0.25f, 0.75f));
  v.clear();
  const float r = 30.0f;
  image_geometry::Rounded(kRect, Color{}, r, v);
  // Each corner square of r * r keeps only a quarter circle, a loss of about 773 in all. The
  // tolerance of 1%, about 592, leaves room for arcs made of straight pieces but still rejects a
  // plain rectangle.
  const float rounded = kArea - (4 - 3.14159265f) * r * r;
  EXPECT_NEAR(UIPainter::Area(v), rounded, rounded * 0.01f);
}

TEST_F(UITest, ImageOnTheCanvasDrawsItsFillInReferencePixels) {
  SceneObject* box = Box("ColorPresentBox", {0, 0}, {200, 200});
  auto* img = box->Find<Image>();
  img->look = Image::Look::Partial;
  img->fillPath = FillPath::Vertical;
  img->fillStart = FillStart::Bottom;
  img->SetFillPortion(0.25f);
  UIPainter p = Paint();
  EXPECT_NEAR(UIPainter::Area(p.vertices()), 200 * 50, 1e-2);
  Vec2 mn(1e9f);
  for (const Vertex2D& v : p.vertices()) mn = glm::min(mn, v.pos);
  // The canvas centre is (540, 960), so the 200 x 200 box starts at (440, 860), and a fill from
  // the bottom keeps that corner.
  EXPECT_EQ(mn, Vec2(440, 860));
  // A negative portion is clamped to 0, and an empty fill must give no vertices at all, not
  // triangles without area.
  img->SetFillPortion(-1.0f);
  EXPECT_EQ(img->fillPortion(), 0.0f);
  EXPECT_TRUE(Paint().vertices().empty());
}

}  // namespace
