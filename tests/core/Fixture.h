#pragma once

#include <string>
#include <string_view>

// The bytes of a checked-in file in tests/core/fixtures.
std::string Fixture(std::string_view name);
