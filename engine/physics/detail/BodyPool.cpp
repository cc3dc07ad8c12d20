/*
 * Builds Bullet bodies in place in recycled slots; chunks are freed only with the pool, so handles
 * must be gone before it.
 */
#include "engine/physics/detail/BodyPool.h"

#include <new>

namespace engine::detail {

BodyPool::Handle BodyPool::Create(const btRigidBody::btRigidBodyConstructionInfo& info) {
  if (free_.empty()) {
    chunks_.push_back(std::make_unique<Storage[]>(kChunk));
    Storage* chunk = chunks_.back().get();
    for (std::size_t i = kChunk; i > 0; --i) free_.push_back(&chunk[i - 1]);
  }
  Storage* slot = free_.back();
  free_.pop_back();
  return Handle(::new (static_cast<void*>(slot->bytes)) btRigidBody(info), Deleter{this});
}

void BodyPool::Destroy(btRigidBody* body) {
  if (body == nullptr) return;
  body->~btRigidBody();
  // The body was built at the slot's first byte, so its address is the slot's.
  free_.push_back(reinterpret_cast<Storage*>(body));
}

}  // namespace engine::detail
