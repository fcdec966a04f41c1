#pragma once
// The files a player keeps (the player list, each player's settings and data
// block, the game in progress) and how they survive damage: each has a
// second copy, "<name>.backup" in the same folder, holding the last version
// of the file that was read or written whole.  A file that does not read
// whole is kept aside as "<name>.damaged" (one copy, the latest), and the
// program goes on from the whole copy and writes the file whole again.
//
// Whether bytes "read whole" is the caller's rule, given as a predicate: the
// kind of file knows its format, this unit only the files.  A copy was
// chosen over ever cleverer readers that resynchronise after damage: a
// format of lengths over UTF-16 units, whose bytes may look like anything,
// cannot be resynchronised with certainty, and a record read past damage
// may take another's id.
//
// Every write goes through ReplaceFileAtomically (base/SmallFile.h), so a
// crash leaves either the old or the new version of each of the three files.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct KeptFile {
  std::string path;  // the file system's bytes (base/PathBytes.h)
  // A longer file does not read whole.
  std::size_t maxBytes = 0;
  std::function<bool(std::string_view bytes)> readsWhole;
};

// The copy and the bytes kept aside.
std::string KeptFileBackupPath(const std::string& path);
std::string KeptFileDamagedPath(const std::string& path);

struct KeptFileRead {
  enum class State {
    missing,   // no file: not damage; the copy is left as it is
    whole,     // the file read whole
    restored,  // the file did not, its copy did: bytes are the copy's
    damaged,   // neither the file nor its copy read whole
  };
  State state = State::missing;
  // The bytes to go on from: the file's or the copy's when whole or
  // restored; when damaged, the file's as far as they could be read (the
  // caller decides what of them, if anything, it can trust).
  std::string bytes;

  bool Usable() const { return state == State::whole || state == State::restored; }
};

// Reads the file.  A file that reads whole brings its copy up to date when
// the copy differs (so a folder from a version without copies gains them).
// A file that is there but does not read whole (empty, over its cap, not a
// regular file, or refused by the predicate) is kept aside first; then, when
// the copy reads whole, the file is written again from the copy, unless the
// bytes could not be kept aside, and the copy's bytes are answered either
// way.
KeptFileRead ReadKeptFile(const KeptFile& file);

// Replaces the file with the bytes, then its copy with the same bytes, each
// atomically.  A file on disk that does not read whole is kept aside first;
// when that fails, nothing is replaced and false is answered.  False too
// when the file could not be written (then the copy is left as it was); a
// copy that could not be written is no failure of the save, and the next
// whole read brings it up to date.
bool WriteKeptFile(const KeptFile& file, std::string_view bytes);

// Removes the file and its copy; missing ones are no error.  The bytes kept
// aside stay for whoever mends them.
void RemoveKeptFile(const std::string& path);
