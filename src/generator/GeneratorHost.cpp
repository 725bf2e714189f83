/*
 * Turns the one panel number that an edit stands for into text, keeping no state.
 */
#include "generator/GeneratorHost.h"

#include "platform/IntegerText.h"

std::string PanelEditText(const PanelValues& panel, PanelEdit edit) {
  switch (edit) {
    case PanelEdit::StartNo:
      return IntToStr(panel.StartNo);
    case PanelEdit::DataCount:
      return IntToStr(panel.Count);
    case PanelEdit::Increment:
      return IntToStr(panel.Increment);
    case PanelEdit::Digits:
      return IntToStr(panel.Digits);
    case PanelEdit::SubAddressMaxCount:
      return IntToStr(panel.SubAddCount);
  }
  // Reached only by a value outside the enum, as each enumerator returns above.
  return {};
}
