#pragma once
// Objects held weakly, in the order they joined, each beside its plain pointer. The pointer is
// read only while its entry has not expired, so walking the list takes no reference: the process
// has threads, and every reference taken costs an atomic pair.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class WeakList {
 public:
  // `p` must be owned by a shared_ptr (T derives from std::enable_shared_from_this).
  void Add(T* p) {
    weak_.push_back(std::weak_ptr<const void>(p->weak_from_this()));
    raw_.push_back(p);
  }
  size_t size() const { return weak_.size(); }
  bool empty() const { return weak_.empty(); }
  // Entry i's object, or nullptr once it has gone.
  T* At(size_t i) const { return weak_[i].expired() ? nullptr : raw_[i]; }
  // A reference that keeps entry i's object alive (empty once it has gone).
  std::shared_ptr<const void> Keep(size_t i) const { return weak_[i].lock(); }
  // Drops the entries whose object has gone, and those for which `drop(object)` holds.
  template <class F>
  void DropIf(F&& drop) {
    size_t kept = 0;
    for (size_t i = 0; i < weak_.size(); ++i) {
      if (weak_[i].expired() || drop(raw_[i])) continue;
      if (kept != i) {
        weak_[kept] = std::move(weak_[i]);
        raw_[kept] = raw_[i];
      }
      ++kept;
    }
    weak_.resize(kept);
    raw_.resize(kept);
  }
  void DropGone() {
    DropIf([](const T*) { return false; });
  }
  void Clear() {
    weak_.clear();
    raw_.clear();
  }

 private:
  std::vector<std::weak_ptr<const void>> weak_;
  std::vector<T*> raw_;
};

}  // namespace engine
