#pragma once
// Turns "which pairs overlap now" into enter / stay / exit events, in a deterministic order.
// Shared by the 3D and the 2D world; neither Bullet nor Box2D is visible here.
//
// Requirements
//   - Events go to the components of both objects, each told about the other collider.
//   - The same inputs give the same events in the same order, whatever order the backend
//     listed its pairs in.
//   - A callback may destroy or deactivate any object, including both sides of the pair
//     being delivered; nothing may then reach a destroyed or inactive object.
//
// Assumptions
//   - Each collider has an id that is unique for as long as it stays in the world and is
//     never reused; a collider that leaves and comes back gets a new one.
//   - The caller only lists pairs whose both sides are live when the step starts.
//
// Algorithm
//   The previous step's pairs are kept sorted by (low id, high id). This step's pairs are
//   sorted the same way and the two lists are merged: a pair only in the old list ended (exit),
//   only in the new list began (enter), in both it lasts (stay). Exits are delivered first,
//   then enters, then stays (a new pair gets its first stay in the step it began), each in
//   pair order, the lower id's side first. A side hears stay and exit only if it heard the
//   enter, so a side that was skipped because it died mid-dispatch is never half-told.
//
// Data structures
//   A pair holds both ids, weak handles to both colliders, whether it is a trigger pair, and
//   per side whether that side was told about the enter. The handles are taken once, when the
//   pair begins; a found pair that lasts only names its ids. A collider that leaves the world while
//   in a contact is held, with its object, until the exit has been delivered: the survivor may
//   still look at the other collider's object (its tag, its name) during the exit. Delivery checks,
//   before every single component call, that the recipient side is still live under the id of the
//   pair, and for enter and stay that the other side is too.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {

enum class ContactEvent { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

// A pair the backend found overlapping in this step, sides in either order. The colliders are
// only valid until the step's first event is delivered: the tracker takes handles to them for
// the pairs it does not hold yet.
struct FoundPair {
  uint64_t idA = 0;
  uint64_t idB = 0;
  Component* a = nullptr;
  Component* b = nullptr;
  bool trigger = false;
};

// A pair the tracker holds from the step it began to the step it ended.
struct ContactPair {
  uint64_t idA = 0;  // idA < idB
  uint64_t idB = 0;
  std::weak_ptr<Component> a;
  std::weak_ptr<Component> b;
  bool trigger = false;
  bool toldA = false;
  bool toldB = false;
};

class ContactSink {
 public:
  virtual ~ContactSink() = default;
  // Whether the collider is still in the world under this id and its object active.
  virtual bool IsLive(const Component& collider, uint64_t id) const = 0;
  // Calls the hook of one recipient component about the other collider.
  virtual void Deliver(ContactEvent event, Component& recipient, Component& other) = 0;
  // Which events the sink cares about (2D only has trigger enter).
  virtual bool Wants(ContactEvent /*event*/) const { return true; }
  // The hook that hears the event: components whose class leaves it empty are skipped.
  virtual Component::Hook HookOf(ContactEvent event) const = 0;
};

class ContactTracker {
 public:
  // `current`: the pairs overlapping in this step, in any order; sides may come in either order.
  // It is sorted in place; the caller may reuse the vector for the next step.
  void Update(std::vector<FoundPair>& current, ContactSink& sink);
  // A collider is leaving the world: if it is in a contact, it and its object are kept alive
  // until the next Update has told the other side about the exit.
  void Retain(Component& collider, uint64_t id);
  // Forgets every pair without telling anyone (the scene is going away).
  void Clear();
  size_t size() const { return pairs_.size(); }
  const std::vector<ContactPair>& pairs() const { return pairs_; }

 private:
  // Merges this step's pairs into the held ones and delivers the exits and the enters; false
  // when a callback cleared the list (or stepped again), which ends the step's deliveries.
  bool BeginAndEnd(std::vector<FoundPair>& current, ContactSink& sink, unsigned generation);

  std::vector<ContactPair> pairs_;
  std::vector<std::shared_ptr<const void>> retained_;
  unsigned generation_ = 0;  // bumped by every Clear and Update
  // Buffers kept from step to step so that a step allocates nothing.
  std::vector<ContactPair> spare_;
  std::vector<ContactPair> exits_;
  std::vector<size_t> enters_;
};

}  // namespace engine
