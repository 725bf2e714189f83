#pragma once

#include <QValidator>
#include <functional>
#include <string>

// Keeps an edit's text within what the files can store: characters that code page 932 holds,
// and at most a number of code page 932 bytes (a kanji is two). Paste, drag and drop and input
// methods pass here too, which no key filter sees. What is put in beyond the limit is cut at a
// character's edge, so a long paste keeps as much of its beginning as fits. The JIS forms
// Linux input methods type become the Windows forms code page 932 keeps them in; a text with a
// character it cannot hold is refused whole, and `OnRefused` is given the message naming it.
class QtCp932Validator : public QValidator {
 public:
  QtCp932Validator(int maxBytes, QObject* parent);
  State validate(QString& input, int& position) const override;

  std::function<void(const std::string& message)> OnRefused;

  // The window's own texts (a setting read from a file) keep their length, as the user's may not.
  void SetLimitApplies(bool applies) { limitApplies_ = applies; }

 private:
  int maxBytes_;
  bool limitApplies_ = true;
};
