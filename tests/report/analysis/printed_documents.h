#pragma once
// The printed sheets of a report against golden documents: the first sheet
// and the last sheet's last sub-page, on every paper the window offers for
// the report, in the variant the case names.

#include <gtest/gtest.h>

#include <string>

#include "../../platform/golden.h"
#include "../report_window_steps.h"
#include "platform/print_document.h"
#include "platform/vb.h"

namespace reporttest {

struct DocumentCase {
  const char* title;
  const char* variant;  // Combo1's entry; "" none
  bool other;           // 其他格式 (Check22)
  bool a3;              // the window offers A3 besides A4
  const char* golden;   // under analysis/, before _a4/_a3 and _first/_last
};

inline void ExpectDocuments(ui::ScriptedHost& host, App& app, const DocumentCase& c) {
  SCOPED_TRACE(std::string(c.title) + " " + c.variant);
  WithReport(host, app, c.title, [&](frmdywj& w) {
    if (*c.variant) {
      w.Combo1.SetText(c.variant);
      w.Combo1_Click();
    }
    if (c.other) {
      w.Check22.SetValue(1);
      w.Check22_Click();
    }
    EXPECT_EQ(w.Option15.Enabled(), c.a3);
    for (const bool a3 : {false, true}) {
      if (a3 && !c.a3) continue;
      (a3 ? w.Option15 : w.Option14).SetValue(true);
      const std::string stem = std::string("analysis/doc_") + c.golden + (a3 ? "_a3" : "_a4");
      InPreview(host, w, [&](frmdyyl& v) {
        ASSERT_TRUE(v.Drawn());
        ExpectGolden(stem + "_first.txt", print::Dump(v.vp.doc.Layout()));
        const int sheets = static_cast<int>(vb::Val(v.Text2.Text()));
        while (static_cast<int>(vb::Val(v.Text1.Text())) < sheets) ASSERT_TRUE(v.NextSheet());
        while (v.SubPage < v.SubPageCount) ASSERT_TRUE(v.NextSubPage());
        if (sheets > 1 || v.SubPageCount > 1)
          ExpectGolden(stem + "_last.txt", print::Dump(v.vp.doc.Layout()));
      });
    }
  });
}

}  // namespace reporttest
