#include "base/KeptFile.h"

#include "base/SmallFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <nettle/sha2.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <mutex>
#include <set>
#include <utility>

namespace {

// Bytes that do not read whole are kept for whoever mends them, so far more
// than any whole file of ours is kept; yet bounded, since they are read
// whole into memory.  A regular file beyond that is left where it is, as one
// that cannot be read is.
constexpr std::size_t kMaxDamagedBytes = 64 * 1024 * 1024;

constexpr std::string_view kCopyMark = "tavlin-kept-copy 1 ";
constexpr std::string_view kNoDigest = "-";
constexpr std::size_t kDigestDigits = 2 * SHA256_DIGEST_SIZE;
// The mark, a length of at most 20 digits, two digests and their blanks.
constexpr std::size_t kMaxHeaderBytes = kCopyMark.size() + 20 + 1 + kDigestDigits + 1 + kDigestDigits + 1;

std::string Digest(std::string_view bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string digits;
  for (const std::uint8_t byte : digest) {
    digits.push_back(kHex[byte >> 4]);
    digits.push_back(kHex[byte & 0x0F]);
  }
  return digits;
}

bool IsDigest(std::string_view text) {
  return text.size() == kDigestDigits && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string CopyBytes(std::string_view payload, std::string_view previousDigest) {
  std::string bytes(kCopyMark);
  bytes += std::to_string(payload.size());
  bytes += ' ';
  bytes += Digest(payload);
  bytes += ' ';
  bytes += previousDigest.empty() ? kNoDigest : previousDigest;
  bytes += '\n';
  bytes += payload;
  return bytes;
}

// The header's fields after the mark: length, digest, previous digest.
struct CopyHeader {
  std::size_t length = 0;
  std::string_view digest;
  std::string_view previous;  // empty when the copy names none
  std::size_t payloadStart = 0;
};

std::optional<CopyHeader> ParseCopyHeader(std::string_view copy) {
  if (!copy.starts_with(kCopyMark)) return std::nullopt;
  const std::size_t end = copy.find('\n');
  if (end == std::string_view::npos || end > kMaxHeaderBytes) return std::nullopt;
  std::string_view fields = copy.substr(kCopyMark.size(), end - kCopyMark.size());
  CopyHeader header;
  header.payloadStart = end + 1;
  const auto [afterLength, error] = std::from_chars(fields.data(), fields.data() + fields.size(), header.length);
  const std::size_t lengthDigits = static_cast<std::size_t>(afterLength - fields.data());
  if (error != std::errc() || fields.substr(0, lengthDigits) != std::to_string(header.length)) return std::nullopt;
  fields.remove_prefix(lengthDigits);
  if (fields.size() < 1 + kDigestDigits + 1 || fields[0] != ' ' || fields[1 + kDigestDigits] != ' ') {
    return std::nullopt;
  }
  header.digest = fields.substr(1, kDigestDigits);
  header.previous = fields.substr(2 + kDigestDigits);
  if (!IsDigest(header.digest)) return std::nullopt;
  if (header.previous == kNoDigest) {
    header.previous = {};
  } else if (!IsDigest(header.previous)) {
    return std::nullopt;
  }
  return header;
}

std::optional<unsigned> PermissionsOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return static_cast<unsigned>(status.st_mode & 07777);
}

// Writes with the permission bits given, or else keeps those of the file
// replaced.
bool Replace(const std::string& path, std::string_view bytes, std::optional<unsigned> permissions) {
  return permissions ? ReplaceFileAtomically(path, bytes, *permissions) : ReplaceFileAtomically(path, bytes);
}

// The same without telling the reporter, for a caller that must mend the
// folder before anything is told.
bool ReplaceQuietly(const std::string& path, std::string_view bytes, std::optional<unsigned> permissions) {
  return permissions ? ReplaceFileQuietly(path, bytes, *permissions) : ReplaceFileQuietly(path, bytes);
}

// The bits that every copy of a kept file in the folder has: a file new to
// a folder of private files is as private as they are.  Nothing when the
// folder holds no copy.  A copy the program cannot read (after a chmod, or
// a restore tool) gives no bits: taking them would make every later new
// file as unreadable.  Its owner's bits count as well as what this process
// may open, since a process that may read anything reads it all the same.
std::optional<unsigned> PermissionsOfTheFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  DIR* directory = opendir(folder.c_str());
  if (directory == nullptr) return std::nullopt;
  const std::string copySuffix = KeptFileBackupPath("");
  std::optional<unsigned> common;
  while (const dirent* entry = readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name.size() <= copySuffix.size() || !name.ends_with(copySuffix)) continue;
    struct stat status {};
    if (fstatat(dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)) {
      continue;
    }
    if ((status.st_mode & S_IRUSR) == 0 || faccessat(dirfd(directory), entry->d_name, R_OK, AT_EACCESS) != 0) continue;
    common = common.value_or(07777) & (status.st_mode & 07777);
  }
  closedir(directory);
  return common;
}

