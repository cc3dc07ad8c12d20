/*
 * Ends child nodes from last to first, passing over null entries.
 */
#include "engine/behaviour/Composite.h"

namespace engine {

void Composite::EndChildren() {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (*it) EndNode(**it);
  }
}

}  // namespace engine
