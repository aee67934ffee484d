#include "items/frmgczy.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "items/fee_rates.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quota/library_cache.h"

namespace {

const char* const kCaptions1[] = {"项  目  名  称",   "编  制  范  围",    "合  同  段  号",
                                  "项目规模(Km或m2)", "施工技术装备费(%)", "利  润  率 (%)",
                                  "综 合 税 金(%)",   "编    制    人",    "复    核    人",
                                  "编  制  日  期",   "编  制  单  位"};
const char* const kCaptions2[] = {
    "工  程  等  别", "投  资  类  型", "新 建 、 改 建", "工  程  类  型", "定额 阶段 系数",
    "海  拔  高  程", "人 工 乘 系 数", "机 械 乘 系 数", "建设 单位 名称", ""};
const char* const kCaptions3[] = {
    "年价格上涨率(%)", "投资估算编制年度", "机械使用费上涨", "", "", "", "", "", "", ""};

const char* kAltitudes =
    "|2000m以内|2000～2500|2500～3000|3000～3500|3500～4000|4000～4500|4500～5000";

std::string Number(double v) {
  return items::PlainNumber(v);
}
std::string Rate(double v) {
  return items::CellNumber(v);
}

}  // namespace

std::pair<const char*, const char*> frmgczy::AltitudeFactors(const std::string& altitude) {
  static const struct {
    const char* altitude;
    const char* labour;
    const char* machine;
  } table[] = {{"2000m以内", "1", "1"},        {"2000～2500", "1.10", "1.25"},
               {"2500～3000", "1.15", "1.35"}, {"3000～3500", "1.20", "1.45"},
               {"3500～4000", "1.25", "1.55"}, {"4000～4500", "1.30", "1.65"},
               {"4500～5000", "1.35", "1.75"}};
  for (const auto& row : table)
    if (altitude == row.altitude) return {row.labour, row.machine};
  return {"1", "1"};
}

