#pragma once

#include <string_view>

// A data folder's files before and after a commit of the pair that removed "apple". Every entry
// has states of its own, so that a record paired with the wrong word shows.
inline constexpr std::string_view kSettings = "1,20,3,5,,\r\n,,,,,\r\n,,,,,\r\n";
inline constexpr std::string_view kDictionary =
    "\"English\",\"Japanese\"\r\n\"apple\",\"a\"\r\n\"bird\",\"b\"\r\n\"cat\",\"c\"\r\n";
inline constexpr std::string_view kRecords = "0,9,0,0,0\r\n1,1,1,1,1\r\n2,2,2,2,2\r\n3,3,3,3,3\r\n";
inline constexpr std::string_view kDictionaryAfter =
    "\"English\",\"Japanese\"\r\n\"bird\",\"b\"\r\n\"cat\",\"c\"\r\n";
inline constexpr std::string_view kRecordsAfter = "0,9,0,0,0\r\n1,2,2,2,2\r\n2,3,3,3,3\r\n";
