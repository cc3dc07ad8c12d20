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
  // Pays a price already found affordable, line by line in order, without asking again. False when a line
  // is not held in full at its turn (a handler of an earlier line spent from the wallet): that line and the
  // rest stay unpaid, the earlier ones stay paid. Reporting it is the caller's business.
  bool Pay(const ResourcePrice& price);
};

}  // namespace game
