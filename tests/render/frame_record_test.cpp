// A frame record holds what the renderer handed to GL: drawn again bare (the rendered frame's
// floor) it gives the very pixels of the frame, through a file too; a damaged file is refused
// with a reason that names it.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/render/draw2d.h"
#include "engine/render/frame_record.h"
#include "engine/render/frame_replay.h"
#include "render_fixture.h"

using namespace render_test;

namespace {

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

std::filesystem::path TempFile(const char* name) {
  return std::filesystem::temp_directory_path() /
         (std::string("sweepguard-frame-record-") + std::to_string(getpid()) + "-" + name);
}

// The number of pixels where two pictures of one size differ.
int Differing(const Picture& a, const Picture& b) {
  int n = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    if (std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0) ++n;
  return n;
}

class FrameRecordTest : public RenderTest {
 protected:
  // Every kind of draw but the particles' soft dot (particles_test.cpp): opaque plain and
  // textured, a see-through part, the sky, and the 2D layer plain and textured.
  void BuildScene() {
    AddGameCamera();
    auto sky = std::make_shared<Material>("sky", Color{0.5f, 0.7f, 0.9f, 1});
    RenderSettings::SetSky(sky);
    AddCube({-3, 0, 0}, Flat(kRed), 2.0f);
    auto textured = Flat(Color{1, 1, 1, 1});
    texture_ = std::make_shared<Picture>(4, 4, Color{0, 1, 0, 1});
    texture_->Set(1, 1, kBlue);
    textured->texture = texture_;
    AddCube({0, 0, 0}, textured, 2.0f);
    auto glass = Flat(Color{1, 1, 1, 0.5f});
    glass->transparent = true;
    AddCube({3, 0, 0}, glass, 2.0f);
    badge_ = std::make_shared<Picture>(2, 2, Color{1, 1, 0, 1});
    layer_ = Draw2D::AddLayer(0, [this] {
      Draw2D::Quad({100, 100}, {400, 300}, Color{0, 0, 0, 0.5f});
      Draw2D::Quad({500, 1500}, {700, 1700}, Color{1, 1, 1, 1}, badge_.get());
    });
  }
  void TearDown() override {
    Draw2D::RemoveLayer(layer_);
    RenderSettings::SetSky(nullptr);
  }
  std::shared_ptr<Picture> texture_, badge_;
  int layer_ = 0;
};

TEST_F(FrameRecordTest, DrawnBareTheRecordGivesTheFramesOwnPixels) {
  BuildScene();
  Frame();  // the textures' first upload is not what a later frame does
  FrameRecord record;
  render_->RecordNextFrame(&record);
  const Picture game = Frame();
  EXPECT_EQ(record.drawCalls(), render_->drawCalls());
  EXPECT_EQ(record.width, kW);
  EXPECT_EQ(record.height, kH);
  EXPECT_TRUE(record.sky);
  EXPECT_EQ(record.opaque.size(), 2u);
  EXPECT_EQ(record.blended.size(), 1u);
  EXPECT_EQ(record.layer.size(), 2u);
  EXPECT_EQ(record.textures.size(), 2u);  // the cube's and the badge's, each once

  // A frame drawn without asking records nothing.
  FrameRecord untouched;
  untouched.width = -1;
  Frame();
  EXPECT_EQ(untouched.width, -1);

  const auto file = TempFile("frame.rec");
  ASSERT_TRUE(WriteFrameRecord(record, file).ok());
  Result<FrameRecord> read = ReadFrameRecord(file);
  std::filesystem::remove(file);
  ASSERT_TRUE(read.ok()) << read.why();
  for (const FrameRecord* r : {&record, &read.value()}) {
    FrameReplay replay(*r);
    ASSERT_TRUE(replay.ok());
    replay.Draw();
    const Picture bare = replay.ReadBack();
    ASSERT_EQ(bare.width, game.width);
    ASSERT_EQ(bare.height, game.height);
    EXPECT_EQ(Differing(bare, game), 0) << (r == &record ? "as recorded" : "read from its file");
  }
}

TEST_F(FrameRecordTest, ADamagedFileIsRefusedWithItsReason) {
  BuildScene();
  FrameRecord record;
  render_->RecordNextFrame(&record);
  Frame();
  const auto good = TempFile("good.rec");
  ASSERT_TRUE(WriteFrameRecord(record, good).ok());
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::remove(good);

  FrameRecord outside = record;
  outside.opaque[0].count = int(outside.vertices3d.size()) + 3;
  FrameRecord noTexture = record;
  noTexture.layer.back().texture = int(noTexture.textures.size());
  struct Case {
    const char* name;
    std::string contents;
    const char* why;
  };
  auto written = [](const FrameRecord& r) {
    const auto f = TempFile("case.rec");
    EXPECT_TRUE(WriteFrameRecord(r, f).ok());
    std::ifstream in(f, std::ios::binary);
    std::string s(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(f);
    return s;
  };
  const Case cases[] = {
      {"empty", "", "is not a frame record"},
      {"another file", "P6\n2 2\n255\n........", "is not a frame record"},
      {"cut short", bytes.substr(0, bytes.size() / 2), "ends before the record does"},
      {"a draw past the vertices", written(outside), "a scene draw outside its vertices"},
      {"a texture it does not hold", written(noTexture), "naming a texture it does not hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto f = TempFile("bad.rec");
    {
      std::ofstream out(f, std::ios::binary);
      out << c.contents;
    }
    Result<FrameRecord> r = ReadFrameRecord(f);
    std::filesystem::remove(f);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.why().find(f.string()), std::string::npos) << r.why();
    EXPECT_NE(r.why().find(c.why), std::string::npos) << r.why();
  }
  Result<FrameRecord> missing = ReadFrameRecord(TempFile("missing.rec"));
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.why().find("cannot open"), std::string::npos);
}

}  // namespace
