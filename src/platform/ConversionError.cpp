/*
 * Shows the offending bytes as UTF-8 in what() and keeps them unchanged for Text().
 */
#include "platform/ConversionError.h"

#include "platform/CodePage932.h"

ConversionError::ConversionError(const std::string& text)
    : std::runtime_error("'" + Cp932ToUtf8Lossy(text) + "' は整数ではありません"), text_(text) {}
