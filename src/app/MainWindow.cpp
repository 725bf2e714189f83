#include "MainWindow.h"

#include "platform/EventDispatch.h"
#include "platform/qt/QtServices.h"
#include "ui_Main.h"

namespace {

TForm1Controls ControlsOf(QtForm& f) {
  return TForm1Controls{
      f,
      f.ComboBox("Cmb_DataType"),
      f.Edit("Edt_StartNo"),
      f.Edit("Edt_DataCount"),
      f.Edit("Edt_Increment"),
      f.ComboBox("Cmb_Padding"),
      f.Edit("Edt_Digits"),
      f.CheckBox("Chk_Prefix"),
      f.Edit("Edt_Prefix"),
      f.CheckBox("Chk_Suffix"),
      f.Edit("Edt_Suffix"),
      f.CheckBox("Chk_SubAddress_Enable"),
      f.CheckBox("Chk_SubAddress_Padding"),
      f.ComboBox("Cmb_SubAddress_Type"),
      f.Edit("Edt_SubAddress_Delimiter"),
      f.CheckBox("Chk_SubAddress_Delimiter_Tab"),
      f.CheckBox("Chk_SubAddress_OnlyTop"),
      f.Edit("Edt_SubAddress_MaxCount"),
      f.CheckBox("Chk_VHInverse"),
      f.Edit("Edt_ReturnCount"),
      f.CheckBox("Chk_DataHorz"),
      f.Button("Btn_Preview"),
      f.Label("Lbl_DataCount"),
      f.Label("Lbl_ColRow"),
      f.Grid("Stg_Data"),
      f.Button("Btn_Copy"),
      f.Button("Btn_Expand"),
      f.CheckBox("Chk_StayOnTop"),
      f.CheckBox("Chk_AckMsg"),
      f.Button("Btn_Exit"),
      f.ComboBox("Cmb_StoreNo"),
      f.Button("Btn_Store"),
      f.Button("Btn_Retrieve"),
      f.Button("Btn_Save"),
      f.Button("Btn_Load"),
      f.Label("Lbl_Prev_DataSetting"),
      f.Label("Lbl_Prev_Padding"),
      f.Label("Lbl_Prev_Prefix"),
      f.Label("Lbl_Prev_Suffix"),
      f.Label("Lbl_Prev_SubAddress"),
      f.Label("Lbl_Prev_DataHorz"),
  };
}

}  // namespace

MainWindow::MainWindow(Services* services) {
  Ui::Main design;
  design.setupUi(&form_);
  form_.BindControls();
  if (services == nullptr) {
    ownServices_ = std::make_unique<QtServices>(&form_);
    services = ownServices_.get();
  }
  SetErrorBox([services](const std::string& message) { services->ShowError(message); });
  form1_ = std::make_unique<TForm1>(ControlsOf(form_), *services);
  form_.OnCloseQuery = [this] { return form1_->FormCloseQuery(); };
}

MainWindow::~MainWindow() {
  form_.OnCloseQuery = nullptr;
  SetErrorBox(nullptr);
}

void MainWindow::Create() {
  Dispatch([this] { form1_->FormCreate(); });
}

void MainWindow::Show() {
  form_.Centre();
  form_.show();
}
