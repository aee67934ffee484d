#pragma once
// Golden files of the print document and the reports under tests/data/print.
// QELMO_UPDATE_GOLDEN=1 rewrites them from what the code gives now.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../project/line_diff.h"
#include "platform/textfile.h"

inline std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(QELMO_TEST_DATA) / "print" / name;
}

inline void ExpectGolden(const std::string& name, const std::string& got) {
  const auto path = GoldenPath(name);
  if (std::getenv("QELMO_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << got;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << path << " (run with QELMO_UPDATE_GOLDEN=1)";
  std::stringstream want;
  want << in.rdbuf();
  if (want.str() != got)
    ADD_FAILURE() << name << " differs from its golden file:\n"
                  << LineDiff(textfile::SplitLines(want.str()), textfile::SplitLines(got));
}
