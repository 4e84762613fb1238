#include "engine/core/owned_state.h"

namespace engine {

void* OwnedState::Fill(size_t slot, std::shared_ptr<void> (*make)()) {
  if (slot >= slots_.size()) slots_.resize(slot + 1);
  if (!slots_[slot]) slots_[slot] = make();
  return slots_[slot].get();
}

}  // namespace engine
