#pragma once
// The program replaces every file it keeps by renaming a written temporary
// file over it (base/SmallFile.h): each rename is a moment at which the
// settings folder is whole, and a session killed there leaves it so.  This
// test program puts its own rename in front of the C library's and tells a
// watcher, once the rename is done, where it went, so that a test can keep
// the folder as it was at each of those moments.  It can also refuse the
// renames onto one file name, as a full disk or a read-only file would
// fail that file's save.
#include <functional>
#include <string>

namespace startup_test {

// Watches every rename until the next call; an empty watcher stops.
void WatchRenames(std::function<void(const char* to)> watcher);

// Fails every rename onto a file of that name (the last part of the
// target), with EIO and nothing renamed, until the next call; an empty
// name fails none.
void FailRenamesOnto(std::string fileName);

}  // namespace startup_test
