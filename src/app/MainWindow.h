#pragma once

#include <memory>
#include <string>

#include "toolkit/Services.h"
#include "toolkit/qt/QtForm.h"
#include "ui/TForm1.h"
#include "ui/WindowStart.h"

// The window put together: the design's widgets, their neutral controls, and TForm1 over them.
class MainWindow {
 public:
  // Without services of the caller's, the window's own Qt services are used.
  explicit MainWindow(Services* services = nullptr);

  // Construction done: the window's create event, then shown in the middle of the screen.
  void Create() { start_->Create(); }
  void Show() { start_->Show(form_); }
  // The window's whole life, as the program runs it.
  int Run(const std::string& presetFile) { return start_->Run(form_, presetFile); }

  QtForm& Form() { return form_; }
  TForm1& Form1() { return start_->Form1(); }

 private:
  QtForm form_;
  std::unique_ptr<Services> ownServices_;
  std::unique_ptr<WindowStart> start_;
};
