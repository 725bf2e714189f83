#include "toolkit/qt/QtCp932Validator.h"

#include <vector>

#include "platform/CodePage932.h"
#include "toolkit/InputRefusal.h"
#include "toolkit/qt/QtText.h"

QtCp932Validator::QtCp932Validator(int maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State QtCp932Validator::validate(QString& input, int& position) const {
  // One UTF-16 unit for another, so the cursor stays where it is.
  for (QChar& c : input) {
    const char32_t form = Cp932InputForm(c.unicode());
    if (form != c.unicode()) c = QChar(static_cast<char16_t>(form));
  }
  std::optional<std::string> bytes = ToCp932(input);
  if (!bytes) {
    if (OnRefused) OnRefused(RefusedInputMessage(input.toStdString()));
    return Invalid;
  }
  qsizetype excess = static_cast<qsizetype>(bytes->size()) - maxBytes_;
  if (maxBytes_ <= 0 || !limitApplies_ || excess <= 0) return Acceptable;
  // What was just put in ends at the cursor: drop its last characters until the rest fits.
  qsizetype end = position;
  qsizetype start = end;
  while (start > 0 && excess > 0) {
    --start;
    excess -= input[start].unicode() < 0x80
                  ? 1
                  : static_cast<qsizetype>(ToCp932(input.mid(start, 1))->size());
  }
  if (excess > 0) return Invalid;
  input.remove(start, end - start);
  position = static_cast<int>(start);
  return Acceptable;
}
