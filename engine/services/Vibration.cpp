/*
 * Defines a constructor that ignores its World, since counting requests needs none.
 */
#include "engine/services/Vibration.h"

namespace engine {

Vibration::Vibration(World&) {}

}  // namespace engine
