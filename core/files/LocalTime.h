#pragma once

#include <ctime>

namespace core {

// The calendar date and time of `seconds` in the learner's time zone.
std::tm LocalTime(std::time_t seconds);

}  // namespace core
