#pragma once

#include <ctime>

// The calendar date and time of `seconds` in the learner's time zone.
std::tm LocalTime(std::time_t seconds);
