#pragma once
// State that an engine module keeps for one owner: a Scene holds its cameras, canvases,
// animators, navigation components, focused field and lighting; the Engine holds its pointer,
// 2D layers and fonts. A module asks for its own struct by type; the struct is made on first
// use and destroyed with its owner, so two scenes or two engines in one process never see
// each other's state.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class OwnedState {
 public:
  OwnedState() = default;
  OwnedState(const OwnedState&) = delete;
  OwnedState& operator=(const OwnedState&) = delete;
  ~OwnedState() {
    while (!slots_.empty()) slots_.pop_back();
  }

  // Asked many times a frame (the pointer, the HUD, the effects), so the ask itself is a few
  // loads; numbering the type and making the struct are out of line.
  template <class T>
  T& Get() {
    const size_t slot = SlotOf<T>().load(std::memory_order_relaxed);
    if (slot < slots_.size()) [[likely]]
      if (void* p = slots_[slot].get()) [[likely]]
        return *static_cast<T*>(p);
    return *static_cast<T*>(Fill(SlotOf<T>(), &Make<T>));
  }

 private:
  template <class T>
  static std::shared_ptr<void> Make() {
    return std::make_shared<T>();
  }
  // Numbers the type whose slot number is `slot` if it has none yet, then makes that slot's
  // struct with `make` and returns it.
  void* Fill(std::atomic<size_t>& slot, std::shared_ptr<void> (*make)());

  // One slot number per type, the same for every owner; none until the type is first asked
  // for (a constant to start with, so reading it needs no guard).
  static constexpr size_t kNoSlot = ~size_t{0};
  template <class T>
  static std::atomic<size_t>& SlotOf() {
    static constinit std::atomic<size_t> slot{kNoSlot};
    return slot;
  }

  std::vector<std::shared_ptr<void>> slots_;
};

}  // namespace engine
