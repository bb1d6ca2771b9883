/*
 * Counts writes through an inotify watch that starts in the constructor: the kernel queues the
 * events, and Count drains them into the map before it looks the name up.
 */
#include "tests/ui/support/FileWrites.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QtTest>
#include <cstring>

struct FileWrites::Watch {
  int inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ~Watch() { ::close(inotify); }
};

FileWrites::FileWrites(const std::string& folder) : watch_(std::make_unique<Watch>()) {
  QVERIFY(watch_->inotify >= 0);
  QVERIFY(inotify_add_watch(watch_->inotify, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) >= 0);
}

FileWrites::~FileWrites() = default;

int FileWrites::Count(std::string_view name) {
  Collect();
  const auto found = counts_.find(name);
  return found == counts_.end() ? 0 : found->second;
}

void FileWrites::Collect() {
  // The kernel has queued every event of the calls made so far; none is still on its way.
  alignas(inotify_event) char buffer[4096];
  ssize_t length;
  // The descriptor does not block, so an empty queue makes read return -1 and ends the loop.
  while ((length = ::read(watch_->inotify, buffer, sizeof buffer)) > 0) {
    for (ssize_t at = 0; at < length;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      // The name is padded with nulls up to event.len: the string stops at the first null, while
      // the step below must pass the padding too.
      if (event.len > 0) ++counts_[std::string(buffer + at + sizeof event)];
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
}
