/*
 * Finds an object's drag relay or adds one, so repeated calls share one relay.
 */
#include "engine/ui/DragEventRelay.h"

#include "engine/core/GameObject.h"

namespace engine {

DragEventRelay& DragEventRelay::Of(GameObject& object) {
  if (auto* existing = object.GetComponent<DragEventRelay>()) return *existing;
  return *object.AddComponent<DragEventRelay>();
}

}  // namespace engine
