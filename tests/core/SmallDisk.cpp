/*
 * Mounts a tmpfs of a chosen size on a program folder and fills it until an exact amount of room
 * is left. Unavailable needs to run before a disk is made: it moves the process into a private
 * mount namespace and tries a mount there, which the constructor relies on without checking.
 * LeaveFree measures with Free before and after writing its filler. A system call that fails in
 * the constructor, Free or LeaveFree ends in an exception with the errno text.
 */
#include "tests/core/SmallDisk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

using namespace core;

namespace {

std::string Failure(const std::string& what) { return what + ": " + std::strerror(errno); }

void Require(bool done, const std::string& what) {
  if (!done) throw std::runtime_error("small disk: " + Failure(what));
}

bool WriteTo(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text << std::flush;
  return static_cast<bool>(out);
}

std::optional<std::string> EnterMountNamespace() {
  // Both ids are read before unshare, because in a new user namespace without a mapping they would
  // read as the overflow id.
  const uid_t user = ::geteuid();
  const gid_t group = ::getegid();
  if (::unshare(CLONE_NEWNS) != 0) {
    const std::string asRoot = Failure("unshare(CLONE_NEWNS)");
    // Denying setgroups has to precede the write to gid_map, which the kernel otherwise refuses to
    // an unprivileged process.
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      return asRoot + "; " + Failure("unshare(CLONE_NEWUSER | CLONE_NEWNS)") +
             " (needs root, or user namespaces)";
    }
    // The user is root in the new namespace, which lets it mount there.
    if (!WriteTo("/proc/self/setgroups", "deny") ||
        !WriteTo("/proc/self/uid_map", "0 " + std::to_string(user) + " 1") ||
        !WriteTo("/proc/self/gid_map", "0 " + std::to_string(group) + " 1")) {
      return Failure("mapping the user into its namespace");
    }
  }
  // The mounts from here on stay in this namespace instead of spreading to the system's.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return Failure("making the mounts private");
  }
  // Some containers let a namespace be made and still refuse every mount in it.
  const ProgramDir trial;
  if (::mount("tmpfs", trial.Path().c_str(), "tmpfs", 0, "size=4k") != 0) {
    return Failure("mount -t tmpfs");
  }
  ::umount2(trial.Path().c_str(), MNT_DETACH);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SmallDisk::Unavailable() {
  // The static runs the move once; later calls return the same answer.
  static const std::optional<std::string> reason = EnterMountNamespace();
  return reason;
}

SmallDisk::SmallDisk(std::uintmax_t bytes) {
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
  Require(::mount("tmpfs", Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0,
          "mount " + Path());
}

// This body runs before dir_ is destroyed, so the folder is unmounted by the time ProgramDir's
// destructor sees it.
SmallDisk::~SmallDisk() { ::umount2(Path().c_str(), MNT_DETACH); }

std::uintmax_t SmallDisk::Free() const {
  struct statvfs disk {};
  Require(::statvfs(Path().c_str(), &disk) == 0, "statvfs " + Path());
  return std::uintmax_t{disk.f_bavail} * disk.f_frsize;
}

void SmallDisk::LeaveFree(std::uintmax_t bytes) const {
  const std::uintmax_t free = Free();
  if (free < bytes) throw std::runtime_error("small disk: less room than asked to leave");
  if (free > bytes) {
    const int fd =
        ::open((Path() + "filler").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    Require(fd >= 0, "creating the filler");
    // posix_fallocate returns its error instead of setting errno, so the value is copied there for
    // Require to report.
    const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(free - bytes));
    ::close(fd);
    errno = error;
    Require(error == 0, "filling the disk");
  }
  // The filler takes whole pages: with 4096-byte pages, asking to leave 5000 bytes leaves 4096 and
  // throws here.
  if (Free() != bytes) throw std::runtime_error("small disk: other room left than asked for");
}
