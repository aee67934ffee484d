#include "prices/frmylccsy.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/line_list.h"
#include "platform/shown_figure.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "project/calc_row.h"
#include "quota/library_cache.h"

namespace prices {

double RoadFeePerShift(double fee, double tax, double feeTons, double taxTons, double months,
                       double shifts) {
  return vb::Int((fee * feeTons * months + taxTons * tax) / 8 / shifts * 100 + 0.5) / 100;
}

std::vector<long> RoadFeeStandardCodes(const std::vector<std::string>& lines) {
  if (lines.size() > 300) throw vb::RuntimeError("too many lines");
  std::vector<long> codes;
  for (const std::string& line : lines) codes.push_back(vb::CInt16(vb::Val(line)));
  return codes;
}

std::optional<std::array<std::string, 2>> RoadFeeStandardRates(
    App& app, const std::vector<std::string>& lines, double code) {
  auto& p = app.pub;
  std::optional<std::array<std::string, 2>> rates;
  for (const std::string& line : lines) {
    if (vb::Val(line) != code) continue;
    p.CurrentLine = line;
    modpubvar::SplitCatalogueLine(app);
    rates = {vb::CStr(vb::Val(p.LineFields[2])), vb::CStr(vb::Val(p.LineFields[3]))};
  }
  return rates;
}

std::string RoadFeeLine(const std::array<std::string, 9>& cells) {
  std::string line = vb::CStr(vb::Val(cells[0]));
  for (int c = 2; c <= 8; ++c) line += "," + vb::CStr(vb::Val(cells[c]));
  return line;
}

RoadFeeFileRead ReadRoadFeeFile(App& app, const std::vector<std::string>& lines) {
  auto& p = app.pub;
  RoadFeeFileRead read;
  for (size_t i = 0; i < lines.size(); ++i) {
    p.CurrentLine = lines[i];
    modpubvar::SplitLine20(app);
    // A number no Double holds damages its line: it is passed over whole
    // and named, so that no half-filled row is shown, adopted or saved.
    std::optional<double> fields[9];
    fields[1] = vb::CheckedVal(p.LineFields[1]);
    if (fields[1] && *fields[1] <= 1000) continue;
    if (fields[1] && *fields[1] > ModPubVar::CodeHi) break;
    for (int k = 2; k <= 8; ++k) fields[k] = vb::CheckedVal(p.LineFields[k]);
    if (!std::all_of(fields + 1, fields + 9, [](const auto& v) { return v.has_value(); })) {
      read.damaged.push_back(static_cast<long>(i) + 1);
      continue;
    }
    const double code = *fields[1];
    std::array<std::string, 9>& row = read.rows.emplace_back();
    row[0] = vb::CStr(code);
    row[1] = p.ResourceName[vb::CLng(code)];
    for (int k = 2; k <= 8; ++k) row[k] = *fields[k] > 0 ? vb::CStr(*fields[k]) : "";
  }
  return read;
}

}  // namespace prices

namespace {

std::string Utf8(const std::filesystem::path& path) {
  const auto s = path.u8string();
  return std::string(s.begin(), s.end());
}

std::string ShortText(double v) {
  return v == 0 ? std::string() : vb::CStr(v);
}

}  // namespace

