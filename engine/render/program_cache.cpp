/*
 * Keeps linked GL programs in a file so that later runs can skip compiling them. The constructor
 * reads the file into kept_, Make tries a kept binary before compiling from source and records
 * what it used in used_, and Save writes used_ back out. The constructor queries the driver, so a
 * GL context must be current by then. A file that fails a check or a binary the driver refuses
 * costs only a compile.
 */
#include "engine/render/program_cache.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/text_file.h"
#include "engine/render/gl_util.h"

namespace engine {
namespace {

constexpr char kMagic[] = "sweepguard program cache 1\n";
constexpr size_t kMaxFile = 4u << 20;  // a handful of programs take a few KiB each

uint64_t Fnv1a(const char* data, size_t n, uint64_t h = 14695981039346656037ull) {
  for (size_t i = 0; i < n; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 1099511628211ull;
  }
  return h;
}

uint64_t KeyOf(const std::string& vs, const std::string& fs) {
  const uint64_t h = Fnv1a(vs.data(), vs.size());
  // The zero byte marks where one source ends, so "ab" with "c" and "a" with "bc" feed different
  // bytes to the hash.
  const char gap = '\0';
  return Fnv1a(fs.data(), fs.size(), Fnv1a(&gap, 1, h));
}

std::string DriverText() {
  auto text = [](GLenum what) {
    const auto* s = reinterpret_cast<const char*>(glGetString(what));
    return std::string(s ? s : "?");
  };
  return text(GL_RENDERER) + " | " + text(GL_VERSION);
}

// Little-endian fixed-size fields in a byte string.
template <typename T>
void Put(std::string& out, T v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
template <typename T>
bool Take(const std::string& in, size_t& at, T& v) {
  // Relies on `at` never passing the end of `in`, since the unsigned subtraction would wrap; `at`
  // moves only after this check.
  if (in.size() - at < sizeof v) return false;
  std::memcpy(&v, in.data() + at, sizeof v);
  at += sizeof v;
  return true;
}

}  // namespace

ProgramCache::ProgramCache(std::filesystem::path file) : file_(std::move(file)) {
  driver_ = DriverText();
  if (!file_.empty()) Read();
}

void ProgramCache::Read() {
  TextFileRead r = ReadTextFile(file_, kMaxFile);
  if (!r.text) return;  // no file yet (or too large: rewritten)
  const std::string& in = *r.text;
  // Also drops entries already read, so a refused file leaves nothing half loaded.
  auto refuse = [&](const char* why) {
    log::Info("render: program cache ", file_.string(), " ", why, "; programs are compiled");
    kept_.clear();
  };
  // Program binaries suit only the driver that made them, so its name and version are part of the
  // header. Checking this before the checksum lets the log tell a driver change from damage.
  const std::string head = kMagic + driver_ + "\n";
  if (in.compare(0, head.size(), head) != 0) return refuse("is from another driver or version");
  // Ensures the subtraction below cannot wrap and that a whole checksum is there to read.
  if (in.size() < head.size() + sizeof(uint64_t)) return refuse("is cut short");
  const size_t body = in.size() - sizeof(uint64_t);
  uint64_t sum = 0;
  std::memcpy(&sum, in.data() + body, sizeof sum);
  if (sum != Fnv1a(in.data(), body)) return refuse("is damaged");
  size_t at = head.size();
  uint32_t count = 0;
  if (!Take(in, at, count)) return refuse("is cut short");
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t key = 0;
    uint32_t format = 0, length = 0;
    if (!Take(in, at, key) || !Take(in, at, format) || !Take(in, at, length) ||
        body - at < length)
      return refuse("is cut short");
    Binary& b = kept_[key];
    b.format = format;
    b.bytes.assign(in.data() + at, in.data() + at + length);
    at += length;
  }
}

GLuint ProgramCache::Make(const char* name, const std::string& vs, const std::string& fs) {
  const uint64_t key = KeyOf(vs, fs);
  if (auto it = kept_.find(key); it != kept_.end()) {
    const Binary& b = it->second;
    GLuint p = glCreateProgram();
    glProgramBinary(p, b.format, b.bytes.data(), GLsizei(b.bytes.size()));
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) {
      // Only programs asked for in this run reach used_, so binaries of shaders no longer in use
      // drop out at the next write.
      used_[key] = b;
      ++loaded_;
      return p;
    }
    glDeleteProgram(p);  // the driver no longer takes it: compiled below and kept afresh
    log::Info("render: the kept binary of shader ", name, " was refused; compiling it");
  }
  const GLuint p = gl::MakeProgram(name, vs.c_str(), fs.c_str());
  if (!p) return 0;
  ++compiled_;
  GLint length = 0;
  glGetProgramiv(p, GL_PROGRAM_BINARY_LENGTH, &length);
  Binary b;
  b.bytes.resize(size_t(length > 0 ? length : 0));
  GLsizei written = 0;
  // A driver that offers no binary reports length 0; the program is still returned but nothing is
  // kept for it.
  if (length > 0) glGetProgramBinary(p, length, &written, &b.format, b.bytes.data());
  if (written > 0) {
    b.bytes.resize(size_t(written));
    used_[key] = std::move(b);
  }
  return p;
}

bool ProgramCache::Save() {
  // When every program came from the cache there is nothing new to store, which counts as success.
  if (file_.empty() || compiled_ == 0 || used_.empty()) return true;
  std::string out = kMagic + driver_ + "\n";
  Put(out, uint32_t(used_.size()));
  for (const auto& [key, b] : used_) {
    Put(out, key);
    Put(out, uint32_t(b.format));
    Put(out, uint32_t(b.bytes.size()));
    out.append(b.bytes.data(), b.bytes.size());
  }
  // The sum covers everything before it, header included, matching the range Read checks.
  Put(out, Fnv1a(out.data(), out.size()));
  // The process id keeps two running copies from writing the same temporary file, and its place
  // beside the target keeps the rename on one filesystem. The rename replaces the old file in one
  // step, so a reader never meets a half-written cache.
  std::filesystem::path tmp = file_;
  tmp += ".tmp-" + std::to_string(getpid());
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(out.data(), std::streamsize(out.size()));
    if (!f.flush()) {
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      log::Info("render: program cache ", file_.string(), " not written (cannot write ",
                tmp.string(), "); the next start compiles its programs again");
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file_, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    log::Info("render: program cache ", file_.string(), " not written (", ec.message(), ")");
    return false;
  }
  return true;
}

}  // namespace engine