// The bits of a file written where none stood, taken from its copy or else
// from the folder's copies, or nothing to leave them to the umask.  Never
// without its owner's read and write: a new file the program could not
// read back or save again would lose the player's next start and every
// later save.
std::optional<unsigned> NewFilePermissions(const std::string& path, std::optional<unsigned> copyPermissions) {
  const std::optional<unsigned> permissions = copyPermissions ? copyPermissions : PermissionsOfTheFolder(path);
  if (!permissions) return std::nullopt;
  return *permissions | S_IRUSR | S_IWUSR;
}

// What stands at a path.
struct OnDisk {
  enum class Kind {
    absent,      // nothing, or no regular file: nothing there to keep
    unreadable,  // a file (as far as can be told) that could not be read
    read,
  };
  Kind kind = Kind::absent;
  std::string bytes;
  std::optional<unsigned> permissions;
};

// anyEntry: whatever stands at the path (a folder, a device) counts as a
// file that could not be read, not only a regular file.
OnDisk Look(const std::string& path, bool anyEntry = false) {
  std::optional<std::string> bytes = ReadSmallFile(path, kMaxDamagedBytes);
  struct stat status {};
  const bool statted = stat(path.c_str(), &status) == 0;
  const int statError = errno;
  const std::optional<unsigned> permissions = PermissionsOf(path);
  if (bytes) return {OnDisk::Kind::read, std::move(*bytes), permissions};
  if (statted ? anyEntry || S_ISREG(status.st_mode) : statError != ENOENT && statError != ENOTDIR) {
    return {OnDisk::Kind::unreadable, {}, permissions};
  }
  return {};
}

// The copy as found, in one of five kinds.
struct Copy {
  enum class Kind {
    none,        // no copy
    unreadable,  // something stands there that could not be read
    proven,      // a copy of ours whose bytes match its header
    plain,       // a copy of an earlier version that reads whole by the rule
    damaged,     // anything else
  };
  Kind kind = Kind::none;
  std::string payload;   // proven or plain: the file's bytes
  std::string digest;    // proven: the payload's digest
  std::string previous;  // proven: the digest of the save before, or empty
  std::string raw;       // the copy's own bytes
  std::optional<unsigned> permissions;

  bool Holds(std::string_view bytesDigest) const { return kind == Kind::proven && digest == bytesDigest; }
};

// The program never writes an empty file, so an empty one is damage
// whatever the format's own rule says.
bool ReadsWhole(const KeptFile& file, std::string_view bytes) {
  return !bytes.empty() && bytes.size() <= file.maxBytes && file.readsWhole(bytes);
}

Copy ReadCopy(const KeptFile& file) {
  // A copy that cannot be read may be the only proof of the last save: it
  // is not taken for no copy, which a save would replace.
  OnDisk found = Look(KeptFileBackupPath(file.path), true);
  Copy copy;
  if (found.kind == OnDisk::Kind::unreadable) copy.kind = Copy::Kind::unreadable;
  if (found.kind != OnDisk::Kind::read) return copy;
  copy.raw = std::move(found.bytes);
  copy.permissions = found.permissions;
  if (const std::optional<CopyHeader> header = ParseCopyHeader(copy.raw)) {
    const std::string_view payload = std::string_view(copy.raw).substr(header->payloadStart);
    copy.kind = payload.size() == header->length && Digest(payload) == header->digest ? Copy::Kind::proven
                                                                                      : Copy::Kind::damaged;
    if (copy.kind == Copy::Kind::proven) {
      copy.payload = payload;
      copy.digest = header->digest;
      copy.previous = header->previous;
    }
    return copy;
  }
  copy.kind = ReadsWhole(file, copy.raw) ? Copy::Kind::plain : Copy::Kind::damaged;
  if (copy.kind == Copy::Kind::plain) copy.payload = copy.raw;
  return copy;
}

