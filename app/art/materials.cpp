// Skin, stage and object materials. Stage textures tile: floors once per cell (art::MakeFloor),
// walls once per face of a wall piece.
#include <cmath>

#include "app/art/art_kit.h"
#include "framework/art/paint.h"
#include "engine/core/asset_store.h"
#include "engine/render/material.h"

namespace art {
namespace {

using engine::Material;

std::shared_ptr<Material> Make(const std::string& path, Color c) {
  auto m = std::make_shared<Material>(path, c);
  engine::AssetStore::Register<Material>(path, m);
  return m;
}

template <class ColorAt>
std::shared_ptr<Picture> Pattern(const std::string& name, int size, const ColorAt& at) {
  auto p = std::make_shared<Picture>(size, size);
  p->name = name;
  p->repeat = true;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) p->Set(x, y, at(x, y));
  return p;
}

// Cheap value noise in [0, 1) for texture grain.
float Grain(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0f;
}

void Sky(const std::string& name, Color bottom, Color horizon, Color top, float at) {
  auto m = Make("Stage/Sky/" + name, horizon);
  m->skyBottom = bottom;
  m->skyTop = top;
  m->horizon = at;
  m->unlit = true;
}

void Floors() {
  auto wood = Make("Stage/Floor/Wood", {1, 1, 1, 1});
  wood->texture = Pattern("wood", 64, [](int x, int y) {
    const int plank = y / 16;
    const float g =
        Grain(x / 8 + plank * 7, plank, 1) * 0.08f + std::sin(x * 0.35f + plank) * 0.03f;
    // Pale enough that the lion's gold and the dirt's brown stand out on it.
    Color c{0.9f + g, 0.74f + g, 0.54f + g * 0.5f, 1};
    if (y % 16 == 0 || (x + plank * 23) % 64 == 0) c = Shade(c, -0.25f);
    return c;
  });
  auto tiles = Make("Stage/Floor/Tiles", {1, 1, 1, 1});
  tiles->texture = Pattern("tiles", 64, [](int x, int y) {
    const bool light = ((x / 32) + (y / 32)) % 2 == 0;
    Color c = light ? Color{0.96f, 0.95f, 0.9f, 1} : Color{0.72f, 0.84f, 0.9f, 1};
    if (x % 32 == 0 || y % 32 == 0) c = Color{0.62f, 0.65f, 0.68f, 1};
    return c;
  });
  auto grass = Make("Stage/Floor/Grass", {1, 1, 1, 1});
  grass->texture = Pattern("grass", 64, [](int x, int y) {
    const float g = Grain(x, y, 3) * 0.12f;
    return Color{0.45f + g, 0.78f + g, 0.36f + g * 0.5f, 1};
  });
  auto carpet = Make("Stage/Floor/Carpet", {1, 1, 1, 1});
  carpet->texture = Pattern("carpet", 64, [](int x, int y) {
    const int d = std::abs((x % 32) - 16) + std::abs((y % 32) - 16);
    Color c{0.85f, 0.45f, 0.5f, 1};
    if (d < 6)
      c = Color{0.98f, 0.85f, 0.55f, 1};
    else if (d % 8 < 2)
      c = Shade(c, -0.15f);
    return c;
  });
}

void Walls() {
  auto brick = Make("Stage/Wall/Brick", {1, 1, 1, 1});
  brick->texture = Pattern("brick", 64, [](int x, int y) {
    const int row = y / 16;
    const int bx = (x + (row % 2) * 16) % 32;
    const float g = Grain((x + (row % 2) * 16) / 32, row, 5) * 0.1f;
    if (y % 16 < 2 || bx < 2) return Color{0.9f, 0.86f, 0.8f, 1};
    return Color{0.8f + g, 0.42f + g, 0.32f + g, 1};
  });
  auto hedge = Make("Stage/Wall/Hedge", {1, 1, 1, 1});
  hedge->texture = Pattern("hedge", 64, [](int x, int y) {
    const float g = Grain(x / 4, y / 4, 9);
    const float leaf = g > 0.5f ? 0.1f : -0.05f;
    return Color{0.25f + leaf, 0.6f + leaf, 0.28f + leaf * 0.5f, 1};
  });
  auto stone = Make("Stage/Wall/Stone", {1, 1, 1, 1});
  stone->texture = Pattern("stone", 64, [](int x, int y) {
    const int row = y / 21;
    const int bx = (x + row * 11) % 22;
    const float g = Grain((x + row * 11) / 22, row, 11) * 0.14f;
    // Darker, warm grey masonry: the light blue-grey stones that slide across the room never
    // read as part of the wall, and the pale floors stand off it.
    if (y % 21 < 2 || bx < 2) return Color{0.4f, 0.38f, 0.37f, 1};
    return Color{0.58f + g, 0.56f + g, 0.54f + g, 1};
  });
  auto plaster = Make("Stage/Wall/Plaster", {1, 1, 1, 1});
  plaster->texture = Pattern("plaster", 64, [](int x, int y) {
    const float g = Grain(x / 2, y / 2, 13) * 0.05f;
    // Mint plaster: coloured enough that a wall's top never reads as a blank white slab.
    Color c{0.68f - g, 0.87f - g, 0.76f - g, 1};
    if (y > 52) c = Color{0.36f, 0.6f, 0.52f, 1};  // a painted skirting band
    return c;
  });
}

}  // namespace

