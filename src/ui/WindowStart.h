#pragma once

#include <memory>
#include <string>

#include "toolkit/ControlLookup.h"
#include "toolkit/Services.h"
#include "toolkit/WindowShell.h"
#include "ui/TForm1.h"

// The program's window put together over any back end: TForm1 over a built form and its
// services, with every handler's error shown in the services' error box for as long as this
// lives. Both programs start the window through it, and the window tests build it so.
class WindowStart {
 public:
  WindowStart(ControlLookup& form, Services& services);
  ~WindowStart();
  WindowStart(const WindowStart&) = delete;
  WindowStart& operator=(const WindowStart&) = delete;

  TForm1& Form1() { return *form1_; }

  // The window's create event.
  void Create();
  // The form shown by its back end, with the keyboard where the window puts it first.
  void Show(WindowShell& shell);
  // The window's whole life: its create event; then, unless the start-up settings could be
  // neither read nor written, the form shown, the preset file named at start (if any) loaded
  // once the window stands, and the message loop until the window has closed. The exit status.
  int Run(WindowShell& shell, const std::string& presetFile);

 private:
  std::unique_ptr<TForm1> form1_;
};
