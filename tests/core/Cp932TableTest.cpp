#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/tables/DictionarySize.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "tests/core/Fixture.h"
#include "tests/core/Hex.h"
#include "tests/support/ProgramDir.h"

using namespace core;

// Every code of code page 932, and every character, converted as fixtures/cp932_table.txt says:
// as glibc's iconv converts them, on which the program's files were first written. This holds the
// program's own tables to it on every system.

namespace {

struct Code {
  std::string bytes;
  std::optional<char32_t> character;  // nullopt where the code is refused
  std::string writtenAs;              // the code the character is written as
};

struct Table {
  std::vector<Code> codes;
  // Characters that no code reads as but that are written all the same.
  std::vector<std::pair<char32_t, std::string>> written;
};

std::string Bytes(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

// U+301C, as the table names it.
std::string Name(char32_t c) {
  char name[12];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

char32_t CharacterOf(const std::string& field) {
  return static_cast<char32_t>(std::stoul(field.substr(2), nullptr, 16));
}

Table ReadTable() {
  Table table;
  std::istringstream lines(Fixture("cp932_table.txt"));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.starts_with('#')) continue;
    std::istringstream fields(line);
    std::string first, second, third;
    fields >> first >> second >> third;
    if (first.starts_with("U+")) {
      table.written.emplace_back(CharacterOf(first), Bytes(second));
    } else if (second == "-") {
      table.codes.push_back({Bytes(first), std::nullopt, {}});
    } else {
      table.codes.push_back(
          {Bytes(first), CharacterOf(second), Bytes(third.empty() ? first : third)});
    }
  }
  return table;
}

const Table& TheTable() {
  static const Table table = ReadTable();
  return table;
}

TEST(Cp932Table, CoversEverySingleByteAndEveryDoubleByteCode) {
  // 256 single bytes; 60 lead bytes (81 to 9F, E0 to FC) by 188 trail bytes (40 to 7E, 80 to FC).
  EXPECT_EQ(TheTable().codes.size(), 256u + 60u * 188u);
}

// Each test lists the codes or characters that convert otherwise, so that one failure names all.

TEST(Cp932Table, EveryCodeReadsAsTheTableSays) {
  std::vector<std::string> differing;
  for (const Code& code : TheTable().codes) {
    const std::optional<std::string> expected =
        code.character ? std::optional(Utf8Of(*code.character)) : std::nullopt;
    if (DecodeCp932(code.bytes).text != expected) differing.push_back(Hex(code.bytes));
  }
  EXPECT_EQ(differing, std::vector<std::string>{});
}

TEST(Cp932Table, EveryCharacterIsWrittenAsTheTableSays) {
  std::vector<std::string> differing;
  const auto check = [&](char32_t c, const std::string& bytes) {
    if (EncodeCp932(Utf8Of(c)).text != bytes) differing.push_back(Name(c));
  };
  for (const Code& code : TheTable().codes) {
    if (code.character) check(*code.character, code.writtenAs);
  }
  for (const auto& [c, bytes] : TheTable().written) check(c, bytes);
  EXPECT_EQ(differing, std::vector<std::string>{});
}

// The dictionary file is weighed without the encoder: every character as it is read, alone and
// among all the others in one long text.
TEST(Cp932Table, EveryCharacterReadIsCountedAsTheBytesItIsWrittenAs) {
  std::vector<std::string> differing;
  std::string all;
  for (const Code& code : TheTable().codes) {
    if (!code.character) continue;
    const std::string character = Utf8Of(*code.character);
    if (Cp932Size(character) != code.writtenAs.size()) differing.push_back(Name(*code.character));
    all += character;
  }
  EXPECT_EQ(differing, std::vector<std::string>{});
  EXPECT_EQ(Cp932Size(all), EncodeCp932(all).text->size());
}

TEST(Cp932Table, EveryOtherCharacterIsRefused) {
  std::set<char32_t> known;
  for (const Code& code : TheTable().codes) {
    if (code.character) known.insert(*code.character);
  }
  for (const auto& [c, bytes] : TheTable().written) known.insert(c);
  std::vector<std::string> written;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || known.contains(c)) continue;
    if (EncodeCp932(Utf8Of(c)).text) written.push_back(Name(c));
  }
  EXPECT_EQ(written, std::vector<std::string>{});
}

}  // namespace
