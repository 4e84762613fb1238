#pragma once
// What one rendered frame handed to GL, kept so that a bare program can draw the very same
// triangles in the same draw calls with the same state and textures (tools/frame_floor.cpp,
// the floor of the rendered frame and of a drawn run's memory). RenderSystem fills one when
// asked (RenderSystem::RecordNextFrame); it is written to and read from a file of its own
// binary layout.
//
//   FrameRecord r;
//   render->RecordNextFrame(&r);
//   app.Frame();
//   if (Status s = WriteFrameRecord(r, "frame.rec"); !s.ok()) log::Error(s.why());
#include <filesystem>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/status.h"
#include "engine/render/draw2d.h"
#include "engine/render/picture.h"
#include "engine/render/scene_batch.h"

namespace engine {

struct FrameRecord {
  // One scene draw: a range of `vertices3d` with its material's uniforms; `texture` indexes
  // `textures`, -1 for the plain program.
  struct SceneDraw {
    int first = 0, count = 0;
    int texture = -1;
    Color color{1, 1, 1, 1};
    Color emissive{0, 0, 0, 1};
    bool lit = true;
  };
  // One 2D layer draw: a range of `vertices2d`, textured when `texture` >= 0.
  struct LayerDraw {
    int first = 0, count = 0;
    int texture = -1;
  };

  int width = 0, height = 0;
  Color clearColor{0, 0, 0, 1};
  bool clearsColor = true;  // false when a sky covers every pixel
  Mat4 viewProj{1.0f};
  Vec3 toLight{0, 1, 0};
  Color lightColor{1, 1, 1, 1}, ambient{0, 0, 0, 1};

  std::vector<Vertex3D> vertices3d;  // the frame's one upload
  std::vector<SceneDraw> opaque;     // depth-tested and written, culled, no blending
  bool sky = false;
  std::vector<Vertex2D> skyVertices;
  std::vector<SceneDraw> blended;  // the soft dot's shadows and particles, then transparent parts
  std::vector<Vertex2D> vertices2d;
  std::vector<LayerDraw> layer;
  std::vector<Picture> textures;

  int drawCalls() const {
    return int(opaque.size() + blended.size() + layer.size()) + (sky ? 1 : 0);
  }
};

Status WriteFrameRecord(const FrameRecord& record, const std::filesystem::path& file);
// The record in `file`, or why it cannot be read (missing, another layout, cut short).
Result<FrameRecord> ReadFrameRecord(const std::filesystem::path& file);

}  // namespace engine