frmgczy::frmgczy(App& app) : Form("frmgczy"), app_(app) {
  SetCaption("工程属性");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetClientSize(4995, 6195);
  SSTab1.Move(30, 60, 4935, 3975);
  SSTab1.SetTabCaption(0, "工程属性");
  SSTab1.SetTabCaption(1, "其他设置");
  SSTab1.SetTabCaption(2, "可行估算");
  for (ui::GridControl* g : {&VSFlexGrid1, &VSFlexGrid2, &VSFlexGrid3})
    g->Move(120, 450, 4695, 3375);
  Frame1.SetCaption("说明");
  Frame1.Move(30, 4080, 4935, 1575);
  Text1.Move(120, 270, 4695, 1185);
  Text1.SetMultiLine(true);
  Text1.SetScrollBars(2);
  Command1.SetCaption("确定");
  Command1.Move(2760, 5730, 975, 375);
  Command2.SetCaption("取消");
  Command2.Move(3900, 5730, 975, 375);

  Load.connect([this] { Form_Load(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  for (ui::GridControl* gc : {&VSFlexGrid1, &VSFlexGrid2, &VSFlexGrid3}) {
    ui::Grid& g = gc->grid;
    g.Click.connect([this, &g] { SetList(g); });
    g.AfterRowColChange.connect([this, &g](int, int, int, int) { SetList(g); });
    g.BeforeEdit.connect([this](int, int, bool&) { BeforeEdit(); });
  }
  VSFlexGrid3->BeforeRowColChange.connect(
      [this](int, int, int, int, bool&) { SetList(VSFlexGrid3.grid); });
  VSFlexGrid2->AfterEdit.connect([this](int, int) { Grid2AfterEdit(); });
  // The rows that hold numbers refuse one that no Double holds; the row's
  // caption names it.
  const struct {
    ui::GridControl* grid;
    std::vector<int> rows;
  } numbers[] = {{&VSFlexGrid1, {3, 4, 5, 6}}, {&VSFlexGrid2, {4, 6, 7}}, {&VSFlexGrid3, {0, 1}}};
  for (const auto& n : numbers) {
    ui::Grid& g = n.grid->grid;
    ui::GuardNumberCells(g, app_.host, [&g, rows = n.rows](int r, int c) {
      if (c != 1 || std::find(rows.begin(), rows.end(), r) == rows.end()) return std::string();
      return vb::Replace(g.TextMatrix(r, 0), " ", "");
    });
  }
}

void frmgczy::LayOutGrid(ui::Grid& g, int rows, const char* const* captions) {
  g.Clear();
  g.SetCols(2);
  g.SetRows(rows);
  g.SetFixedRows(0);
  g.SetFixedCols(1);
  g.SetColWidth(0, 1900);
  g.SetColWidth(1, 2600);
  g.SetColAlignment(0, 1);
  g.SetColAlignment(1, 1);
  g.SetEditable(true);
  for (int r = 0; r < rows; ++r) g.SetTextMatrix(r, 0, captions[r]);
}

void frmgczy::Form_Load() {
  ui::Quietly([&] {
    const auto& p = app_.pub;
    // Defaults are shown, not written: the project keeps what it has until
    // the user changes it.
    std::string investment = p.InvestmentType;
    if (vb::Trim(investment).empty()) {
      if (p.ProjectKind == 1) investment = "预算项目";
      if (p.ProjectKind == 3) investment = "工程量清单";
    }
    ui::Grid& g1 = VSFlexGrid1.grid;
    LayOutGrid(g1, 11, kCaptions1);
    const std::string texts1[] = {p.ProjectName,          p.CompileScope,     p.ContractSection,
                                  Number(p.ProjectScale), Rate(p.NewFeeRate), Rate(p.ProfitRate),
                                  Rate(p.TaxRate),        p.CompiledBy,       p.ReviewedBy,
                                  p.CompileDate,          p.CompilingUnit};
    for (int r = 0; r < 11; ++r) g1.SetTextMatrix(r, 1, texts1[r]);
    ui::Grid& g2 = VSFlexGrid2.grid;
    LayOutGrid(g2, 10, kCaptions2);
    const double stage = p.QuotaStageFactorText == 0 ? p.QuotaStageFactor : p.QuotaStageFactorText;
    const std::string texts2[] = {p.ProjectGrade,
                                  investment,
                                  p.BuildType,
                                  p.WorksType,
                                  Rate(stage),
                                  p.Altitude,
                                  vb::Trim(Number(p.LabourFactor)),
                                  vb::Trim(Number(p.MachineFactor)),
                                  p.OwnerName,
                                  p.ExtraProperty};
    for (int r = 0; r < 10; ++r) g2.SetTextMatrix(r, 1, texts2[r]);
    ui::Grid& g3 = VSFlexGrid3.grid;
    LayOutGrid(g3, 10, kCaptions3);
    g3.SetTextMatrix(0, 1, Number(p.PriceRiseRate));
    g3.SetTextMatrix(1, 1, Number(p.EstimateYear));
    g3.SetTextMatrix(2, 1, p.MachineCostRise);
    Text1.SetText(p.ProjectNote);
    for (int r = 0; r < 11; ++r) shown1_[static_cast<size_t>(r)] = g1.TextMatrix(r, 1);
    for (int r = 0; r < 10; ++r) shown2_[static_cast<size_t>(r)] = g2.TextMatrix(r, 1);
    for (int r = 0; r < 3; ++r) shown3_[static_cast<size_t>(r)] = g3.TextMatrix(r, 1);
    shownNote_ = Text1.Text();
    SSTab1.SetTabEnabled(1, true);
    SSTab1.SetTabEnabled(2, false);
    SSTab1.SetTab(0);

    const auto path = app_.Libraries().PathOf(items::kNameHistoryFile);
    std::vector<std::string> lines;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      if (textfile::ReadFile(path, lines)) names_ = items::ReadNameHistory(lines);
    } else {
      // A folder that is missing leaves the lists empty, without a word.
      (void)textfile::WriteFile(path, items::EmptyNameHistory());
    }
  });
}

void frmgczy::SetList(ui::Grid& g) {
  ui::Quietly([&] {
    g.SetComboList("");
    const int row = g.Row();
    std::string list;
    if (&g == &VSFlexGrid1.grid) {
      if (row == 9 && vb::Trim(g.TextView(9, 1)).empty())
        g.SetTextMatrix(9, 1, vb::DateText(app_.host.Now()) + " " + vb::TimeText(app_.host.Now()));
      if (row == 7) list = items::NameList(names_[0]);
      if (row == 8) list = items::NameList(names_[1]);
      if (row == 10) list = items::NameList(names_[2]);
    } else if (&g == &VSFlexGrid2.grid) {
      switch (row) {
        case 0:
          list = "|Ⅰ等工程|Ⅱ等工程|Ⅲ等工程|Ⅳ等工程|Ⅴ等工程";
          break;
        case 1:
          list = "|可行性研究估算|概算项目|预算项目|工程量清单";
          break;
        case 2:
          list = "|新建|改建|扩建|加固";
          break;
        case 3:
          list = "|土地整理|土地综合治理|枢纽工程|引水工程及河道工程";
          break;
        case 5:
          list = kAltitudes;
          break;
        default:
          break;
      }
    } else {
      if (row == 1) list = "1996|1997|1998|1999|2000|2001|2002|2003|2004|2005|2006|2007|2008|2009";
      if (row == 2) list = "青海|新疆|西藏|其他省市";
    }
    g.SetComboList(list);
  });
}

void frmgczy::BeforeEdit() {
  ui::Quietly([&] {
    if (app_.Frmzhuct().Toolbar1.Buttons(35).Value()) app_.host.SendKeys("^{ }");
  });
}

void frmgczy::Grid2AfterEdit() {
  ui::Grid& g = VSFlexGrid2.grid;
  const std::string text = g.TextMatrix(g.Row(), 1);
  if (g.Row() == 1) {
    if (text == "可行性研究估算") g.SetTextMatrix(4, 1, "1.1");
    if (text == "概算项目" || text == "预算项目" || text == "工程量清单")
      g.SetTextMatrix(4, 1, "1");
  } else if (g.Row() == 5) {
    const auto [labour, machine] = AltitudeFactors(text);
    g.SetTextMatrix(6, 1, labour);
    g.SetTextMatrix(7, 1, machine);
  }
}

void frmgczy::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(
      keyAscii, [&] { Command1_Click(); }, [&] { Command2_Click(); });
}

void frmgczy::Command1_Click() {
  auto& p = app_.pub;
  ui::Grid& g1 = VSFlexGrid1.grid;
  ui::Grid& g2 = VSFlexGrid2.grid;
  ui::Grid& g3 = VSFlexGrid3.grid;
  // Enter confirms while a cell is still being typed: that text counts.
  for (ui::Grid* g : {&g1, &g2, &g3})
    if (g->Editing() && !g->EndEdit(true)) return;  // refused: the cell is still being typed
  // Only what the user changed is taken, and only a property that then
  // differs marks the project changed.
  bool changed = false;
  auto take = [&](auto& property, const auto& value) {
    if (property == value) return;
    property = value;
    changed = true;
  };
  auto typed = [](const ui::Grid& g, int r, const auto& shown) {
    return g.TextMatrix(r, 1) != shown[static_cast<size_t>(r)];
  };
  std::string* const texts1[] = {
      &p.ProjectName, &p.CompileScope, &p.ContractSection, nullptr,        nullptr,         nullptr,
      nullptr,        &p.CompiledBy,   &p.ReviewedBy,      &p.CompileDate, &p.CompilingUnit};
  double* const numbers1[] = {nullptr,       nullptr,       nullptr,   &p.ProjectScale,
                              &p.NewFeeRate, &p.ProfitRate, &p.TaxRate};
  for (int r = 0; r < 11; ++r) {
    if (!typed(g1, r, shown1_)) continue;
    const std::string t = g1.TextMatrix(r, 1);
    if (texts1[r])
      take(*texts1[r], t);
    else
      take(*numbers1[r], vb::Val(t));
  }
  if (Text1.Text() != shownNote_) take(p.ProjectNote, vb::Trim(Text1.Text()));
  std::string* const texts2[] = {
      &p.ProjectGrade, &p.InvestmentType,   &p.BuildType,         &p.WorksType, nullptr,
      &p.Altitude,     &p.LabourFactorText, &p.MachineFactorText, &p.OwnerName, &p.ExtraProperty};
  for (int r = 0; r < 10; ++r)
    if (texts2[r] && typed(g2, r, shown2_)) take(*texts2[r], g2.TextMatrix(r, 1));
  if (typed(g2, 4, shown2_)) {
    // An empty stage factor prices as 1, as the labour and machine factors do.
    double stage = vb::Val(g2.TextMatrix(4, 1));
    if (stage == 0) stage = 1;
    take(p.QuotaStageFactorText, stage);
    take(p.QuotaStageFactor, stage);
  }
  auto factor = [](const std::string& text) {
    const double v = vb::Val(text);
    return v == 0 ? 1.0 : v;
  };
  if (typed(g2, 6, shown2_)) take(p.LabourFactor, factor(p.LabourFactorText));
  if (typed(g2, 7, shown2_)) take(p.MachineFactor, factor(p.MachineFactorText));
  if (typed(g3, 0, shown3_)) take(p.PriceRiseRate, vb::Val(g3.TextMatrix(0, 1)));
  if (typed(g3, 1, shown3_)) take(p.EstimateYear, vb::Val(g3.TextMatrix(1, 1)));
  if (typed(g3, 2, shown3_)) take(p.MachineCostRise, g3.TextMatrix(2, 1));
  if (changed) p.ProjectModified = 1;
  ui::Quietly([&] {
    const auto path = app_.Libraries().PathOf(items::kNameHistoryFile);
    std::vector<std::string> lines;
    const auto read = textfile::ReadFile(path, lines);
    if (!read) throw vb::RuntimeError(read.message);
    const auto merged =
        items::MergeNameHistory(lines, {p.CompiledBy, p.ReviewedBy, p.CompilingUnit}, names_);
    (void)textfile::WriteFile(path, merged);
  });
  Command2_Click();
}

void frmgczy::Command2_Click() {
  if (host()) host()->Unload(*this);
}
