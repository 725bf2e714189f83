#include "toolkit/qt/QtCp932Validator.h"

#include <vector>

#include "toolkit/qt/QtText.h"

QtCp932Validator::QtCp932Validator(int maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State QtCp932Validator::validate(QString& input, int& position) const {
  std::optional<std::string> bytes = ToCp932(input);
  if (!bytes) return Invalid;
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
