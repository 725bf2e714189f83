#pragma once

#include <string>

// On X11 the clipboard's contents live in the program that copied them. A list copied just
// before the window closes would go with it, unless a clipboard manager takes it over (Qt hands
// it to one as the application ends). Without one, a small process of this program keeps
// serving the list, as xclip does, until another program takes the clipboard; it ends then, or
// with the X session. On Wayland the window's own process stays, without a window, until
// another program's copy replaces the list.

// In the window's process once its event loop has ended, while the application still stands:
// hands the list to a keeper run as `program --keep-clipboard` when the window owns the
// clipboard and no clipboard manager runs, or on Wayland serves it itself until it is replaced.
// True when a keeper serves it.
bool KeepClipboardAfterExit(const std::string& program);

// On Wayland a compositor takes a new selection only from a client that has the keyboard focus,
// so no process started after the window could take the list over: the window's own process
// goes on without a window, serving it, until another program's copy replaces it or the session
// ends. False at once when the window does not own the clipboard.
bool ServeClipboardUntilReplaced();

// The option that runs the keeper, and the keeper itself: the list comes on standard input, and
// a line on standard output says the keeper owns the clipboard. Returns the exit status.
inline constexpr char kKeepClipboardOption[] = "--keep-clipboard";
int RunClipboardKeeper(int argc, char** argv);
