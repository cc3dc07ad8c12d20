#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Base of everything a Ref<T> can point at. Its life token expires the moment the object is torn down,
// which is what lets a Ref read as empty afterwards. The token is made the first time something asks for it,
// so an object nothing refers to pays one word and no allocation.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::weak_ptr<const void> LifeToken() const;

 protected:
  Object() = default;

 private:
  friend class GameObject;
  friend class World;

  // Ends the token before the memory goes (the world frees torn-down objects at the end of a destroy pass).
  // A token asked for afterwards is already expired.
  void ExpireLifeToken() const;

  static constexpr std::uintptr_t kExpired = 1;
  // 0 until something asks for the token; then the address of its cell, a block holding the one strong
  // reference to itself; kExpired once the object is torn down.
  mutable std::uintptr_t token_ = 0;
};

}  // namespace engine
