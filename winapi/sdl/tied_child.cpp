#include "winapi/sdl/tied_child.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace winapi::sdl {
namespace {

// The file PATH names for `program` (a name with a '/' is taken as it is),
// or empty.  Searched before the fork: between fork and exec the child may
// only make calls that a signal handler may make, and the search allocates.
std::string FindProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  for (;;) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    // An empty entry is the current folder, as for a shell.
    const std::string candidate = (folder.empty() ? std::string(".") : std::string(folder)) + "/" + program;
    struct stat status {};
    if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (colon == std::string_view::npos) return {};
    folders.remove_prefix(colon + 1);
  }
}

// Reads the errno the child sends when its exec failed; nothing arrives
// (the pipe closes on the exec) when it succeeded.
int ExecError(int fd) {
  int error = 0;
  for (;;) {
    const ssize_t got = read(fd, &error, sizeof error);
    if (got < 0 && errno == EINTR) continue;
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
  }
}

// In the child, until the exec: only calls a signal handler may make.
[[noreturn]] void BecomeTheChild(pid_t parent, const char* file, char* const argv[], int output, int errorPipe) {
  // Set first, then checked: a parent gone before the request was made has
  // already handed the child to another, and no signal would come.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
  const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (nothing < 0 || dup2(nothing, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0) {
    const int error = errno;
    (void)!write(errorPipe, &error, sizeof error);
    _exit(127);
  }
  execve(file, argv, environ);
  const int error = errno;
  (void)!write(errorPipe, &error, sizeof error);
  _exit(127);
}

}  // namespace

TiedChild StartTiedChild(const std::vector<std::string>& arguments, int output) {
  if (arguments.empty()) return {-1, EINVAL};
  const std::string file = FindProgram(arguments[0]);
  if (file.empty()) return {-1, ENOENT};
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int errorEnds[2];
  if (pipe2(errorEnds, O_CLOEXEC) != 0) return {-1, errno};
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) BecomeTheChild(parent, file.c_str(), argv.data(), output, errorEnds[1]);
  const int forkError = errno;
  close(errorEnds[1]);
  if (child < 0) {
    close(errorEnds[0]);
    return {-1, forkError};
  }
  const int error = ExecError(errorEnds[0]);
  close(errorEnds[0]);
  if (error != 0) {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return {-1, error};
  }
  return {child, 0};
}

}  // namespace winapi::sdl
