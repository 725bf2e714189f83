/*
 * Joins the program's name and TALLYMINT_VERSION to a fixed notice, in which the last line ends in
 * a line feed too.
 */
#include "platform/VersionText.h"

std::string VersionText(const std::string& program) {
  return program + " (Tallymint) " + TALLYMINT_VERSION +
         "\n"
         "Copyright (c) 2026 The Tallymint developers\n"
         "License MIT: <https://opensource.org/licenses/MIT>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}
