#pragma once

#include <stdexcept>

namespace window {

// The platform cannot give us a window (no display, no OpenGL 3.3 context): the caller says so and runs
// without one or stops.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace window
