#pragma once

#include <string>
#include <utility>

#include "game/Stats/Wallet.h"

namespace game {

class ResourcePrice;

// The wallet of resources, keyed by the value strings of ResourceId assets: the run wallet, every storage's
// wallet and every gatherer's load. RecordSerialization reads and writes it for the save file.
class ResourceWallet : public Wallet<std::string> {
 public:
  ResourceWallet() : Wallet(-1, -1) {}
  explicit ResourceWallet(int singleItemLimit, int totalItemLimit = -1) : Wallet(singleItemLimit, totalItemLimit) {}

  // The id as passed and the amount held (0 when absent).
  std::pair<std::string, int> GetResource(const std::string& id) const { return {id, GetItemAmount(id)}; }
  bool CanAfford(const ResourcePrice& price) const;
  // Pays the whole price, line by line in order, or nothing (then no callback is raised).
  bool TryPurchase(const ResourcePrice& price);
};

}  // namespace game
