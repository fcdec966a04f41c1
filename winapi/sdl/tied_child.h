// Starting a helper program (the file chooser, zenity.h) that ends with the
// program, whatever ends the program: a kill or a crash included, which run
// none of the program's own code on the way out.
//
// The child is forked and asks the kernel, before it executes the helper,
// to kill it when the thread that started it ends (prctl's parent death
// signal, which a fork or an exec of the helper does not undo).  posix_spawn
// lost to a fork of our own for that one call: it cannot make it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace winapi::sdl {

struct TiedChild {
  pid_t pid = -1;  // -1 when it was not started
  int error = 0;   // then why, as an errno: ENOENT when PATH holds no such program
};

// Runs `arguments[0]`, found on PATH as a shell finds it, with the whole
// argument vector, standard input from /dev/null and standard output into
// `output`.  The kernel kills it (SIGKILL) when the calling thread ends, so
// the program calls this from the thread that lives as long as it does.
TiedChild StartTiedChild(const std::vector<std::string>& arguments, int output);

}  // namespace winapi::sdl
