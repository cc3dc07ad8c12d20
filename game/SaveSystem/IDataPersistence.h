#pragma once

#include "engine/core/Object.h"

namespace game {

class GameData;

// A participant in saving and loading: writes its state into the save record and reads it back.
class IDataPersistence : public engine::ObjectInterface {
 public:
  virtual ~IDataPersistence() = default;

  virtual void Save(GameData& gameData) = 0;
  virtual void Load(GameData& gameData) = 0;
};

}  // namespace game
