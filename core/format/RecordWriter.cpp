/*
 * Appends fields to one string, with firstField_ telling Separate whether a comma is due. Callers
 * must end each record with EndRecord, which resets it.
 */
#include "core/format/RecordWriter.h"

#include <cassert>

namespace core {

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

void RecordWriter::Slot(const KidouSlot& slot) {
  if (const auto* number = std::get_if<double>(&slot)) {
    Separate();
    out_ += FormatNumber(*number);
  } else if (const auto* text = std::get_if<std::string>(&slot)) {
    Text(*text);
  } else {
    // The comma alone keeps the place of an empty slot.
    Separate();
  }
}

void RecordWriter::EndRecord() {
  out_ += "\r\n";
  firstField_ = true;
}

}  // namespace core
