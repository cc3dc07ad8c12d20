#pragma once

#include <optional>
#include <string>

namespace game {

// What the save system needs of the scene loader: the sceneID of the content scene loaded now, by which a
// saved run is matched to its level. None while no content scene is loaded.
class ICurrentSceneIdSource {
 public:
  virtual ~ICurrentSceneIdSource() = default;

  virtual std::optional<std::string> CurrentSceneID() const = 0;
};

}  // namespace game
