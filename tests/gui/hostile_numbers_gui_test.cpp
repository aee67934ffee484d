// Numbers no person can type, in the example budget as a damaged file holds
// them, through the real windows: F5, the report window, the preview and
// 到Excel. Built with UndefinedBehaviorSanitizer, a plain conversion of such
// a number stops the run.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <array>
#include <filesystem>
#include <fstream>

#include "../platform/xlsx_tools.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "main_window_fixture.h"
#include "pdf_pages.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"

namespace gui {
namespace {

class HostileNumbersGui : public MainWindowFixture {
 protected:
  // The example budget's file with the first text `from` after `after`
  // replaced, for each edit; the texts are ASCII, the same bytes in GBK.
  void Damage(const std::vector<std::array<std::string, 3>>& edits) {
    const std::filesystem::path file = home / "示例文件夹" / "示例预算.qel";
    std::string bytes = FileBytes(file);
    for (const auto& [after, from, to] : edits) {
      const size_t at = bytes.find(from, bytes.find(after));
      ASSERT_NE(at, std::string::npos) << from;
      bytes.replace(at, from.size(), to);
    }
    std::ofstream(file, std::ios::binary) << bytes;
  }

  static int RowOf(const ui::Grid& g, int col, const std::string& name) {
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Trim(g.TextMatrix(r, col)) == name) return r;
    return -1;
  }
};

// 项目勘测费's setting "1,1.50" made "1e308,1.50", two quota quantities made
// "NaN" and "inf": F5 names the two rows and takes them as 0; 附04 leaves the
// mode it does not know as it was and prints the quantities empty; the
// preview draws it and 到Excel saves it; 3-1-1表 prints them empty too.
TEST_F(HostileNumbersGui, AModeAndQuantitiesNoIntOrPersonHoldsPassF5AndTheReports) {
  Damage({{"|", "|1,1.50|", "|1e308,1.50|"}, {"|90003|", "|3600|", "|NaN|"},
          {"|90010|", "|3600|", "|inf|"}});
  FormView& mainView = OpenCalculated("示例预算.qel");
  const std::string info = main().Text1.Text();
  EXPECT_NE(info.find(" 四）、数量不是数值、按0计算的行："), std::string::npos) << info;
  const ui::Grid& sheet = app->MainSheet();
  const int survey = RowOf(sheet, MainSheet::Name, "项目勘测费");
  const int nan = RowOf(sheet, MainSheet::Name, "栽植乔木 胸径5cm以内");
  const int inf = RowOf(sheet, MainSheet::Name, "乔木养护 一年");
  ASSERT_GT(survey, 0);
  ASSERT_GT(nan, 0);
  ASSERT_GT(inf, 0);
  EXPECT_NE(info.find("栽植乔木 胸径5cm以内  第" + std::to_string(nan) + "行"), std::string::npos);
  EXPECT_NE(info.find("乔木养护 一年  第" + std::to_string(inf) + "行"), std::string::npos);
  EXPECT_EQ(vb::Val(sheet.TextMatrix(nan, MainSheet::Amount)), 0);

  const std::filesystem::path book = root / "附04.xlsx";
  std::vector<std::string> check, direct;
  bool drawn = false;
  dialogs.OtherMessages({ui::MsgAnswer::OK});  // where the workbook was saved
  dialogs.Modal<frmdywj>("frmdywj", [&](frmdywj& w, FormView& view) {
    ChooseInList(view, w.Combo11, QStringLiteral("附04  原始数据核对表"));
    const ui::Grid& g = w.VSFlexGrid1.grid;
    check = {g.TextMatrix(survey, 8), g.TextMatrix(survey, 9), g.TextMatrix(nan, 6),
             g.TextMatrix(inf, 6)};
    dialogs.Modal<frmdyyl>("frmdyyl", [&](frmdyyl& p, FormView&) {
      drawn = p.Drawn();
      p.cdbggbyl.UserClick();
    });
    Click(view, w.Command3);
    dialogs.SaveFile(book.string());
    Click(view, w.Command6);
    ChooseInList(view, w.Combo11, QStringLiteral("3-1-1表  直接工程费预算表"));
    for (const char* name : {"栽植乔木 胸径5cm以内", "乔木养护 一年"}) {
      const int r = RowOf(g, 2, name);
      direct.push_back(r > 0 ? g.TextMatrix(r, 4) : "(missing)");
    }
    host.Unload(w);
  });
  mainView.ActionOf(main().gcbb)->trigger();
  dialogs.Verify();
  EXPECT_EQ(check, (std::vector<std::string>{"8", "已设置", "", ""}));
  EXPECT_TRUE(drawn);
  EXPECT_EQ(direct, (std::vector<std::string>{"", ""}));
  ASSERT_TRUE(std::filesystem::exists(book));
  auto python = xlsx_tools::Python();
  if (!python) GTEST_SKIP() << "no openpyxl";
  const std::string dump = xlsx_tools::Dump(*python, book);
  for (const char* shown : {"nan", "NaN", "inf"})
    EXPECT_EQ(dump.find(std::string("str:'") + shown + "'"), std::string::npos) << dump;
}

// Machine 1002's composition "1002,560,6,2,278,72" with 278's quantity
// made "1e999": F5 names the machine and keeps its price, so Ctrl+S saves;
// 单价 shows the figure as stored in its cell and 确定 names it until it is
// typed over, and the mended composition is saved.
TEST_F(HostileNumbersGui, AMachineQuantityNoDoubleHoldsIsNamedAndMendedInThePriceWindow) {
  Damage({{"|1002,560,", "278,72|", "278,1e999|"}});
  dialogs.Message("", ui::MsgAnswer::OK);  // F5's screening names the machine
  FormView& mainView = OpenCalculated("示例预算.qel");
  dialogs.Verify();
  std::vector<std::string> said = dialogs.Messages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("1002"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find("代号278的数量超出了允许的范围"), std::string::npos) << said[0];
  EXPECT_DOUBLE_EQ(app->pub.ResourceBudgetPrice[1002], 1096.64);
  mainView.ActionOf(main().baoc)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(app->pub.ProjectModified, 0) << "saved";

  std::string shown;
  dialogs.Message("", ui::MsgAnswer::OK);  // the screening again
  dialogs.Modal<frmysdj>("frmysdj", [&](frmysdj& w, FormView& view) {
    ui::Grid& g = w.MachinePriceGrid();
    int row = 0;
    for (int r = 2; r < g.Rows(); ++r)
      if (vb::Val(g.TextMatrix(r, prices::mach::Code)) == 1002) row = r;
    ASSERT_GT(row, 0);
    int col = 0;
    for (int c = prices::mach::FirstQuantity; c < prices::mach::SecondClassTotal; c += 2)
      if (vb::Val(g.TextMatrix(0, c)) == 278) col = c;
    ASSERT_GT(col, 0);
    shown = g.TextMatrix(row, col);
    dialogs.Message("二类费用定额的数值超出了允许的范围，请重新输入。", ui::MsgAnswer::OK);
    Click(view, w.Command3);
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(g.Row(), row);
    EXPECT_EQ(g.Col(), col);
    g.SetTextMatrix(row, col, "72");
    Click(view, w.Command3);
  });
  mainView.ActionOf(main().ysdjh)->trigger();
  QApplication::processEvents();
  dialogs.Verify();
  EXPECT_EQ(shown, "1e999");
  EXPECT_EQ(app->pub.MachineComposition[2], "1002,560,6,2,278,72");
  mainView.ActionOf(main().baoc)->trigger();
  QApplication::processEvents();
  const std::string saved = FileBytes(home / "示例文件夹" / "示例预算.qel");
  EXPECT_NE(saved.find("|1002,560,6,2,278,72|"), std::string::npos);
}

}  // namespace
}  // namespace gui
