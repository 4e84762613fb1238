#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {
namespace {

bool KeyLess(const ContactPair& x, const ContactPair& y) {
  return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
}
bool SameKey(const ContactPair& x, const ContactPair& y) {
  return x.idA == y.idA && x.idB == y.idB;
}

void Normalize(ContactPair& p) {
  if (p.idA > p.idB) {
    std::swap(p.idA, p.idB);
    std::swap(p.a, p.b);
  }
  p.toldA = p.toldB = false;
}

// Delivers one event to the components of `self`'s object. Returns whether any part of the
// object was reached (the side counts as told even if it has no component with the hook).
bool DeliverToSide(ContactEvent event, const std::weak_ptr<Component>& selfRef, uint64_t selfId,
                   const std::weak_ptr<Component>& otherRef, ContactSink& sink) {
  auto self = selfRef.lock();
  auto other = otherRef.lock();
  if (!self || !other || !sink.IsLive(*self, selfId)) return false;
  // Keep the object alive through the calls even if a callback tears the scene down.
  auto object = self->object()->shared_from_this();
  auto recipients = object->components();  // a callback may add or remove components
  for (auto& r : recipients) {
    if (!sink.IsLive(*self, selfId)) break;
    if (!r->IsActiveAndEnabled()) continue;
    sink.Deliver(event, *r, *other);
  }
  return true;
}

void DeliverBoth(ContactEvent event, ContactPair& p, bool onlyTold, bool& toldA, bool& toldB,
                 ContactSink& sink) {
  if (!onlyTold || p.toldA) toldA = DeliverToSide(event, p.a, p.idA, p.b, sink) || toldA;
  if (!onlyTold || p.toldB) toldB = DeliverToSide(event, p.b, p.idB, p.a, sink) || toldB;
}

}  // namespace

void ContactTracker::Clear() {
  pairs_.clear();
  ++clears_;
}

void ContactTracker::Update(std::vector<ContactPair> current, ContactSink& sink) {
  for (auto& p : current) Normalize(p);
  std::sort(current.begin(), current.end(), KeyLess);
  current.erase(std::unique(current.begin(), current.end(), SameKey), current.end());

  // Merge against the previous step's sorted list.
  std::vector<ContactPair> exits;
  std::vector<size_t> enters;  // indices into `current`
  std::vector<size_t> stays;
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < current.size()) {
    if (j == current.size() || (i < pairs_.size() && KeyLess(pairs_[i], current[j]))) {
      exits.push_back(std::move(pairs_[i++]));
    } else if (i == pairs_.size() || KeyLess(current[j], pairs_[i])) {
      enters.push_back(j++);
    } else {
      current[j].toldA = pairs_[i].toldA;
      current[j].toldB = pairs_[i].toldB;
      stays.push_back(j);
      ++i;
      ++j;
    }
  }
  pairs_ = current;
  const unsigned clearsBefore = clears_;
  auto cleared = [&] { return clears_ != clearsBefore; };

  for (auto& p : exits) {
    if (cleared()) return;
    if (!p.trigger || !sink.Wants(ContactEvent::TriggerExit)) continue;
    bool ta = false, tb = false;
    DeliverBoth(ContactEvent::TriggerExit, p, true, ta, tb, sink);
  }
  for (size_t k : enters) {
    if (cleared()) return;
    ContactPair& p = current[k];
    const ContactEvent e = p.trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter;
    if (!sink.Wants(e)) continue;
    // Told flags are written to our own copy first: delivery may clear pairs_.
    bool ta = false, tb = false;
    DeliverBoth(e, p, false, ta, tb, sink);
    p.toldA = ta;
    p.toldB = tb;
    if (!cleared()) {
      pairs_[k].toldA = ta;
      pairs_[k].toldB = tb;
    }
  }
  if (!sink.Wants(ContactEvent::TriggerStay)) return;
  // Stays: the pairs that lasted and the ones that just began, in pair order.
  std::vector<size_t> stayOrder = stays;
  for (size_t k : enters) stayOrder.push_back(k);
  std::sort(stayOrder.begin(), stayOrder.end());
  for (size_t k : stayOrder) {
    if (cleared()) return;
    ContactPair& p = current[k];
    if (!p.trigger) continue;
    bool ta = false, tb = false;
    DeliverBoth(ContactEvent::TriggerStay, p, true, ta, tb, sink);
  }
}

}  // namespace engine
