#pragma once

namespace game {

struct TutorialActionAnalyticsData;

// A completed tutorial action as the level's analytics see it: what it reports.
class ITutorialAction {
 public:
  virtual ~ITutorialAction() = default;
  virtual const TutorialActionAnalyticsData& AnalyticsData() const = 0;
};

}  // namespace game
