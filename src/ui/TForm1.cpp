// The window
