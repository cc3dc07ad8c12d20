#pragma once

namespace game {

class GameData;

// A participant in saving and loading: writes its state into the save record and reads it back.
class IDataPersistence {
 public:
  virtual ~IDataPersistence() = default;

  virtual void Save(GameData& gameData) = 0;
  virtual void Load(GameData& gameData) = 0;
};

}  // namespace game
