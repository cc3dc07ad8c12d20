#pragma once

namespace engine {

// Called when the scope is disposed (its scene unloads), last-made first, for entry points registered as
// IDisposable and for every container-made instance that implements it.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace engine
