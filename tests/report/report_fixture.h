#pragma once
// A project with the report window's steps at hand, the clock stopped at
// one moment so that printed dates and times stay as the goldens have them.

#include <functional>
#include <string>

#include "../project/project_fixture.h"
#include "report_window_steps.h"

class ReportFixture : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    host_.SetNow(2026, 3, 5, 14, 30, 0);
  }

  // Opens the report window on `title` and runs `steps` in it.
  void WithReport(const std::string& title, const std::function<void(frmdywj&)>& steps) {
    reporttest::WithReport(host_, app(), title, steps);
  }
  // Shows the preview from the report window and runs `steps` in it.
  void InPreview(frmdywj& w, const std::function<void(frmdyyl&)>& steps) {
    reporttest::InPreview(host_, w, steps);
  }
};
