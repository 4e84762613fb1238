#include "engine/core/owned_state.h"

namespace engine {

void* OwnedState::Fill(std::atomic<size_t>& slotOfType, std::shared_ptr<void> (*make)()) {
  static std::atomic<size_t> next{0};
  size_t slot = slotOfType.load();
  if (slot == kNoSlot) {
    // Two threads numbering one type at once: the number stored first is the type's (a failed
    // exchange leaves it in `slot`).
    const size_t mine = next.fetch_add(1);
    if (slotOfType.compare_exchange_strong(slot, mine)) slot = mine;
  }
  if (slot >= slots_.size()) slots_.resize(slot + 1);
  if (!slots_[slot]) slots_[slot] = make();
  return slots_[slot].get();
}

}  // namespace engine
