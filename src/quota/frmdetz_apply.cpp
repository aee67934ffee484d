// 确定, 清空调整, 取消 and the recomputation of the adjustment dialog.

#include <algorithm>
#include <map>

#include "common/app.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quota/adjustment_buildup.h"
#include "quota/frmdetz.h"

namespace adj = quota::adjust;

namespace {

bool HasComma(const std::string& text) {
  return text.find(',') != std::string::npos || text.find("，") != std::string::npos;
}

}  // namespace

adj::CompositionSettings frmdetz::Settings() const {
  adj::CompositionSettings s;
  s.aux = {adj::AuxSlot{Text2.Text(), Text3.Text()}, adj::AuxSlot{Text4.Text(), Text5.Text()},
           adj::AuxSlot{Text6.Text(), Text7.Text()}};
  const ui::Grid& mix = VSFlexGrid2.grid;
  for (int r = 1; r < mix.Rows(); ++r) {
    s.mixes.push_back({mix.TextMatrix(r, 0), mix.TextMatrix(r, 1), mix.TextMatrix(r, 2),
                       mix.TextMatrix(r, 3), mix.TextMatrix(r, 4), mix.TextMatrix(r, 5)});
  }
  auto& f = s.factors;
  f.labour = vb::Val(Text9.Text());
  f.material = vb::Val(Text10.Text());
  f.machine = vb::Val(Text11.Text());
  f.percent = Check1.Value();
  f.remark2 = Check2.Value();
  f.ventilation = Check3.Value();
  f.smoothBlasting = Check10.Value();
  f.tunnelLength = vb::Val(Text12.Text());
  f.tunnelArea = vb::Val(Text13.Text());
  f.anchor = Check11.Value();
  f.anchorFactor = vb::Trim(Text23.Text());
  s.mainQuota = vb::Val(app_.MainSheet().TextMatrix(app_.pub.CurrentRow, MainSheet::QuotaNo));
  return s;
}

std::optional<std::vector<std::string>> frmdetz::LookUp(double number) {
  QuotaNumber = number;
  if (!Subdqdesj()) return std::nullopt;
  std::vector<std::string> fields;
  for (int i = 1; i <= 200; ++i) fields.push_back(app_.pub.LineFields[i]);
  return fields;
}

