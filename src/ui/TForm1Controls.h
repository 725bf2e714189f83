#pragma once

#include "toolkit/ControlLookup.h"
#include "toolkit/Controls.h"
#include "toolkit/Services.h"

// The controls of the window's design that its code uses, by their names in the design. Adding
// one: a member here, its line in BindTForm1Controls, and the control in Main.ui.
struct TForm1Controls {
  TFormWindow& Form;

  TComboBox& Cmb_DataType;
  TEdit& Edt_StartNo;
  TEdit& Edt_DataCount;
  TEdit& Edt_Increment;
  TComboBox& Cmb_Padding;
  TEdit& Edt_Digits;
  TCheckBox& Chk_Prefix;
  TEdit& Edt_Prefix;
  TCheckBox& Chk_Suffix;
  TEdit& Edt_Suffix;
  TCheckBox& Chk_SubAddress_Enable;
  TCheckBox& Chk_SubAddress_Padding;
  TComboBox& Cmb_SubAddress_Type;
  TEdit& Edt_SubAddress_Delimiter;
  TCheckBox& Chk_SubAddress_Delimiter_Tab;
  TCheckBox& Chk_SubAddress_OnlyTop;
  TEdit& Edt_SubAddress_MaxCount;
  TCheckBox& Chk_VHInverse;
  TEdit& Edt_ReturnCount;
  TCheckBox& Chk_DataHorz;

  TButton& Btn_Preview;
  TLabel& Lbl_DataCount;
  TLabel& Lbl_ColRow;
  TStringGrid& Stg_Data;

  TButton& Btn_Copy;
  TButton& Btn_Expand;
  TCheckBox& Chk_StayOnTop;
  TCheckBox& Chk_AckMsg;
  TButton& Btn_Exit;

  TComboBox& Cmb_StoreNo;
  TButton& Btn_Store;
  TButton& Btn_Retrieve;
  TButton& Btn_Save;
  TButton& Btn_Load;
  TLabel& Lbl_Prev_DataSetting;
  TLabel& Lbl_Prev_Padding;
  TLabel& Lbl_Prev_Prefix;
  TLabel& Lbl_Prev_Suffix;
  TLabel& Lbl_Prev_SubAddress;
  TLabel& Lbl_Prev_DataHorz;
};

// Every member bound to the form's control of the same name.
TForm1Controls BindTForm1Controls(ControlLookup& lookup);
