// The status bar's own actions: the row information of panel 3, the
// quantity linkage switch of panel 6 and the explanations of the others.

#include <cmath>
#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"

namespace {

const std::string kBreak = "\r\n";
constexpr const char* kLinked = "相关";

std::string ShortForm(double v) {
  std::string s = vb::CStr(v);
  if (s.rfind(".", 0) == 0) return "0" + s;
  if (s.rfind("-.", 0) == 0) return "-0" + s.substr(1);
  return s;
}

}  // namespace

std::string frmzhuct::RowInformation() {
  auto& p = app.pub;
  const ui::Grid& g = app.MainSheet();
  const int r = p.CurrentRow;
  auto cell = [&](int c) -> std::string { return g.TextMatrix(r, c); };
  const double c = vb::Val(cell(MainSheet::AdjustState));
  const std::string& unit = cell(MainSheet::Unit);

  std::string m = vb::Trim(cell(MainSheet::Name)) + "  数量：" + cell(MainSheet::Quantity) + unit;
  m += kBreak;
  const double quota = vb::Val(cell(MainSheet::QuotaNo));
  if (quota >= 10000) {
    double f[7] = {};
    if (c > 0) {
      p.CurrentLine = cell(MainSheet::Combination);
      modpubvar::SplitLine200(app);
      for (int i = 1; i <= 6; ++i) f[i] = vb::Val(p.LineFields[i]);
    }
    const std::string used = "  采用的定额：" + cell(MainSheet::QuotaSource);
    if (c == 0) m += kBreak + "定额未更改" + used;
    if (c == 1) m += kBreak + "定额已组合" + used;
    if (c == 2) m += kBreak + "定额已抽换" + used;
    if (c == 4)
      m += kBreak + "定额已组合、抽换" + "    采用的定额：" + cell(MainSheet::QuotaSource);
    m += kBreak;
    const std::string quantity = ShortForm(vb::Val(cell(MainSheet::QuotaQuantity)));
    const std::string plain = "定额号：" + ShortForm(quota) + "  定额单位：" + quantity + unit;
    if (c == 0) m += kBreak + plain;
    if (c > 0) {
      if (f[2] == 0)
        m += kBreak + plain;
      else
        m += kBreak + "定额号：" + ShortForm(quota) + "+" + ShortForm(f[1]) + "×" + ShortForm(f[2]);
      if (f[4] != 0) m += '+' + ShortForm(f[3]) + "×" + ShortForm(f[4]);
      if (f[6] != 0) m += '+' + ShortForm(f[5]) + "×" + ShortForm(f[6]);
      if (f[2] != 0) m += "  定额单位：" + quantity + unit;
    }
  }
  const double id = vb::Val(cell(MainSheet::RowId));
  if (p.ProjectKind == 1 && id >= 5 && id <= 31) {
    if (c == 8 || c == 9) m += kBreak + "其他费用已设置";
    if (c == 0) m += kBreak + "其他费用未设置";
  }
  m += kBreak + kBreak + "位于第" + std::to_string(r) + "行" + "  " + "总共" +
       std::to_string(g.Rows() - 1) + "行";
  return m;
}

void frmzhuct::StatusBar1_PanelClick(ui::Panel& panel) {
  ui::Quietly([&] {
    auto& p = app.pub;
    const ui::Grid& g = app.MainSheet();
    ActiveRow = g.Row();
    ActiveCol = g.Col();
    p.CurrentRow = vb::CInt16(g.Row());
    p.ScratchItemId =
        vb::CInt16(std::nearbyint(vb::Val(g.TextMatrix(p.CurrentRow, MainSheet::RowId))));
    if (panel.Key() == "xinxi") {
      app.host.MsgBox(RowInformation(), ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
    } else if (panel.Key() == "stazt6") {
      // Off ("不相关") at every start; readers compare the text.
      if (panel.Text() == kLinked) {
        panel.SetText("不相关");
        panel.SetPicture("");
      } else {
        panel.SetText(kLinked);
        panel.SetPicture("ImageList2:9");
      }
    }
  });
}

void frmzhuct::StatusBar1_PanelDblClick(ui::Panel& panel) {
  ui::Quietly([&] {
    const std::string& k = panel.Key();
    const char* prefix = k == "stazt1"   ? "本格显示各种编辑状态："
                         : k == "stazt2" ? "本格显示选定行可做的方法："
                         : k == "stazt4" ? "本格显示选定的行号和总行数："
                         : k == "stazt5" ? "本格显示求和数据："
                                         : nullptr;
    if (prefix)
      app.host.MsgBox(prefix + panel.Text(), ui::MsgButtons::OK, ui::MsgIcon::Information,
                      "信息提示");
  });
}
