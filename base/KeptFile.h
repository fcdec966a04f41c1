#pragma once
// The files a player keeps (the player list, each player's settings and data
// block, the game in progress) and how they survive damage.
//
// Each has a second copy, "<name>.backup" in the same folder, in a form of
// our own: one header line, "tavlin-kept-copy 1 <length> <digest> <previous>"
// and an LF, then the bytes of the file as the program last wrote them.  The
// digest is the SHA-256 of those bytes; the previous digest is that of the
// save before ("-" when there is none to name).  A copy whose bytes do not
// match its header is damaged.  The kept files themselves keep their formats
// byte for byte.
//
// The copy proves the file: a file whose bytes are not the bytes the copy
// names is damage, whatever the format's own rule says of them, since
// damage to a format without an end marker, count or check value often
// leaves bytes that still parse, with other players, ids or statistics.
// Such a file is kept aside and written again from the copy; a missing file
// comes back from the copy.  Each file so put back is told to the player
// (SetKeptFilePutBackReporter).
//
// A save writes the copy first and the file after it, each atomically
// (ReplaceFileAtomically, base/SmallFile.h).  A process killed between the
// two leaves the file of the previous save beside a copy that names that
// save's digest as its previous one: the next read finishes the save from
// the copy, and sees no damage.  A copy that cannot be written is removed,
// and when even that fails the file is not written: no copy ever stands for
// other bytes than the last ones saved.  The file's new bytes are written
// beside it (PrepareReplace) before the copy changes, so a file whose bytes
// cannot be written leaves the copy untouched; when the file's rename then
// fails, the copy as it stood is put back (or else removed) before the
// failure is reported: the report runs a loop of its own, and a kill during
// it must not leave what a kill between the two writes leaves.  Where the
// folder takes neither (gone read-only), nothing on disk can tell the two
// apart; the report then says the failed save may come back, until the file
// holds its copy's bytes again (a later save or read that writes it, or
// finds it so).  A save of the bytes that file and copy already hold writes
// nothing.
//
// Where no proven copy exists (a folder of an earlier version, whose copies
// hold the plain bytes, or a damaged copy), whether bytes "read whole" is the
// caller's rule, given as a predicate, strict: the kind of file knows its
// format, this unit only the files.  A copy was chosen over ever cleverer
// readers that resynchronise after damage: a format of lengths over UTF-16
// units, whose bytes may look like anything, cannot be resynchronised with
// certainty, and a record read past damage may take another's id.  A plain
// copy that reads whole by the rule gains its proof with the next write.
// The earlier version wrote the file first and the copy after it, so a
// file that differs from its plain copy and reads whole too is the newer
// save (or a change that still reads, which nothing tells from one): it is
// gone on from, and the copy's bytes are kept before the copy is written
// anew, so that both stay on disk; the player is told which one the game
// goes on from and where the other is kept.  A file that does not read
// whole is kept aside and written again from the plain copy.  One rule,
// shared by the reads and the save, tells a file that holds a save from
// damage.
//
// Bytes kept aside go to "<name>.damaged", the latest; the two before them
// move to "<name>.damaged.1" and "<name>.damaged.2", and the oldest beyond
// those is dropped.  Bytes already kept in one of them are not kept again.
// A damaged copy is kept aside the same way, as "<name>.backup.damaged".
// That bound is only for bytes whose content a proven copy holds.  Bytes
// that no proven copy superseded (file and copy both damaged, a file or a
// plain copy that the other replaced, a damaged copy) may be the only
// record of what they held: they are kept as well under a name of their
// own, "<name>.unrestored" and then "<name>.unrestored.1" and on, which
// nothing moves or removes.
// Copies and kept bytes take the permission bits of the file they copy; a
// file written for the first time takes those of its copy, or else the
// bits every copy in the folder that the program can read has (a private
// folder stays private), or else what the umask leaves; never without its
// owner's read and write.
//
// A file that is there but cannot be read is never replaced: the program
// goes on from the copy, and the failed save is reported (once per run, by
// the reporter of base/SmallFile.h), at the read and at every save refused.
// The same holds for a copy that is there but cannot be read (or is no
// file): it is never replaced, nothing is written, the program goes on from
// the file as far as its format's rule takes it, and the failure is
// reported at the read and at every save refused.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct KeptFile {
  std::string path;  // the file system's bytes (base/PathBytes.h)
  // A longer file does not read whole.
  std::size_t maxBytes = 0;
  std::function<bool(std::string_view bytes)> readsWhole;
};

