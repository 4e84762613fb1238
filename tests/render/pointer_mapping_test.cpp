// Window pixels to the 1080 x 1920 layout through the bars, pure and through SDL events.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/pointer.h"
#include "engine/input/letterbox.h"
#include "engine/render/window.h"

using namespace engine;

TEST(Letterbox, ViewportKeepsNineBySixteenCentred) {
  struct Case {
    int w, h;
    Viewport v;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},      // exact
      {1000, 960, {230, 0, 540, 960}},   // wide: bars left and right
      {540, 1200, {0, 120, 540, 960}},   // tall: bars above and below
      {1920, 1080, {656, 0, 608, 1080}}, // landscape monitor
  };
  for (const Case& c : cases) EXPECT_EQ(FitReferenceViewport(c.w, c.h), c.v) << c.w << "x" << c.h;
  EXPECT_EQ(FitReferenceViewport(0, 0), Viewport{});
}

TEST(Letterbox, PointsMapThroughTheBarsAtTwoWindowSizes) {
  struct Case {
    int w, h;
    Vec2 window, reference;
  };
  const Case cases[] = {
      // side bars, 230 px each
      {1000, 960, {230, 0}, {0, 1920}},      // top left of the picture
      {1000, 960, {770, 960}, {1080, 0}},    // bottom right
      {1000, 960, {500, 480}, {540, 960}},   // centre
      {1000, 960, {100, 480}, {0, 960}},     // in the left bar: clamped to the edge
      {1000, 960, {900, 240}, {1080, 1440}}, // right bar
      // bars above and below, 120 px each
      {540, 1200, {0, 120}, {0, 1920}},
      {540, 1200, {270, 600}, {540, 960}},
      {540, 1200, {135, 840}, {270, 480}},
      {540, 1200, {270, 20}, {540, 1920}},   // top bar
      {540, 1200, {270, 1190}, {540, 0}},    // bottom bar
  };
  for (const Case& c : cases) {
    const Vec2 r = WindowToReference(c.window, c.w, c.h);
    EXPECT_NEAR(r.x, c.reference.x, 0.01f) << c.w << "x" << c.h << " " << c.window.x;
    EXPECT_NEAR(r.y, c.reference.y, 0.01f) << c.w << "x" << c.h << " " << c.window.y;
  }
  const Vec2 back = ReferenceToWindow({270, 480}, 540, 1200);
  EXPECT_NEAR(back.x, 135, 0.01f);
  EXPECT_NEAR(back.y, 840, 0.01f);
}

TEST(WindowEvents, MouseAndTouchDriveThePointerAndFocusPauses) {
  Engine engine;
  engine.NewEmptyScene();
  auto window = Window::Create({});
  ASSERT_TRUE(window);
  Pointer::Reset();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 270;
  e.button.y = 240;
  window->HandleEvent(e, engine);
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(Pointer::WentDown());
  EXPECT_NEAR(Pointer::Position().x, 540, 0.5f);
  EXPECT_NEAR(Pointer::Position().y, 1440, 0.5f);
  e.type = SDL_MOUSEBUTTONUP;
  window->HandleEvent(e, engine);
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(Pointer::WentUp());

  // The first finger presses; a second finger is ignored until the first lifts.
  SDL_Event t{};
  t.type = SDL_FINGERDOWN;
  t.tfinger.fingerId = 7;
  t.tfinger.x = 0.25f;
  t.tfinger.y = 0.75f;
  window->HandleEvent(t, engine);
  SDL_Event t2 = t;
  t2.tfinger.fingerId = 8;
  t2.tfinger.x = 0.9f;
  window->HandleEvent(t2, engine);
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(Pointer::IsDown());
  EXPECT_NEAR(Pointer::Position().x, 270, 0.5f);
  EXPECT_NEAR(Pointer::Position().y, 480, 0.5f);
  t.type = SDL_FINGERUP;
  window->HandleEvent(t, engine);
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(Pointer::WentUp());

  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  window->HandleEvent(w, engine);
  EXPECT_TRUE(engine.paused());
  w.window.event = SDL_WINDOWEVENT_MINIMIZED;
  window->HandleEvent(w, engine);
  w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  window->HandleEvent(w, engine);
  EXPECT_TRUE(engine.paused());  // still minimised
  w.window.event = SDL_WINDOWEVENT_RESTORED;
  window->HandleEvent(w, engine);
  EXPECT_FALSE(engine.paused());

  SDL_Event q{};
  q.type = SDL_QUIT;
  window->HandleEvent(q, engine);
  EXPECT_TRUE(window->quitRequested());
  Pointer::Reset();
}
