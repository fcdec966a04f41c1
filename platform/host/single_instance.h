// One running game per settings folder, whichever program runs it and
// whoever starts it: two copies on one folder, of one program or of both,
// would each write the game, options, statistics and players they loaded at
// their start over the other's.  A second start finds the first one's main
// window through the Win32 layer's instance lock (FindWindowW), asks it to
// come to the front (SetForegroundWindow) and ends before it has read or
// written a file there; the running copy answers such requests from its
// paint timer.  A start on another settings folder runs side by side.
#pragma once

#include "winapi/windows.h"

#include <string>

namespace host {

// The settings folder the instance lock is scoped to: the folder the
// program uses (MakeSettingsDirectory, which makes it when missing), with
// its links and "." and ".." resolved.  The lock keys an existing folder on
// what it is, so every path to it meets; the resolved spelling serves only
// when the folder could not be made.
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
