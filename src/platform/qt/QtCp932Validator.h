#pragma once

#include <QValidator>

// Keeps an edit's text within what the files can store: characters that code page 932 holds,
// and at most a number of code page 932 bytes (a kanji is two). Paste, drag and drop and input
// methods pass here too, which no key filter sees.
class QtCp932Validator : public QValidator {
 public:
  QtCp932Validator(int maxBytes, QObject* parent);
  State validate(QString& input, int& position) const override;

 private:
  int maxBytes_;
};