bool frmdetz::Subzhtzjs() {
  auto rows = ReadComposition();
  const auto out = adj::Compose(rows, Settings(), app_.pub, [this](double n) { return LookUp(n); });
  using Stop = adj::ComposeOutcome::Stop;
  if (out.stop != Stop::AuxTooSmall) {
    WriteComposition(rows);
    for (int k = 0; k < 3; ++k)
      if (out.headers[k]) VSFlexGrid5->SetTextMatrix(0, 7 + k, *out.headers[k]);
  }
  switch (out.stop) {
    case Stop::None:
      return true;
    case Stop::AuxTooSmall:
    case Stop::AuxMissing:
      // An auxiliary quota that cannot be read has been named already.
      if (!QuotaUnreadable)
        app_.host.MsgBox(out.message, ui::MsgButtons::OK, ui::MsgIcon::Information,
                         out.stop == Stop::AuxTooSmall ? "问题提示" : "");
      SSTab1.SetTab(0);
      if (out.slot == 2) ui::Quietly([&] { Text4.SetFocus(); });
      if (out.slot == 3) ui::Quietly([&] { Text6.SetFocus(); });
      return false;
    case Stop::Failure:
      app_.host.MsgBox(out.message, ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
      return false;
  }
  return false;
}

double frmdetz::Category() const {
  return vb::Int(vb::Val(Combo5.Text()));
}

double frmdetz::FeeRate(int i) const {
  const auto& p = app_.pub;
  if (i >= 3) return i == 3 ? p.NewFeeRate : i == 4 ? p.ProfitRate : p.TaxRate;
  const int n = vb::CInt16(vb::Val(Combo5.Text()));
  if (n < 0 || n > 35) throw std::out_of_range("fee category");
  return p.FeeRateTable(n, i + 1);
}

void frmdetz::Subgljjs() {
  ui::Quietly([&] {
    auto& p = app_.pub;
    auto rows = ReadComposition();
    adj::NormaliseQuantities(rows);
    WriteComposition(rows);
    const ui::Grid& sheet = app_.MainSheet();
    const int r = p.CurrentRow;
    Text22.SetToolTipText(adj::AltitudeTip(p.LabourFactor, p.MachineFactor));
    if (p.ProjectKind != 1 && p.ProjectKind != 3) return;
    adj::BuildUpInput in;
    in.category = Category();
    for (int i = 0; i < 6; ++i) in.rates[i] = vb::Val(Text14(i).Text());
    if (in.category == 7) {
      p.CurrentLine = p.FeeCategoryRateLines[7];
      modpubvar::SplitLine20(app_);
      in.installRate = vb::Val(p.LineFields[1]);
    }
    if (vb::Val(Text24.Text()) != 0) {
      in.listKind = Option1.Value() ? 88 : Option2.Value() ? 99 : 0;
      in.listTotal = vb::Val(Text24.Text());
    }
    in.labourFactor = p.LabourFactor;
    in.machineFactor = p.MachineFactor;
    in.stageFactor = p.QuotaStageFactor;
    in.quotaQuantity = vb::Val(sheet.TextMatrix(r, MainSheet::QuotaQuantity));
    in.sheetQuantity = vb::Val(sheet.TextMatrix(r, MainSheet::Quantity));
    in.chargeUncategorised = p.FeeForUnsplitQuotas == 1;
    std::map<int, double> overrides;
    const ui::Grid& g4 = VSFlexGrid4.grid;
    for (int i = 1; i < g4.Rows(); ++i) {
      const double code = vb::Val(g4.TextMatrix(i, 0));
      const double price = vb::Val(g4.TextMatrix(i, 4));
      if (code >= 1 && code <= 9998 && price != 0) overrides.emplace(vb::ToIntegerOrFail<int>(code), price);
    }
    in.price = [&p, overrides](int c) {
      const auto it = overrides.find(c);
      return it != overrides.end() ? it->second : p.ResourceBudgetPrice[c];
    };
    in.name = [&p](int c) { return p.ResourceName[c]; };
    Text22.SetText(adj::PriceBuildUp(rows, in).text);
  });
}

void frmdetz::Command12_Click() {
  ui::Quietly([&] {
    Subzhtzjs();
    Subgljjs();
  });
}

void frmdetz::Command7_Click() {
  ui::Trap(app_.host, "在计算建筑安装工程费时出错，请再试试。", [&] {
    Subzhtzjs();
    Subgljjs();
  });
}

void frmdetz::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(
      keyAscii, [&] { Command1_Click(); }, [&] { Command2_Click(); });
}

void frmdetz::CloseWithTab() {
  app_.pub.AdjustDialogTab[0] = static_cast<int16_t>(SSTab1.Tab());
  app_.host.Unload(*this);
}

void frmdetz::Command2_Click() {
  ui::Quietly([&] { CloseWithTab(); });
}

bool frmdetz::RefuseUnheldBoxes() {
  const char* const fees[] = {"措施费", "现场经费", "间接费", "新增费率", "利润率", "税费率"};
  std::vector<std::pair<ui::TextBox*, std::string>> boxes = {
      {&Text2, "辅助定额1的定额号"}, {&Text3, "辅助定额1的系数"},   {&Text4, "辅助定额2的定额号"},
      {&Text5, "辅助定额2的系数"},   {&Text6, "辅助定额3的定额号"}, {&Text7, "辅助定额3的系数"},
      {&Text8, "定额乘系数"},        {&Text9, "人工乘系数"},        {&Text10, "材料乘系数"},
      {&Text11, "机械乘系数"},       {&Text12, "隧洞长度"},         {&Text13, "隧洞面积"},
      {&Text21, "定额数量"},         {&Text23, "锚杆折算系数"},     {&Text24, "材料设备费合计"}};
  for (int i = 0; i < 6; ++i) boxes.emplace_back(&Text14(i), fees[i]);
  for (const auto& [box, field] : boxes) {
    if (ui::NumberHeld(box->Text())) continue;
    ui::RefuseNumber(app_.host, field, box->Text());
    if (box->CanFocus()) box->SetFocus();
    return true;
  }
  return false;
}

void frmdetz::Command1_Click() {
  if (RefuseUnheldBoxes()) return;
  bool done = false;
  ui::Trap(app_.host, "在保存定额调整时出错，请再试试。", [&] { done = Apply(); });
  if (done) CloseWithTab();
}

