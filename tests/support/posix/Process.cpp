/*
 * Starts a program by fork and execv, and follows it by waitpid. The child sets up its folder,
 * environment, output files and rename filter between the two calls, so the test's own process is
 * left unchanged. The end status is collected once, by Running or Wait, and kept in the handle for
 * later calls.
 */
#include "tests/support/Process.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <stdexcept>

struct Process::Handle {
  pid_t pid = -1;
  std::optional<int> status;  // once it ended: as waitpid tells it
};

namespace {

void RedirectTo(const std::filesystem::path& file, int descriptor) {
  if (file.empty()) return;
  // Relative paths are resolved in the child's current folder, which has been changed by now.
  const int opened = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (opened < 0 || dup2(opened, descriptor) < 0) _exit(126);
}

// From here on every rename of this process and the programs it runs fails with EBUSY.
bool FailEveryRename() {
#ifdef __NR_rename
  constexpr unsigned kRename = __NR_rename;
#else
  constexpr unsigned kRename = __NR_renameat;  // where the C library renames through renameat
#endif
  // A jump's last two numbers say how many instructions to skip on a match and otherwise. The
  // matches skip 3, 2 and 1, so all land on the last line, EBUSY; a call that matches none falls
  // through to ALLOW. Adding an instruction means counting these again.
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 3, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kRename, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EBUSY),
  };
  const sock_fprog program{sizeof filter / sizeof filter[0], filter};
  // Without the first call the kernel refuses a filter from an unprivileged process. Both settings
  // survive execv, so the started program is bound by them.
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace

bool RenamesCanFail() { return true; }

bool MakeNamedPipe(const std::filesystem::path& path) {
  if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path.string());
  return true;
}

Process::Process(const Launch& launch) : handle_(std::make_unique<Handle>()) {
  std::vector<std::string> argv = {launch.program.string()};
  argv.insert(argv.end(), launch.arguments.begin(), launch.arguments.end());
  std::vector<char*> pointers;
  // The pointers lead into the strings of argv, which must not change from here to execv, and the
  // list must end in a null pointer.
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  handle_->pid = fork();
  if (handle_->pid < 0) throw std::runtime_error("cannot start " + argv[0]);
  if (handle_->pid == 0) {
    // The child leaves by _exit, so the test's exit handlers and its copied output buffers do not
    // run or flush twice. The test sees 126 for a failed preparation and 127 for a failed execv as
    // the exit status from Wait, not as an exception here.
    if (!launch.folder.empty() && chdir(launch.folder.c_str()) != 0) _exit(126);
    for (const auto& [name, value] : launch.environment) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    RedirectTo(launch.out, STDOUT_FILENO);
    RedirectTo(launch.err, STDERR_FILENO);
    if (launch.renamesFail && !FailEveryRename()) _exit(126);
    execv(pointers[0], pointers.data());
    _exit(127);
  }
}

Process::~Process() {
  // Asked first, because the number of a process already waited for may belong to another one.
  if (Running()) Kill();
}

bool Process::Running() {
  if (handle_->status) return false;
  int status = 0;
  // With WNOHANG the call gives 0 while the child runs. Once it gives the pid, the system forgets
  // the child, so the status has to be stored.
  if (waitpid(handle_->pid, &status, WNOHANG) != handle_->pid) return true;
  handle_->status = status;
  return false;
}

std::optional<int> Process::Wait() {
  if (!handle_->status) {
    int status = 0;
    if (waitpid(handle_->pid, &status, 0) != handle_->pid) throw std::runtime_error("waitpid");
    handle_->status = status;
  }
  if (!WIFEXITED(*handle_->status)) return std::nullopt;
  return WEXITSTATUS(*handle_->status);
}

void Process::Kill() {
  kill(handle_->pid, SIGKILL);
  // Collects the killed child, which would otherwise remain as a zombie.
  Wait();
}

void RemoveTemporaryFolder(const std::filesystem::path& folder) {
  std::filesystem::remove_all(folder);
}

std::filesystem::path MakeTemporaryFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp " + pattern);
  return pattern;
}
