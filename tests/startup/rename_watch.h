#pragma once
// The program replaces every file it keeps by renaming a written temporary
// file over it (base/SmallFile.h): each rename is a moment at which the
// settings folder is whole, and a session killed there leaves it so.  This
// test program puts its own rename in front of the C library's and tells a
// watcher, once the rename is done, where it went, so that a test can keep
// the folder as it was at each of those moments.
#include <functional>

namespace startup_test {

// Watches every rename until the next call; an empty watcher stops.
void WatchRenames(std::function<void(const char* to)> watcher);

}  // namespace startup_test
