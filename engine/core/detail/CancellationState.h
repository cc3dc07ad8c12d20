#pragma once

#include <vector>

#include "engine/core/CancellationToken.h"

namespace engine::detail {

// Shared by a source and its tokens.
class CancellationState {
 public:
  bool IsCancelled() {
    if (cancelled) return true;
    for (const CancellationToken& link : links) {
      if (link.IsCancellationRequested()) {
        // Latch, and let go of the parents: later checks are one flag read.
        cancelled = true;
        links.clear();
        return true;
      }
    }
    return false;
  }

  bool cancelled = false;
  bool disposed = false;
  std::vector<CancellationToken> links;
};

}  // namespace engine::detail
