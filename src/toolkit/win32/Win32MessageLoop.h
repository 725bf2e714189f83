#pragma once

#include "toolkit/win32/Win32Api.h"

// The message loop of the form: keyboard navigation between the controls (Tab, arrows, Enter
// on a button) as in a dialog, then the messages to their windows.

// Until WM_QUIT; returns its exit code.
int RunMessageLoop(HWND form);
// The messages that wait, then back; a WM_QUIT among them is posted again for the loop above.
void PumpWaitingMessages(HWND form);
