#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/CancellationToken.h"

namespace engine {

// Owns a cancellation flag and hands out tokens that observe it. Not copyable; movable (a moved-from source
// hands out None() tokens and ignores Cancel). Destroying a source leaves its tokens as they are.
class CancellationTokenSource {
 public:
  CancellationTokenSource();
  ~CancellationTokenSource();
  CancellationTokenSource(CancellationTokenSource&& other) noexcept;
  CancellationTokenSource& operator=(CancellationTokenSource&& other) noexcept;
  CancellationTokenSource(const CancellationTokenSource&) = delete;
  CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

  // Cancelled as soon as any of `tokens` is (or already, if one is).
  static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);
  static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

  CancellationToken Token() const;
  void Cancel();
  bool IsCancellationRequested() const;
  // Freezes the state: Cancel becomes a no-op and linked tokens are no longer followed, so existing tokens
  // keep whatever state they have now.
  void Dispose();

 private:
  std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine
