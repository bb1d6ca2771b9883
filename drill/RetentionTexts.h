#pragma once

#include <array>
#include <chrono>
#include <string>

#include "core/tables/ModVokaro2.h"
#include "drill/RecallModel.h"

namespace drill {

using namespace core;

// What 学習の記録 says of how much the learner keeps, in words a student reads at a glance.
struct RetentionTexts {
  // One line per course, by mode: the share of words recalled when asked again on a later day,
  // over the last 7 and 30 days, and the words of the dictionary due today.
  std::array<std::string, 4> courses;
  // How well the predictions fit this learner, once kMinimumPredicted answers were predicted; till
  // then, how many more it waits for.
  std::string model;
};

// Answers on a later day than the word's last before the model's fit is told.
inline constexpr std::int64_t kMinimumPredicted = 100;

RetentionTexts DescribeRetention(const RecallModel& model, const ModVokaro2& m,
                                 std::chrono::sys_days today);

}  // namespace drill