const std::vector<std::string>& MaterialPaths() {
  static const std::vector<std::string> paths = {
      "Player/Player1",     "Player/Player2",     "Player/Player3",     "Player/Player4",
      "Player/Player5",     "Stage/Sky/Morning",  "Stage/Sky/Noon",     "Stage/Sky/Evening",
      "Stage/Sky/Night",    "Stage/Floor/Wood",   "Stage/Floor/Tiles",  "Stage/Floor/Grass",
      "Stage/Floor/Carpet", "Stage/Wall/Brick",   "Stage/Wall/Hedge",   "Stage/Wall/Stone",
      "Stage/Wall/Plaster", "Art/Material/Plain", "Art/Material/Stone", "Art/Material/Shiny",
      "Art/Material/Effect"};
  return paths;
}

void RegisterMaterials() {
  // Skins: five clearly different clothes colours for the cleaner.
  Make("Player/Player1", {0.25f, 0.55f, 0.98f, 1});  // blue
  Make("Player/Player2", {0.98f, 0.35f, 0.45f, 1});  // red-pink
  Make("Player/Player3", {0.3f, 0.82f, 0.38f, 1});   // green
  Make("Player/Player4", {0.62f, 0.4f, 0.92f, 1});   // purple
  Make("Player/Player5", {1.0f, 0.68f, 0.12f, 1});   // orange
  Sky("Morning", {1.0f, 0.9f, 0.78f, 1}, {0.75f, 0.88f, 1.0f, 1}, {0.4f, 0.65f, 0.98f, 1}, 0.35f);
  Sky("Noon", {0.8f, 0.93f, 1.0f, 1}, {0.55f, 0.8f, 1.0f, 1}, {0.22f, 0.5f, 0.95f, 1}, 0.4f);
  Sky("Evening", {1.0f, 0.72f, 0.45f, 1}, {0.98f, 0.55f, 0.5f, 1}, {0.45f, 0.35f, 0.7f, 1}, 0.35f);
  Sky("Night", {0.2f, 0.22f, 0.45f, 1}, {0.12f, 0.14f, 0.35f, 1}, {0.04f, 0.05f, 0.18f, 1}, 0.4f);
  Floors();
  Walls();
  Make("Art/Material/Plain", {1, 1, 1, 1});               // vertex colours as they are
  Make("Art/Material/Stone", {0.7f, 0.62f, 0.92f, 1});    // soft violet, unlike any wall or floor
  auto shiny = Make("Art/Material/Shiny", {1, 1, 1, 1});  // coins and stars glow a little
  shiny->emissive = {0.25f, 0.2f, 0.05f, 1};
  auto effect = Make("Art/Material/Effect", {1, 1, 1, 1});
  effect->unlit = true;
}

}  // namespace art
