/*
 * Replaces both tables, with one row beyond maxWords for row 0.
 */
#include "core/tables/ModVokaro2.h"

namespace core {

void ModVokaro2::CreateTables(std::int16_t maxWords) {
  Words = Table<std::string, 2>(maxWords + 1);
  Kiroku = Table<std::int16_t, 5>(maxWords + 1);
  WordCount = 0;
  MaxWords = maxWords;
}

}  // namespace core
