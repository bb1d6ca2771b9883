#include "core/format/RecordWriter.h"

#include <cassert>
#include <charconv>

void RecordWriter::Separate() {
  if (!firstField_) out_ += ',';
  firstField_ = false;
}

void RecordWriter::Text(std::string_view text) {
  assert(text.find('"') == std::string_view::npos && "the format has no escape for a quote");
  Separate();
  out_ += '"';
  out_ += text;
  out_ += '"';
}

void RecordWriter::Number(std::int32_t value) {
  Separate();
  char buffer[16];
  out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void RecordWriter::Slot(const KidouSlot& slot) {
  if (const auto* number = std::get_if<double>(&slot)) {
    Separate();
    out_ += FormatNumber(*number);
  } else if (const auto* text = std::get_if<std::string>(&slot)) {
    Text(*text);
  } else {
    Separate();
  }
}

void RecordWriter::EndRecord() {
  out_ += "\r\n";
  firstField_ = true;
}
