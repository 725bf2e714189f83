#pragma once

// Qt's own texts (the buttons of the message boxes, the file dialogs, the edits' context menu)
// in Japanese like the rest of the window, whatever language the system speaks. False when Qt's
// Japanese translations are not installed; Qt's English then stays.
bool InstallQtJapanese();
