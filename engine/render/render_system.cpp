/*
 * Draws one frame of the current scene with OpenGL ES and can read it back or save it as a
 * picture. Render binds the target, clears it, has the batch collect the scene's triangles, draws
 * them with the sky, lays the 2D layer on top and presents. Draw3D puts the 3D vertices into one
 * stream buffer and draws ranges of it. While a FrameRecord is attached, the same steps also copy
 * their inputs into it. Everything depends on Init having succeeded: after a failure, Render and
 * ReadFrame do no drawing or reading.
 */
#include "engine/render/render_system.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/frame_record.h"
#include "engine/render/frame_target.h"
#include "engine/render/program_cache.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_batch.h"
#include "engine/render/shader_programs.h"
#include "engine/render/sky_and_2d_layer.h"
#include "engine/render/texture_cache.h"
#include "engine/render/pass_state.h"
#include "engine/render/vertex_layout.h"
#include "engine/render/window.h"

namespace engine {
namespace {

bool Textured(const Material& m) {
  return m.texture && !m.texture->empty();
}

// A soft round spot for shadows and particles.
Picture SoftDot() {
  constexpr int kSize = 32;
  Picture dot(kSize, kSize);
  dot.name = "soft dot";
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Samples at pixel centres, so the spot is symmetric: x = 0 gives 0.5 / 16 - 1 = -0.97 and x
      // = 31 gives +0.97.
      const float dx = (x + 0.5f) / (kSize / 2) - 1.0f, dy = (y + 0.5f) / (kSize / 2) - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      // The smoothstep flattens the falloff at the centre and at the rim, so no edge shows;
      // halfway out, a = 0.5 gives 0.25 * 2 = 0.5.
      dot.Set(x, y, Color{1, 1, 1, a * a * (3 - 2 * a)});
    }
  return dot;
}

// Textures unused this many frames are forgotten, checked once a second.
constexpr long long kPruneEvery = 60;

}  // namespace

struct RenderSystem::Impl {
  Window* window = nullptr;
  bool ok = false;
  ShaderPrograms programs;
  TextureCache textures;
  SceneBatch batch;
  SkyAnd2DLayer flat;
  FrameTarget target;
  GLuint vao3d = 0, vbo3d = 0;
  int forcedW = 0, forcedH = 0;
  bool readable = true;
  int drawCalls = 0;
  long long frame = 0;
  Picture dot;
  std::vector<GLint> firsts;  // where each group's vertices start in the frame's buffer
  // Filled with what the frame being drawn hands to GL, when asked (RecordNextFrame).
  FrameRecord* record = nullptr;

  // The record's index of a texture, copied in the first time it is drawn.
  int Recorded(const Picture* p) {
    // Pictures are matched by address. Both lists grow together, so an index into recordedPictures
    // is also the index into record->textures; they must be emptied together too.
    for (size_t i = 0; i < recordedPictures.size(); ++i)
      if (recordedPictures[i] == p) return int(i);
    recordedPictures.push_back(p);
    record->textures.push_back(*p);
    return int(record->textures.size() - 1);
  }
  std::vector<const Picture*> recordedPictures;

  bool Init(const std::filesystem::path& programCache);
  void Destroy();
  // Opaque groups front to back, then the sky behind them, then shadows, particles and
  // transparent groups back to front.
  void Draw3D(const Camera& cam, const Material* sky);
  void RecordSky(const Material& sky) {
    if (!record) return;
    record->sky = true;
    const auto v = SkyAnd2DLayer::SkyVertices(sky);
    record->skyVertices.assign(v.begin(), v.end());
  }
  void RecordLayer() {
    if (!record) return;
    record->vertices2d = Draw2D::Vertices();
    for (const auto& b : Draw2D::Batches()) {
      const bool textured = b.picture && !b.picture->empty();
      record->layer.push_back({int(b.first), int(b.count), textured ? Recorded(b.picture) : -1});
    }
  }
};

