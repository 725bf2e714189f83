#include "ui/WindowStart.h"

#include "platform/FilePath.h"
#include "toolkit/EventDispatch.h"

WindowStart::WindowStart(ControlLookup& form, Services& services) {
  SetErrorBox([&services](const std::string& message) { services.ShowError(message); });
  form1_ = std::make_unique<TForm1>(BindTForm1Controls(form), services);
}

WindowStart::~WindowStart() {
  form1_.reset();
  SetErrorBox(nullptr);
}

void WindowStart::Create() {
  Dispatch([this] { form1_->FormCreate(); });
}

void WindowStart::Show(WindowShell& shell) {
  shell.Show();
  form1_->FormShow();
}

int WindowStart::Run(WindowShell& shell, const std::string& presetFile) {
  Create();
  if (form1_->IsTerminated()) return 0;
  Show(shell);
  if (!presetFile.empty()) {
    // Once the window stands, so that its messages stand over it; by its whole path, which a
    // message names.
    shell.AfterShow([this, path = AbsolutePath(presetFile)] {
      Dispatch([&] { form1_->LoadPresetFile(path); });
    });
  }
  return shell.RunMessageLoop();
}
