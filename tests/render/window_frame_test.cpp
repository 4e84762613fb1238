// A frame drawn straight into an on-screen window must put the same pixels there as one drawn
// into the readable off-screen target and copied in, bars included. Needs a real X server:
// the test starts its own Xvfb, and skips when there is none to start.
#include <GLES3/gl3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/render/render_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

using namespace render_test;

// An X server of the test's own, on a free display number, for as long as the object lives.
class OwnXServer {
 public:
  OwnXServer() {
    for (int n = 140; n < 200 && display_.empty(); ++n) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      pid_ = fork();
      if (pid_ == 0) {
        const std::string name = ":" + std::to_string(n);
        execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
      }
      for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {  // no Xvfb, or it could not start
          pid_ = -1;
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (std::filesystem::exists(socket)) display_ = ":" + std::to_string(n);
    }
  }
  ~OwnXServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The window's own pixels as the frame left them, before any swap.
std::vector<uint8_t> WindowPixels(const Window& window) {
  const int w = window.width(), h = window.height();
  std::vector<uint8_t> px(size_t(w) * h * 4);
  glFinish();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

TEST(WindowFrame, StraightIntoTheWindowMatchesTheCopiedTargetBarsIncluded) {
  OwnXServer x;
  if (x.display().empty()) GTEST_SKIP() << "no Xvfb to start";
  testing_support::ScopedEnv display("DISPLAY", x.display());
  testing_support::ScopedEnv driver("SDL_VIDEODRIVER", "x11");

  Engine engine;
  std::unique_ptr<Window> window = Window::Create({});
  ASSERT_TRUE(window) << "no window on " << x.display();
  ASSERT_FALSE(window->offscreen());
  auto* render = engine.AddSystem<RenderSystem>(*window);
  Scene& scene = engine.NewEmptyScene();
  AddGameCamera(scene)->background = Color{0.2f, 0.5f, 0.8f, 1};
  for (float xPos : {-3.0f, 0.0f, 3.0f}) {
    SceneObject* o = scene.CreateObject("cube");
    o->SetPosition({xPos, 0, 0});
    o->Attach<MeshDrawer>(Cube(2.0f), Flat(Color{0.9f, 0.3f + xPos * 0.05f, 0.1f, 1}));
  }

  struct Size {
    int w, h;
  };
  for (Size size : {Size{540, 960}, Size{700, 600}, Size{400, 1000}}) {
    window->Resize(size.w, size.h);
    for (int i = 0; i < 20 && (window->width() != size.w || window->height() != size.h); ++i) {
      window->PumpEvents(engine);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(window->width(), size.w);
    ASSERT_EQ(window->height(), size.h);
    render->SetFramesReadable(true);
    engine.Step(0.0f);
    const std::vector<uint8_t> copied = WindowPixels(*window);
    ASSERT_FALSE(render->ReadFrame().empty());

    render->SetFramesReadable(false);
    engine.Step(0.0f);
    const std::vector<uint8_t> straight = WindowPixels(*window);
    EXPECT_TRUE(render->ReadFrame().empty()) << "a frame in the window is not read back";

    ASSERT_EQ(copied.size(), straight.size());
    size_t differing = 0;
    // The window's format rounds some colours a level apart from the target's; alpha is the
    // window's own.
    for (size_t i = 0; i < copied.size(); ++i)
      differing += i % 4 != 3 && std::abs(int(copied[i]) - int(straight[i])) > 1;
    EXPECT_EQ(differing, 0u) << size.w << " x " << size.h;
    // The picture is there at all: the background colour in the middle of the 9:16 area.
    const size_t mid = (size_t(size.h / 2) * size.w + size.w / 2) * 4;
    EXPECT_NE(int(straight[mid]) + straight[mid + 1] + straight[mid + 2], 0);
    // A letterboxed window's corner is bar: black.
    const Viewport area = FitReferenceViewport(size.w, size.h);
    if (area.width != size.w || area.height != size.h) {
      EXPECT_EQ(int(straight[0]) + straight[1] + straight[2], 0) << size.w << " x " << size.h;
    }
  }
}

}  // namespace
