#include "report/frmdjchxsh.h"

#include <cmath>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"

namespace {

constexpr const char* kTitle = "问题提示";
constexpr int kPriceCol = 4, kPageCol = 7;

// A unit price that is a number; a note in its place is no price to scale.
std::optional<double> Price(const std::string& text) {
  const std::string t = vb::Trim(text);
  if (t.empty()) return std::nullopt;
  try {
    return vb::CDbl(t);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The plain number format: a zero before the point ("0.95", "-0.5").
std::string Plain(double v) {
  std::string s = vb::CStr(v);
  if (s.rfind(".", 0) == 0) return "0" + s;
  if (s.rfind("-.", 0) == 0) return "-0" + s.substr(1);
  return s;
}

}  // namespace

frmdjchxsh::frmdjchxsh(ui::Host& host, ui::Grid& reportTable, std::string chapterTotal,
                       std::function<void()> recompute)
    : Form("frmdjchxsh"),
      host_(host),
      table_(reportTable),
      chapterTotal_(std::move(chapterTotal)),
      recompute_(std::move(recompute)) {
  SetCaption("单价乘系数  （不保存）");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetClientSize(4800, 4500);
  VSFlexGrid1.Move(120, 120, 4560, 2900);
  VSFlexGrid1->SetEditable(true);
  Text1.Move(120, 3120, 2200, 330);
  Text1.SetAlignment(2);
  Text2.Move(2480, 3120, 2200, 330);
  Text2.SetAlignment(2);
  Text2.SetLocked(true);
  Label1.SetCaption("如需恢复，只要重新选择一次工程量清单报表即可。");
  Label1.Move(120, 3540, 4560, 255);
  Command1.SetCaption("确定");
  Command1.Move(2040, 3960, 1215, 405);
  Command1.SetDefault(true);
  Command2.SetCaption("取消");
  Command2.Move(3465, 3960, 1215, 405);
  Command2.SetCancel(true);

  Load.connect([this] { Form_Load(); });
  // A coefficient that does not read would be taken as the number it begins with.
  ui::GuardNumberCells(VSFlexGrid1.grid, host_,
                       [](int, int c) { return std::string(c == 2 ? "系数" : ""); });
  Text1.Change.connect([this] { Text1_Change(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
}

void frmdjchxsh::Form_Load() {
  ui::Trap(host_, "在启动单价乘系数窗体时出错，请再试试。", kTitle, ui::MsgIcon::Information, [&] {
    ui::Grid& g = VSFlexGrid1.grid;
    g.SetCols(4);
    g.SetRows(1);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    const char* heads[] = {"章号", "章名称", "系数", "章判断"};
    const int widths[] = {800, 2600, 900, 0};
    for (int c = 0; c < 4; ++c) {
      g.SetTextMatrix(0, c, heads[c]);
      g.SetColWidth(c, widths[c]);
      g.SetColAlignment(c, 4);  // centred
    }
    for (int r = 1; r < table_.Rows(); ++r) {
      const std::string page = table_.TextMatrix(r, kPageCol);
      if (vb::Val(page) < 1000) continue;
      const int row = g.Rows();
      g.SetRows(row + 1);
      g.SetTextMatrix(row, 0, table_.TextMatrix(r, 0));
      g.SetTextMatrix(row, 1, table_.TextMatrix(r, 1));
      g.SetTextMatrix(row, 2, "1");
      g.SetTextMatrix(row, 3, page);
    }
    Text2.SetText(vb::CStr(vb::Val(chapterTotal_)));  // the bare format
    Text1.SetText("");
    Text1_Change();  // an empty box may not have changed, yet sets every coefficient
  });
}

void frmdjchxsh::Text1_Change() {
  ui::Quietly([&] {
    const double t = vb::Val(Text1.Text()), s = vb::Val(Text2.Text());
    const double k = t != 0 && s != 0 ? t / s : 1;
    const std::string text = Plain(vb::Int(k * 100000 + 0.5) / 100000);
    ui::Grid& g = VSFlexGrid1.grid;
    for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 2, text);
  });
}

void frmdjchxsh::Command1_Click() {
  if (ui::RefuseUnheldNumbers(host_, {{&Text1, "调整后金额"}})) return;
  ui::Trap(host_, "在进行单价×系数时出错，请再试试。", kTitle, ui::MsgIcon::Information, [&] {
    // Every new price is worked out before any is written, so a failure
    // leaves the table as it was.
    std::vector<std::pair<int, std::string>> writes;
    const ui::Grid& g = VSFlexGrid1.grid;
    for (int i = 1; i < g.Rows(); ++i) {
      const double c = vb::Val(g.TextMatrix(i, 2));
      const double m = std::round(vb::Val(g.TextMatrix(i, 3)));
      int j = 1;
      while (j < table_.Rows() && vb::Val(table_.TextMatrix(j, kPageCol)) != m) ++j;
      for (int r = j; r < table_.Rows(); ++r) {
        const double page = vb::Val(table_.TextMatrix(r, kPageCol));
        if (page > m) break;
        if (page == m) continue;  // the chapter row itself
        const std::optional<double> p = Price(table_.TextMatrix(r, kPriceCol));
        if (!p) continue;
        std::string scaled = Plain(vb::Int(*p * c * 100 + 0.5) / 100);
        if (c == 0 || vb::Val(scaled) == 0) scaled.clear();
        writes.push_back({r, scaled});
      }
    }
    for (auto& [r, text] : writes) table_.SetTextMatrix(r, kPriceCol, text);
    if (recompute_) recompute_();
    host_.Unload(*this);
  });
}

void frmdjchxsh::Command2_Click() {
  host_.Unload(*this);
}
