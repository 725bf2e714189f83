#pragma once

#include <string>

#include "toolkit/Controls.h"
#include "toolkit/Services.h"

// A built form's controls, asked for by the name the design gives them, one question per kind of
// control. Each toolkit's form answers it, so the window's code binds its controls the same way
// over any of them.
//
// A name that the form has not, or has for a control of another kind, is a fault of the program,
// never of its input: the form ends the program with a message naming the control.
class ControlLookup {
 public:
  virtual ~ControlLookup() = default;
  virtual TFormWindow& Form() = 0;
  virtual TEdit& Edit(const std::string& name) = 0;
  virtual TCheckBox& CheckBox(const std::string& name) = 0;
  virtual TComboBox& ComboBox(const std::string& name) = 0;
  virtual TLabel& Label(const std::string& name) = 0;
  virtual TButton& Button(const std::string& name) = 0;
  virtual TStringGrid& Grid(const std::string& name) = 0;
};
