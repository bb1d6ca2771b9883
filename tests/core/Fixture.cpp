/*
 * Looks test data up under FIXTURE_DIR; a name with no file there throws before anything is read.
 */
#include "tests/core/Fixture.h"

#include <filesystem>
#include <stdexcept>

#include "tests/support/Files.h"

std::string Fixture(std::string_view name) {
  const std::filesystem::path path = std::filesystem::path(FIXTURE_DIR) / std::string(name);
  if (!std::filesystem::exists(path)) throw std::runtime_error("no fixture " + std::string(name));
  return ReadBytes(path);
}
