/*
 * Writes a frame record to a binary file and reads it back. The writer stores a tag, then each
 * field and list in a fixed order, and the reader takes them in that same order, so the two
 * functions must change together. Once everything is read, draw ranges, texture indices and
 * picture sizes are checked against the lists, and a mismatch fails the read.
 */
#include "engine/render/frame_record.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <type_traits>

namespace engine {
namespace {

// Stands for the layout: if fields or structs change under the same tag, older files pass the tag
// test and are misread.
constexpr char kMagic[8] = {'S', 'G', 'F', 'R', 'A', 'M', 'E', '1'};
// No list in a record of a phone's frame comes near this; a larger count is a damaged file.
constexpr uint64_t kMaxCount = uint64_t(1) << 28;

// Copies values as they lie in memory, so type sizes, padding and byte order become part of the
// file. Write errors stay in the stream, where WriteFrameRecord tests for them once at the end.
class Writer {
 public:
  explicit Writer(std::ofstream& out) : out_(out) {}
  template <class T>
  void Plain(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    out_.write(reinterpret_cast<const char*>(&v), sizeof(T));
  }
  template <class T>
  void List(const std::vector<T>& v) {
    Plain(uint64_t(v.size()));
    if (!v.empty()) out_.write(reinterpret_cast<const char*>(v.data()), sizeof(T) * v.size());
  }

 private:
  std::ofstream& out_;
};

class Reader {
 public:
  explicit Reader(std::ifstream& in) : in_(in) {}
  template <class T>
  bool Plain(T* v) {
    static_assert(std::is_trivially_copyable_v<T>);
    return bool(in_.read(reinterpret_cast<char*>(v), sizeof(T)));
  }
  template <class T>
  bool List(std::vector<T>* v) {
    uint64_t n = 0;
    // The limit counts elements, not bytes, and is tested before resize allocates for them.
    if (!Plain(&n) || n > kMaxCount) return false;
    v->resize(n);
    return n == 0 || bool(in_.read(reinterpret_cast<char*>(v->data()), sizeof(T) * n));
  }

 private:
  std::ifstream& in_;
};

}  // namespace

Status WriteFrameRecord(const FrameRecord& r, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return Status::Failed("cannot write " + file.string());
  Writer w(out);
  out.write(kMagic, sizeof(kMagic));
  w.Plain(r.width);
  w.Plain(r.height);
  w.Plain(r.clearColor);
  w.Plain(r.clearsColor);
  w.Plain(r.viewProj);
  w.Plain(r.toLight);
  w.Plain(r.lightColor);
  w.Plain(r.ambient);
  w.List(r.vertices3d);
  w.List(r.opaque);
  w.Plain(r.sky);
  w.List(r.skyVertices);
  w.List(r.blended);
  w.List(r.vertices2d);
  w.List(r.layer);
  // A picture holds its pixels in a vector, so it cannot pass through List as raw bytes and is
  // written field by field. Its name and border are not stored.
  w.Plain(uint64_t(r.textures.size()));
  for (const Picture& p : r.textures) {
    w.Plain(p.width);
    w.Plain(p.height);
    w.Plain(p.smooth);
    w.Plain(p.repeat);
    w.List(p.rgba);
  }
  // Flushing first lets a failure on the last buffered bytes show in the stream's state, along
  // with any earlier one.
  out.flush();
  if (!out) return Status::Failed("writing " + file.string() + " failed");
  return Status();
}

Result<FrameRecord> ReadFrameRecord(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Status::Failed("cannot open " + file.string());
  char magic[sizeof(kMagic)] = {};
  // A file shorter than the tag fails here too.
  if (!in.read(magic, sizeof(magic)) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0)
    return Status::Failed(file.string() + " is not a frame record");
  Reader rd(in);
  FrameRecord r;
  uint64_t textures = 0;
  // The chain stops at the first failed read, so nothing after it is read from a wrong position.
  bool ok = rd.Plain(&r.width) && rd.Plain(&r.height) && rd.Plain(&r.clearColor) &&
            rd.Plain(&r.clearsColor) && rd.Plain(&r.viewProj) && rd.Plain(&r.toLight) &&
            rd.Plain(&r.lightColor) && rd.Plain(&r.ambient) && rd.List(&r.vertices3d) &&
            rd.List(&r.opaque) && rd.Plain(&r.sky) && rd.List(&r.skyVertices) &&
            rd.List(&r.blended) && rd.List(&r.vertices2d) && rd.List(&r.layer) &&
            rd.Plain(&textures) && textures <= kMaxCount;
  // The list grows picture by picture, so a wrong count runs into the end of the file instead of
  // reserving memory up front.
  for (uint64_t i = 0; ok && i < textures; ++i) {
    Picture p;
    ok = rd.Plain(&p.width) && rd.Plain(&p.height) && rd.Plain(&p.smooth) &&
         rd.Plain(&p.repeat) && rd.List(&p.rgba);
    r.textures.push_back(std::move(p));
  }
  if (!ok) return Status::Failed(file.string() + " ends before the record does");
  // Every draw must stay inside its vertices and name a texture the record holds.
  auto inside = [](int first, int count, size_t vertices) {
    // Signs are tested before the cast, which would turn -1 into a huge number, and the sum is
    // made in size_t because two ints could overflow. With 12 vertices, first 6 and count 6 pass;
    // first 9 and count 6 fail.
    return first >= 0 && count >= 0 && size_t(first) + size_t(count) <= vertices;
  };
  auto held = [&](int texture) { return texture >= -1 && texture < int(r.textures.size()); };
  for (const auto* draws : {&r.opaque, &r.blended})
    for (const auto& d : *draws) {
      if (!inside(d.first, d.count, r.vertices3d.size()))
        return Status::Failed(file.string() + " has a scene draw outside its vertices");
      if (!held(d.texture))
        return Status::Failed(file.string() + " has a draw naming a texture it does not hold");
    }
  for (const auto& d : r.layer) {
    if (!inside(d.first, d.count, r.vertices2d.size()))
      return Status::Failed(file.string() + " has a layer draw outside its vertices");
    if (!held(d.texture))
      return Status::Failed(file.string() + " has a draw naming a texture it does not hold");
  }
  // Four bytes a pixel: a 2 x 3 picture must hold 24.
  for (const Picture& p : r.textures)
    if (p.width <= 0 || p.height <= 0 || p.rgba.size() != size_t(p.width) * p.height * 4)
      return Status::Failed(file.string() + " has a texture whose size and pixels disagree");
  if (r.width <= 0 || r.height <= 0)
    return Status::Failed(file.string() + " has no frame size");
  return r;
}

}  // namespace engine
