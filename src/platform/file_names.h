#pragma once
// The names the save dialogs propose and the names they give back.

#include <string>

namespace platform {

// `path` with "." and `ext` added when its file name has no extension of
// its own, as a file dialog with a default suffix does: "预算" becomes
// "预算.qel", "预算.bak" stays as it is. A name ending in "." loses the dot.
// An empty `ext` or path leaves the path as it is.
std::string WithDefaultExt(const std::string& path, const std::string& ext);

// A title as a file name: the characters no file name may hold become
// blanks, runs of blanks fold into one, blanks and dots at either end go;
// `fallback` when nothing is left. Every proposed name of a report's output
// (PDF, workbook, RTF) is made by this one rule.
std::string FileNameOfTitle(const std::string& title, const std::string& fallback);

}  // namespace platform
