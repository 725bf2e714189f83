/*
 * Keeps the panel consistent while the user works on it: which fields are enabled, which keys an
 * edit takes, and when the preview is redrawn. A typical handler returns if Updating is set, reads
 * the panel, adjusts the dependent controls and then redraws. The Update methods look at
 * state_.Panel and not at the controls, so ReadPanel or ApplyPanel has to come before them. Key
 * filters reject a character by setting it to 0.
 */
#include "TForm1.h"
#include "platform/IntegerText.h"

namespace {

constexpr uint16_t kEnterKey = 13;
constexpr char kBackspace = 8;

bool IsDigit(char key) {
  return key >= '0' && key <= '9';
}

}  // namespace

void TForm1::UpdatePrefixSuffixControls() {
  const PanelValues& p = state_.Panel;
  controls_.Edt_Prefix.SetEnabled(p.PrefixEnable);
  controls_.Edt_Prefix.SetColor(p.PrefixEnable ? clWhite : clBtnFace);
  controls_.Edt_Suffix.SetEnabled(p.SuffixEnable);
  controls_.Edt_Suffix.SetColor(p.SuffixEnable ? clWhite : clBtnFace);
}

void TForm1::UpdatePaddingControls() {
  // Index 0 is no padding, and a combo without a selection gives -1: both leave the width
  // disabled.
  controls_.Edt_Digits.SetEnabled(state_.Panel.Padding > 0);
}

void TForm1::UpdateSubAddressControls() {
  const PanelValues& p = state_.Panel;
  // The delimiter edit and the only-top check exclude each other: with sub-addresses on, the tab
  // check decides which of them is enabled.
  const bool delimiter = p.SubAddEnable && !p.SubAddDelimiterTab;
  controls_.Cmb_SubAddress_Type.SetEnabled(p.SubAddEnable);
  controls_.Edt_SubAddress_Delimiter.SetEnabled(delimiter);
  controls_.Edt_SubAddress_Delimiter.SetColor(delimiter ? clWhite : clBtnFace);
  controls_.Edt_SubAddress_MaxCount.SetEnabled(p.SubAddEnable);
  controls_.Edt_SubAddress_MaxCount.SetColor(p.SubAddEnable ? clWhite : clBtnFace);
  controls_.Chk_SubAddress_Padding.SetEnabled(p.SubAddEnable);
  controls_.Chk_SubAddress_Delimiter_Tab.SetEnabled(p.SubAddEnable);
  controls_.Chk_SubAddress_OnlyTop.SetEnabled(p.SubAddEnable && p.SubAddDelimiterTab);
}

// The start number is reset, never converted: 255 in decimal does not become FF.
void TForm1::Cmb_DataTypeChange() {
  // Done before the preview reads the panel: FF left from hexadecimal is no octal number, while 0
  // can be read in each radix.
  controls_.Edt_StartNo.SetText("0");
  UpdatePreview(false);
}

void TForm1::Cmb_PaddingChange() {
  if (Updating) return;
  ReadPanel();
  controls_.Edt_Digits.SetEnabled(state_.Panel.Padding != 0);
  UpdatePreview(false);
}

void TForm1::Cmb_SubAddress_TypeChange() {
  UpdatePreview(false);
}

void TForm1::Chk_PrefixSuffixClick() {
  if (Updating) return;
  ReadPanel();
  UpdatePrefixSuffixControls();
  UpdatePreview(false);
}

void TForm1::Chk_SubAddress_EnableClick() {
  if (Updating) return;
  // Not left to UpdatePreview, which comes after the rules that need the values and returns
  // without reading while a copy's messages are handled.
  ReadPanel();
  UpdateSubAddressControls();
  UpdatePreview(false);
}

void TForm1::Chk_SubAddress_PaddingClick() {
  if (Updating) return;
  ReadPanel();
  UpdatePreview(false);
}

void TForm1::Chk_SubAddress_Delimiter_TabClick() {
  if (Updating) return;
  ReadPanel();
  UpdateSubAddressControls();
  UpdatePreview(false);
}

void TForm1::Chk_SubAddress_OnlyTopClick() {
  if (Updating) return;
  ReadPanel();
  UpdatePreview(false);
}

void TForm1::Chk_DataHorzClick() {
  if (Updating) return;
  ReadPanel();
  controls_.Edt_ReturnCount.SetEnabled(state_.Panel.DataHorz);
  UpdatePreview(false);
}

void TForm1::Chk_VHInverseClick() {
  if (Updating) return;
  ReadPanel();
  UpdatePreview(false);
}

void TForm1::Edt_TextChange() {
  if (Updating) return;
  ReadPanel();
  UpdatePreview(false);
}

// The padding width follows the start number as typed: it grows with it and never shrinks.
void TForm1::Edt_StartNoChange() {
  if (Updating) return;
  const auto length = static_cast<int32_t>(controls_.Edt_StartNo.Text().size());
  const std::string digitsText = controls_.Edt_Digits.Text();
  // An empty width counts as 0 and is kept away from StrToInt, which takes only numbers.
  const int32_t digits = digitsText.empty() ? 0 : StrToInt(digitsText);
  // With a width of 3, typing 1000 raises it to 4, and deleting back to 10 leaves it at 4. A minus
  // sign counts as a character too.
  if (length > digits) {
    controls_.Edt_Digits.SetText(IntToStr(length));
    state_.Panel.Digits = length;
  }
}

void TForm1::Edt_KeyDown(uint16_t key) {
  // The data count, the sub-address count and the return count have no change handler, so Enter is
  // their direct way to a new preview.
  if (key == kEnterKey) UpdatePreview(false);
}

void TForm1::Edt_Exit() {
  UpdatePreview(false);
}

void TForm1::Edt_StartNoKeyPress(char& key) {
  const bool wasEmpty = controls_.Edt_StartNo.Text().empty();
  ReadPanel();
  const int32_t radix = state_.Panel.Radix;
  // An 8 fails in octal, as the first test needs another radix and the second stops at 7.
  // Hexadecimal adds A to F in either case, and a minus passes only in decimal as the first
  // character of an empty field.
  const bool passes = (radix != 0 && IsDigit(key)) || (radix == 0 && key >= '0' && key <= '7') ||
                      (radix == 2 && ((key >= 'A' && key <= 'F') || (key >= 'a' && key <= 'f'))) ||
                      key == kBackspace || key == '.' || (radix == 1 && wasEmpty && key == '-');
  if (!passes) key = 0;
}

void TForm1::Edt_CountDigitsKeyPress(char& key) {
  // Backspace arrives as a character as well and has to pass, or the user could not delete with
  // it.
  if (!IsDigit(key) && key != kBackspace) key = 0;
}

void TForm1::Edt_IncrementKeyPress(char& key) {
  if (!IsDigit(key) && key != '-' && key != kBackspace) key = 0;
}

void TForm1::Edt_ReturnCountKeyPress(char& key) {
  Edt_CountDigitsKeyPress(key);
}
