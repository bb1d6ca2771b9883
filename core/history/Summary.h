#pragma once

#include <chrono>
#include <cstdint>

#include "core/history/History.h"

namespace core {

// What the history window shows beneath its charts, and the figures it draws.

struct HistoryTotals {
  // Days with at least one question asked.
  int daysStudied = 0;
  // Those days in a row up to today, or up to yesterday while today has none yet: a run is not
  // broken before the day is over.
  int run = 0;
  // The questions asked from this week's Monday to today.
  std::int64_t thisWeek = 0;

  bool operator==(const HistoryTotals&) const = default;
};

HistoryTotals Totals(const History& history, std::chrono::sys_days today);

// The questions asked and answered right on a day, in every course together.
std::int64_t Asked(const HistoryDay& day);
std::int64_t Right(const HistoryDay& day);

// The share of blue entries of the course, in percent; 0 for a course without entries.
double MasteredShare(const CourseDay& course);

}  // namespace core
