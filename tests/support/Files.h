#pragma once

#include <filesystem>
#include <string>

// Whole files by path, for tests that work on folders other than a ProgramDir.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
