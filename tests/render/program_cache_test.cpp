// The renderer's kept shader programs: a second start loads what the first compiled and draws
// the same pixels with them; a damaged or foreign file only costs a compile and is rewritten.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/render/program_cache.h"
#include "tests/render/render_fixture.h"

namespace {

using namespace render_test;
namespace fs = std::filesystem;

// Runs the shader program cache against a real offscreen window and a cache file in a private
// directory. Start plays one launch of the renderer: it builds two programs, saves, and reports
// how many were loaded and how many compiled. Bytes and Write let a test damage the file between
// launches. The last test goes through RenderSystem instead and reads the counts from its log
// line. Launches within a test share the file, so their order decides what each one finds.
class ProgramCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ProgramCache is given only a file, so the GL context it compiles in has to come from this
    // window, which therefore exists before any Start.
    window_ = Window::Create({});
    ASSERT_TRUE(window_) << "no offscreen window (SDL_VIDEODRIVER=offscreen?)";
    dir_ = fs::temp_directory_path() / ("sg-program-cache-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "program-cache.bin";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // What a start of the renderer with the cache file does: (loaded, compiled).
  std::pair<int, int> Start() {
    // A new cache object each time, so whatever counts as loaded came from the file and not from
    // memory.
    ProgramCache cache(file_);
    for (int i = 0; i < 2; ++i) {
      // The factor is 1.0 in one shader and 2.0 in the other, so the two programs differ in source
      // though both are called "test".
      const std::string vs = "#version 300 es\nlayout(location = 0) in vec3 aPos;\nvoid main() { "
                             "gl_Position = vec4(aPos * " + std::to_string(i + 1) + ".0, 1.0); }\n";
      const std::string fs = "#version 300 es\nprecision mediump float;\nout vec4 c;\n"
                             "void main() { c = vec4(1.0); }\n";
      EXPECT_NE(cache.Make("test", vs, fs), 0u);
    }
    EXPECT_TRUE(cache.Save());
    return {cache.loaded(), cache.compiled()};
  }

  std::string Bytes() {
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the next Start reads it.
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
  }

  std::unique_ptr<Window> window_;
  fs::path dir_, file_;
};

TEST_F(ProgramCacheTest, ASecondStartLoadsWhatTheFirstCompiled) {
  EXPECT_EQ(Start(), std::make_pair(0, 2));
  ASSERT_TRUE(fs::exists(file_));
  const auto written = fs::last_write_time(file_);
  EXPECT_EQ(Start(), std::make_pair(2, 0));
  EXPECT_EQ(fs::last_write_time(file_), written) << "nothing new, nothing written";
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path(), file_) << "a temporary file was left behind";
}

TEST_F(ProgramCacheTest, ADamagedOrForeignFileIsCompiledOverAndRewritten) {
  struct Damage {
    const char* what;
    std::function<std::string(std::string)> apply;
  };
  // The flips change a single bit and keep the length, so a size check alone would not notice
  // them.
  const Damage damages[] = {
      {"empty", [](std::string) { return std::string(); }},
      {"cut in the header", [](std::string b) { return b.substr(0, 20); }},
      {"cut in a binary", [](std::string b) { return b.substr(0, b.size() / 2); }},
      {"a flipped byte in a binary", [](std::string b) { b[b.size() / 2] ^= 0x40; return b; }},
      {"another driver", [](std::string b) { b[b.find('\n') + 1] ^= 0x01; return b; }},
      {"garbage", [](std::string b) { return std::string(b.size(), '\xff'); }},
  };
  EXPECT_EQ(Start(), std::make_pair(0, 2));
  const std::string good = Bytes();
  for (const Damage& d : damages) {
    // Each damage is applied to the same good bytes, so the cases do not build on one another.
    Write(d.apply(good));
    // One bad byte costs both programs, not just the one it falls in. The start after it must load
    // both, which shows that Save replaced the damaged file.
    EXPECT_EQ(Start(), std::make_pair(0, 2)) << d.what;
    EXPECT_EQ(Start(), std::make_pair(2, 0)) << d.what << ": the file was not rewritten";
  }
}

TEST_F(ProgramCacheTest, TheGameDrawsTheSamePixelsWithLoadedPrograms) {
  std::string said;
  log::SetSink([&](LogLevel, const std::string& line) {
    if (line.find("shader programs") != std::string::npos) said = line;
  });
  auto frame = [&] {
    Engine engine;
    auto* render = engine.AddSystem<RenderSystem>(*window_, file_);
    render->SetTargetSize(135, 240);
    Scene& scene = engine.NewEmptyScene();
    AddGameCamera(scene);
    SceneObject* cube = scene.CreateObject("cube");
    cube->Attach<MeshDrawer>(Cube(3.0f), std::make_shared<Material>("lit", Color{0.8f, 0.4f, 0.2f, 1}));
    engine.Step(0.0f);
    return render->ReadFrame();
  };
  const Picture compiled = frame();
  EXPECT_NE(said.find("0 shader programs loaded, 4 compiled"), std::string::npos) << said;
  ASSERT_TRUE(fs::exists(file_));
  const Picture loaded = frame();
  EXPECT_NE(said.find("4 shader programs loaded, 0 compiled"), std::string::npos) << said;
  log::SetSink(nullptr);
  ASSERT_FALSE(compiled.empty());
  EXPECT_EQ(compiled.rgba, loaded.rgba);
  EXPECT_GT(FindColor(compiled, Color{0.8f, 0.4f, 0.2f, 1}, 0.3f).count, 100);
}

}  // namespace
