// Writes the delivered dictionary, English.dat and its identical factory copy English.bac, from
// the source list, and the words of the level books as C++ for the program to carry. Run by the
// build; a bad entry fails the build with the file and line.
#include <cstring>
#include <iostream>
#include <span>

#include "core/files/FileIo.h"
#include "data/WordList.h"

using namespace core;

namespace {

// The entries as the initialiser of an array of DeliveredWord.
std::string Initialiser(std::span<const WordRow> entries) {
  const auto literal = [](const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    return quoted + '"';
  };
  std::string code;
  for (const WordRow& entry : entries) {
    code += "    {" + literal(entry[0]) + ", " + literal(entry[1]) + "},\n";
  }
  return code;
}

std::string LevelBookWords(const WordList& list) {
  const std::span<const WordRow> entries = list.entries;
  return "// Written by generate_dictionary from data/words.tsv.\n"
         "#include \"data/LevelBooks.h\"\n\n"
         "namespace {\n\n"
         "constexpr DeliveredWord kJunior[] = {\n" +
         Initialiser(entries.first(list.juniorCount)) +
         "};\n"
         "constexpr DeliveredWord kSenior[] = {\n" +
         Initialiser(entries.subspan(list.juniorCount)) +
         "};\n\n"
         "}  // namespace\n\n"
         "std::span<const DeliveredWord> JuniorWords() { return kJunior; }\n"
         "std::span<const DeliveredWord> SeniorWords() { return kSenior; }\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: " << argv[0] << " words.tsv English.dat English.bac LevelBookWords.cpp\n";
    return 2;
  }
  const std::string source = argv[1];
  const FileBytes text = ReadWholeFile(source);
  if (!text.bytes) {
    std::cerr << source << ": " << std::strerror(text.error) << '\n';
    return 1;
  }
  WordList list;
  if (const auto error = ParseWordList(*text.bytes, list)) {
    std::cerr << source << ':' << error->line << ": " << Describe(*error) << '\n';
    return 1;
  }
  const std::string bytes = DictionaryFileBytes(list.entries);
  const std::pair<const char*, std::string> outputs[] = {
      {argv[2], bytes}, {argv[3], bytes}, {argv[4], LevelBookWords(list)}};
  for (const auto& [output, content] : outputs) {
    if (const auto error = WriteFileAtomically(output, content)) {
      std::cerr << output << ": " << std::strerror(*error) << '\n';
      return 1;
    }
  }
  return 0;
}
