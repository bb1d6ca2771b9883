// Writes the delivered dictionary, English.dat and its identical factory copy English.bac, from
// the source list. Run by the build; a bad entry fails the build with the file and line.
#include <cstring>
#include <iostream>

#include "core/files/FileIo.h"
#include "data/WordList.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: " << argv[0] << " words.tsv English.dat English.bac\n";
    return 2;
  }
  const std::string source = argv[1];
  const FileBytes text = ReadWholeFile(source);
  if (!text.bytes) {
    std::cerr << source << ": " << std::strerror(text.error) << '\n';
    return 1;
  }
  std::vector<WordRow> entries;
  if (const auto error = ParseWordList(*text.bytes, entries)) {
    std::cerr << source << ':' << error->line << ": " << Describe(*error) << '\n';
    return 1;
  }
  const std::string bytes = DictionaryFileBytes(entries);
  for (const char* output : {argv[2], argv[3]}) {
    if (const auto error = WriteFileAtomically(output, bytes)) {
      std::cerr << output << ": " << std::strerror(*error) << '\n';
      return 1;
    }
  }
  return 0;
}
