/*
 * Lets the caller's function fill an indenting writer, then returns its text.
 */
#include "game/SaveSystem/JSonSerializer.h"

namespace game {

std::string JSonSerializer::WriteText(const std::function<void(SaveWriter&)>& write) const {
  SaveWriter out(2);
  write(out);
  return out.Take();
}

}  // namespace game