bool frmdetz::Apply() {
  auto& p = app_.pub;
  ui::Grid& sheet = app_.MainSheet();
  const int row = p.CurrentRow;
  if (row < 1 || row >= sheet.Rows()) return false;
  // A recomputation that stopped leaves a grid that is not the adjustment.
  if (!Subzhtzjs()) return false;
  Subgljjs();

  // Texts stored as typed inside comma lists must not carry a separator.
  const std::pair<const ui::TextBox*, const char*> typed[] = {
      {&Text2, "辅助定额1的定额号"}, {&Text3, "辅助定额1的系数"}, {&Text4, "辅助定额2的定额号"},
      {&Text5, "辅助定额2的系数"},   {&Text6, "辅助定额3的定额号"}, {&Text7, "辅助定额3的系数"},
      {&Text23, "锚杆折算系数"}};
  for (const auto& [box, field] : typed) {
    if (HasComma(box->Text())) {
      app_.host.MsgBox(std::string(field) + "中不能有逗号，请修改后再确定。", ui::MsgButtons::OK,
                       ui::MsgIcon::Information, "问题提示");
      return false;
    }
  }
  const ui::Grid& g5 = VSFlexGrid5.grid;
  for (int r = 1; r < g5.Rows(); ++r) {
    if (HasComma(g5.TextMatrix(r, 5))) {
      app_.host.MsgBox("代号" + vb::Trim(g5.TextMatrix(r, 0)) + "的数量调整中不能有逗号，请修改后再确定。",
                       ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
      SSTab1.SetTab(5);
      return false;
    }
  }

  // Kind of the adjustment.
  const adj::CompositionSettings s = Settings();
  int k = 0;
  if (s.factors.labour != 0 || s.factors.material != 0 || s.factors.machine != 0 ||
      s.factors.percent == 1 || s.factors.remark2 == 1 || s.factors.ventilation == 1 ||
      s.factors.smoothBlasting == 1 || s.factors.anchor == 1)
    k = 2;
  adj::Combination combination;
  combination.aux = s.aux;
  if (adj::AuxInUse(s.aux[0]) || adj::AuxInUse(s.aux[1]) || adj::AuxInUse(s.aux[2])) k = 4;
  const ui::Grid& mix = VSFlexGrid2.grid;
  for (int r = 1; r < mix.Rows(); ++r) {
    const int code = vb::CInt16(vb::Val(mix.TextMatrix(r, 0)));
    if (code == 0) break;
    if (code < 0) continue;
    combination.mixes.push_back({static_cast<double>(code), vb::Val(mix.TextMatrix(r, 2)),
                                 vb::Val(mix.TextMatrix(r, 3)), vb::Val(mix.TextMatrix(r, 5))});
  }
  for (int r = 1; r < g5.Rows(); ++r) {
    if (vb::Val(g5.TextMatrix(r, 6)) != vb::Val(g5.TextMatrix(r, 4))) {
      if (k != 4) k = 2;
      break;
    }
  }

  adj::SummaryInput summary;
  summary.aux = s.aux;
  summary.state = k;
  adj::Coefficients coefficients = s.factors;
  std::vector<adj::DataPair> data;
  for (int r = 1; r < g5.Rows(); ++r) {
    const double value = vb::Val(g5.TextMatrix(r, 0));
    if (value < 1 || value > 9999) continue;
    const int code = static_cast<int>(vb::CInt16(value));
    const std::string quota = vb::Trim(g5.TextMatrix(r, 4));
    const std::string typedQuantity = vb::Trim(g5.TextMatrix(r, 5));
    if (!typedQuantity.empty() || quota.starts_with("(") || vb::Val(quota) != 0 ||
        vb::Val(g5.TextMatrix(r, 6)) != 0)
      data.push_back({code, g5.TextMatrix(r, 6)});
    if (!typedQuantity.empty()) {
      coefficients.adjustments.push_back({code, g5.TextMatrix(r, 5)});
      summary.quantities.push_back({code, p.ResourceName[code], quota, g5.TextMatrix(r, 5)});
    }
  }
  for (const auto& m : combination.mixes) {
    if (m.replacement == m.code) continue;
    const int q = vb::CInt16(m.code), n = vb::CInt16(m.replacement);
    summary.mixes.push_back({q, n, p.ResourceName[q], p.ResourceName[n]});
  }
  summary.coefficients = coefficients;

  adj::Equipment equipment;
  const ui::Grid& g3 = VSFlexGrid3.grid;
  for (int r = 1; r < g3.Rows(); ++r) {
    if (vb::Trim(g3.TextMatrix(r, 1)).empty()) continue;
    equipment.lines.push_back({g3.TextMatrix(r, 1), g3.TextMatrix(r, 2), g3.TextMatrix(r, 3),
                               g3.TextMatrix(r, 4), g3.TextMatrix(r, 5)});
  }
  if (!equipment.lines.empty() && vb::Val(Text24.Text()) != 0) {
    equipment.kind = Option1.Value() ? 88 : Option2.Value() ? 99 : 0;
    equipment.total = vb::Val(Text24.Text());
  }
  if (equipment.kind == 0) equipment.lines.clear();
  summary.equipmentKind = equipment.kind;

  std::vector<adj::PriceOverride> prices;
  const ui::Grid& g4 = VSFlexGrid4.grid;
  for (int r = 1; r < g4.Rows(); ++r) {
    const double code = vb::Val(g4.TextMatrix(r, 0));
    const double price = vb::Val(g4.TextMatrix(r, 4));
    if (code >= 1 && code <= 9998 && vb::CInt16(code) <= 9998 && price != 0)
      prices.push_back({vb::CInt16(code), price});
  }
  summary.prices = !prices.empty();
  const std::string note = adj::BuildSummary(summary);

  // Every cell is built before the first is written.
  std::map<int, std::string> cells;
  cells[MainSheet::Equipment] = adj::EncodeEquipment(equipment);
  cells[MainSheet::BudgetPrice] = adj::EncodePrices(prices);
  if (k == 0) {
    for (int c : {MainSheet::AdjustState, MainSheet::Substitution, MainSheet::Combination,
                  MainSheet::QuotaData})
      cells[c] = "";
    cells[MainSheet::AdjustNote] = vb::Trim(note).empty() ? "" : note;
  } else {
    cells[MainSheet::AdjustState] = std::to_string(k);
    cells[MainSheet::AdjustNote] = note;
    cells[MainSheet::Substitution] = adj::EncodeCoefficients(coefficients);
    cells[MainSheet::Combination] = adj::EncodeCombination(combination);
    cells[MainSheet::QuotaData] = adj::EncodeAdjustedData(data);
  }
  std::string name = vb::Trim(Text20.Text());
  cells[MainSheet::Unit] = vb::Trim(Combo4.Text());
  if (vb::Val(Text21.Text()) != 0)
    cells[MainSheet::QuotaQuantity] = adj::GridNumberText(vb::Val(Text21.Text()));

  // A category outside the table counts as unnamed: the row keeps its own.
  std::string category = Combo5.Text();
  const int n = vb::CInt16(vb::Val(category));
  if (n < 0 || n > 35 || vb::Trim(p.FeeCategoryNames[n]).empty())
    category = sheet.TextMatrix(row, MainSheet::FeeCategory);
  const double v = vb::Val(category);
  const int cn = vb::CInt16(v);
  std::array<double, 3> standard{};
  if (v >= 0 && v <= 29) {
    cells[MainSheet::FeeCategory] = vb::Trim(category);
    for (int i = 0; i < 3; ++i) standard[i] = p.FeeRateTable(cn, i + 1);
    cells[MainSheet::MeasureRate] = adj::GridNumberText(standard[0]);
    cells[MainSheet::SiteRate] = adj::GridNumberText(standard[1]);
    cells[MainSheet::IndirectRate] = adj::GridNumberText(standard[2]);
  } else {
    cells[MainSheet::FeeCategory] = "";
    if (cn >= 0 && cn <= 35)
      for (int i = 0; i < 3; ++i) standard[i] = p.FeeRateTable(cn, i + 1);
    cells[MainSheet::MeasureRate] = adj::GridNumberText(vb::Val(Text14(0).Text()));
    cells[MainSheet::SiteRate] = adj::GridNumberText(vb::Val(Text14(1).Text()));
    cells[MainSheet::IndirectRate] = adj::GridNumberText(vb::Val(Text14(2).Text()));
  }
  adj::FeeSwitches fees;
  for (int i = 0; i < 6; ++i) {
    const double rate = i < 3 ? standard[i] : FeeRate(i);
    const int on = Check4(i).Value();
    if (on == 0 || (on == 1 && vb::Val(Text14(i).Text()) != rate)) fees.set = true;
    if (fees.set) break;
  }
  for (int i = 0; i < 6; ++i) {
    fees.on[i] = Check4(i).Value();
    fees.rates[i] = vb::Val(Text14(i).Text());
  }
  cells[MainSheet::SixFees] = adj::EncodeFeeSwitches(fees);

  const std::string source = vb::Trim(sheet.TextMatrix(row, MainSheet::QuotaSource));
  if (k == 0 && (source == "补充" || source == "安预")) {
    std::vector<adj::DataPair> own;
    for (int r = 1; r < g5.Rows(); ++r) {
      const double code = vb::Val(g5.TextMatrix(r, 0));
      if (code < 1 || code > 9999) continue;
      if (vb::Val(g5.TextMatrix(r, 4)) != 0 || vb::Val(g5.TextMatrix(r, 6)) != 0)
        own.push_back({vb::CInt16(code), g5.TextMatrix(r, 6)});
    }
    cells[MainSheet::QuotaData] =
        adj::EncodeLibraryData(vb::Val(sheet.TextMatrix(row, MainSheet::QuotaNo)), own);
  }

  // The grade of the replacing mix goes into the name, only when a mix was replaced.
  int best = -1;
  for (int r = 1; r < mix.Rows(); ++r) {
    if (vb::Val(mix.TextMatrix(r, 0)) == 0) break;
    if (vb::Val(mix.TextMatrix(r, 3)) == vb::Val(mix.TextMatrix(r, 0))) continue;
    if (vb::Val(mix.TextMatrix(r, 3)) == 0) continue;
    if (best < 0 || vb::Val(mix.TextMatrix(r, 5)) > vb::Val(mix.TextMatrix(best, 5))) best = r;
  }
  if (best > 0) {
    char kind = 'C';
    const double grade = adj::GradeOfName(mix.TextMatrix(best, 4), kind);
    name = adj::NameWithGrade(name, kind, grade);
  }
  cells[MainSheet::Name] = p.QuotaNameIndent + name;

  for (const auto& [c, text] : cells) sheet.SetTextMatrix(row, c, text);
  p.ResourcesScreened = 0;
  p.ProjectModified = 1;
  confirmed_ = true;
  return true;
}

void frmdetz::Command15_Click() {
  ui::Quietly([&] {
    if (app_.host.MsgBox("要清空所有的调整数据，确定吗？", ui::MsgButtons::OKCancel,
                         ui::MsgIcon::Information, "信息提示") != ui::MsgAnswer::OK)
      return;
    auto& p = app_.pub;
    ui::Grid& sheet = app_.MainSheet();
    const int row = p.CurrentRow;
    std::string data;
    const std::string source = vb::Trim(sheet.TextMatrix(row, MainSheet::QuotaSource));
    if (source == "补充" || source == "安预") {
      // These rows carry their composition themselves: back to the quota's own quantities.
      std::vector<adj::DataPair> own;
      const ui::Grid& g5 = VSFlexGrid5.grid;
      for (int r = 1; r < g5.Rows(); ++r) {
        const double code = vb::Val(g5.TextMatrix(r, 0));
        const std::string quota = vb::Trim(g5.TextMatrix(r, 4));
        if (code < 1 || code > 9999 || quota.empty()) continue;
        own.push_back({vb::CInt16(code), quota});
      }
      data = adj::EncodeLibraryData(vb::Val(sheet.TextMatrix(row, MainSheet::QuotaNo)), own);
    }
    for (int c : {MainSheet::AdjustState, MainSheet::AdjustNote, MainSheet::Substitution,
                  MainSheet::Combination, MainSheet::BudgetPrice, MainSheet::SixFees})
      sheet.SetTextMatrix(row, c, "");
    sheet.SetTextMatrix(row, MainSheet::QuotaData, data);
    p.ResourcesScreened = 0;
    p.ProjectModified = 1;
    confirmed_ = true;
    app_.host.Unload(*this);
  });
}
