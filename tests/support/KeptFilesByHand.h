#pragma once
// A player's kept file (base/KeptFile.h) written from outside the program,
// as a test sets up its folder: without the copy of what the program wrote
// there before.  Beside that copy the file would be damage, and the next
// read would put the copy's bytes back; without one it reads by its
// format's rule, as a folder of an earlier version does.

#include <filesystem>
#include <fstream>
#include <string>

#include "base/KeptFile.h"

namespace test_support {

inline void WriteKeptFileByHand(const std::string& path, const std::string& bytes) {
  std::filesystem::remove(KeptFileBackupPath(path));
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace test_support
