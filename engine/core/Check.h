#pragma once

#include "engine/core/Log.h"

// A caller's misuse at run time (a call at the wrong moment, an unknown name asked for): log an error and return
// before anything changed, so the caller's state stays as it was. Not for a broken invariant, which is
// REDOUBT_ASSERT (engine/core/Assert.h), nor for bad content or save data, which throw their reader's error.
// The message is a plain text or a format string with its arguments, as engine::Log::Error takes them.
//
//   REDOUBT_FAIL_IF(!GameData, "SaveGame: the save record is not loaded");
//   REDOUBT_FAIL_IF_V(path.empty(), nullptr, "no scene has build index {}", buildIndex);
#define REDOUBT_FAIL_IF(condition, ...)  \
  do {                                   \
    if (condition) [[unlikely]] {        \
      ::engine::Log::Error(__VA_ARGS__); \
      return;                            \
    }                                    \
  } while (false)

// The same for a function with a result: `value` is returned (and only evaluated) when the condition holds.
#define REDOUBT_FAIL_IF_V(condition, value, ...) \
  do {                                           \
    if (condition) [[unlikely]] {                \
      ::engine::Log::Error(__VA_ARGS__);         \
      return value;                              \
    }                                            \
  } while (false)