// Moves the kept bytes at `age` one age on, the oldest being dropped.  Only
// regular files move: whatever else stands at a kept name is not ours to
// move or to replace.
bool MakeRoom(const std::string& path, int age) {
  const std::string name = KeptFileDamagedPath(path, age);
  struct stat status {};
  if (lstat(name.c_str(), &status) != 0) return errno == ENOENT;
  if (!S_ISREG(status.st_mode)) return false;
  if (age + 1 == kKeptAsideVersions) return true;
  return MakeRoom(path, age + 1) && RenameFileDurably(name, KeptFileDamagedPath(path, age + 1));
}

// Keeps bytes that no copy restores under the first free name of their own,
// which no later damage moves; answers that name (where they are kept, now
// or before), nothing when they could not be kept.
std::optional<std::string> KeepForGood(const std::string& path, std::string_view bytes,
                                       std::optional<unsigned> permissions) {
  for (int number = 0;; ++number) {
    std::string name = KeptFileUnrestoredPath(path, number);
    struct stat status {};
    if (lstat(name.c_str(), &status) != 0) {
      if (errno != ENOENT) {
        ReportSaveFailure(path);
        return std::nullopt;
      }
      if (!Replace(name, bytes, permissions)) return std::nullopt;
      return name;
    }
    if (S_ISREG(status.st_mode) && ReadSmallFile(name, kMaxDamagedBytes) == bytes) return name;
  }
}

// Whether a proven copy holds what the bytes kept aside replace: only then
// may they go when later damage needs the room.
enum class Superseded { byAProvenCopy, byNothing };

// Keeps the bytes of the file at `path` aside, with its permission bits;
// answers where they are kept (now or before), "" when there is nothing to
// keep, nothing when they could not be kept.  A failure is reported: the
// save that needed the room does not happen.
std::optional<std::string> KeepAside(const std::string& path, std::string_view bytes,
                                     std::optional<unsigned> permissions, Superseded superseded) {
  if (bytes.empty()) return std::string();
  std::optional<std::string> kept;
  for (int age = 0; age < kKeptAsideVersions && !kept; ++age) {
    if (ReadSmallFile(KeptFileDamagedPath(path, age), kMaxDamagedBytes) == bytes) kept = KeptFileDamagedPath(path, age);
  }
  if (!kept) {
    if (!MakeRoom(path, 0)) {
      ReportSaveFailure(path);
      return std::nullopt;
    }
    if (!Replace(KeptFileDamagedPath(path), bytes, permissions)) return std::nullopt;
    kept = KeptFileDamagedPath(path);
  }
  // The latest name shows them with the others; the name of their own keeps
  // them once later damage has moved them past the last age, and is the
  // one to tell.
  if (superseded == Superseded::byNothing) return KeepForGood(path, bytes, permissions);
  return kept;
}

// Writes the copy of the bytes; when that fails, removes the copy that
// stood, which would name older bytes.  True when no copy names bytes other
// than these.
bool PutCopy(const KeptFile& file, std::string_view bytes, std::string_view previousDigest,
             std::optional<unsigned> permissions) {
  const std::string path = KeptFileBackupPath(file.path);
  const std::string copy = CopyBytes(bytes, previousDigest);
  const bool written = permissions ? ReplaceFileQuietly(path, copy, *permissions) : ReplaceFileQuietly(path, copy);
  return written || RemoveFile(path);
}

// Puts back the copy as it stood before a save whose file could not be
// written, so that it names what the file still holds: else the next read
// would finish a save that was told as failed (a solve not counted would
// come back solved, and never count).  False when the copy of the failed
// save still stands.
bool TakeBackCopy(const KeptFile& file, const Copy& before) {
  const std::string path = KeptFileBackupPath(file.path);
  if (before.kind != Copy::Kind::none && ReplaceQuietly(path, before.raw, before.permissions)) return true;
  return RemoveFile(path);
}

// The kept files whose copy names the bytes of a save that failed, until a
// later save of the file works.
struct StandingCopies {
  std::mutex mutex;
  std::set<std::string> paths;

  void Note(const std::string& path, bool stands) {
    const std::lock_guard lock(mutex);
    if (stands) {
      paths.insert(path);
    } else {
      paths.erase(path);
    }
  }
  bool Any() {
    const std::lock_guard lock(mutex);
    return !paths.empty();
  }
};

StandingCopies& CopiesOfFailedSaves() {
  static auto* const copies = new StandingCopies;  // used until the last save at exit
  return *copies;
}

// The file holds the bytes its copy names, or no copy stands for other
// bytes: whatever a failed save left of itself is gone.
void Settled(const std::string& path) { CopiesOfFailedSaves().Note(path, false); }