// How many distinct versions of damaged bytes are kept aside per file.
inline constexpr int kKeptAsideVersions = 3;

// The copy, and the bytes kept aside: age 0 the latest, up to
// kKeptAsideVersions - 1 the oldest.
std::string KeptFileBackupPath(const std::string& path);
std::string KeptFileDamagedPath(const std::string& path, int age = 0);
// Bytes that no copy restored, kept for good: number 0 is "<name>.unrestored",
// the later ones "<name>.unrestored.<number>", the highest the latest.
std::string KeptFileUnrestoredPath(const std::string& path, int number = 0);

// The name of the kept file that a copy or kept-aside bytes of it are named
// after ("users.txt" for "users.txt.backup.damaged.1"); the name itself when
// it is neither.
std::string_view KeptFileOwnName(std::string_view name);

// The bytes a copy holds when it proves them; nothing for any other bytes.
std::optional<std::string> ProvenCopyBytes(std::string_view copy);

struct KeptFileRead {
  enum class State {
    missing,   // no file, and no copy to bring it back from
    whole,     // the file read whole
    restored,  // the file did not (or could not be read), its copy did:
               // bytes are the copy's
    damaged,   // neither the file nor its copy read whole
  };
  State state = State::missing;
  // The bytes to go on from: the file's or the copy's when whole or
  // restored; when damaged, the file's as far as they could be read (the
  // caller decides what of them, if anything, it can trust).
  std::string bytes;

  bool Usable() const { return state == State::whole || state == State::restored; }
};

// Reads the file.  With a proven copy: a file of the bytes the copy names
// reads whole; one of the bytes of the save before (a save cut short) is
// written again from the copy and reads whole too; any other file is kept
// aside and written again from the copy, unless the bytes could not be kept
// aside; a missing one is written from the copy.  With a plain copy that
// reads whole: a file of its bytes reads whole and gives it its proof; one
// of other bytes that reads whole by the rule reads whole too, the copy's
// bytes being kept before it gains the file's proof; any other is kept
// aside and written again from the copy.  Without either: a file
// that reads whole by the rule gives the copy its proof; one that is there
// but does not read whole (empty, over its cap, or refused by the
// predicate) is kept aside.  A damaged copy is kept aside first.  Beside a
// copy that cannot be read, nothing is written (see above).
KeptFileRead ReadKeptFile(const KeptFile& file);

// Saves the bytes: the copy first, then the file, each atomically.  A file
// on disk that is damage (as ReadKeptFile tells it) is kept aside first;
// when that fails, nothing is replaced and false is answered.  False too
// when the file or its copy is there but cannot be read, or when the file
// could not be written (the copy is then put back first).  Bytes that file
// and copy already hold are not written again.
bool WriteKeptFile(const KeptFile& file, std::string_view bytes);

// Whether a save of this run failed after its copy was written, and the
// copy could be neither put back nor removed, and the file has not held
// its copy's bytes since (no later save or read wrote them, or found them
// there): the copy then names bytes the file never got, and the
// next start, which cannot tell that from a save cut short between its two
// writes, goes on from them.  Set before the failure is reported, so the
// report can say so.
bool KeptFileFailedSaveMayComeBack();

// Removes the copy, then the file, so that no copy outlives the file and
// brings it back; missing ones are no error.  The bytes kept aside stay for
// whoever mends them.
void RemoveKeptFile(const std::string& path);

// What the player is told of a file put back from its copy: the file, and
// where the bytes it held before were kept ("" when it had none to keep, as
// a missing file has).  A save cut short between its two writes and
// finished from the copy is no news and is not reported.  Beside a plain
// copy that holds another save, the file is gone on from instead, and the
// copy's bytes are what was kept.
struct KeptFilePutBack {
  enum class From { copy, file };
  std::string path;           // the file system's bytes
  std::string keptAsidePath;  // likewise
  From goneOnFrom = From::copy;
};

// Called on the reading thread each time a file is put back.  Empty by
// default (the file layer tells nobody); the program installs one at start-up
// that tells the player.  Answers the reporter it replaces, so a caller can
// put it back.
std::function<void(const KeptFilePutBack& notice)> SetKeptFilePutBackReporter(
    std::function<void(const KeptFilePutBack& notice)> reporter);

// Tells the installed reporter, if any.
void ReportKeptFilePutBack(const KeptFilePutBack& notice);
