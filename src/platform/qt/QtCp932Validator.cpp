/*
 * Converts the whole edited text at each check and answers Invalid or Acceptable, never
 * Intermediate, so a change that does not fit is refused at once.
 */
#include "QtCp932Validator.h"

#include "QtText.h"

QtCp932Validator::QtCp932Validator(int maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State QtCp932Validator::validate(QString& input, int&) const {
  std::optional<std::string> bytes = ToCp932(input);
  if (!bytes) return Invalid;
  // A limit of 0 means none; with a limit of 5, three kanji make 6 bytes and are refused.
  if (maxBytes_ > 0 && static_cast<int>(bytes->size()) > maxBytes_) return Invalid;
  return Acceptable;
}
