#pragma once
// The messages a test's commands showed, but those of the adjustment
// dialog: it opens for the quota rows that tests make up and finds no
// library quota for them.

#include <string>
#include <vector>

#include "platform/scripted_host.h"

inline std::vector<std::string> MessagesButAdjustment(const ui::ScriptedHost& host) {
  std::vector<std::string> out;
  for (const auto& m : host.Messages())
    if (!m.prompt.starts_with("没有本定额库") && !m.prompt.starts_with("没有该定额号"))
      out.push_back(m.prompt);
  return out;
}
