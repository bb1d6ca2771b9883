#pragma once

#include <random>
#include <string>

// Words and meanings for the benchmarks, drawn from a seeded generator so that every run measures
// the same files.

// Lower-case letters, 3 to 12 of them.
std::string RandomWord(std::mt19937& random);
// One to four pieces of the kana and kanji meanings are made of, some with a comma, so that the
// records need their quotes.
std::string RandomMeaning(std::mt19937& random);

// A new folder under the system's temporary folder, ending in "/".
std::string MakeBenchFolder();
