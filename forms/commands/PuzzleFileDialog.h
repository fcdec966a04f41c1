// The open and save dialogs of the puzzle text files, and the OK dialog
// that tells the player what went wrong with a file.
//
// Both dialogs offer "All" (*.*) first and "Text" (*.TXT) second, and take
// any path the system takes.  A cancelled dialog gives no file and says
// nothing; one that failed gives no file and says why in the OK dialog (a
// path too long for the system, a name that is not one, no dialog at all).
#pragma once

#include <optional>
#include <string>

namespace puzzle_file {

enum class DialogKind { open, save };

// The chosen path, or nothing.
std::optional<std::wstring> AskForPuzzleFile(DialogKind kind);

// The texts of a file problem: the OK dialog's title, and its message for a
// file that is not a puzzle, for one that could not be written (followed by
// the file's name), for a puzzle whose clues break the rules, that has no
// solution, more than one, or one too hard to find, and for a file that
// cannot be read (followed by the file's name).
inline constexpr int kProblemTitle = 416;
inline constexpr int kNotAPuzzle = 417;
inline constexpr int kNotWritten = 418;
inline constexpr int kBrokenRules = 419;
inline constexpr int kNoSolution = 420;
inline constexpr int kSeveralSolutions = 421;
inline constexpr int kNotReadable = 422;
inline constexpr int kNotSolved = 424;

// Why a file could not be used, in words: a path too long, a file or folder
// that does not exist, no permission, a folder, not an ordinary file, a full
// disk, a disk that can only be read, not a valid name, no file dialog, and
// any other failure of the system.
inline constexpr int kPathTooLong = 460;
inline constexpr int kNoSuchFile = 461;
inline constexpr int kNoPermission = 462;
inline constexpr int kIsAFolder = 463;
inline constexpr int kNotAFile = 464;
inline constexpr int kDiskFull = 465;
inline constexpr int kReadOnlyDisk = 466;
inline constexpr int kBadName = 467;
inline constexpr int kNoDialog = 468;
inline constexpr int kSystemFailure = 469;

// The OK dialog with title kProblemTitle and the message of that id, with
// detail after it; returns once the player has closed it.
void ShowFileProblem(int messageId, const std::wstring& detail = {});

// The OK dialog for a file that could not be read or written: the message
// of that id with the file's name (FileNameToShow), and below it the reason
// for the errno value.
void ShowFileError(int messageId, const std::wstring& path, int error);

// The last part of the path, for naming the file to the player: what they
// chose, without the folders that would push it out of a one-line message.
// Bytes of a name that are not UTF-8 show as U+FFFD.
std::wstring FileNameToShow(const std::wstring& path);

}  // namespace puzzle_file
