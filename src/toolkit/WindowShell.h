#pragma once

#include <functional>

// What starting the program's window asks of a back end's form, beyond the window's own
// interface: showing it, work for once it stands, and its message loop.
class WindowShell {
 public:
  virtual ~WindowShell() = default;
  // Shows the form in the middle of the screen.
  virtual void Show() = 0;
  // Runs `work` once the shown form stands on the screen, so that a box it opens stands over it.
  virtual void AfterShow(std::function<void()> work) = 0;
  // Handles the form's messages until it has closed; the program's exit status.
  virtual int RunMessageLoop() = 0;
};
