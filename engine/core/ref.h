#pragma once
// Weak handles between scene objects and components. Ownership is the scene's: a handle reads
// as empty (nullptr) once its target has been destroyed at the end of a frame, so a stage that
// is replaced under a component never leaves it holding a dangling pointer.
//
// A handle keeps its target's plain pointer beside the weak one and reads it only while the
// target has not expired, so reading takes no reference: the process has threads, and every
// reference taken costs an atomic pair (handles are read many times a frame).
#include <memory>

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : p_(p), raw_(p.get()) {}
  template <class U>
  Ref(const Ref<U>& o) : p_(o.weak()), raw_(o.get()) {}

  T* get() const { return p_.expired() ? nullptr : raw_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    p_.reset();
    raw_ = nullptr;
  }
  const std::weak_ptr<T>& weak() const { return p_; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  std::weak_ptr<T> p_;
  T* raw_ = nullptr;
};

}  // namespace engine
