#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

// Bullet bodies in contiguous chunks. Allocated one by one they would sit between our own objects, and the
// simulation, which walks every body each step, would touch twice the memory a bare Bullet program does.
class BodyPool {
 public:
  struct Deleter {
    BodyPool* pool = nullptr;
    void operator()(btRigidBody* body) const { pool->Destroy(body); }
  };
  using Handle = std::unique_ptr<btRigidBody, Deleter>;

  BodyPool() = default;
  BodyPool(const BodyPool&) = delete;
  BodyPool& operator=(const BodyPool&) = delete;

  Handle Create(const btRigidBody::btRigidBodyConstructionInfo& info);

 private:
  static constexpr std::size_t kChunk = 256;
  struct alignas(btRigidBody) Storage {
    unsigned char bytes[sizeof(btRigidBody)];
  };

  void Destroy(btRigidBody* body);

  std::vector<std::unique_ptr<Storage[]>> chunks_;
  std::vector<Storage*> free_;  // the lowest address last, so a fresh chunk fills in order
};

}  // namespace engine::detail
