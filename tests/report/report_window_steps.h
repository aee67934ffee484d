// The report window in tests: it is modal, so what a test does in it runs
// while the scripted host shows it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/app.h"
#include "platform/scripted_host.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_window.h"

namespace reporttest {

// Opens the report window and runs `steps` while it is shown.
inline void InReportWindow(ui::ScriptedHost& host, App& app,
                           const std::function<void(frmdywj&)>& steps) {
  bool ran = false;
  host.OnModal("frmdywj", [&](ui::Form& f) {
    ran = true;
    steps(static_cast<frmdywj&>(f));
  });
  report::OpenReportWindow(app);
  EXPECT_TRUE(ran);
}

// Chooses `title` from the report list, as a click on it does.
inline void ChooseReport(frmdywj& w, const std::string& title) {
  w.Combo11.SetText(title);
  w.Combo11_Click();
}

// Opens the report window on `title` (chosen unless already shown) and runs
// `steps` in it.
inline void WithReport(ui::ScriptedHost& host, App& app, const std::string& title,
                       const std::function<void(frmdywj&)>& steps) {
  InReportWindow(host, app, [&](frmdywj& w) {
    if (w.Combo11.Text() != title) ChooseReport(w, title);
    steps(w);
  });
}

// Previews the report shown and runs `steps` in the preview, then closes it.
inline void InPreview(ui::ScriptedHost& host, frmdywj& w,
                      const std::function<void(frmdyyl&)>& steps) {
  host.OnModal("frmdyyl", [&](ui::Form& f) {
    steps(static_cast<frmdyyl&>(f));
    host.Unload(f);
  });
  w.Command3_Click();
}

}  // namespace reporttest
