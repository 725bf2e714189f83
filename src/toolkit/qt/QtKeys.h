#pragma once

#include <QKeyEvent>
#include <cstdint>
#include <optional>

// The virtual-key code of a key event (13 for Enter), 0 for keys the window does not name.
uint16_t VirtualKey(const QKeyEvent& event);

// The character a key event types, as a key filter sees it: Backspace is 8, Enter 13, and
// Ctrl+V, Ctrl+C and Ctrl+X give their control characters. Nothing for keys that type nothing
// (arrows, Delete, Home, End, Tab, Shift+Insert and the other Insert and Delete shortcuts), so
// that the edit or the focus chain handles them as they would unfiltered.
std::optional<char> TypedCharacter(const QKeyEvent& event);
