/*
 * Answers the program's requests for messages, questions, file names, the clipboard and the wait
 * cursor with Qt's own widgets. Messages and questions pass through Ask and file requests through
 * AskFileName. Both test noDisplay before building a box, and that flag is shared by all instances
 * and stays set once WithoutDisplay has run. Program text is taken as UTF-8 and becomes a QString
 * on the way in; file names go back as UTF-8.
 */
#include "toolkit/qt/QtServices.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <cstdio>

#include "toolkit/HandlerError.h"
#include "toolkit/qt/QtClipboardText.h"
#include "toolkit/qt/QtText.h"

namespace {

bool noDisplay = false;

// The preset dialogs: one filter, a typed name without extension takes the default one. The open
// dialog also returns a name that does not exist, so that the reader says why it cannot open it.
std::optional<std::string> AskFileName(QWidget* window, QFileDialog::AcceptMode mode,
                                       const std::string& filter,
                                       const std::string& defaultExtension) {
  if (noDisplay) return std::nullopt;
  QFileDialog dialog(window, QString(), QString(), QtFileFilter(filter));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(FromUtf8(defaultExtension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

// Runs the box modally and returns the button that closed it. Escape counts as Cancel in a box
// that has that button, so dismissing a question never agrees to it.
QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const std::string& text,
                                const QString& caption, QMessageBox::StandardButtons buttons) {
  if (noDisplay) {
    std::fprintf(stderr, "tallymint: %s\n", text.c_str());
    return QMessageBox::Cancel;
  }
  QMessageBox box(icon, caption, FromUtf8(text), buttons, parent);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

// Keeps the pieces at even positions, the descriptions, and drops the patterns: "Text
// (*.txt)|*.txt|All (*)|*" becomes "Text (*.txt);;All (*)". Qt takes the patterns from the
// parentheses, so each description must carry its own there.
QString QtFileFilter(const std::string& filter) {
  QStringList parts = FromUtf8(filter).split('|');
  QStringList descriptions;
  for (qsizetype i = 0; i < parts.size(); i += 2) descriptions << parts[i];
  return descriptions.join(";;");
}

void QtServices::ShowMessage(const std::string& text) {
  Ask(window_, QMessageBox::NoIcon, text, QApplication::applicationName(), QMessageBox::Ok);
}

QuestionAnswer QtServices::AskOkCancel(const std::string& text, const std::string& caption) {
  return Ask(window_, QMessageBox::NoIcon, text, FromUtf8(caption),
             QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok
             ? QuestionAnswer::Ok
             : QuestionAnswer::Cancel;
}

QuestionAnswer QtServices::AskYesNoCancel(const std::string& text, const std::string& caption) {
  switch (Ask(window_, QMessageBox::NoIcon, text, FromUtf8(caption),
              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      return QuestionAnswer::Yes;
    case QMessageBox::No:
      return QuestionAnswer::No;
    // Besides the Cancel button, this takes the answer Ask gives without a display.
    default:
      return QuestionAnswer::Cancel;
  }
}

void QtServices::ShowError(const std::string& message) {
  Ask(window_, QMessageBox::Critical, ErrorBoxText(message), QApplication::applicationName(),
      QMessageBox::Ok);
}

std::unique_ptr<ClipboardText> QtServices::NewClipboardText() {
  return std::make_unique<QtClipboardText>();
}

// The cast is unchecked: the text must be a QtClipboardText, as NewClipboardText makes it. The
// object itself is destroyed on return, after Take has handed over its bytes.
void QtServices::SetClipboard(std::unique_ptr<ClipboardText> text) {
  auto* mime = new QMimeData;
  // Shared with the clipboard, not copied: at the panel's limits the list is over a gigabyte.
  mime->setData("text/plain", static_cast<QtClipboardText&>(*text).Take());
  // The clipboard takes ownership of the data, so it is not deleted here.
  QApplication::clipboard()->setMimeData(mime);
}

std::optional<std::string> QtServices::OpenFileName(const std::string& filter,
                                                    const std::string& defaultExtension) {
  return AskFileName(window_, QFileDialog::AcceptOpen, filter, defaultExtension);
}

std::optional<std::string> QtServices::SaveFileName(const std::string& filter,
                                                    const std::string& defaultExtension) {
  return AskFileName(window_, QFileDialog::AcceptSave, filter, defaultExtension);
}

// Qt keeps override cursors on a stack, so each call with true needs one with false: after two
// with true, a single false still shows the wait cursor.
void QtServices::SetBusyCursor(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

// Handlers of clicks, keys and timers can run inside this call, so a caller must expect its state
// to have changed when it returns.
void QtServices::ProcessMessages() {
  QCoreApplication::processEvents();
}

void QtServices::Terminate() {
  // Queued, so that a request made before the event loop runs ends it at its first turn.
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void QtServices::WithoutDisplay() {
  noDisplay = true;
}

std::string QtServices::ExeName() const {
  return QCoreApplication::applicationFilePath().toStdString();
}
