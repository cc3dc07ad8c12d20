#pragma once

namespace engine {

// Entry point: called when the scope that registered it is built (in registration order).
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

}  // namespace engine
