#pragma once

#include <memory>
#include <string>

namespace game {

class GameData;

// Where the save record is kept.
class IDataService {
 public:
  virtual ~IDataService() = default;

  // Writes the record under its Name, replacing what was kept before.
  virtual void Save(const GameData& data) = 0;
  // The record kept under `name`, or a fresh one named `name` when there is none.
  virtual std::shared_ptr<GameData> Load(const std::string& name) = 0;
  // Forgets the record kept under `name`; nothing when there is none.
  virtual void Delete(const std::string& name) = 0;
};

}  // namespace game