bool RenderSystem::Impl::Init(const std::filesystem::path& programCache) {
  ProgramCache cache(programCache);
  // Failing here leaves ok false, and the destructor then skips Destroy.
  if (!programs.Make(cache)) return false;
  // The result is ignored because an unwritten cache only costs compiling again in the next run.
  cache.Save();
  log::Debug("render: ", cache.loaded(), " shader programs loaded, ", cache.compiled(),
             " compiled");
  gl::MakeVertexArray3D(&vao3d, &vbo3d);
  flat.Init();
  dot = SoftDot();
  return true;
}

void RenderSystem::Impl::Destroy() {
  textures.Destroy();
  target.Destroy();
  flat.Destroy();
  glDeleteBuffers(1, &vbo3d);
  glDeleteVertexArrays(1, &vao3d);
  programs.Destroy();
}

void RenderSystem::Impl::Draw3D(const Camera& cam, const Material* sky) {
  const auto& opaque = batch.opaque();
  const auto& transparent = batch.transparent();
  const auto& effects = batch.effects();
  // One buffer for everything: opaque groups, shadows and particles, transparent groups, each
  // written into it from the batch's own list (no copy of them all is made first).
  firsts.clear();
  // firsts holds the opaque groups followed by the transparent ones, without the effects between
  // them. Opaque groups of 30 and 12 vertices, 18 effect vertices and a transparent group of 6
  // give firsts {0, 30, 60}, effectsFirst 42 and total 66.
  GLint total = 0;
  for (auto& g : opaque) {
    firsts.push_back(total);
    total += GLint(g.vertices.size());
  }
  const GLint effectsFirst = total;
  total += GLint(effects.size());
  for (auto& g : transparent) {
    firsts.push_back(total);
    total += GLint(g.vertices.size());
  }
  // The frame's vertex lists in the buffer's order, each with where it starts there.
  auto eachList = [&](auto&& visit) {
    for (size_t i = 0; i < opaque.size(); ++i) visit(firsts[i], opaque[i].vertices);
    visit(effectsFirst, effects);
    for (size_t i = 0; i < transparent.size(); ++i)
      visit(firsts[opaque.size() + i], transparent[i].vertices);
  };
  // With no vertices there is nothing to upload, but the sky must still be drawn because Render
  // did not clear the colour for it.
  if (total == 0) {
    if (sky) {
      drawCalls += flat.DrawSky(*sky, programs);
      RecordSky(*sky);
    }
    return;
  }

  const Mat4 vp = cam.ViewProjection();
  const Vec3 toLight = -RenderSettings::LightDirection();
  const Color lc = RenderSettings::LightColor(), am = RenderSettings::Ambient();
  if (record) {
    record->viewProj = vp;
    record->toLight = toLight;
    record->lightColor = lc;
    record->ambient = am;
    std::vector<Vertex3D>& all = record->vertices3d;
    all.clear();
    all.reserve(size_t(total));
    // The offset can be ignored: lists arrive in buffer order, so appending them puts each at the
    // same index as in the GL buffer, and recorded draws can use the same `first`.
    eachList([&](GLint, const std::vector<Vertex3D>& v) {
      all.insert(all.end(), v.begin(), v.end());
    });
  }
  // Uniform values belong to a program, so both need the camera and light, whichever one the
  // groups end up using.
  for (const SceneProgram* p : {&programs.scenePlain, &programs.sceneTextured}) {
    glUseProgram(p->id);
    glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, &vp[0][0]);
    glUniform3f(p->toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(p->lightColor, lc.r, lc.g, lc.b);
    glUniform3f(p->ambient, am.r, am.g, am.b);
  }
  const SceneProgram* current = nullptr;
  auto use = [&](const SceneProgram& p) {
    if (current == &p) return;
    glUseProgram(p.id);
    current = &p;
  };
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao3d);
  glBindBuffer(GL_ARRAY_BUFFER, vbo3d);
  // Passing no data gives the buffer fresh storage each frame, so the driver need not wait for
  // draws still reading the old contents.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(total) * sizeof(Vertex3D)), nullptr,
               GL_STREAM_DRAW);
  eachList([](GLint first, const std::vector<Vertex3D>& v) {
    if (v.empty()) return;
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(size_t(first) * sizeof(Vertex3D)),
                    GLsizeiptr(v.size() * sizeof(Vertex3D)), v.data());
  });

  // `recordIn`: the record's list the draw belongs to.
  auto drawGroup = [&](const SceneBatch::Group& g, GLint first,
                       std::vector<FrameRecord::SceneDraw> FrameRecord::*recordIn) {
    const GLsizei count = GLsizei(g.vertices.size());
    // Leaving before the material is touched also spares an empty group its texture lookup.
    if (count <= 0) return;
    const Material& mat = *g.material;
    const bool textured = Textured(mat);
    const SceneProgram& p = textured ? programs.sceneTextured : programs.scenePlain;
    use(p);
    glUniform4f(p.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
    glUniform3f(p.emissive, mat.emissive.r, mat.emissive.g, mat.emissive.b);
    glUniform1f(p.lit, mat.unlit ? 0.0f : 1.0f);
    if (textured) glBindTexture(GL_TEXTURE_2D, textures.Get(mat.texture.get(), frame));
    glDrawArrays(GL_TRIANGLES, first, count);
    ++drawCalls;
    // The member pointer picks the record's opaque or blended list; texture -1 stands for an
    // untextured draw.
    if (record)
      (record->*recordIn)
          .push_back({first, count, textured ? Recorded(mat.texture.get()) : -1, mat.color,
                      mat.emissive, !mat.unlit});
  };

  gl::BeginOpaquePass();
  size_t gi = 0;
  for (; gi < opaque.size(); ++gi) drawGroup(opaque[gi], firsts[gi], &FrameRecord::opaque);
  if (sky) {
    drawCalls += flat.DrawSky(*sky, programs);
    RecordSky(*sky);
    // The sky is drawn with GL state of its own, so what was set before it no longer holds.
    // Without this reset, a group using the same program as the last opaque one would skip
    // glUseProgram and draw with the wrong program.
    current = nullptr;
    glBindVertexArray(vao3d);
    glBindBuffer(GL_ARRAY_BUFFER, vbo3d);
    // BeginBlendedPass relies on the depth test being on already; it does not enable it.
    glEnable(GL_DEPTH_TEST);
  }

  gl::BeginBlendedPass();
  if (!effects.empty()) {
    const SceneProgram& p = programs.sceneTextured;
    use(p);
    // White, unlit and without emission, so that only the dot texture and the vertices themselves
    // shape the result. All effects go out in this single draw call.
    glUniform4f(p.color, 1, 1, 1, 1);
    glUniform3f(p.emissive, 0, 0, 0);
    glUniform1f(p.lit, 0.0f);
    glBindTexture(GL_TEXTURE_2D, textures.Get(&dot, frame));
    glDrawArrays(GL_TRIANGLES, effectsFirst, GLsizei(effects.size()));
    ++drawCalls;
    if (record)
      record->blended.push_back(
          {effectsFirst, GLsizei(effects.size()), Recorded(&dot), {1, 1, 1, 1}, {0, 0, 0, 1}, false});
  }
  // Depth writes are off in this pass, so the order of the list alone decides which transparent
  // surface covers another.
  for (size_t t = 0; t < transparent.size(); ++t)
    drawGroup(transparent[t], firsts[opaque.size() + t], &FrameRecord::blended);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

RenderSystem::RenderSystem(Window& window, std::filesystem::path programCache)
    : impl_(std::make_unique<Impl>()) {
  // The window is borrowed and must outlive the renderer, since each Render uses it.
  impl_->window = &window;
  impl_->ok = impl_->Init(programCache);
  if (!impl_->ok) log::Error("render: renderer could not start; frames stay empty");
}

RenderSystem::~RenderSystem() {
  if (impl_->ok) impl_->Destroy();
}

void RenderSystem::SetTargetSize(int w, int h) {
  impl_->forcedW = std::max(0, w);
  impl_->forcedH = std::max(0, h);
}

void RenderSystem::SetFramesReadable(bool readable) {
  impl_->readable = readable;
}

// The record is borrowed and must live until a frame has been drawn. A Render that returns early,
// as when minimised, leaves it waiting for the next one; passing null cancels it.
void RenderSystem::RecordNextFrame(FrameRecord* record) {
  impl_->record = record;
}

int RenderSystem::drawCalls() const {
  return impl_->drawCalls;
}

void RenderSystem::Render() {
  Impl& d = *impl_;
  if (!d.ok) return;
  ++d.frame;
  // Reset before the size check, so a skipped frame reports zero draw calls.
  d.drawCalls = 0;
  int w = d.forcedW, h = d.forcedH;
  // A forced size counts only when both sides are positive: 1080 x 0 falls back to the window's
  // viewport.
  if (w <= 0 || h <= 0) {
    const Viewport v = d.window->viewport();
    w = v.width;
    h = v.height;
  }
  if (w <= 0 || h <= 0) return;  // minimised
  d.target.Bind(d.window, w, h, d.readable || d.forcedW > 0 || d.forcedH > 0);

  const Camera* cam = Camera::Current();
  const Color bg = cam ? cam->background : Color{0, 0, 0, 1};
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  // glClear obeys the depth mask; with writes off, the previous depth values would survive.
  glDepthMask(GL_TRUE);
  // A sky fills every pixel that no object covers, so the colour clear would be overwritten
  // everywhere; only the depth needs a fresh start.
  glClear(RenderSettings::Sky() ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (d.record) {
    *d.record = FrameRecord{};
    // The fresh record has no textures, so old entries here would yield indices into an empty
    // list.
    d.recordedPictures.clear();
    d.record->width = w;
    d.record->height = h;
    d.record->clearColor = Color{bg.r, bg.g, bg.b, 1.0f};
    d.record->clearsColor = !RenderSettings::Sky();
  }
  // A known starting state for frames that never reach Draw3D's passes, such as those without a
  // camera or with no vertices.
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  Scene* scene = engine().scene();
  if (cam && scene) {
    // Collect must come first, as Draw3D reads the batch's lists.
    d.batch.Collect(*scene, *cam);
    d.Draw3D(*cam, RenderSettings::Sky().get());
  } else if (const auto& sky = RenderSettings::Sky()) {
    d.drawCalls += d.flat.DrawSky(*sky, d.programs);
    d.RecordSky(*sky);
  }
  // Drawn after the scene and with its depth test off, so the 2D layer covers everything 3D.
  d.drawCalls += d.flat.Draw2DLayer(d.programs, d.textures, d.frame);
  d.RecordLayer();
  // Detached after one frame, so later frames do not write through a pointer the caller may have
  // let go.
  d.record = nullptr;
  d.target.Present(d.window);
  d.target.MarkDrawn();
  if (d.frame % kPruneEvery == 0) d.textures.Prune(d.frame);
}

Picture RenderSystem::ReadFrame() {
  Impl& d = *impl_;
  if (!d.ok) return Picture();
  return d.target.ReadBack();
}

bool RenderSystem::Screenshot(const std::filesystem::path& file) {
  Picture pic = ReadFrame();
  // An empty picture ends here, before the file is touched; otherwise the result is WritePng's
  // own.
  if (pic.empty()) {
    log::Error("screenshot: no frame to read back (none drawn yet, or frames go straight into "
               "the window); ", file.string(), " not written");
    return false;
  }
  return WritePng(file, pic);
}

}  // namespace engine
