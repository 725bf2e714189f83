#pragma once

#include <QObject>

class QtForm;
class QSocketNotifier;

// The ends of a session that do not pass the window's close box: SIGTERM (what a desktop sends
// its programs at logout, and kill's default), SIGHUP (a closed terminal), SIGINT (Ctrl+C in
// the terminal that started it), the X session manager's request to save, and a display
// connection that breaks. Each saves the panel: the signals through the close sequence itself;
// the session manager's request and a lost display through the window's end-of-session save,
// which asks nothing and waits for no run, a lost display with its messages on standard error,
// since no box can open any more and the toolkit ends the process as soon as it has said so. A
// signal its starter ignored (nohup) stays ignored.
class QtSessionEnd : public QObject {
 public:
  // While it lives; one at a time.
  explicit QtSessionEnd(QtForm& form);
  ~QtSessionEnd() override;

 private:
  static void OnQtMessage(QtMsgType type, const QMessageLogContext& context,
                          const QString& message);
  void SaveBeforeTheEnd();

  QtForm& form_;
  QSocketNotifier* notifier_ = nullptr;
  bool saved_ = false;
};
