#pragma once

#include <filesystem>
#include <map>
#include <string>

// Whole files by path, for tests that work on folders other than a ProgramDir.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// Every folder and file under `root`, named by their UTF-8 paths relative to it, with the bytes of
// the files: what a failed start must leave as it found it. The file `unread`, a path relative to
// `root` such as an executable of tens of megabytes that no test writes, is only listed.
std::map<std::string, std::string> Tree(const std::filesystem::path& root,
                                        const std::filesystem::path& unread = {});
