/*
 * Writes an amount to the label or blanks it; without a label both do nothing.
 */
#include "game/UI/ResourceDisplay.h"

namespace game {

void ResourceDisplay::SetResource(const std::string& /*id*/, int amount) {
  if (text) text->SetText(std::to_string(amount));
}

void ResourceDisplay::Clear() {
  if (text) text->SetText(std::string());
}

}  // namespace game
