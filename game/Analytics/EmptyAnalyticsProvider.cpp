/*
 * Builds a coloured, one-line description of parameters for logs.
 */
#include "game/Analytics/EmptyAnalyticsProvider.h"

#include <fmt/format.h>

namespace game {

std::string EmptyAnalyticsProvider::Describe(const std::vector<AnalyticsParameter>& parameters) {
  std::string out;
  for (const AnalyticsParameter& p : parameters) {
    std::string value;
    // Handled here because ToText would give an empty string for no value.
    if (std::holds_alternative<std::monostate>(p.value)) {
      value = "null";
    } else if (const auto* f = std::get_if<float>(&p.value)) {
      // Rounded for reading, unlike ToText: 0.126 shows as 0.13.
      value = fmt::format("{:.2f}", *f);
    } else if (const auto* d = std::get_if<double>(&p.value)) {
      value = fmt::format("{:.2f}", *d);
    } else {
      value = AnalyticsParameter::ToText(p.value);
    }
    if (!out.empty()) out += ", ";
    out += "<color=yellow>" + p.key + "</color>=<color=white>" + value + "</color>";
  }
  return out;
}

}  // namespace game
