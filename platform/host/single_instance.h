// One running game per user and settings folder, whichever program runs it:
// two copies on one folder, of one program or of both, would each write the
// game, options, statistics and players they loaded at their start over the
// other's.  A second start finds the first one's main window through the
// Win32 layer's
// instance lock (FindWindowW), asks it to come to the front
// (SetForegroundWindow) and ends before it has made or written anything; the
// running copy answers such requests from its paint timer.  A start on
// another settings folder runs side by side.
#pragma once

#include "winapi/windows.h"

#include <string>

namespace host {

// The settings folder the instance lock is scoped to: the folder the
// program will use (SettingsDirectoryName), not made, with the links and
// "." and ".." of the part that exists resolved, so that two spellings of
// one folder meet and two folders of one spelling do not.
std::wstring InstanceScope();

// Scopes the lock to InstanceScope().  Before the first look for a running
// copy; tests give their own scope instead.
void ScopeInstanceToSettingsFolder();

// Whether another copy of either program runs on this folder; if so, its
// main window has been asked to come to the front (with its owned windows).
// Otherwise this process now holds the lock, and the window of this class
// and title is the one later starts raise.
bool RaisedRunningInstance(const wchar_t* window_class, const wchar_t* title);

// The paint timer of both programs: the paint pass, then the raise requests
// of later starts, then the notices of files put back
// (platform/host/put_back_report.h), which wait for a moment between
// messages.
void CALLBACK PaintAndAnswerLaterStarts(HWND window, UINT message, UINT_PTR id, DWORD time);

}  // namespace host
