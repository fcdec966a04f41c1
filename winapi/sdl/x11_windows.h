// The X side of the SDL backend: what SDL leaves to the program about X
// windows that are gone.
//
// - Another client can destroy one of our windows (`xdotool windowclose`, a
//   window manager's "destroy").  SDL says nothing of it; the backend reads
//   X's DestroyNotify from SDL's system events and ends the program much as a
//   lost display does, since SDL cannot take down a window that X already
//   has (see winapi/sdl/sdl.h).
// - A request about one of our windows that is gone fails with BadWindow or
//   BadDrawable, and Xlib's default handler, to which SDL's leads, ends the
//   program with exit code 1.  Such requests come without any fault of the
//   program: SDL makes its own as it learns that a window went, and it sends a
//   wake-up message over a second display connection whenever an event comes
//   in while the program waits; the X server may carry that message out after
//   a destroy sent later on the main connection; and SDL's position queries
//   about a window that just went name a parent it never got.  These errors
//   are dropped.
// - The backend's own requests (the keyboard focus, the dialog's properties,
//   the window manager's check) may fail in any way, BadMatch included,
//   when another client unmaps or destroys a window between a check and the
//   call.  A failed one has done nothing, and its error is dropped too.
//
// Every other X error, those of SDL's own requests among them, goes on to
// the handler that was there before.
//
// The connection to the X server may break (the server ended, the network
// went).  Xlib then calls its I/O error handler and, should that return,
// ends the program with exit(), whose handlers would destroy windows and
// shut SDL down over the dead connection.  Ours never returns (see
// InstallIOErrorHandler).
//
// Without X (another video driver, or none) nothing here does anything.
#pragma once

#include <SDL.h>

#include <optional>

namespace winapi::sdl::x11 {

// Installs the error handler.  Called before SDL starts, so that SDL takes it
// as the handler it found, hands errors on to it, and puts it back when it
// shuts down: errors read while SDL closes its connections come here too.
void InstallErrorHandler();

// Installs `lost` as what runs when a display connection breaks; it must not
// return.  It runs on the GUI thread (the one calling this): another thread
// that meets the broken connection (SDL's wake-up, sent from the thread that
// posts an event) waits for the GUI thread to meet it too, and runs `lost`
// itself only when that has not happened within two seconds.  Meeting it
// again while `lost` runs ends the program at once with exit code 1.
void InstallIOErrorHandler(void (*lost)());

// Claims the program's end for another way out that saves and ends on the
// GUI thread (a window destroyed from outside): a broken connection met from
// then on no longer runs `lost` but ends the program as meeting it again
// does, and another thread that meets it gives the GUI thread time to finish.
// False when the end was claimed already, `lost` included.
bool ClaimEnd();

// The X window behind `window`, remembered from now on as ours; 0 when SDL
// does not run on X.
unsigned long RememberWindow(SDL_Window* window);

// Tells the window manager, before `window` is first shown, that it is a
// modal dialog (of the window it is transient for): the manager then keeps
// it above that window and gives it the focus that window is clicked for.
void MarkModalDialog(SDL_Window* window);

// Tells the window manager that a position given to `window` is where its
// client area goes, not its frame: the layer's window rectangle is the
// client area, and its placements (centred on the work area, a box inside
// its owner) are worked out for that.
void PlaceByClientArea(SDL_Window* window);

// How far the window manager's frame reaches beyond `window` on each side
// (left, top, right, bottom): what the manager said in _NET_FRAME_EXTENTS,
// or, while it has said nothing (a window it never framed), an allowance for
// a title bar and borders.  None where no manager runs; nothing without X.
// (Not a RECT: Win32's names and Xlib's clash, and this file's users include
// either.)
struct FrameSides {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
std::optional<FrameSides> FrameAround(SDL_Window* window);

// Asks a manager that offers it (EWMH's _NET_REQUEST_FRAME_EXTENTS) what
// frame it will give `window`, not yet shown, and waits a moment for the
// answer, which FrameAround then reads: a window can be sized for the work
// area before it is first on the screen, rather than shown at a size the
// frame it then gets makes too large.  Nothing where no manager runs, one
// does not offer it, or without X.
void RequestFrameExtents(SDL_Window* window);

// The X window that an SDL_SYSWMEVENT reports destroyed, or 0.
unsigned long DestroyedWindow(const SDL_Event& event);

// Whether `window` has X's input focus, the keyboard, now; false without X.
bool HasInputFocus(SDL_Window* window);

// Gives `window` the keyboard where no window manager runs.  Without one,
// nobody hands the keyboard on: X leaves it nowhere when the window that had
// it goes, and a click does not move it.  With a manager (EWMH) this does
// nothing: the manager decides, and SDL_RaiseWindow asks it.
void FocusWithoutManager(SDL_Window* window);

}  // namespace winapi::sdl::x11
