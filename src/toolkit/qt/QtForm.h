#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "toolkit/ControlLookup.h"
#include "toolkit/Controls.h"
#include "toolkit/Services.h"
#include "toolkit/WindowShell.h"

class QtEdit;
class QtCheckBox;
class QtComboBox;
class QtLabel;
class QtButton;
class QtStringGrid;

// The main window. The design (a Qt Designer file) builds its widgets; BindControls then gives
// every named widget its neutral control, which the window's code asks for by name.
class QtForm : public QWidget, public TFormWindow, public ControlLookup, public WindowShell {
 public:
  explicit QtForm(QWidget* parent = nullptr);
  ~QtForm() override;

  // Once, after the design has built the widgets and set the window's size.
  void BindControls();

  TFormWindow& Form() override { return *this; }
  TEdit& Edit(const std::string& name) override;
  TCheckBox& CheckBox(const std::string& name) override;
  TComboBox& ComboBox(const std::string& name) override;
  TLabel& Label(const std::string& name) override;
  TButton& Button(const std::string& name) override;
  TStringGrid& Grid(const std::string& name) override;

  // The end of the session (a signal, the session manager): the open dialogs are cancelled and
  // the close sequence runs; when it keeps the window open, the program ends all the same.
  void EndSession();

  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  int Height() const override;
  void SetHeight(int height) override;
  int MinHeight() const override;
  int MaxHeight() const override;
  void Close() override { close(); }
  void SetStayOnTop(bool onTop) override;
  bool CanStayOnTop() const override;

  // Places the window in the middle of its screen.
  void Centre();

  void Show() override;
  void AfterShow(std::function<void()> work) override;
  int RunMessageLoop() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The design's heights and limits are for the outer window with the frame it was drawn with
  // ("designFrame"). Desktops frame a window differently, and on Wayland the compositor's frame
  // is not known to the window at all: the client area keeps the design's size everywhere.
  QSize DesignFrame() const;
  // A panel the design marks "hiddenAtMinimumHeight" shows nothing while the window is at its
  // smallest height: the frame may leave a strip of it between the panels around it.
  void HideAtMinimumHeight();
  // A widget the design marks "hiddenWhenCut" (the preview's title) is hidden while its row has
  // no room for it whole, as the counters beside it grow, rather than cut.
  void HideWhatWouldBeCut(QWidget* row);

  std::map<std::string, std::unique_ptr<QtEdit>> edits_;
  std::map<std::string, std::unique_ptr<QtCheckBox>> checkBoxes_;
  std::map<std::string, std::unique_ptr<QtComboBox>> comboBoxes_;
  std::map<std::string, std::unique_ptr<QtLabel>> labels_;
  std::map<std::string, std::unique_ptr<QtButton>> buttons_;
  std::map<std::string, QtStringGrid*> grids_;
  int ownHeight_ = 0;      // the client height the window last gave itself, until sized otherwise
  int outsideHeight_ = 0;  // the client height last given from outside
};
