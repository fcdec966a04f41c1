#include "tests/startup/rename_watch.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

namespace startup_test {
namespace {

std::function<void(const char*)>& Watcher() {
  static std::function<void(const char*)> watcher;
  return watcher;
}

std::string& RefusedName() {
  static std::string name;
  return name;
}

bool Refused(const char* to) {
  const std::string& name = RefusedName();
  if (name.empty()) return false;
  const std::string_view target(to);
  const std::size_t slash = target.rfind('/');
  return target.substr(slash == std::string_view::npos ? 0 : slash + 1) == name;
}

}  // namespace

void WatchRenames(std::function<void(const char* to)> watcher) { Watcher() = std::move(watcher); }

void FailRenamesOnto(std::string fileName) { RefusedName() = std::move(fileName); }

}  // namespace startup_test

// The executable's definition comes before the C library's for every call
// the program's libraries make; the C library's is found behind it.
extern "C" int rename(const char* from, const char* to) noexcept {
  using Rename = int (*)(const char*, const char*);
  static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  if (startup_test::Refused(to)) {
    errno = EIO;
    return -1;
  }
  const int result = real(from, to);
  if (result == 0 && startup_test::Watcher()) startup_test::Watcher()(to);
  return result;
}
