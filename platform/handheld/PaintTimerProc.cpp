/*
 * Runs the shared paint-timer pass, then resets the system idle timer each tick.
 */
#include "platform/handheld/handheld_entry.h"
#include "platform/host/single_instance.h"

void CALLBACK PaintTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time) {
  host::PaintAndAnswerLaterStarts(window, message, id, time);
  SystemIdleTimerReset();
}