// Writes the file with the bytes its copy holds.
bool PutFile(const KeptFile& file, std::string_view bytes, std::optional<unsigned> permissions) {
  if (!Replace(file.path, bytes, permissions)) return false;
  Settled(file.path);
  return true;
}

// What the file's bytes are to its copy: the one rule by which the reads
// and the save alike tell a save on disk from damage.
enum class Holds {
  theCopy,        // the bytes a proven copy names, or a plain copy's own
  theSaveBefore,  // the save before a proven copy's: a save cut short
                  // between its two writes
  aSave,          // bytes no copy names that read whole by the rule: beside
                  // a plain copy of an earlier version, the newer save, as
                  // that version wrote the file first and the copy after
                  // it; beside no copy, a damaged one or one that cannot be
                  // read, the only save there is
  damage,         // anything else
};

Holds WhatTheFileHolds(const KeptFile& file, const Copy& copy, std::string_view bytes) {
  if (copy.kind == Copy::Kind::proven) {
    const std::string digest = Digest(bytes);
    if (copy.Holds(digest)) return Holds::theCopy;
    return !copy.previous.empty() && digest == copy.previous ? Holds::theSaveBefore : Holds::damage;
  }
  if (copy.kind == Copy::Kind::plain && bytes == copy.payload) return Holds::theCopy;
  return ReadsWhole(file, bytes) ? Holds::aSave : Holds::damage;
}

// Keeps the bytes of a plain copy that the file does not hold before the
// copy is written anew: they are then their only record, and nothing
// proves or supersedes them.
std::optional<std::string> KeepPlainCopy(const KeptFile& file, const Copy& copy) {
  return KeepAside(KeptFileBackupPath(file.path), copy.raw, copy.permissions, Superseded::byNothing);
}

// The copy first, then the file: see the header.  `before`: the copy as it
// stood.  The file's bytes are written beside it before the copy changes,
// so that a file that cannot be written (a full card, an I/O error) leaves
// the copy as it was; only the file's rename can then fail, and the copy is
// taken back.  A failure is told only once the copy is taken back: the
// report runs a loop of its own, during which the program may be killed.
bool Save(const KeptFile& file, const Copy& before, std::string_view bytes, std::string_view previousDigest,
          std::optional<unsigned> permissions) {
  std::optional<PreparedReplace> replacement = PrepareReplace(file.path, bytes, permissions);
  if (!replacement || !PutCopy(file, bytes, previousDigest, permissions)) {
    ReportSaveFailure(file.path);
    return false;
  }
  if (replacement->Commit()) {
    Settled(file.path);
    return true;
  }
  // A folder that takes neither a rename nor a removal (gone read-only
  // after an I/O error) leaves the copy of the failed save, which the next
  // start cannot tell from a save cut short between its two writes: the
  // report says so.  A copy taken back may be such a copy itself, left by
  // a save that failed before: the note stands until the file holds its
  // copy's bytes.
  if (!TakeBackCopy(file, before)) CopiesOfFailedSaves().Note(file.path, true);
  ReportSaveFailure(file.path);
  return false;
}

KeptFileRead Answer(KeptFileRead::State state, std::string bytes) { return {state, std::move(bytes)}; }

KeptFileRead ReadWithProvenCopy(const KeptFile& file, const Copy& copy, const OnDisk& disk) {
  using State = KeptFileRead::State;
  switch (disk.kind) {
    case OnDisk::Kind::unreadable: ReportSaveFailure(file.path); return Answer(State::restored, copy.payload);
    case OnDisk::Kind::absent:
      if (PutFile(file, copy.payload, NewFilePermissions(file.path, copy.permissions))) {
        ReportKeptFilePutBack({file.path, {}});
      }
      return Answer(State::restored, copy.payload);
    case OnDisk::Kind::read: break;
  }
  switch (WhatTheFileHolds(file, copy, disk.bytes)) {
    case Holds::theCopy: Settled(file.path); return Answer(State::whole, disk.bytes);
    // A save cut short between its two writes is finished: no news.
    case Holds::theSaveBefore: PutFile(file, copy.payload, disk.permissions); return Answer(State::whole, copy.payload);
    default: break;
  }
  // Writing the file again would lose the only copy of what it held.
  const std::optional<std::string> kept = KeepAside(file.path, disk.bytes, disk.permissions, Superseded::byAProvenCopy);
  if (kept && PutFile(file, copy.payload, disk.permissions)) ReportKeptFilePutBack({file.path, *kept});
  return Answer(State::restored, copy.payload);
}

