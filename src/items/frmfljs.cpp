#include "items/frmfljs.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "items/fee_rates.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quota/library_cache.h"

namespace {

constexpr long kShade = 0xFFFFC0;
constexpr long kRed = 255;
constexpr int kComposite[] = {8, 12, 15};

bool IsComposite(int col) {
  return col == 8 || col == 12 || col == 15;
}

std::string BoxNumber(double v) {
  return v == 0 ? std::string() : items::ShortNumber(v);
}

}  // namespace

frmfljs::frmfljs(App& app) : Form("frmfljs"), app_(app) {
  SetCaption("费率计算");
  SetBorderStyle(2);
  SetMinButton(false);
  SetStartUpPosition(1);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  Move(0, 0, 13800, 7800);

  Label1.SetCaption("费率名称");
  Label1.Move(120, 165, 800, 255);
  Text1.Move(920, 120, 1800, 300);
  Label6.SetCaption("费率方案");
  Label6.Move(2880, 165, 800, 255);
  Combo2.Move(3680, 120, 7300, 300);
  Combo2.SetStyle(2);
  const struct {
    ui::CommandButton* button;
    const char* caption;
    const char* tip;
  } tools[] = {
      {&Command3, "存", "保存为标准费率"},        {&Command6, "删", "删除费率方案"},
      {&Command12, "另存", "费率保存为独立文件"}, {&Command5, "打开", "打开其他项目的费率方案"},
      {&Command15, "增类", "增加工程类别"},       {&Command16, "删类", "删除工程类别"}};
  for (const auto& t : tools) {
    t.button->SetCaption(t.caption);
    t.button->SetToolTipText(t.tip);
  }
  Command3.Move(11040, 90, 500, 360);
  Command6.Move(11580, 90, 500, 360);
  Command12.Move(120, 7000, 600, 360);
  Command5.Move(760, 7000, 600, 360);
  Command15.Move(1400, 7000, 600, 360);
  Command16.Move(2040, 7000, 600, 360);

  VSFlexGrid1.Move(120, 540, 8850, 5130);
  SSTab1.Move(120, 5775, 8850, 1050);
  SSTab1.SetTabCaption(0, "费率乘系数");
  SSTab1.SetTabCaption(1, "提示");
  Label9.SetCaption("系数");
  Label9.Move(240, 480, 500, 255);
  Text6.Move(780, 435, 1200, 300);
  Command7.SetCaption("本列乘系数");
  Command7.Move(2160, 420, 1300, 360);
  Command9.SetCaption("所有列乘系数");
  Command9.Move(3600, 420, 1400, 360);
  Label10.SetCaption("选择不同的列并选取相应部颁费率，或直接输入费率数值。");
  Label10.Move(240, 480, 8000, 255);

  const int labelLeft = 9120, boxLeft = 10800, boxWidth = 1560;
  const struct {
    ui::Label* label;
    const char* caption;
    ui::Control* box;
  } rows[] = {{&Label7, "企业等级", &Combo1},
              {&Label2, "新增费率(%)", &Text2},
              {&Label3, "利润率(%)", &Text3},
              {&Label4, "综合税率(%)", &Text4},
              {&Label8, "其他工程费率(%)", &Text7}};
  int top = 540;
  for (const auto& r : rows) {
    r.label->SetCaption(r.caption);
    r.label->Move(labelLeft, top + 45, 1650, 255);
    r.box->Move(boxLeft, top, boxWidth, 300);
    top += 420;
  }
  Combo1.SetStyle(2);
  Text2.SetLocked(true);
  Text2.SetToolTipText("按编制办法本费率为0");
  Frame1.SetCaption("备注");
  Frame1.Move(9120, 2700, 3240, 3400);
  Text5.Move(90, 240, 3060, 3070);
  Text5.SetMultiLine(true);
  Text5.SetLocked(true);
  Text5.SetScrollBars(2);
  Text5.SetText(
      "  1.费率方案中的冬雨季施工增加费根据不同地区确定，费率为0.7%～1.5%。\r\n"
      "  2.利润=(直接费+间接费)×3%。 \r\n"
      "  3.税金：税金=(直接费+间接费+利润)×税率；税率标准：建设项目在市区或县城以外的：3.22%。\r\n"
      "  4.新增费率按规定为0。");
  Check1.SetCaption("未分项取费的定额，也计算新增费率、利润、税率");
  Check1.Move(3000, 6975, 5000, 300);
  Command13.SetCaption("说明");
  Command13.Move(9300, 6975, 975, 375);
  Command1.SetCaption("确定");
  Command1.SetToolTipText("确定保存费率");
  Command1.Move(10380, 6975, 975, 375);
  Command2.SetCaption("取消");
  Command2.SetToolTipText("不保存修改后的费率");
  Command2.Move(11460, 6975, 975, 375);

  Load.connect([this] { Form_Load(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Resize.connect([this] { Form_Resize(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Combo1.Click.connect([this] { Combo1_Click(); });
  Combo2.Click.connect([this] { Combo2_Click(); });
  Label2.DblClick.connect([this] { Label2_DblClick(); });
  Command12.Click.connect([this] { Command12_Click(); });
  Command5.Click.connect([this] { Command5_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  Command6.Click.connect([this] { Command6_Click(); });
  Command15.Click.connect([this] { Command15_Click(); });
  Command16.Click.connect([this] { Command16_Click(); });
  Command7.Click.connect([this] { Command7_Click(); });
  Command9.Click.connect([this] { Command9_Click(); });
  Command13.Click.connect([this] { Command13_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  ui::Grid& g = grid();
  g.Click.connect([this] { flbg1yd(); });
  g.AfterRowColChange.connect([this](int, int, int, int) { flbg1yd(); });
  // The rates are read with their grouping commas taken out, as AfterEdit does.
  ui::GuardNumberCells(g, app_.host, [this](int, int c) {
    ui::FigureField field(c >= 2 && c <= 15 ? grid().TextMatrix(0, c) : std::string());
    field.grouped = true;
    return field;
  });
  g.AfterEdit.connect([this](int r, int c) { AfterEdit(r, c); });
  g.KeyPress.connect([this](int& k) { GridKeyPress(k); });
}

void frmfljs::LayOutGrid() {
  ui::Grid& g = grid();
  g.Clear();
  g.SetCols(16);
  g.SetRows(30);
  g.SetFixedRows(1);
  g.SetFixedCols(0);
  g.SetFrozenCols(1);
  const char* heads[] = {"序号",     "工程类别",   "临时设施费",   "冬雨季施工",
                         "夜间施工", "施工辅助费", "特殊地区施工", "其他",
                         "措施费",   "预留1",      "预留2",        "预留3",
                         "现场经费", "间接费",     "各种费用",     "间接费"};
  // Wider than the classic 800 twips: the view shows headers on one line.
  const int widths[] = {500, 1500, 1000, 1000, 1000, 1000, 1100, 0, 900, 0, 0, 0, 0, 1000, 0, 1000};
  for (int c = 0; c < 16; ++c) {
    g.SetTextMatrix(0, c, heads[c]);
    g.SetColWidth(c, widths[c]);
  }
  g.SetColAlignment(0, 4);
  g.SetCellAlignment(0, 0, 0, 15, 4);
}

void frmfljs::Shade() {
  ui::Grid& g = grid();
  if (g.Rows() < 2) return;
  for (int c : kComposite) {
    g.SetCellBackColor(1, c, g.Rows() - 1, c, kShade);
    g.SetCellForeColor(0, c, kRed);
  }
}

void frmfljs::Renumber() {
  ui::Grid& g = grid();
  for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 0, items::ShortNumber(r));
}

std::filesystem::path frmfljs::SchemePath() const {
  return app_.Libraries().PathOf(items::kFeeSchemeFile);
}

void frmfljs::Form_Load() {
  auto& p = app_.pub;
  readFeeLine_ = false;
  readFileName_.clear();
  readFileNote_.clear();
  for (ui::TextBox* t : {&Text1, &Text2, &Text3, &Text4, &Text6, &Text7}) t->SetText("");
  const bool otherWorks = p.ProjectKind != 1 && p.ProjectKind != 3;
  Text7.SetVisible(otherWorks);
  Label8.SetVisible(otherWorks);
  Text2.SetText(BoxNumber(p.NewFeeRate));
  Text3.SetText(BoxNumber(p.ProfitRate));
  Text4.SetText(BoxNumber(p.TaxRate));
  Text7.SetText(BoxNumber(p.OtherWorksRate));
  Check1.SetValue(p.FeeForUnsplitQuotas != 0 ? 1 : 0);
  Combo1.Clear();
  Combo2.Clear();
  Combo1.AddItem("不计费");
  Combo1.AddItem("按规定计费");
  LayOutGrid();
  ui::Trap(app_.host, "加载费率计算窗体时出错", "问题提示", ui::MsgIcon::Information, [&] {
    ui::Grid& g = grid();
    for (int c = 1; c <= 30; ++c) {
      const std::string& name = p.FeeCategoryNames[c];
      if (vb::Trim(name).empty()) {
        g.SetRows(c);
        break;
      }
      // A 30th category has no row of the window.
      if (c == 30) throw vb::RuntimeError("too many categories");
      g.SetTextMatrix(c, 0, items::PlainNumber(c));
      g.SetTextMatrix(c, 1, items::ShownCategoryName(name));
    }
    if (p.FeeRatesSet == 1) {
      for (int c = 1; c < g.Rows(); ++c) {
        p.CurrentLine = p.FeeCategoryRateLines[c];
        modpubvar::SplitLine20(app_);
        for (int f = 1; f <= 14; ++f)
          g.SetTextMatrix(c, f + 1, items::CellNumber(vb::Val(p.LineFields[f])));
      }
    }
    const auto path = SchemePath();
    std::vector<std::string> lines;
    if (!textfile::ReadFile(path, lines)) {
      app_.host.MsgBox(textfile::MissingFileMessage(path.string()), ui::MsgButtons::OK,
                       ui::MsgIcon::Exclamation, "问题提示");
    } else {
      for (const std::string& line : lines) {
        if (Combo2.ListCount() >= 99) break;
        if (items::IsSchemeHeader(line)) Combo2.AddItem(line);
      }
    }
    Shade();
  });
}

void frmfljs::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(
      keyAscii, [&] { Command1_Click(); }, [&] { Close(); });
}

void frmfljs::Form_Resize() {
  const int W = Width(), H = Height();
  auto at = [](int v, auto set) {
    if (v > 0) set(v);
  };
  at(W - 2220, [&](int v) { Command1.SetLeft(v); });
  at(W - 1140, [&](int v) { Command2.SetLeft(v); });
  at(W - 3300, [&](int v) { Command13.SetLeft(v); });
  at(H - 825, [&](int v) {
    for (ui::Control* c :
         {static_cast<ui::Control*>(&Command1), static_cast<ui::Control*>(&Command2),
          static_cast<ui::Control*>(&Command13), static_cast<ui::Control*>(&Check1),
          static_cast<ui::Control*>(&Command12), static_cast<ui::Control*>(&Command5),
          static_cast<ui::Control*>(&Command15), static_cast<ui::Control*>(&Command16)})
      c->SetTop(v);
  });
  at(W - 3750, [&](int v) {
    VSFlexGrid1.SetWidth(v);
    SSTab1.SetWidth(v);
  });
  at(H - 2670, [&](int v) { VSFlexGrid1.SetHeight(v); });
  at(H - 2025, [&](int v) { SSTab1.SetTop(v); });
  at(H - 4400, [&](int v) {
    Frame1.SetHeight(v);
    if (v - 330 > 0) Text5.SetHeight(v - 330);
  });
  at(W - 5300, [&](int v) { Combo2.SetWidth(v); });
  at(W - 1560, [&](int v) { Command3.SetLeft(v); });
  at(W - 1020, [&](int v) { Command6.SetLeft(v); });
  for (ui::Control* c : {static_cast<ui::Control*>(&Label7), static_cast<ui::Control*>(&Label2),
                         static_cast<ui::Control*>(&Label3), static_cast<ui::Control*>(&Label4),
                         static_cast<ui::Control*>(&Label8), static_cast<ui::Control*>(&Frame1)})
    at(W - 3480, [&](int v) { c->SetLeft(v); });
  for (ui::Control* c : {static_cast<ui::Control*>(&Combo1), static_cast<ui::Control*>(&Text2),
                         static_cast<ui::Control*>(&Text3), static_cast<ui::Control*>(&Text4),
                         static_cast<ui::Control*>(&Text7)})
    at(W - 1800, [&](int v) { c->SetLeft(v); });
}

void frmfljs::Combo1_Click() {
  const std::string grade = Combo1.Text();
  if (grade == "不计费") {
    Text2.SetText("");
    Text3.SetText("0");
  } else if (grade == "按规定计费") {
    Text2.SetText("");
    Text3.SetText("3");
  }
}

void frmfljs::Label2_DblClick() {
  Text2.SetLocked(false);
}

void frmfljs::Combo2_Click() {
  ui::Grid& g = grid();
  const std::string header = Combo2.Text();
  if (header.empty()) return;
  // The scheme is read whole before the grid shows any of it.
  items::SchemeRows scheme;
  const bool read = ui::Trap(app_.host, "在读取标准费率时出错，请再试试。", "问题提示",
                             ui::MsgIcon::Information, [&] {
                               std::vector<std::string> lines;
                               const auto file = textfile::ReadFile(SchemePath(), lines);
                               if (!file) throw vb::RuntimeError(file.message);
                               scheme = items::ReadSchemeRows(app_, lines, header);
                             });
  const long damaged = scheme.damaged;
  const std::vector<std::vector<std::string>>& rows = scheme.rows;
  if (!read) return;
  if (damaged > 0) {
    app_.host.MsgBox("在读取标准费率时出错，请再试试。\r\n文件：" + SchemePath().string() + "  第" +
                         std::to_string(damaged) + "行的数值超出了允许的范围。",
                     ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return;
  }
  g.SetRows(7);
  for (int r = 1; r <= 6; ++r)
    for (int c = 2; c <= 15; ++c) g.SetTextMatrix(r, c, "");
  for (size_t j = 0; j < rows.size(); ++j) {
    const int r = static_cast<int>(j) + 1;
    if (g.Rows() < r + 1) g.SetRows(r + 1);
    g.SetRowTexts(r, rows[j]);
  }
  // A scheme without category lines keeps the names it found.
  if (!rows.empty()) g.SetRows(static_cast<int>(rows.size()) + 1);
  Shade();
  subflbgjs();
}

void frmfljs::ComputeComposites() {
  ui::Grid& g = grid();
  auto sum = [&](int r, int from, int to) {
    double s = 0;
    for (int c = from; c <= to; ++c) s += vb::Val(g.TextView(r, c));
    return items::CellNumber(vb::Stored(s));
  };
  // Each row's three sums are made before any is shown.
  std::vector<std::array<std::string, 3>> sums;
  for (int r = 1; r < g.Rows(); ++r) sums.push_back({sum(r, 2, 7), sum(r, 9, 11), sum(r, 13, 14)});
  for (int r = 1; r < g.Rows(); ++r) {
    const auto& row = sums[static_cast<size_t>(r - 1)];
    g.SetTextMatrix(r, 8, row[0]);
    g.SetTextMatrix(r, 12, row[1]);
    g.SetTextMatrix(r, 15, row[2]);
  }
}

void frmfljs::subflbgjs() {
  ui::Trap(app_.host, "在计算综合费率时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] { ComputeComposites(); });
}

void frmfljs::flbg1yd() {
  grid().SetEditable(!IsComposite(grid().Col()));
}

void frmfljs::GridKeyPress(int& keyAscii) {
  if (grid().Col() == 0) return;
  if (keyAscii < '0' || keyAscii > '9') keyAscii = 0;
}

void frmfljs::AfterEdit(int row, int col) {
  ui::Quietly([&] {
    if (col != 1) {
      ui::Grid& g = grid();
      std::string text = vb::Replace(vb::Replace(g.TextMatrix(row, col), "，", ""), ",", "");
      text = vb::Trim(text);
      g.SetTextMatrix(row, col, vb::Val(text) == 0 ? std::string() : text);
    }
    // After the commas go, so that the sums read what the cells show.
    subflbgjs();
  });
}

bool frmfljs::RefuseBadNames() {
  ui::Grid& g = grid();
  for (int r = 1; r < g.Rows(); ++r) {
    if (!items::NameBreaksLines(g.TextView(r, 1))) continue;
    app_.host.MsgBox(
        "第" + vb::CStr(r) + "行的工程类别名称中不能有“,”、“，”或“|”，请修改后再保存。",
        ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
    return true;
  }
  return false;
}

bool frmfljs::RefuseUnheldRates() {
  return ui::RefuseUnheldNumbers(
      app_.host,
      {{&Text2, "新增费率"}, {&Text3, "利润率"}, {&Text4, "综合税率"}, {&Text7, "其他工程费率"}});
}

void frmfljs::Command1_Click() {
  if (RefuseBadNames() || RefuseUnheldRates()) return;
  auto& p = app_.pub;
  ui::Grid& g = grid();
  const int N = std::min(g.Rows() - 1, items::kMostFeeCategories);
  // Everything is worked out before anything is stored: a rate that cannot
  // be computed leaves the categories, the sheet and the project as they were.
  struct Category {
    std::string name, rateLine;
  };
  std::vector<Category> categories;
  vb::Array2<double, 35, 3> table = p.FeeRateTable;
  std::vector<std::pair<int, std::array<std::string, 3>>> sheetRates;
  const bool computed = ui::Trap(
      app_.host, "在计算综合费率时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
        ComputeComposites();
        for (int c = 1; c <= N; ++c) {
          table(c, 1) = vb::Val(g.TextView(c, 8));
          table(c, 2) = vb::Val(g.TextView(c, 12));
          table(c, 3) = vb::Val(g.TextView(c, 15));
          categories.push_back(
              {items::StoredCategoryName(c, g.TextMatrix(c, 1)), items::RateLine(g, c)});
        }
        const ui::Grid& sheet = app_.MainSheet();
        for (int r = 1; r < sheet.Rows(); ++r) {
          const double n = vb::Val(vb::Left(sheet.TextView(r, MainSheet::FeeCategory), 3));
          // A number beyond the table has no rates: the row keeps its own.
          if (n == 0 || n < 0 || n > 35) continue;
          const int k = vb::CInt16(n);
          sheetRates.push_back({r,
                                {items::CellNumber(table(k, 1)), items::CellNumber(table(k, 2)),
                                 items::CellNumber(table(k, 3))}});
        }
      });
  if (!computed) return;

  frmzhuct& main = app_.Frmzhuct();
  p.NewFeeRate = vb::Val(Text2.Text());
  p.ProfitRate = vb::Val(Text3.Text());
  p.TaxRate = vb::Val(Text4.Text());
  p.OtherWorksRate = vb::Val(Text7.Text());
  p.FeeForUnsplitQuotas = Check1.Value() == 1 ? 1 : 0;
  if (readFeeLine_) {
    p.FeeFileName = readFileName_;
    p.FeeFileNote = readFileNote_;
  }
  p.FeeRateTable = table;
  for (int c = 1; c <= 29; ++c) {
    const bool kept = c <= N;
    p.FeeCategoryNames[c] = kept ? categories[c - 1].name : std::string();
    p.FeeCategoryRateLines[c] = kept ? categories[c - 1].rateLine : std::string();
    const std::string& name = p.FeeCategoryNames[c];
    if (c <= 7) {
      if (kept) main.fl[c].SetCaption(name);
    } else {
      // Items 8 and up of categories no longer in the grid go away.
      const bool shown = kept && !vb::Trim(name).empty();
      main.fl[c].SetCaption(shown ? name : std::string());
      main.fl[c].SetVisible(shown);
    }
  }
  p.FeeRatesSet = 1;
  ui::Grid& sheet = app_.MainSheet();
  for (const auto& [r, rates] : sheetRates) {
    sheet.SetTextMatrix(r, MainSheet::MeasureRate, rates[0]);
    sheet.SetTextMatrix(r, MainSheet::SiteRate, rates[1]);
    sheet.SetTextMatrix(r, MainSheet::IndirectRate, rates[2]);
  }
  p.ProjectModified = 1;
  Close();
}

void frmfljs::Close() {
  if (host()) host()->Unload(*this);
}
