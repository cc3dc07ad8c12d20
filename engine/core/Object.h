#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Base of everything a Ref<T> can point at. Its life token expires the moment the object is torn down,
// which is what lets a Ref read as empty afterwards. The token is made the first time something asks for it
// and kept in a table beside the objects, so an object nothing refers to pays one byte and no allocation.
// Objects live on the game's one thread; so does the table.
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
  void ExpireLifeToken() const {
    if (token_ != kHasToken) {
      token_ = kExpired;
      return;
    }
    DropToken();
  }
  void DropToken() const;

  enum Token : std::uint8_t { kNoToken, kHasToken, kExpired };
  // Derived classes put their first small fields in the bytes after this one.
  mutable Token token_ = kNoToken;
};

// Marks an interface that engine objects implement, so a Ref can hold it: `class IDamageable : public
// engine::ObjectInterface`. Nothing tells a Ref when a plain object dies, so an interface that plain classes
// implement stays unmarked and is held by reference instead.
class ObjectInterface {
 protected:
  ObjectInterface() = default;
  ~ObjectInterface() = default;
};

}  // namespace engine
