/*
 * Keeps the process running to serve its clipboard content until another program takes the
 * clipboard over; returns false at once if it owns none.
 */
#include <QClipboard>
#include <QGuiApplication>

#include "toolkit/qt/QtClipboardKeeper.h"

bool ServeClipboardUntilReplaced() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->ownsClipboard()) return false;
  QObject::connect(clipboard, &QClipboard::changed, qApp, [clipboard](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) QCoreApplication::quit();
  });
  QCoreApplication::exec();
  return true;
}
