#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// What the autopilot buys in a level, in order, and what it repairs between waves: its own content, beside
// the game's under the content root.
//
//   {"buy": [
//      {"zone": "Towers/Crossing", "card": "Bolt Tower"},   // the slot's tower, chosen on its card
//      {"zone": "Towers/Crossing", "name": "tower"},        // then that tower's next level
//      {"zone": "Zones/StrongholdZone", "name": "stronghold"}],
//    "repair": [{"zone": "Stronghold/Gate/RepairZone", "name": "gate"}]}
//
// A zone is named by its object path in the level, or by a path above it: an item buys once in the first
// zone shown there. An item's line in the run's report is its card's title, or its name with the level
// reached when the zone raises one. Errors in the file are std::invalid_argument naming the file and field.
struct ShoppingList {
  struct Item {
    std::string zone;
    std::optional<std::string> card;
    std::string name;
  };
  struct Repair {
    std::string zone;
    std::string name;
  };

  // Where the list of the first world lies under the content root.
  static constexpr const char* kFirstWorld = "autopilot/world_1.json";

  static ShoppingList Load(const std::filesystem::path& file);
  static ShoppingList Parse(std::string_view text, const std::string& source);

  std::vector<Item> buy;
  std::vector<Repair> repair;
};

}  // namespace app
