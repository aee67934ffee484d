// Cell commands: a note, the cell-format window, a quota row's fee category
// from the pop-up, the budget quotas' work contents, bold, italic and the
// highlight colour.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/host.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/project_file.h"
#include "sheet/work_contents.h"

namespace {

constexpr long kHighlight = 225 + 225 * 256 + 255 * 65536L;  // RGB(225, 225, 255)
constexpr int kRemarkWidth = 1500;

}  // namespace

void frmzhuct::cdcrpzh_Click() {
  ui::Quietly([&] {
    ui::Grid& g = app.MainSheet();
    const int r = g.Row(), c = g.Col();
    if (g.HasCellData(r, c)) return;
    g.SetCellData(r, c, "");
    g.SetCellPicture(r, c, projectfile::kNotePicture);
    g.SetCellPictureAlignment(r, c, ui::kAlignRightTop);
    // The note travels with the project file.
    app.pub.ProjectModified = 1;
  });
}

void frmzhuct::cddygsx_Click() {
  ui::Quietly([&] { RequestWindow("frmdygsz"); });
}

void frmzhuct::fl_Click(int index) {
  ui::Trap(app.host, "在对定额进行右键取费时出错，请再试试。", [&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    const int r = g.Row();
    p.CurrentRow = vb::CInt16(r);
    if (vb::Val(g.TextMatrix(r, MainSheet::QuotaNo)) <= 10000) return;
    if (index < 0 || index > 35) throw std::out_of_range("fee category");
    g.SetTextMatrix(r, MainSheet::FeeCategory, p.FeeCategoryNames[index]);
    g.SetTextMatrix(r, MainSheet::MeasureRate, vb::CStr(p.FeeRateTable(index, 1)));
    g.SetTextMatrix(r, MainSheet::SiteRate, vb::CStr(p.FeeRateTable(index, 2)));
    g.SetTextMatrix(r, MainSheet::IndirectRate, vb::CStr(p.FeeRateTable(index, 3)));
    p.ProjectModified = 1;
  });
}

void frmzhuct::Menudqgznr_Click() {
  auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  bool written = false;
  ui::Trap(app.host, "在读取定额工作内容时出错，请与编者联系！", [&] {
    std::vector<sheet::WorkContent> table;
    bool tableRead = false;
    for (int r = 1; r < g.Rows(); ++r) {
      if (vb::Trim(g.TextMatrix(r, MainSheet::QuotaNo)).empty() ||
          !vb::Trim(g.TextMatrix(r, MainSheet::Remark)).empty() ||
          vb::Trim(g.TextMatrix(r, MainSheet::QuotaSource)) != "预算")
        continue;
      // Read once, and only when a row needs it.
      if (!tableRead) {
        std::vector<std::string> lines;
        const platform::Result read =
            textfile::ReadFile(ProgramFolder() / "sysdata" / "ysjzde" / "ysdegz.dpp", lines);
        if (!read) throw std::runtime_error(read.message);
        table = sheet::ReadWorkContents(app, lines);
        tableRead = true;
      }
      const double q = vb::Val(g.TextMatrix(r, MainSheet::QuotaNo));
      if (const std::optional<std::string> text = sheet::WorkContentOf(table, q)) {
        g.SetTextMatrix(r, MainSheet::Remark, *text);
        written = true;
      }
    }
    if (g.ColWidth(MainSheet::Remark) == 0) g.SetColWidth(MainSheet::Remark, kRemarkWidth);
  });
  if (written) p.ProjectModified = 1;
}

void frmzhuct::menudygzt_Click(int index) {
  ui::Quietly([&] {
    ui::Grid& g = app.MainSheet();
    const int r = g.Row(), c = g.Col();
    if (r < 0 || c < 0) return;
    if (index == 0) g.SetCellBold(r, c, !g.CellBold(r, c));
    if (index == 1) g.SetCellItalic(r, c, !g.CellItalic(r, c));
    if (index == 2) g.SetCellBackColor(r, c, g.CellBackColor(r, c) == kHighlight ? 0 : kHighlight);
    if (index < 0 || index > 2) return;
    // Cell formats travel with the project file.
    app.pub.ProjectModified = 1;
  });
}
