#pragma once

#include <memory>

namespace engine {

// Base of everything a Ref<T> can point at. Its life token expires the moment the object is torn down,
// which is what lets a Ref read as empty afterwards.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  std::weak_ptr<const void> LifeToken() const { return alive_; }

 protected:
  Object() : alive_(std::make_shared<char>(0)) {}

 private:
  std::shared_ptr<const void> alive_;
};

}  // namespace engine
