/*
 * Turns a cost line's resource id into its wallet key.
 */
#include "game/Stats/Resource.h"

namespace game {

const std::string& Resource::Key() const {
  // Static, because the returned reference must outlive the call.
  static const std::string none;
  return id ? id->value : none;
}

}  // namespace game
