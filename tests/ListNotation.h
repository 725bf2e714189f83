#pragma once

#include <string>

// Lists in tests are written with → for a tab and ↵ for the CR LF line end.
inline std::string Spell(std::string text) {
  for (auto [mark, bytes] : {std::pair{"→", "\t"}, std::pair{"↵", "\r\n"}}) {
    std::string m = mark;
    for (size_t at; (at = text.find(m)) != std::string::npos;) text.replace(at, m.size(), bytes);
  }
  return text;
}
