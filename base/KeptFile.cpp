#include "base/KeptFile.h"

#include "base/SmallFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace {

// Bytes that do not read whole are kept for whoever mends them, so far more
// than any whole file of ours is kept; yet bounded, since they are read
// whole into memory.  What lies beyond (or is no regular file) has nothing
// that could be kept, and is replaced like a missing file.
constexpr std::size_t kMaxDamagedBytes = 64 * 1024 * 1024;

bool Missing(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) != 0 && errno == ENOENT;
}

// The program never writes an empty file, so an empty one is damage
// whatever the format's own rule says.
bool ReadsWhole(const KeptFile& file, const std::optional<std::string>& bytes) {
  return bytes && !bytes->empty() && file.readsWhole(*bytes);
}

std::optional<std::string> ReadWithin(const KeptFile& file, const std::string& path) {
  return ReadSmallFile(path, file.maxBytes);
}

// Writes the copy unless it already holds these bytes: most saves change
// nothing, and each write costs two syncs.
void BringBackupUpToDate(const KeptFile& file, std::string_view bytes) {
  const std::string backup = KeptFileBackupPath(file.path);
  const std::optional<std::string> held = ReadSmallFile(backup, file.maxBytes);
  if (!held || *held != bytes) ReplaceFileQuietly(backup, bytes);
}

// Copies the file's bytes aside; true when they are kept, or when there is
// nothing that could be kept (an empty file, no regular file, one too long
// to read).  One copy, the latest: a copy of the same bytes is not written
// again.
bool KeepAside(const std::string& path) {
  const std::optional<std::string> bytes = ReadSmallFile(path, kMaxDamagedBytes);
  if (!bytes || bytes->empty()) return true;
  const std::string damaged = KeptFileDamagedPath(path);
  if (ReadSmallFile(damaged, kMaxDamagedBytes) == bytes) return true;
  return ReplaceFileAtomically(damaged, *bytes);
}

}  // namespace

std::string KeptFileBackupPath(const std::string& path) { return path + ".backup"; }

std::string KeptFileDamagedPath(const std::string& path) { return path + ".damaged"; }

KeptFileRead ReadKeptFile(const KeptFile& file) {
  std::optional<std::string> bytes = ReadWithin(file, file.path);
  if (ReadsWhole(file, bytes)) {
    BringBackupUpToDate(file, *bytes);
    return {KeptFileRead::State::whole, std::move(*bytes)};
  }
  if (!bytes && Missing(file.path)) return {};

  const bool keptAside = KeepAside(file.path);
  std::optional<std::string> backup = ReadWithin(file, KeptFileBackupPath(file.path));
  if (!ReadsWhole(file, backup)) return {KeptFileRead::State::damaged, bytes.value_or(std::string())};
  // Writing the file again would lose the only copy of what it held.
  if (keptAside) ReplaceFileAtomically(file.path, *backup);
  return {KeptFileRead::State::restored, std::move(*backup)};
}

bool WriteKeptFile(const KeptFile& file, std::string_view bytes) {
  const std::optional<std::string> onDisk = ReadWithin(file, file.path);
  const bool damagedOnDisk = !ReadsWhole(file, onDisk) && !(!onDisk && Missing(file.path));
  if (damagedOnDisk && !KeepAside(file.path)) return false;
  if (!ReplaceFileAtomically(file.path, bytes)) return false;
  BringBackupUpToDate(file, bytes);
  return true;
}

void RemoveKeptFile(const std::string& path) {
  unlink(path.c_str());
  unlink(KeptFileBackupPath(path).c_str());
}