frmylccsy::frmylccsy(App& app) : Form("frmylccsy"), app_(app) {
  SetCaption("养路费及车船使用税");
  SetBorderStyle(2);
  SetMinButton(false);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  Move(0, 0, 7995, 5925);
  SSTab1.Move(60, 60, 7815, 5010);
  SSTab1.SetTabCaption(0, "养路费及车船使用税");
  SSTab1.SetTabCaption(1, "养路车船税文件");
  VSFlexGrid1.Move(120, 420, 7575, 4410);
  VSFlexGrid2.Move(120, 420, 7575, 4410);
  Label1.SetCaption("税费标准");
  Label1.Move(120, 5155, 900, 255);
  Combo1.Move(1020, 5115, 3400, 300);
  Command3.SetCaption("采用");
  Command3.Move(4680, 5115, 975, 375);
  Command2.SetCaption("保存养路");
  Command2.Move(5760, 5115, 975, 375);
  Command1.SetCaption("确定");
  Command1.Move(6840, 5115, 975, 375);

  Load.connect([this] { Form_Load(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  SSTab1.Click.connect([this] { SSTab1_Click(); });
  Combo1.Click.connect([this] { Combo1_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  for (ui::GridControl* gc : {&VSFlexGrid1, &VSFlexGrid2}) {
    ui::Grid& g = gc->grid;
    auto editable = [&g] { g.SetEditable(g.Col() > 1); };
    g.Click.connect(editable);
    g.AfterRowColChange.connect([editable](int, int, int, int) { editable(); });
    g.AfterEdit.connect([this, &g](int r, int c) { AfterEdit(g, r, c); });
  }
}

void frmylccsy::LayOutGrid(ui::Grid& g) {
  g.Clear();
  g.SetCols(9);
  g.SetRows(1);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetRowHeight(0, 600);
  g.SetWordWrap(true);
  const char* heads[] = {"代号",           "规格名称",           "养路费和车船使用税合计",
                         "养路费(元/吨.月)", "车船使用税(元/吨.年)", "养路费计量吨",
                         "车船使用税计量吨", "年工作月",           "年工作台班"};
  // The view shows headers on one line: wide enough to read them.
  const int widths[] = {600, 2000, 1900, 1500, 1800, 1200, 1500, 800, 1000};
  for (int c = 0; c < 9; ++c) {
    g.SetTextMatrix(0, c, heads[c]);
    g.SetColWidth(c, widths[c]);
    if (c != 1) g.SetColAlignment(c, 4);
  }
  g.SetCellAlignment(0, 0, 0, 8, 4);
}

void frmylccsy::Form_Load() {
  Command3.SetVisible(false);
  Label1.SetVisible(false);
  Combo1.SetVisible(false);
  Command2.SetVisible(true);
  LayOutGrid(VSFlexGrid1.grid);
  LayOutGrid(VSFlexGrid2.grid);
  VSFlexGrid2->SetRows(2);
  loadFailed_ = true;  // until every record is in
  ui::Trap(app_.host, "在显示设置养路费和车船使用税时出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
    auto& p = app_.pub;
    std::vector<std::string> lines;
    const auto read = textfile::ReadFile(app_.Libraries().PathOf(prices::kRoadFeeStandardFile), lines);
    if (!read) throw vb::RuntimeError(read.message);
    const std::vector<long> codes = prices::RoadFeeStandardCodes(lines);
    auto& g = VSFlexGrid1.grid;
    auto& prices = app_.Frmysdj().MachinePriceGrid();
    for (int r = 2; r < prices.Rows(); ++r) {
      const double code = vb::Val(prices.TextMatrix(r, prices::mach::Code));
      if (code <= 1000 || code >= 10000) continue;
      for (std::size_t i = 0; i < codes.size() && i < 100; ++i) {
        if (codes[i] != code) continue;
        const int row = g.Rows();
        g.SetRows(row + 1);
        g.SetTextMatrix(row, 0, vb::CStr(code));
        g.SetTextMatrix(row, 1, prices.TextMatrix(r, prices::mach::Name));
        g.SetTextMatrix(row, 2, ShortText(vb::Val(prices.TextMatrix(r, prices::mach::RoadFeeAndTax))));
      }
    }
    for (int row = 1; row < g.Rows(); ++row) {
      const double code = vb::Val(g.TextMatrix(row, 0));
      if (code <= 0) continue;
      if (const auto rates = prices::RoadFeeStandardRates(app_, lines, code)) {
        g.SetTextMatrix(row, 7, (*rates)[0]);
        g.SetTextMatrix(row, 8, (*rates)[1]);
      }
    }
    for (int m = 1000; m <= 10000; ++m) {
      const std::string saved = p.MachineRoadFee[m - 1000];
      if (saved.empty()) continue;
      for (int row = 1; row < g.Rows(); ++row) {
        if (vb::Val(g.TextMatrix(row, 0)) != m) continue;
        p.CurrentLine = saved;
        modpubvar::SplitLine20(app_);
        // A figure no Double holds is shown as stored, for 确定 to name.
        for (int k = 2; k <= 8; ++k) {
          if (!vb::CheckedVal(p.LineFields[k]))
            g.SetTextMatrix(row, k, vb::Trim(p.LineFields[k]));
          else if (const double v = vb::Val(p.LineFields[k]); v != 0)
            g.SetTextMatrix(row, k, vb::CStr(v));
        }
        break;
      }
    }
    Combo1.Clear();
    const auto folder = app_.Libraries().PathOf(prices::kRoadFeeFolder);
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      const std::string text = Utf8(entry.path().filename());
      if (ui::MatchesPattern(text, "*.mrtz")) names.push_back(text);
    }
    std::sort(names.begin(), names.end());
    for (const auto& n : names) Combo1.AddItem(n);
    SSTab1.SetTab(0);
    loadFailed_ = false;
  });
}

void frmylccsy::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(keyAscii, {}, [&] {
    if (host()) host()->Unload(*this);
  });
}

void frmylccsy::SSTab1_Click() {
  const bool files = SSTab1.Tab() == 1;
  Command3.SetVisible(files);
  Label1.SetVisible(files);
  Combo1.SetVisible(files);
  Command2.SetCaption(files ? "另存养路" : "保存养路");
}

void frmylccsy::Total(ui::Grid& g, int row) {
  auto v = [&](int c) { return vb::Val(g.TextMatrix(row, c)); };
  if (v(8) != 0) g.SetTextMatrix(row, 2, vb::CStr(prices::RoadFeePerShift(v(3), v(4), v(5), v(6), v(7), v(8))));
  if (v(2) == 0) g.SetTextMatrix(row, 2, "");
}

void frmylccsy::bg1js() {
  ui::Trap(app_.host, "在进行表格数据计算时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] { Total(VSFlexGrid1.grid, VSFlexGrid1->Row()); });
}

void frmylccsy::bg2js() {
  ui::Trap(app_.host, "在计算车船养护税费时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] { Total(VSFlexGrid2.grid, VSFlexGrid2->Row()); });
}

void frmylccsy::AfterEdit(ui::Grid& g, int row, int col) {
  if (col >= 3 && col <= 8) {
    const int kept = g.Row();
    if (kept != row) g.SetRow(row);
    if (&g == &VSFlexGrid1.grid) bg1js(); else bg2js();
  } else if (col == 2) {
    for (int c = 3; c <= 6; ++c) g.SetTextMatrix(row, c, "");
  }
}

namespace {

std::string RoadFeeLine(const ui::Grid& g, int row) {
  std::array<std::string, 9> cells;
  for (int c = 0; c < 9; ++c) cells[c] = g.TextMatrix(row, c);
  return prices::RoadFeeLine(cells);
}

}  // namespace

void frmylccsy::Combo1_Click() {
  auto& g = VSFlexGrid2.grid;
  const std::string name = vb::Trim(Combo1.Text());
  if (name.empty()) return;
  g.SetRows(2);
  for (int c = 0; c < 9; ++c) g.SetTextMatrix(1, c, "");
  std::vector<long> damaged;
  ui::Quietly([&] {
    std::vector<std::string> lines;
    const auto path = app_.Libraries().PathOf(prices::kRoadFeeFolder) / std::filesystem::u8path(name);
    if (!textfile::ReadFile(path, lines)) return;
    prices::RoadFeeFileRead read = prices::ReadRoadFeeFile(app_, lines);
    damaged = std::move(read.damaged);
    for (const auto& cells : read.rows) {
      const int row = g.Rows() - 1;
      for (int c = 0; c < 9; ++c) g.SetTextMatrix(row, c, cells[c]);
      g.SetRows(row + 2);
    }
  });
  if (!damaged.empty())
    app_.host.MsgBox("文件：" + name + "  " + ui::LineList(damaged) +
                         "的数值超出了允许的范围，没有读入，其余的养路费已经列出。",
                     ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
}

void frmylccsy::Command3_Click() {
  const auto answer = app_.host.MsgBox("如果采用本养路费方案后将是不可恢复的，您确认吗？",
                                       ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "问题提示");
  if (answer != ui::MsgAnswer::Yes) return;
  ui::Quietly([&] {
    auto& from = VSFlexGrid2.grid;
    auto& to = VSFlexGrid1.grid;
    for (int r = 1; r < from.Rows() - 1; ++r) {
      const double code = vb::Val(from.TextMatrix(r, 0));
      if (code <= 1000) continue;
      for (int t = 1; t < to.Rows(); ++t) {
        if (vb::Val(to.TextMatrix(t, 0)) != code) continue;
        for (int c = 2; c <= 8; ++c) to.SetTextMatrix(t, c, from.TextMatrix(r, c));
        break;
      }
    }
  });
}

void frmylccsy::Command2_Click() {
  ui::FileDialogOptions o;
  o.filter = "橡岭养路费文件(*.mrtz)|*.mrtz|all files(*.*)|*.*";
  o.initialDir = Utf8(app_.Libraries().PathOf(prices::kRoadFeeFolder));
  o.defaultExt = "mrtz";
  o.overwritePrompt = true;
  const auto chosen = app_.host.SaveFile(o);
  if (!chosen) return;
  ui::Quietly([&] {
    auto& g = SSTab1.Tab() == 1 ? VSFlexGrid2.grid : VSFlexGrid1.grid;
    std::vector<std::string> lines;
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Val(g.TextMatrix(r, 0)) > 1000) lines.push_back(RoadFeeLine(g, r));
    const auto path = std::filesystem::u8path(*chosen);
    const auto written = textfile::WriteFile(path, lines);
    if (!written) {
      app_.host.MsgBox(written.message, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
      return;
    }
    const std::string name = vb::Trim(Utf8(path.filename()));
    if (!name.empty()) Combo1.AddItem(name);
  });
}

bool frmylccsy::RefuseToStore() {
  if (loadFailed_) {
    app_.host.MsgBox("养路费及车船使用税数据没有全部读入，为保持原样，本次的改动不能保存。",
                     ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return true;
  }
  auto& g = VSFlexGrid1.grid;
  const bool refused = ui::RefuseUnheldCells(app_.host, g, 1, g.Rows() - 1, [&g](int, int c) {
    return c >= 2 && c <= 8 ? vb::Trim(g.TextView(0, c)) : std::string();
  });
  if (refused) SSTab1.SetTab(0);
  return refused;
}

void frmylccsy::Command1_Click() {
  if (RefuseToStore()) return;
  ui::Quietly([&] {
    auto& p = app_.pub;
    auto& g = VSFlexGrid1.grid;
    frmysdj& window = app_.Frmysdj();
    auto& prices = window.MachinePriceGrid();
    // Every line is built before any is stored.
    std::vector<std::pair<long, std::string>> lines;
    for (int r = 1; r < g.Rows(); ++r) {
      const double code = vb::Val(g.TextMatrix(r, 0));
      if (code > 1000 && code < 10000) lines.emplace_back(vb::CLng(code), RoadFeeLine(g, r));
    }
    for (const auto& [code, line] : lines) {
      std::string& stored = p.MachineRoadFee[code - 1000];
      if (stored != line) {
        stored = line;
        p.ProjectModified = 1;
      }
    }
    for (int r = 1; r < g.Rows(); ++r) {
      const double code = vb::Val(g.TextMatrix(r, 0));
      for (int m = 2; m < prices.Rows() - 1; ++m) {
        if (vb::Val(prices.TextMatrix(m, prices::mach::Code)) != code) continue;
        const std::string total = g.TextMatrix(r, 2);
        prices.SetTextMatrix(m, prices::mach::RoadFeeAndTax, vb::Val(total) != 0 ? total : "");
        break;
      }
    }
    window.bg2js();
    window.SSTab1.SetTab(0);
    if (host()) host()->Unload(*this);
  });
}
