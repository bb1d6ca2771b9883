/*
 * Breaks a time_t into local calendar fields with Windows' localtime_s.
 */
#include "core/files/LocalTime.h"

namespace core {

std::tm LocalTime(std::time_t seconds) {
  std::tm local{};
  localtime_s(&local, &seconds);
  return local;
}

}  // namespace core
