#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/JsonText.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/Files.h"
#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/SaveSystemSettings.h"

namespace app::testing {

// What a game left in its data directory: the save as the game would read it, and the analytics lines.
inline std::shared_ptr<game::GameData> DecodedSave(const std::filesystem::path& directory) {
  game::JSonSerializer serializer;
  game::SaveSystemSettings settings;
  return game::FileDataService(serializer, directory, settings).Load("PlayerData");
}

inline std::vector<engine::Json> AnalyticsLines(const std::filesystem::path& directory) {
  std::vector<engine::Json> lines;
  const std::string text = engine::Files::ReadAllText(directory / std::string(engine::AnalyticsClient::kFileName));
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(engine::ParseJsonText(std::string_view(text).substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

// The lines of one analytics event, in the order they were sent.
inline std::vector<engine::Json> EventsNamed(const std::vector<engine::Json>& lines, std::string_view name) {
  std::vector<engine::Json> found;
  for (const engine::Json& line : lines) {
    if (line.value("event", "") == name) found.push_back(line);
  }
  return found;
}

}  // namespace app::testing
