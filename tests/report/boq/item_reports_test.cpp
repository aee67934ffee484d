// The item reports as a family: registered by their catalogue names, and no
// report, item, variant or option changes the project.

#include <gtest/gtest.h>

#include <algorithm>

#include "item_fixture.h"
#include "report/report_procedures.h"

namespace {

class ItemReportsTest : public OpenedBillTest {};

TEST_F(ItemReportsTest, EveryNameIsRegistered) {
  const report::ReportProcedures& procs = app().ReportProcs();
  for (const char* name : {"xd23bg", "bg23sz", "bg23sj", "bg23hb", "bg23px", "xd24bg", "xd26bg",
                           "xd27bg", "Combo8_Change", "xd28bg", "xd28bg81", "xd41bg", "xd41bg1",
                           "xd42bg", "xd42bg1", "xd43bg", "xd43bg1"})
    EXPECT_NE(procs.FindBuilder(name), nullptr) << name;
}

// Every sheet of every report with every option leaves the sheet, the
// modified flag and the saved file as they were, and says nothing.
TEST_F(ItemReportsTest, NoReportChangesTheProject) {
  const auto before = SheetTexts();
  const std::string bytes = FileBytes();
  const int16_t modified = app().pub.ProjectModified;
  const char* titles[] = {"附03  分项工程预算表（分项）", "附04  原始数据核对表",
                          "附06  单价分析表（03表格式）", "附07  单价分析表（03表分项）",
                          "附08  单价分析表（08表合计）", "附14  单价分析表（01）",
                          "附16  单价分析表（03）"};
  for (const char* title : titles) {
    WithReport(title, [&](frmdywj& w) {
      SCOPED_TRACE(title);
      EXPECT_TRUE(w.ItemBuilt());
      ui::ComboBox* list = w.ItemList();
      for (int option : {1, 0}) {
        w.Check11.SetValue(option);
        w.Check19.SetValue(option);
        if (std::string(title).starts_with("附16")) w.Check22.SetValue(option);
        if (std::string(title).starts_with("附06")) w.Check5.SetValue(option);
        if (list)
          for (int i = 0; i < list->ListCount(); ++i) list->SetText(list->List(i));
      }
    });
  }
  EXPECT_EQ(SheetTexts(), before);
  EXPECT_EQ(app().pub.ProjectModified, modified);
  EXPECT_EQ(FileBytes(), bytes);
  EXPECT_TRUE(host_.Messages().empty());
}

}  // namespace
