#include "quota/frmdkdemk.h"

#include <filesystem>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "quota/library_cache.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kAsked = "问题提示";

}  // namespace

frmdkdemk::frmdkdemk(App& app) : Form("frmdkdemk"), app_(app) {
  SetCaption("定额模块");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(1);
  SetShowInTaskbar(false);
  SetClientSize(9840, 5940);

  Label1.SetCaption("定额模块");
  Label1.Move(120, 120, 2400, 255);
  List1.Move(120, 420, 2400, 4800);
  Label2.SetCaption("模块中的定额（打勾的插入到当前行下）");
  Label2.Move(2640, 120, 7080, 255);
  VSFlexGrid1.Move(2640, 420, 7080, 4800);
  Command1.SetCaption("插入");
  Command1.Move(7200, 5400, 1200, 405);
  Command1.SetDefault(true);
  Command2.SetCaption("关闭");
  Command2.Move(8520, 5400, 1200, 405);
  Command2.SetCancel(true);

  ui::Grid& g = grid();
  g.SetCols(ColCount);
  g.SetRows(1);
  g.SetFixedRows(1);
  g.SetFixedCols(0);
  g.SetEditable(false);
  const struct {
    const char* title;
    int width;
  } kCols[] = {{"选择", 540}, {"定额号", 900}, {"名称", 3000},
               {"定额数量", 900}, {"单位", 700}, {"定额库", 700}};
  for (int c = 0; c < ColCount; ++c) {
    g.SetTextMatrix(0, c, kCols[c].title);
    g.SetColWidth(c, kCols[c].width);
  }

  Load.connect([this] { Form_Load(); });
  List1.Click.connect([this] { List1_Click(); });
  VSFlexGrid1.grid.Click.connect([this] { VSFlexGrid1_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] {
    if (host()) host()->Unload(*this);
  });
}

void frmdkdemk::Form_Load() {
  ui::Quietly([&] {
    List1.Clear();
    for (const std::string& file :
         quota::ListQuotaModules(app_.Libraries().PathOf(quota::kModuleFolder)))
      List1.AddItem(fs::path(file).stem().string());
    if (List1.ListCount() > 0) List1.SetListIndex(0);
  });
}

void frmdkdemk::List1_Click() {
  ui::Grid& g = grid();
  quotas_.clear();
  g.SetRows(1);
  if (List1.ListIndex() < 0) return;
  const fs::path file =
      app_.Libraries().PathOf(quota::kModuleFolder) / (List1.Text() + ".txt");
  if (platform::Result r = quota::ReadQuotaModule(file, quotas_); !r) {
    quotas_.clear();
    app_.host.MsgBox(r.message, ui::MsgButtons::OK, ui::MsgIcon::Information, kAsked);
    return;
  }
  g.SetRows(static_cast<int>(quotas_.size()) + 1);
  for (size_t i = 0; i < quotas_.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    const quota::ModuleQuota& q = quotas_[i];
    g.SetRowTexts(r, std::vector<std::string>{"", q.number, q.name, q.quantity, q.unit, q.library});
    g.SetCellChecked(r, Tick, ui::CellCheck::Checked);
  }
}

void frmdkdemk::VSFlexGrid1_Click() {
  ui::Grid& g = grid();
  const int r = g.Row();
  if (r < 1 || r >= g.Rows() || g.Col() != Tick) return;
  g.SetCellChecked(r, Tick,
                   g.CellChecked(r, Tick) == ui::CellCheck::Checked ? ui::CellCheck::Unchecked
                                                                     : ui::CellCheck::Checked);
}

void frmdkdemk::Command1_Click() {
  ui::Grid& g = grid();
  std::vector<std::string> lines;
  for (int r = 1; r < g.Rows() && r <= static_cast<int>(quotas_.size()); ++r)
    if (g.CellChecked(r, Tick) == ui::CellCheck::Checked)
      lines.push_back(quota::ModuleLine(quotas_[static_cast<size_t>(r - 1)]));
  if (lines.empty()) {
    app_.host.MsgBox("没有打勾的定额，请先选择要插入的定额。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, kAsked);
    return;
  }
  ui::Trap(app_.host, "在打开定额模块及添加时出错，请再试试。", kAsked, ui::MsgIcon::Information,
           [&] {
             frmzhuct& main = app_.Frmzhuct();
             // The module goes below the row the user is on.
             app_.pub.CurrentRow = static_cast<int16_t>(app_.MainSheet().Row());
             main.InsertModuleLines(lines);
           });
  if (host()) host()->Unload(*this);
}