// A file beside a plain copy that holds another save, both whole: the file
// is the newer save (or a change that still reads, which nothing can tell
// from one).  It is gone on from, and gains its proof once the copy's bytes
// are kept for good; the player is told where those are.
KeptFileRead GoOnFromTheFile(const KeptFile& file, const Copy& copy, const OnDisk& disk) {
  const std::optional<std::string> kept = KeepPlainCopy(file, copy);
  if (kept && PutCopy(file, disk.bytes, {}, disk.permissions)) {
    Settled(file.path);
    ReportKeptFilePutBack({file.path, *kept, KeptFilePutBack::From::file});
  }
  return Answer(KeptFileRead::State::whole, disk.bytes);
}

// copyKept: false when a damaged copy could not be kept aside, and so may
// not be replaced.
KeptFileRead ReadWithoutProvenCopy(const KeptFile& file, const Copy& copy, bool copyKept, const OnDisk& disk) {
  using State = KeptFileRead::State;
  const bool plain = copy.kind == Copy::Kind::plain;
  switch (disk.kind) {
    case OnDisk::Kind::unreadable:
      ReportSaveFailure(file.path);
      return plain ? Answer(State::restored, copy.payload) : Answer(State::damaged, {});
    case OnDisk::Kind::absent:
      if (!plain) return {};
      if (Save(file, copy, copy.payload, {}, NewFilePermissions(file.path, copy.permissions))) {
        ReportKeptFilePutBack({file.path, {}});
      }
      return Answer(State::restored, copy.payload);
    case OnDisk::Kind::read: break;
  }
  const Holds holds = WhatTheFileHolds(file, copy, disk.bytes);
  if (holds == Holds::aSave && plain) return GoOnFromTheFile(file, copy, disk);
  if (holds != Holds::damage) {
    if (copyKept && PutCopy(file, disk.bytes, {}, disk.permissions)) Settled(file.path);
    return Answer(State::whole, disk.bytes);
  }
  const std::optional<std::string> kept = KeepAside(file.path, disk.bytes, disk.permissions, Superseded::byNothing);
  // Bytes over the cap are not the caller's to parse.
  if (!plain) return Answer(State::damaged, disk.bytes.size() <= file.maxBytes ? disk.bytes : std::string());
  if (kept && Save(file, copy, copy.payload, {}, disk.permissions)) ReportKeptFilePutBack({file.path, *kept});
  return Answer(State::restored, copy.payload);
}

// Beside a copy that cannot be read nothing is written, and the file is
// gone on from as far as its format's rule takes it.
KeptFileRead ReadBesideUnreadableCopy(const KeptFile& file, const Copy& copy, const OnDisk& disk) {
  using State = KeptFileRead::State;
  ReportSaveFailure(file.path);
  switch (disk.kind) {
    case OnDisk::Kind::unreadable: return Answer(State::damaged, {});
    case OnDisk::Kind::absent: return {};
    case OnDisk::Kind::read: break;
  }
  if (WhatTheFileHolds(file, copy, disk.bytes) == Holds::aSave) return Answer(State::whole, disk.bytes);
  return Answer(State::damaged, disk.bytes.size() <= file.maxBytes ? disk.bytes : std::string());
}

// The copy as found, a damaged one kept aside first; false when that failed.
// Nothing proves what a damaged copy held, so its bytes are kept for good.
bool FindCopy(const KeptFile& file, Copy& copy) {
  copy = ReadCopy(file);
  if (copy.kind != Copy::Kind::damaged) return true;
  return KeepAside(KeptFileBackupPath(file.path), copy.raw, copy.permissions, Superseded::byNothing).has_value();
}

}  // namespace

std::string KeptFileBackupPath(const std::string& path) { return path + ".backup"; }

std::string KeptFileDamagedPath(const std::string& path, int age) {
  return path + ".damaged" + (age == 0 ? std::string() : "." + std::to_string(age));
}

std::string KeptFileUnrestoredPath(const std::string& path, int number) {
  return path + ".unrestored" + (number == 0 ? std::string() : "." + std::to_string(number));
}

