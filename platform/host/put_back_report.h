// Telling the player that a kept file was put back from its copy.  The file
// layer (base/KeptFile.h) puts a changed file back without a word and
// reports it; the files are read at start-up before there is a language to
// speak in, and several at once, so each program installs a reporter here
// that only collects the notices, and the paint timer shows what was
// collected, once a language is loaded: one message box for all the files
// put back since the last one, each named with where its bytes were kept
// (or, for a file gone on from over its copy, where the copy's were).
#pragma once

#include "base/KeptFile.h"

#include <string>
#include <vector>

namespace host {

// The text of the box in the loaded language (English where none is): a
// paragraph per file, paths read leniently as UTF-8.
std::wstring PutBackText(const std::vector<KeptFilePutBack>& notices);

// Installs, as the file layer's reporter, one that collects the notices
// (from any thread), and forgets what an earlier one collected.
void InstallPutBackReporter();

// Shows the notices collected and not shown yet in one box, over the main
// window while there is one, and forgets them; nothing while no language's
// texts are loaded, and nothing while such a box is up (its loop runs the
// paint timer): they wait for the next call.
void ShowPutBackNotices();

}  // namespace host
