// The product program in the updater's folder: which one lies there, and whether it runs.
#pragma once

#include <string>

namespace kes {

// The first of kProductNames whose program file lies in folder (ending in "/"); empty when
// there is none.
std::string FindProduct(const std::string& folder);

// Whether a process of this user runs the program file (absolute path). A program replaced
// since it started (its old file deleted) still counts.
bool ProgramRunning(const std::string& program);

}  // namespace kes
