/*
 * Starts each new run with its own wallet, never null.
 */
#include "game/SaveSystem/ActiveRunData.h"

#include "game/Stats/ResourceWallet.h"

namespace game {

ActiveRunData::ActiveRunData() : ResourceWallet(std::make_shared<game::ResourceWallet>()) {}

}  // namespace game
