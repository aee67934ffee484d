// What a hostile user types into a field: numbers no Double holds, huge
// texts, the project file's own separators and markers, line breaks, and
// full-width digits. Both programs' field tests type every one of them.
#pragma once

#include <string>
#include <vector>

inline const std::vector<std::string>& HostileInputs() {
  static const std::vector<std::string> inputs = {"1e308",
                                                  "1e999",
                                                  std::string(10000, '9'),
                                                  "-5",
                                                  "",
                                                  "abc",
                                                  std::string(10000, 'x'),
                                                  "┊",
                                                  "|",
                                                  ",",
                                                  "，",
                                                  "[9999 文件结束]| ",
                                                  "甲\r\n乙",
                                                  "１２３４５６"};
  return inputs;
}

// A long input shortened for a test trace.
inline std::string ShownInput(const std::string& input) {
  return input.size() > 24 ? input.substr(0, 12) + "…(" + std::to_string(input.size()) + ")"
                           : input;
}
