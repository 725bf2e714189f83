#pragma once

#include <memory>

#include "toolkit/Services.h"
#include "toolkit/qt/QtForm.h"
#include "ui/TForm1.h"

// The window put together: the design's widgets, their neutral controls, and TForm1 over them.
class MainWindow {
 public:
  // Without services of the caller's, the window's own Qt services are used.
  explicit MainWindow(Services* services = nullptr);
  ~MainWindow();

  // Construction done: the window's create event, then shown in the middle of the screen.
  void Create();
  void Show();

  QtForm& Form() { return form_; }
  TForm1& Form1() { return *form1_; }

 private:
  QtForm form_;
  std::unique_ptr<Services> ownServices_;
  std::unique_ptr<TForm1> form1_;
};
