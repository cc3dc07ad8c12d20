/*
 * Turns the JSON text of a shopping list into Items and Repairs, in the order of the file. Parse
 * checks an object's keys before it reads the fields, so a misspelled key is refused rather than
 * ignored. The first mistake throws through Fail, so a caller gets a whole list or none. Either
 * list may be absent and then stays empty.
 */
#include "app/ShoppingList.h"

#include <algorithm>
#include <initializer_list>

#include <fmt/format.h>

#include "app/JsonInput.h"
#include "engine/services/Files.h"

namespace app {
namespace {

using JsonInput::Fail;

std::string ReadText(const engine::Json& entry, const char* key, const std::string& source, const std::string& where) {
  const auto found = entry.find(key);
  if (found == entry.end()) Fail(source, where + "." + key, "missing");
  if (!found->is_string() || found->get<std::string>().empty()) Fail(source, where + "." + key, "expected a text");
  return found->get<std::string>();
}

void CheckKeys(const engine::Json& entry, std::initializer_list<std::string_view> known, const std::string& source,
               const std::string& where) {
  if (!entry.is_object()) Fail(source, where, "expected an object");
  for (const auto& [key, value] : entry.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) Fail(source, where + "." + key, "unknown field");
  }
}

// Null means the key is absent; a value that is not a list fails. The pointer leads into `root`,
// which must outlive it.
const engine::Json* List(const engine::Json& root, const char* key, const std::string& source) {
  const auto found = root.find(key);
  if (found == root.end()) return nullptr;
  if (!found->is_array()) Fail(source, key, "expected a list");
  return &*found;
}

}  // namespace

ShoppingList ShoppingList::Load(const std::filesystem::path& file) {
  return Parse(engine::Files::ReadAllText(file), file.string());
}

ShoppingList ShoppingList::Parse(std::string_view text, const std::string& source) {
  const engine::Json root = JsonInput::Parse(text, source);
  CheckKeys(root, {"buy", "repair"}, source, "root");
  ShoppingList list;
  if (const engine::Json* buy = List(root, "buy", source)) {
    for (std::size_t i = 0; i < buy->size(); ++i) {
      const engine::Json& entry = (*buy)[i];
      // Prefix for this entry's errors: a second entry without a zone reads "buy[1].zone: missing"
      // after the source.
      const std::string where = fmt::format("buy[{}]", i);
      CheckKeys(entry, {"zone", "card", "name"}, source, where);
      Item item;
      item.zone = ReadText(entry, "zone", source, where);
      // With a card, the name may be left out and stays empty; without one it is required, so a
      // first entry with just a zone fails at buy[0].name.
      if (entry.contains("card")) item.card = ReadText(entry, "card", source, where);
      // A card's title names what it buys.
      if (!item.card || entry.contains("name")) item.name = ReadText(entry, "name", source, where);
      list.buy.push_back(std::move(item));
    }
  }
  if (const engine::Json* repair = List(root, "repair", source)) {
    for (std::size_t i = 0; i < repair->size(); ++i) {
      const engine::Json& entry = (*repair)[i];
      const std::string where = fmt::format("repair[{}]", i);
      CheckKeys(entry, {"zone", "name"}, source, where);
      // Braces evaluate left to right, so a missing zone is reported before a missing name.
      list.repair.push_back({ReadText(entry, "zone", source, where), ReadText(entry, "name", source, where)});
    }
  }
  return list;
}

}  // namespace app
