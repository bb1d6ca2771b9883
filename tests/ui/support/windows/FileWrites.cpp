/*
 * Counts, by name, how often a file has appeared in a folder, either newly created or renamed into
 * that name; a write to a file already there is not counted. Constructing the watch opens the
 * folder and leaves a first request for its changes with Windows. A later count creates a marker
 * file, reads batch after batch into the tally until the marker's creation turns up, and deletes
 * the marker. The tally is kept from one count to the next.
 */
#include "tests/ui/support/FileWrites.h"

#include <windows.h>

#include <QtTest>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/platform/windows/WideText.h"

using namespace core;

namespace {

// Created after the writes to be counted: a folder's changes come in the order they were made,
// so once the marker's has come, so has every write before it.
constexpr char kMarker[] = "FileWrites.marker";

}  // namespace

struct FileWrites::Watch {
  explicit Watch(const std::string& folder)
      : marker(WidePath(folder + "/" + kMarker)),
        directory(CreateFileW(WidePath(folder).c_str(), FILE_LIST_DIRECTORY,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED,
                              nullptr)),
        done(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~Watch() {
    if (directory != INVALID_HANDLE_VALUE) {
      CancelIoEx(directory, &overlapped);
      DWORD ignored;
      // Waits until the cancelled request has really ended, since Windows may write to the buffer
      // and the OVERLAPPED until then, and both are freed with this object.
      GetOverlappedResult(directory, &overlapped, &ignored, TRUE);
      CloseHandle(directory);
    }
    if (done) CloseHandle(done);
    DeleteFileW(marker.c_str());
  }

  // Windows tells the changes made while a request is outstanding, and, once there has been a
  // first, those made between two requests.
  bool Request() {
    overlapped = {};
    overlapped.hEvent = done;
    ResetEvent(done);
    return ReadDirectoryChangesW(directory, buffer, sizeof buffer, FALSE,
                                 FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE,
                                 nullptr, &overlapped, nullptr);
  }

  std::wstring marker;
  HANDLE directory;
  HANDLE done;
  OVERLAPPED overlapped{};
  alignas(DWORD) char buffer[16384];
};

FileWrites::FileWrites(const std::string& folder) : watch_(std::make_unique<Watch>(folder)) {
  QVERIFY(watch_->directory != INVALID_HANDLE_VALUE);
  QVERIFY(watch_->done != nullptr);
  QVERIFY(watch_->Request());
}

FileWrites::~FileWrites() = default;

int FileWrites::Count(std::string_view name) {
  Collect();
  const auto found = counts_.find(name);
  return found == counts_.end() ? 0 : found->second;
}

void FileWrites::Collect() {
  std::ofstream(std::filesystem::path(watch_->marker)).put('.');
  for (bool marked = false; !marked;) {
    DWORD length = 0;
    if (WaitForSingleObject(watch_->done, 10000) != WAIT_OBJECT_0 ||
        !GetOverlappedResult(watch_->directory, &watch_->overlapped, &length, FALSE)) {
      qFatal("FileWrites: the folder's changes did not come");
    }
    for (DWORD at = 0; at < length;) {
      FILE_NOTIFY_INFORMATION change;
      std::memcpy(&change, watch_->buffer + at, sizeof change);
      // The name runs on past the fixed struct copied above, so it is read from the buffer itself.
      // It has no terminator, and its length is in bytes: 10 bytes are 5 characters.
      const auto* text = reinterpret_cast<const wchar_t*>(
          watch_->buffer + at + offsetof(FILE_NOTIFY_INFORMATION, FileName));
      const std::string changed = Utf8FromWide({text, change.FileNameLength / sizeof(wchar_t)});
      const bool added = change.Action == FILE_ACTION_ADDED;
      // Only the marker's creation ends the wait. Its deletion by an earlier Collect may arrive
      // here first and must not.
      if (changed == kMarker) {
        marked = marked || added;
      } else if (added || change.Action == FILE_ACTION_RENAMED_NEW_NAME) {
        ++counts_[changed];
      }
      if (change.NextEntryOffset == 0) break;
      at += change.NextEntryOffset;
    }
    // Asked again even after the marker, so that a request is outstanding for the next count.
    if (!watch_->Request()) qFatal("FileWrites: the folder can no longer be watched");
  }
  DeleteFileW(watch_->marker.c_str());
}
