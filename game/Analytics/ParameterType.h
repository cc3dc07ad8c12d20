/*
 * Auto asks AnalyticsParameter's constructor to choose from the value.
 */
#pragma once

namespace game {

enum class ParameterType { Auto = 0, String = 1, Integer = 2, Float = 3, Double = 4, Boolean = 5, Vector3 = 6 };

}  // namespace game
