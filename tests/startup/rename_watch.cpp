#include "tests/startup/rename_watch.h"

#include <dlfcn.h>

#include <cstdio>
#include <utility>

namespace startup_test {
namespace {

std::function<void(const char*)>& Watcher() {
  static std::function<void(const char*)> watcher;
  return watcher;
}

}  // namespace

void WatchRenames(std::function<void(const char* to)> watcher) { Watcher() = std::move(watcher); }

}  // namespace startup_test

// The executable's definition comes before the C library's for every call
// the program's libraries make; the C library's is found behind it.
extern "C" int rename(const char* from, const char* to) noexcept {
  using Rename = int (*)(const char*, const char*);
  static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  const int result = real(from, to);
  if (result == 0 && startup_test::Watcher()) startup_test::Watcher()(to);
  return result;
}