std::string_view KeptFileOwnName(std::string_view name) {
  bool kept = false;
  for (int age = kKeptAsideVersions - 1; age >= 0 && !kept; --age) {
    const std::string suffix = KeptFileDamagedPath("", age);
    if (name.ends_with(suffix)) {
      name.remove_suffix(suffix.size());
      kept = true;
    }
  }
  // "<name>.unrestored" or "<name>.unrestored.<number>", as
  // KeptFileUnrestoredPath writes the number.
  const std::string unrestored = KeptFileUnrestoredPath("", 0);
  const std::size_t dot = name.rfind('.');
  if (!kept && dot != std::string_view::npos) {
    const std::string_view number = name.substr(dot + 1);
    const bool numbered = !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos &&
                          number[0] != '0' && name.substr(0, dot).ends_with(unrestored);
    if (numbered) name.remove_suffix(number.size() + 1);
  }
  if (!kept && name.ends_with(unrestored)) name.remove_suffix(unrestored.size());
  const std::string backup = KeptFileBackupPath("");
  if (name.ends_with(backup)) name.remove_suffix(backup.size());
  return name;
}

std::optional<std::string> ProvenCopyBytes(std::string_view copy) {
  const std::optional<CopyHeader> header = ParseCopyHeader(copy);
  if (!header) return std::nullopt;
  const std::string_view payload = copy.substr(header->payloadStart);
  if (payload.size() != header->length || Digest(payload) != header->digest) return std::nullopt;
  return std::string(payload);
}

KeptFileRead ReadKeptFile(const KeptFile& file) {
  Copy copy;
  const bool copyKept = FindCopy(file, copy);
  const OnDisk disk = Look(file.path);
  switch (copy.kind) {
    case Copy::Kind::unreadable: return ReadBesideUnreadableCopy(file, copy, disk);
    case Copy::Kind::proven: return ReadWithProvenCopy(file, copy, disk);
    default: return ReadWithoutProvenCopy(file, copy, copyKept, disk);
  }
}

bool KeptFileFailedSaveMayComeBack() { return CopiesOfFailedSaves().Any(); }

bool WriteKeptFile(const KeptFile& file, std::string_view bytes) {
  Copy copy;
  if (!FindCopy(file, copy)) return false;
  const OnDisk disk = Look(file.path);
  if (disk.kind == OnDisk::Kind::unreadable || copy.kind == Copy::Kind::unreadable) {
    ReportSaveFailure(file.path);
    return false;
  }
  const std::string digest = Digest(bytes);
  std::string previousDigest;
  if (disk.kind == OnDisk::Kind::read) {
    const Holds holds = WhatTheFileHolds(file, copy, disk.bytes);
    // Most saves change nothing; each write costs a rename and two syncs,
    // and wears a handheld's card.
    if (holds == Holds::theCopy && copy.Holds(digest)) {
      Settled(file.path);
      return true;
    }
    if (holds != Holds::damage) {
      previousDigest = Digest(disk.bytes);
    } else if (!KeepAside(file.path, disk.bytes, disk.permissions,
                          copy.kind == Copy::Kind::proven ? Superseded::byAProvenCopy : Superseded::byNothing)) {
      return false;
    }
  }
  // A plain copy whose bytes the file does not hold is their only record
  // once the save writes the copy anew.
  const bool fileHoldsPlainCopy = disk.kind == OnDisk::Kind::read && disk.bytes == copy.payload;
  if (copy.kind == Copy::Kind::plain && !fileHoldsPlainCopy && bytes != copy.payload && !KeepPlainCopy(file, copy)) {
    return false;
  }
  const std::optional<unsigned> permissions =
      disk.permissions ? disk.permissions : NewFilePermissions(file.path, copy.permissions);
  if (copy.Holds(digest)) return PutFile(file, bytes, permissions);
  return Save(file, copy, bytes, previousDigest, permissions);
}

void RemoveKeptFile(const std::string& path) {
  unlink(KeptFileBackupPath(path).c_str());
  unlink(path.c_str());
}

namespace {

struct PutBackReporter {
  std::mutex mutex;
  std::function<void(const KeptFilePutBack&)> report;
};

PutBackReporter& InstalledPutBackReporter() {
  static PutBackReporter reporter;
  return reporter;
}

}  // namespace

std::function<void(const KeptFilePutBack& notice)> SetKeptFilePutBackReporter(
    std::function<void(const KeptFilePutBack& notice)> reporter) {
  PutBackReporter& installed = InstalledPutBackReporter();
  std::lock_guard lock(installed.mutex);
  return std::exchange(installed.report, std::move(reporter));
}

void ReportKeptFilePutBack(const KeptFilePutBack& notice) {
  std::function<void(const KeptFilePutBack&)> report;
  {
    PutBackReporter& installed = InstalledPutBackReporter();
    std::lock_guard lock(installed.mutex);
    report = installed.report;
  }
  if (report) report(notice);
}
