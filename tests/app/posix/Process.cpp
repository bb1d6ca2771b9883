/*
 * Starts a child program with fork and execv, and makes and removes temporary folders. Running,
 * Wait and Kill learn of the child's end through waitpid, which reports it only once, so whichever
 * sees it first keeps the status in the handle for later calls.
 */
#include "tests/app/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

struct Process::Handle {
  pid_t pid = -1;
  std::optional<int> status;  // once it ended: as waitpid tells it
};

namespace {

// Called in the child between fork and execv, so a failure ends that process with 126 instead of
// throwing.
void RedirectTo(const std::filesystem::path& file, int descriptor) {
  if (file.empty()) return;
  const int opened = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (opened < 0 || dup2(opened, descriptor) < 0) _exit(126);
}

}  // namespace

Process::Process(const Launch& launch) : handle_(std::make_unique<Handle>()) {
  std::vector<std::string> argv = {launch.program.string()};
  argv.insert(argv.end(), launch.arguments.begin(), launch.arguments.end());
  std::vector<char*> pointers;
  // These point into argv's strings, so argv must stay unchanged until execv.
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  handle_->pid = fork();
  if (handle_->pid < 0) throw std::runtime_error("cannot start " + argv[0]);
  if (handle_->pid == 0) {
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
    execv(pointers[0], pointers.data());
    // Reached only when execv fails; _exit skips the exit handlers and buffered output copied from
    // the parent.
    _exit(127);
  }
}

Process::~Process() {
  if (Running()) Kill();
}

bool Process::Running() {
  if (handle_->status) return false;
  int status = 0;
  // With WNOHANG, waitpid returns 0 at once while the child still runs.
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
  // A child ended by a signal, as by Kill, has no exit status.
  if (!WIFEXITED(*handle_->status)) return std::nullopt;
  return WEXITSTATUS(*handle_->status);
}

void Process::Kill() {
  kill(handle_->pid, SIGKILL);
  Wait();
}

void RemoveTemporaryFolder(const std::filesystem::path& folder) {
  std::filesystem::remove_all(folder);
}

std::filesystem::path MakeTemporaryFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so pattern then names the new folder.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp " + pattern);
  return pattern;
}
