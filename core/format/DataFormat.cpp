#include "core/format/DataFormat.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/format/RecordFields.h"
#include "core/format/RecordReader.h"
#include "core/format/RecordWriter.h"
#include "core/text/Cp932.h"

namespace core {

namespace {

DataError At(std::string_view file, int line, DataProblem problem, int detail = 0) {
  return {std::string(file), line, problem, detail};
}

int LineOfOffset(std::string_view bytes, std::size_t offset) {
  return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
}

std::optional<DataError> Decode(std::string_view bytes, std::string_view file, std::string& text) {
  Cp932Result decoded = DecodeCp932(bytes);
  if (!decoded.text) {
    return At(file, LineOfOffset(bytes, decoded.failure.offset), DataProblem::BadEncoding);
  }
  text = std::move(*decoded.text);
  return std::nullopt;
}

DataError Malformed(std::string_view file, const RecordReader& reader) {
  return At(file, reader.Line(), *reader.Problem());
}

// No slot for a number that overflows a double, or one so small that it would read as 0: taking
// either as 0 would turn RecordsFlag into a first run and zero the learner's records.
std::optional<KidouSlot> ToSlot(const Field& field) {
  switch (field.kind) {
    case Field::Kind::Empty:
      return std::monostate{};
    case Field::Kind::Number: {
      double value = 0;
      const auto result =
          std::from_chars(field.value.data(), field.value.data() + field.value.size(), value);
      if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
      return value;
    }
    case Field::Kind::Text:
      return std::string(field.value);
  }
  return std::monostate{};
}

// Slots 1 to 3 all lie in the first record, so a refusal names its line.
std::optional<DataError> CheckNumberSlots(const std::array<KidouSlot, kKidouSlots>& slots,
                                          std::string_view file, int firstLine) {
  const std::optional<double> maxWords = SlotNumber(slots[kMaxWordsSlot]);
  if (!maxWords || *maxWords < 0 || *maxWords != std::floor(*maxWords)) {
    return At(file, firstLine, DataProblem::MaxWordsNotWhole);
  }
  for (const int slot : {kYellowFilterSlot, kBlueFilterSlot}) {
    if (!SlotNumber(slots[slot])) {
      return At(file, firstLine, DataProblem::FilterNotNumber, slot);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<DataError> ParseSettings(std::string_view bytes, std::string_view file,
                                       std::array<KidouSlot, kKidouSlots>& slots) {
  std::string text;
  if (auto error = Decode(bytes, file, text)) return error;
  RecordReader reader(text);
  std::array<KidouSlot, kKidouSlots> read;
  int firstLine = 0;
  for (int record = 0; record < kSettingsRecords; ++record) {
    if (!reader.Next()) {
      if (reader.Problem()) return Malformed(file, reader);
      // The line where the missing record was due.
      return At(file, reader.Line() + 1, DataProblem::TooFewSettings);
    }
    if (record == 0) firstLine = reader.Line();
    const auto& fields = reader.Fields();
    if (fields.size() < kSettingsPerRecord)
      return At(file, reader.Line(), DataProblem::TooFewSettings);
    if (fields.size() > kSettingsPerRecord) {
      return At(file, reader.Line(), DataProblem::FieldCount, kSettingsPerRecord);
    }
    for (int i = 0; i < kSettingsPerRecord; ++i) {
      std::optional<KidouSlot> slot = ToSlot(fields[i]);
      if (!slot) return At(file, reader.Line(), DataProblem::NumberOutOfRange);
      read[record * kSettingsPerRecord + i] = std::move(*slot);
    }
  }
  if (auto error = CheckNumberSlots(read, file, firstLine)) return error;
  slots = std::move(read);
  return std::nullopt;
}

std::string SettingsBytes(const std::array<KidouSlot, kKidouSlots>& slots) {
  RecordWriter writer;
  for (int i = 0; i < kKidouSlots; ++i) {
    writer.Slot(slots[i]);
    if (i % kSettingsPerRecord == kSettingsPerRecord - 1) writer.EndRecord();
  }
  // Settings texts come from the file itself and so always encode.
  return *EncodeCp932(writer.Result()).text;
}

std::optional<DataError> ParseDictionary(std::string_view bytes, std::string_view file,
                                         Table<std::string, 2>& words, int& rowsRead) {
  std::string text;
  if (auto error = Decode(bytes, file, text)) return error;
  RecordReader reader(text);
  // The whole file is checked before the first row changes. Until then the texts stay in `text`:
  // copying each only once, into a cell that may already have room, halves the time a full
  // dictionary takes to load compared with building a string of its own for every text.
  std::vector<std::array<std::string_view, 2>> rows;
  const std::ptrdiff_t lines = std::count(text.begin(), text.end(), '\n') + 1;
  rows.reserve(static_cast<std::size_t>(std::min<std::ptrdiff_t>(lines, words.Rows())));
  while (reader.Next()) {
    if (static_cast<int>(rows.size()) == words.Rows()) {
      return At(file, reader.Line(), DataProblem::TooManyEntries, words.Rows() - 1);
    }
    const auto& fields = reader.Fields();
    if (fields.size() != 2) return At(file, reader.Line(), DataProblem::FieldCount, 2);
    rows.push_back({fields[0].value, fields[1].value});
  }
  if (reader.Problem()) return Malformed(file, reader);
  if (rows.empty()) return At(file, 0, DataProblem::NoRecord);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    words(0, static_cast<int>(i)).assign(rows[i][0]);
    words(1, static_cast<int>(i)).assign(rows[i][1]);
  }
  rowsRead = static_cast<int>(rows.size());
  return std::nullopt;
}

std::optional<std::string> DictionaryBytes(const Table<std::string, 2>& words, int wordCount) {
  // Written as RecordWriter writes a record of two texts, each encoded straight into its place:
  // a full dictionary is not built once in UTF-8 only to be encoded into another copy. Two quotes
  // and a comma around the texts and CR LF after them; no text takes more bytes in code page 932.
  std::size_t size = 0;
  for (int i = 0; i <= wordCount; ++i) size += words(0, i).size() + words(1, i).size() + 7;
  std::string bytes(size, '\0');
  char* end = bytes.data();
  const auto put = [&end](std::string_view ascii) {
    std::memcpy(end, ascii.data(), ascii.size());
    end += ascii.size();
  };
  for (int i = 0; i <= wordCount; ++i) {
    for (int c = 0; c < 2; ++c) {
      const std::string& text = words(c, i);
      assert(text.find('"') == std::string::npos && "the format has no escape for a quote");
      put(c == 0 ? "\"" : ",\"");
      end = EncodeCp932Into(text, end);
      if (!end) return std::nullopt;
      put("\"");
    }
    put("\r\n");
  }
  bytes.resize(static_cast<std::size_t>(end - bytes.data()));
  return bytes;
}

std::optional<DataError> ParseRecords(std::string_view bytes, std::string_view file, int rows,
                                      Table<std::int16_t, 5>& kiroku, int& rowsRead) {
  // The records hold only digits, commas and line ends, so they are parsed without decoding;
  // anything else in a field is simply not a number.
  RecordReader reader(bytes);
  rowsRead = 0;
  while (rowsRead < rows && reader.Next()) {
    const auto& fields = reader.Fields();
    if (fields.size() != 5) return At(file, reader.Line(), DataProblem::FieldCount, 5);
    std::array<std::int16_t, 5> values{};
    for (int c = 0; c < 5; ++c) {
      const std::string_view digits = fields[c].value;
      long value = 0;
      const auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (fields[c].kind != Field::Kind::Number || end != digits.data() + digits.size()) {
        return At(file, reader.Line(), DataProblem::NotWholeNumber);
      }
      if (error == std::errc::result_out_of_range || value < -32768 || value > kMax16) {
        return At(file, reader.Line(), DataProblem::OutOf16Bits);
      }
      values[c] = static_cast<std::int16_t>(value);
    }
    if (rowsRead > 0) {
      for (int c = 1; c <= 4; ++c) {
        if (values[c] < StateNew || values[c] > StateBlue) {
          return At(file, reader.Line(), DataProblem::BadState, values[c]);
        }
      }
    }
    for (int c = 0; c < 5; ++c) kiroku(c, rowsRead) = values[c];
    ++rowsRead;
  }
  if (reader.Problem()) return Malformed(file, reader);
  return std::nullopt;
}

std::string RecordsBytes(const Table<std::int16_t, 5>& kiroku, int wordCount) {
  // Written as RecordWriter writes a record of five numbers, into room made once: a record of
  // numbers is too short for a call to the writer for each of them. Five fields of up to six
  // characters, four commas and CR LF.
  constexpr std::size_t kRecordBytes = 5 * 6 + 4 + 2;
  std::string bytes(static_cast<std::size_t>(wordCount + 1) * kRecordBytes, '\0');
  char* end = bytes.data();
  for (int i = 0; i <= wordCount; ++i) {
    end = std::to_chars(end, end + 6, i).ptr;
    for (int c = 1; c <= 4; ++c) {
      *end++ = ',';
      end = std::to_chars(end, end + 6, kiroku(c, i)).ptr;
    }
    *end++ = '\r';
    *end++ = '\n';
  }
  bytes.resize(static_cast<std::size_t>(end - bytes.data()));
  return bytes;
}

}  // namespace core
