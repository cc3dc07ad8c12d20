/*
 * Orders the start-up steps by number, lowest first: launch type at -100, first-launch world last
 * at 201.
 */
#pragma once

namespace game {

struct LoadingSequencePriority {
  static constexpr int LaunchOptions = -100;
  static constexpr int SaveSystem = 0;
  static constexpr int AnalyticsInitialization = 1;
  static constexpr int Settings = 100;
  static constexpr int MainMenuSceneLoading = 200;
  static constexpr int FirstTimeLaunch = 201;
};

}  // namespace game
