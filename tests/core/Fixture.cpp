#include "tests/core/Fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

std::string Fixture(std::string_view name) {
  std::ifstream in(std::filesystem::path(FIXTURE_DIR) / std::string(name), std::ios::binary);
  if (!in) throw std::runtime_error("no fixture " + std::string(name));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
