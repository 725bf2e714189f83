#pragma once

#include <string>

// What --version answers, in the GNU programs' form that help2man reads: the program, the
// package and its version, then the copyright and the licence.
std::string VersionText(const std::string& program);
