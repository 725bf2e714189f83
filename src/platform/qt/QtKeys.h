#pragma once

#include <QKeyEvent>
#include <cstdint>
#include <optional>

// The virtual-key code of a key event (13 for Enter), 0 for keys the window does not name.
uint16_t VirtualKey(const QKeyEvent& event);

// The character a key event types, as a key filter sees it: Backspace is 8, Enter 13, and the
// shortcuts for paste, copy and cut give their control characters, whatever the platform's
// keys for them are. Nothing for keys that type nothing (arrows, Delete, Home, End).
std::optional<char> TypedCharacter(const QKeyEvent& event);
