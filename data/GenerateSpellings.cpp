// Writes the other spellings of the delivered meanings (data/OtherSpellings.h) from the source
// list and EDICT. Run by the build; prints how many meanings gained spellings, the figure
// data/README.md gives.
#include <cstring>
#include <iostream>

#include "core/files/FileIo.h"
#include "data/OtherSpellings.h"
#include "data/WordList.h"

using namespace core;

namespace {

// Reports a failure itself, with the path and the system's reason, so main only has to stop. True
// means that file.bytes is set, which main relies on when it dereferences it.
bool Read(const char* path, FileBytes& file) {
  file = ReadWholeFile(path);
  if (!file.bytes) std::cerr << path << ": " << std::strerror(file.error) << '\n';
  return file.bytes.has_value();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: " << argv[0] << " words.tsv edict Spellings.tsv\n";
    return 2;
  }
  FileBytes list, edict;
  if (!Read(argv[1], list) || !Read(argv[2], edict)) return 1;
  WordList words;
  if (const auto error = ParseWordList(*list.bytes, words)) {
    std::cerr << argv[1] << ':' << error->line << ": " << Describe(*error) << '\n';
    return 1;
  }
  std::vector<std::string> lines;
  std::string_view text = *edict.bytes;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // A line for which EucJpLine gives nothing is dropped, so an index in lines is not a line
    // number of the file.
    if (std::optional<std::string> line = EucJpLine(text.substr(0, end))) {
      lines.push_back(std::move(*line));
    }
    // A last line without a line feed leaves end at npos, where end + 1 would wrap to 0, remove
    // nothing and loop for ever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  const std::vector<SpellingsOf> spellings = OtherSpellings(words.entries, lines);
  if (const auto error = WriteFileAtomically(argv[3], SpellingsFileBytes(spellings))) {
    std::cerr << argv[3] << ": " << std::strerror(*error) << '\n';
    return 1;
  }
  // Reached only once the file is written, so a failed run prints no figure.
  std::cout << spellings.size() << " of " << words.entries.size()
            << " delivered meanings have other spellings\n";
  return 0;
}
