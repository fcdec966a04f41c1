#pragma once
// Bounded file reads and atomic whole-file writes: the one implementation
// behind every file the program reads or keeps.  Paths are the file system's
// byte strings, or the wide strings the application keeps its folders in,
// which base/PathBytes.h turns into those bytes without loss.
//
// No read trusts a file: each stops at its limit, and only a regular file is
// read at all.  A FIFO, a socket or a device in a data folder (a damaged
// folder, a prank) would otherwise block the program in open or read, or
// feed it bytes for ever.
//
// A file is never truncated and rewritten in place: the bytes go to a
// temporary file in the same folder, which is then renamed over the old one,
// so a crash or a full disk leaves either the old file or the new one.  The
// temporary file is named "<name>.tavlin-tmp.XXXXXX" (six letters or digits),
// so that one left behind by a killed process is recognised and removed by
// the next run (RemoveStaleTemporaryFiles).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The file's bytes; nothing when it cannot be opened or read, is not a
// regular file, or is longer than maxBytes.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t maxBytes);

// The first count bytes of the file (all of it when it is shorter); nothing
// when it cannot be opened or read or is not a regular file, with errno
// saying why (EISDIR for a folder, EINVAL for another file that is not a
// regular one), for a caller that tells the player.
std::optional<std::string> ReadFileStart(const std::string& path, std::size_t count);

// Replaces the file with the bytes; false, with the old file untouched, when
// the temporary file cannot be written or renamed.  The new file keeps the
// permission bits of the file it replaces; a file that did not exist gets
// 0644 less the umask.  After the rename the folder is synced as well, so
// that a power cut cannot bring the old file back.  A failure is passed to
// the reporter (SetReplaceFailureReporter); errno then says why.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes);
// The same without telling the reporter: for a thread that must not reach
// the player (the web exchange), a file whose loss is no news, or a file of
// the player's choosing, whose failure the caller tells in its own words.
bool ReplaceFileQuietly(const std::string& path, std::string_view bytes);

// The same, with the new file given these permission bits whatever the
// file it replaces had: for a file that copies another (a second copy, bytes
// kept aside), which must be as private as the file it copies.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, unsigned permissions);
bool ReplaceFileQuietly(const std::string& path, std::string_view bytes, unsigned permissions);

// A replacement whose bytes are written and synced beside the file, not yet
// in place: for a caller that changes another file in between and must not
// change it when these bytes cannot even be written.  Quiet: the caller
// reports.  A replacement not committed is removed with this object.
class PreparedReplace {
 public:
  PreparedReplace(PreparedReplace&& other) noexcept;
  PreparedReplace& operator=(PreparedReplace&&) = delete;
  ~PreparedReplace();
  // Renames it over the file and syncs the folder; false, with the file
  // untouched, when the rename fails.
  bool Commit();

 private:
  friend std::optional<PreparedReplace> PrepareReplace(const std::string&, std::string_view, std::optional<unsigned>);
  PreparedReplace(std::string path, std::string temporaryName);
  std::string m_path;
  std::string m_temporaryName;  // empty once committed or moved from
};

// Writes the bytes to a temporary file beside the path, with the permission
// bits given or else those of the file it is to replace, as
// ReplaceFileAtomically does; nothing when that fails.
std::optional<PreparedReplace> PrepareReplace(const std::string& path, std::string_view bytes,
                                              std::optional<unsigned> permissions);

// Renames a file within its folder and syncs the folder; false, with errno
// set, when the rename fails.
bool RenameFileDurably(const std::string& from, const std::string& to);

// Removes a file; true when it is gone, removed now or not there at all.
bool RemoveFile(const std::string& path);

// Tells the reporter (SetReplaceFailureReporter) that a file of the folder
// could not be saved, for a caller that refuses a save on its own grounds.
void ReportSaveFailure(const std::string& path);

// The same for wide paths (one code point per element), through PathToBytes.
std::optional<std::string> ReadSmallFile(const std::wstring& path, std::size_t maxBytes);
std::optional<std::string> ReadFileStart(const std::wstring& path, std::size_t count);
bool ReplaceFileAtomically(const std::wstring& path, std::string_view bytes);
bool ReplaceFileQuietly(const std::wstring& path, std::string_view bytes);

// Called with the folder of the file (its bytes, up to and including the
// last '/'; "./" for a bare file name) each time ReplaceFileAtomically
// fails, on the thread that called it.  A save fails quietly otherwise: the
// caller goes on with what it has in memory.  The program installs one at
// start-up that tells the player; an empty function removes it.  Answers
// the reporter it replaces, so a caller can put it back.
std::function<void(const std::string& folderBytes)> SetReplaceFailureReporter(
    std::function<void(const std::string& folderBytes)> reporter);

// The steps of reading and replacing a file that a test may fail or stop:
// opening a file for reading, writing the temporary file of a replacement
// (its path: the file it is to replace), each rename, and each removal
// through RemoveFile.  The hook is called with the
// step and the path (the rename's target) before the step; it answers 0 to
// let the step run, or an errno value to fail it with.  A hook that throws
// ends the caller there, as a process killed at that step would end.  Empty
// by default; answers the hook it replaces.
enum class FileStep { openForReading, rename, writeReplacement, remove };
std::function<int(FileStep step, const std::string& path)> SetFileStepHook(
    std::function<int(FileStep step, const std::string& path)> hook);

// Removes the temporary files that a process killed in the middle of
// ReplaceFileAtomically left in the folder: regular files named exactly
// "<name>.tavlin-tmp.XXXXXX" and last modified before this process started.
// A newer one may be the work of a save running now and is left alone, as is
// every file of another form.  The process's start is the time taken when
// this unit's statics were initialised, before main: it is on the same wall
// clock as the file times, unlike the tick count of /proc/self/stat, which
// would have to be added to a boot time known only to the second.
void RemoveStaleTemporaryFiles(const std::string& folder);
void RemoveStaleTemporaryFiles(const std::wstring& folder);
