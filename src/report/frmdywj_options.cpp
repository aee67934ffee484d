// The report window's options, page setup, header texts, item lists and
// the events of its report table.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/host.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/sheet_walks.h"
#include "report/frmdywj.h"
#include "report/page_furniture.h"
#include "report/page_setup.h"
#include "report/report_catalogue.h"
#include "report/report_kit.h"

namespace {

constexpr const char* kProblem = "问题提示";

bool IsOneOf(int id, std::initializer_list<int> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

report::PaperChoice PaperOf(const frmdywj& f) {
  if (f.Option14.Value()) return report::PaperChoice::A4;
  if (f.Option15.Value()) return report::PaperChoice::A3;
  return report::PaperChoice::None;
}

}  // namespace

// ---- options ----

void frmdywj::Check3_Click() {
  ModPubVar& p = app_.pub;
  if (Check3.Value() == 1) {
    if (p.ReportHeaderShading != 0) return;
    // A cancelled colour keeps the box ticked and the colour as it was.
    if (auto colour = host()->ChooseColour(lastColour_)) {
      lastColour_ = *colour;
      p.ReportHeaderShadeColour = std::to_string(*colour);
    } else if (p.ReportHeaderShadeColour.empty()) {
      p.ReportHeaderShadeColour = "0";
    }
  } else {
    p.ReportHeaderShading = 0;
    p.ReportHeaderShadeColour = "0";
  }
}

void frmdywj::Check5_Click() {
  ui::Quietly([&] { HideQuotaRows(); });
  Check7.SetEnabled(Check5.Value() == 0);
}

void frmdywj::HideQuotaRows() {
  const int id = app_.pub.CurrentReportId;
  const report::ReportEntry* e = report::FindReport(id);
  if (!e || !e->paging.hideQuotaRows) return;
  const report::QuotaRowHiding& rule = *e->paging.hideQuotaRows;
  if (!RunBuilder(e->builder)) return;
  if (Check5.Value() != 1 || (rule.variant0Only && vb::Val(Combo1.Text()) != 0)) return;
  ui::Grid& g = VSFlexGrid1.grid;
  RowsKeptFrom& from = Kept<RowsKeptFrom>();
  from.builtRows = g.Rows();
  from.from.assign(1, 0);
  const int cols = g.Cols();
  const int markCol = rule.markColumn < 0 ? cols - 1 : rule.markColumn;
  auto isQuota = [&](int r) {
    if (rule.test == report::QuotaRowHiding::NumberInColumn3) return vb::Val(g.TextView(r, 3)) > 0;
    return vb::Val(g.TextView(r, markCol)) == 18 && !vb::Trim(g.TextView(r, markCol)).empty();
  };
  std::vector<std::vector<std::string>> kept;
  for (int r = 1; r < g.Rows(); ++r) {
    if (isQuota(r)) continue;
    bool any = false;
    for (int c : rule.keep)
      if (c < cols && !g.TextView(r, c).empty()) any = true;
    if (!any) continue;
    std::vector<std::string> row(cols);
    for (int c = 0; c < cols; ++c) row[c] = g.TextMatrix(r, c);
    kept.push_back(std::move(row));
    from.from.push_back(r);
  }
  g.SetRows(1 + static_cast<int>(kept.size()));
  for (size_t k = 0; k < kept.size(); ++k) {
    if (rule.numbered) kept[k][markCol] = std::to_string(k + 1);
    g.SetRowTexts(static_cast<int>(k + 1), kept[k]);
  }
  if (rule.extraRow && !kept.empty()) {
    g.SetRows(g.Rows() + 1);
    const int last = g.Rows() - 1;
    g.SetRowTexts(last, kept.back());
    for (int c = 0; c < cols; ++c) g.SetTextMatrix(last - 1, c, "");
    from.from.insert(from.from.end() - 1, 0);
  }
  WritePageCaptions(1, report::SheetsOf(id, g.Rows()));
}

void frmdywj::Check7_Click() {
  ui::Quietly([&] {
    const int id = app_.pub.CurrentReportId;
    if (id == 3) RunBuilder("xd03bg");
    if (id == 31) RunBuilder("xd31bg");
  });
}

void frmdywj::Check8_Click() {
  ui::Trap(app_.host, "在打印空白工程量清单时出错，请再试试。", kProblem, ui::MsgIcon::Information,
           [&] {
             if (Check8.Value() == 1) {
               ui::Grid& g = VSFlexGrid1.grid;
               for (int r = 1; r < g.Rows(); ++r)
                 for (int c = 4; c <= 5 && c < g.Cols(); ++c) g.SetTextMatrix(r, c, "");
             } else {
               RunBuilder("xd21bg");
             }
           });
}

void frmdywj::Check11_Click() {
  const int id = app_.pub.CurrentReportId;
  if (!IsOneOf(id, {28, 41, 42, 43})) return;
  RebuildItem(report::FindReport(id)->itemBuilder);
}

void frmdywj::Check12_Click() {
  ui::Trap(app_.host, "在是否保留2位小数时出错，请再试试。", kProblem, ui::MsgIcon::Information,
           [&] {
             if (app_.pub.CurrentReportId == 21) RunBuilder("xd21bg");
             if (app_.pub.CurrentReportId == 22) RunBuilder("xd22bg");
           });
}

void frmdywj::Check14_Click() {
  ui::Quietly([&] {
    if (report::TenderFooter(app_.pub.CurrentReportId, Check14.Value() == 1,
                             app_.pub.ProjectKind)) {
      Text9.SetText(kBidder);
      Text10.SetText(kAgent);
    } else {
      Text9.SetText("编制：");
      Text10.SetText("复核：");
    }
  });
}

void frmdywj::Check17_Click() {
  ui::Quietly([&] {
    if (app_.pub.CurrentReportId != 32) return;
    if (Check17.Value() == 0) {
      Option14.SetEnabled(true);
      Option15.SetEnabled(true);
      ApplyPaper(Option15.Value());
    } else {
      SetTopMargin("1100");
      Text4.SetText("100");
      SetLeftMargin("1000");
      Text6.SetText("740");
    }
  });
}

void frmdywj::Check22_Click() {
  RebuildItem(report::FindReport(43)->itemBuilder);
  ui::Quietly([&] { Subbtmcsz(); });
}

void frmdywj::Combo1_Click() {
  ui::Quietly([&] {
    ModPubVar& p = app_.pub;
    switch (p.CurrentReportId) {
      case 12:
      case 42:
        RebuildItem(report::FindReport(p.CurrentReportId)->itemBuilder);
        break;
      case 21: {
        ui::Grid& g = VSFlexGrid1.grid;
        const std::string v = vb::Trim(Combo1.Text());
        int count;
        if (v == "2   变体工程量清单" || v == "5   变体工程量清单(一页)" ||
            v == "6   变体工程量清单(1页)") {
          if (g.Rows() == 1) g.SetRows(2);
          count = vb::ToIntegerOr<int>(vb::Int((g.Rows() - 2) / 31.0), 0) + 1;
        } else {
          double n = g.Rows() > 0 && g.Cols() > 7 ? vb::Val(g.TextView(g.Rows() - 1, 7)) : 0;
          if (n >= 1000) n /= 1000;
          count = vb::ToIntegerOr<int>(std::nearbyint(n), 1);
        }
        WritePageCaptions(1, count);
        Subbtmcsz();
        break;
      }
      case 22:
        RunBuilder("xd22bg");
        break;
      case 25: {
        Check5.SetCaption("不显示工程定额");
        const int v = vb::ToIntegerOr<int>(vb::Val(Combo1.Text()), -1);
        if (v == 0) RunBuilder("xd25bg");
        if (v == 1) {
          Check5.SetCaption("显示定额编号");
          RunBuilder("xd25bg1");
        }
        if (v == 2) RunBuilder("xd25bg2");
        break;
      }
      case 60:
        RunBuilder("xd60bg");
        break;
      default:
        break;
    }
  });
}

void frmdywj::Combo6_Click() {
  if (Option14.Value() && IsOneOf(app_.pub.CurrentReportId, {3, 8}) &&
      vb::Val(Combo6.Text()) > 10) {
    host()->MsgBox("字体过大表格无法显示", ui::MsgButtons::OK, ui::MsgIcon::Information, kProblem);
    Combo6.SetText("7");
  }
}

// ---- page setup ----

void frmdywj::ApplyPaper(bool a3) {
  const report::PaperDefaults d =
      report::DefaultsOf(a3 ? report::PaperChoice::A3 : report::PaperChoice::A4);
  if (a3 ? Option15.Value() : Option14.Value()) Combo6.SetText(d.bodySize);
  SetTopMargin(std::to_string(d.top));
  Text4.SetText(std::to_string(d.bottom));
  SetLeftMargin(std::to_string(d.left));
  Text6.SetText(std::to_string(d.right));
  UpDown1.SetRange(200, d.topPlusBottom);
  UpDown2.SetRange(200, d.leftPlusRight);
}

void frmdywj::Option14_Click() {
  ui::Quietly([&] { ApplyPaper(false); });
}

void frmdywj::Option15_Click() {
  ui::Quietly([&] { ApplyPaper(true); });
}

void frmdywj::SetTopMargin(const std::string& text) {
  Text3.SetText(text);
  Text3_Rule();
}

void frmdywj::SetLeftMargin(const std::string& text) {
  Text5.SetText(text);
  Text5_Rule();
}

void frmdywj::SetMargins(int top, int bottom, int left, int right) {
  const std::pair<ui::TextBox*, int> boxes[] = {
      {&Text3, top}, {&Text4, bottom}, {&Text5, left}, {&Text6, right}};
  const bool ruling = ruling_;
  ruling_ = true;  // the spin buttons follow without writing back
  for (const auto& [box, value] : boxes) box->SetText(std::to_string(value));
  for (const auto& [spin, value] : {std::pair{&UpDown1, top}, std::pair{&UpDown2, left}})
    if (value >= spin->Min() && value <= spin->Max()) spin->SetValue(value);
  ruling_ = ruling;
}

void frmdywj::EndMarginEdit() {
  if (ActiveControl() == &Text3) Text3_Rule();
  if (ActiveControl() == &Text5) Text5_Rule();
}

void frmdywj::WriteRulePair(bool leftRight) {
  ui::TextBox& edited = leftRight ? Text5 : Text3;
  ui::TextBox& derived = leftRight ? Text6 : Text4;
  auto [e, d] = report::RuleMargin(edited.Text(), derived.Text(), PaperOf(*this), leftRight);
  edited.SetText(e);
  derived.SetText(d);
  ui::UpDown& spin = leftRight ? UpDown2 : UpDown1;
  const int v = vb::ToIntegerOr<int>(vb::Val(e), spin.Min() - 1);
  if (v >= spin.Min() && v <= spin.Max()) spin.SetValue(v);
}

void frmdywj::Text3_Rule() {
  if (ruling_) return;
  ruling_ = true;
  ui::Quietly([&] { WriteRulePair(false); });
  ruling_ = false;
}

void frmdywj::Text5_Rule() {
  if (ruling_) return;
  ruling_ = true;
  ui::Quietly([&] { WriteRulePair(true); });
  ruling_ = false;
}

void frmdywj::UpDown1_Change() {
  if (ruling_) return;
  SetTopMargin(std::to_string(UpDown1.Value()));
}

void frmdywj::UpDown2_Change() {
  if (ruling_) return;
  SetLeftMargin(std::to_string(UpDown2.Value()));
}

// ---- header texts ----

void frmdywj::Subbtmcsz() {
  ui::Trap(
      app_.host, "在设置表头名称时出错，请再试试。", "信息提示", ui::MsgIcon::Information, [&] {
        ModPubVar& p = app_.pub;
        const int id = p.CurrentReportId;
        Check15.SetValue(1);
        if (report::TenderFooter(id, Check14.Value() == 1, p.ProjectKind)) {
          Text9.SetText(kBidder);
          Text10.SetText(kAgent);
        } else {
          Text9.SetText("编制：" + p.CompiledBy);
          Text10.SetText("复核：" + p.ReviewedBy);
        }
        auto set = [&](std::initializer_list<std::string> texts) {
          int i = 0;
          for (const std::string& t : texts) Text12(i++).SetText(t);
        };
        const bool a = IsOneOf(id, {1, 2, 3, 4, 5, 6, 7, 9, 11, 13, 17});
        const bool b = IsOneOf(id, {8, 10, 14, 15});
        const bool c = IsOneOf(id, {12, 16});
        const bool d = IsOneOf(id, {23, 24, 25, 31});
        if ((a || b || c || d) && p.ReportPaging[0] == 0) p.ReportPaging[0] = 1;
        const std::string page = "第" + std::to_string(p.ReportPaging[0]) + "页  共" +
                                 std::to_string(p.ReportPaging[1]) + "页  ";
        if (a) {
          std::string code = (id < 10 ? "0" : "") + std::to_string(id) + "表  ";
          if (IsOneOf(id, {1, 5, 6, 9, 17})) code = "金额单位：元    ";
          set({"项目名称：", p.ProjectName, "编制范围：", p.CompileScope, page, code});
        } else if (b) {
          const std::string unit = id == 15 ? "单位：万元    " : id == 10 ? "" : "金额单位：元  ";
          set({"项目名称：", p.ProjectName, "", "", "", unit});
        } else if (c) {
          set({"", "", "", "", "", ""});
        } else if (d) {
          set({"项目名称：", p.ProjectName, "编制范围：", p.CompileScope, page, ""});
        } else if (id == 52) {
          set({"合同段：", p.ContractSection, "工料机名称：", "", "单位：", ""});
        } else if (id >= 21 && id <= 55) {
          for (int i : {0, 1, 4, 5}) Text12(i).SetText("");
          if (id == 21) {
            const int v = vb::ToIntegerOr<int>(vb::Val(Combo1.Text()), -1);
            const std::string section = "合同段编号：" + p.ContractSection;
            switch (v) {
              case 0:
                set({"", "", "", section, "单位：", "元    "});
                break;
              case 1:
                set({"", "", "合同段编号：", p.ContractSection, "单位：", "元    "});
                break;
              case 2:
                set({"", "", "", section, "", ""});
                break;
              case 3:
              case 4:
                set({"", "", "工程名称：" + p.ProjectName, section, "", ""});
                break;
              case 5:
              case 6:
                set({"", "", section, "", "", ""});
                break;
              default:
                break;
            }
          }
          if (id == 29) {
            Text12(2).SetText("");
            Text12(3).SetText("");
          }
          if (id >= 22 && id != 29) {
            if (p.ProjectKind == 3) {
              Text12(0).SetText("合同编号：");
              Text12(1).SetText(p.ContractSection);
              Text12(2).SetText("工程项目：");
            } else {
              Text12(2).SetText("项目名称：");
            }
            Text12(3).SetText(p.ProjectName);
          }
          if (id == 32) {
            Text12(4).SetText("货币单位：");
            Text12(5).SetText("人民币元  ");
          }
          if (id == 43 && Check22.Value() == 1) {
            Text12(2).SetText("项目编号:");
            Text12(3).SetText("");
            Text12(4).SetText("计量单位:");
          }
          if (id == 49) {
            Text12(4).SetText("单位：");
            Text12(5).SetText("m3  ");
          }
          if (IsOneOf(id, {29, 30, 44, 45, 46})) Check15.SetValue(0);
        }
      });
}

// ---- item lists ----

void frmdywj::Combo9_Change() {
  const report::ReportEntry* e = report::FindReport(app_.pub.CurrentReportId);
  if (!e || e->items != report::ItemList::Combo9) return;
  RunItem(e->itemBuilder, Combo9);
}

// The item's builder, with the sheet of the chosen entry.
void frmdywj::RunItem(const std::string& builder, ui::ComboBox& list) {
  const int16_t count = app_.pub.ReportPaging[1];
  ShowItem(builder);
  ui::Quietly([&] {
    const int sheet = report::ItemSheet(list);
    app_.pub.ReportPaging[0] = static_cast<int16_t>(sheet);
    WritePageCaptions(sheet, std::max<int>(count, list.ListCount()));
  });
}

// Every path that rebuilds the current item keeps whether it succeeded; an
// item builder's failure ends its path silently. An option changed: what
// was kept of other items may no longer hold.
void frmdywj::RebuildItem(const std::string& builder) {
  keptItems_.clear();
  BuildItem(builder);
}

frmdywj::ItemKey frmdywj::ShownItemKey(const std::string& builder) {
  const ui::ComboBox* list = ItemList();
  return {app_.pub.CurrentReportId, builder, list ? list->Text() : std::string(),
          std::to_string(Check11.Value()) + std::to_string(Check19.Value()) +
              std::to_string(Check22.Value()) + Combo1.Text()};
}

void frmdywj::BuildItem(const std::string& builder) {
  ++itemRebuilds_;
  itemBuilt_ = false;
  if (builtItem_)
    if (const auto held = keptItems_.find(builtItem_->key);
        held != keptItems_.end() && !held->second.table)
      keptItems_.erase(held);
  builtItem_.reset();
  ui::Quietly([&] { itemBuilt_ = RunBuilder(builder); });
  if (itemBuilt_)
    builtItem_ = {ShownItemKey(builder), VSFlexGrid1.grid.Edits(), app_.MainSheet().Edits()};
}

// The item chosen from its list: kept, it is shown as it was built.
void frmdywj::ShowItem(const std::string& builder, int buildRows) {
  if (!keepItems_) return BuildItem(builder);
  ui::Grid& g = VSFlexGrid1.grid;
  const unsigned long long sheet = app_.MainSheet().Edits();
  const ItemKey key = ShownItemKey(builder);
  // Only a table nobody changed since its build stands for its item.
  const bool intact =
      builtItem_ && builtItem_->sheetEdits == sheet && builtItem_->tableEdits == g.Edits();
  auto held = builtItem_ ? keptItems_.find(builtItem_->key) : keptItems_.end();
  if (held != keptItems_.end() && !held->second.table && !intact) {
    keptItems_.erase(held);
    held = keptItems_.end();
  }
  if (intact && builtItem_->key == key) {
    // The grid holds it already.
    ++itemRebuilds_;
    ui::Quietly([&] { report::WriteItemSheet(*this); });
    itemBuilt_ = true;
    return;
  }
  const bool keepShown = intact && (held == keptItems_.end() || !held->second.table ||
                                    held->second.sheetEdits != sheet);
  const auto kept = keptItems_.find(key);
  if (kept == keptItems_.end() || !kept->second.table || kept->second.sheetEdits != sheet) {
    // The build starts from the table as it stands: what is kept is a copy,
    // but for the rows the build throws away, which change hands.
    if (keepShown)
      keptItems_[builtItem_->key] = {sheet, buildRows > 0 ? g.TakeTable(buildRows) : g.SaveTable(),
                                     Label4.Caption()};
    return BuildItem(builder);
  }
  ++itemRebuilds_;
  std::shared_ptr<ui::Grid::Table> table = std::move(kept->second.table);
  g.SwapTable(*table);
  if (keepShown)
    keptItems_[builtItem_->key] = {sheet, std::move(table), Label4.Caption()};
  else
    table.reset();
  ui::Quietly([&] {
    Label4.SetCaption(kept->second.quotaList);
    report::WriteItemSheet(*this);
  });
  itemBuilt_ = true;
  builtItem_ = {key, g.Edits(), sheet};
}

void frmdywj::KeepItemTables(bool on) {
  keepItems_ = on;
  if (!on) keptItems_.clear();
}

// 附07's item change belongs to its builder.
void frmdywj::Combo8_Change() {
  ShowItem(report::FindReport(27)->itemBuilder, report::kCombo8BuildRows);
}

void frmdywj::Combo3_Change() {
  ++itemRebuilds_;
  itemBuilt_ = false;
  ui::Trap(app_.host, "改变工程细目时发生错误（表23），请重新试试。", kProblem,
           ui::MsgIcon::Information, [&] {
             const int16_t count = app_.pub.ReportPaging[1];
             const ui::ViewBatch batch(app_.host);
             bool built = RunProcedure("bg23sz");
             const int p = std::max(0, Combo3.IndexOf(Combo3.Text()));
             // Both entries of a sheet build the same sheet.
             const int first = p % 2 == 0 ? p : p - 1;
             const bool pair = first + 1 < Combo3.ListCount();
             const ui::Grid& sheet = app_.MainSheet();
             for (int k = 1; k <= (pair ? 2 : 1); ++k) {
               const std::string entry = Combo3.List(first + k - 1);
               if (const int r = app_.Walks().FirstRowWith(QuotaListEntry, entry); r > 0) {
                 ItemRowId =
                     vb::ToIntegerOr<int>(vb::Val(sheet.TextMatrix(r, MainSheet::RowId)), 0);
                 SheetItemRowIds[k] = ItemRowId;
                 if (!pair) SheetItemRowIds[2] = 0;
               }
               // Also for an entry whose row is gone, with the last quota row.
               built = RunProcedure("bg23sj") && built;
             }
             built = RunProcedure("bg23hb") && built;
             built = RunProcedure("bg23px") && built;
             app_.pub.ReportPaging[0] = static_cast<int16_t>(p / 2 + 1);
             WritePageCaptions(p / 2 + 1, count);
             // A step that failed leaves a sheet that cannot be shown: said once, here.
             if (!built) throw std::runtime_error("a step of the sheet failed");
             itemBuilt_ = true;
           });
}

void frmdywj::RebuildShownItem() {
  if (ui::ComboBox* list = ItemList(); list == &Combo3)
    Combo3_Change();
  else if (list == &Combo8)
    Combo8_Change();
  else if (list == &Combo9)
    Combo9_Change();
}

void frmdywj::Command10_Click() {
  ui::Trap(
      app_.host, "在将选定的单价分析表添加到列表框时出错，请再试试。", "信息提示",
      ui::MsgIcon::Information, [&] {
        Label35.SetCaption("");
        const int id = app_.pub.CurrentReportId;
        ui::ComboBox* list = id == 27 ? &Combo8 : IsOneOf(id, {28, 41, 42, 43}) ? &Combo9 : nullptr;
        if (!list) return;
        if (List1.SelCount() == 0) {
          // An empty choice would leave the report without a sheet.
          host()->MsgBox("没有选择单价分析表，请至少选择一个。", ui::MsgButtons::OK,
                         ui::MsgIcon::Information, "信息提示");
          return;
        }
        list->Clear();
        for (int i = 0; i < List1.ListCount(); ++i)
          if (List1.Selected(i)) list->AddItem(List1.List(i));
        list->SetText(list->List(0));
        WritePageCaptions(1, list->ListCount());
        Label35.SetCaption("完成");
      });
}

// ---- report table ----

void frmdywj::PageIndicator(bool click) {
  ModPubVar& p = app_.pub;
  const ui::Grid& g = VSFlexGrid1.grid;
  const int sheet = report::SheetOfCell(
      p.CurrentReportId, report::CellPlace{g, g.Row(), g.Col(), click, vb::Trim(Combo1.Text())});
  if (sheet <= 0) return;
  p.ReportPaging[0] = static_cast<int16_t>(sheet);
  Label1.SetCaption("第 " + std::to_string(sheet) + "页  共 " + std::to_string(p.ReportPaging[1]) +
                    "页");
}

void frmdywj::VSFlexGrid1_AfterRowColChange() {
  ui::Quietly([&] { PageIndicator(false); });
}

void frmdywj::VSFlexGrid1_Click() {
  ui::Quietly([&] {
    PageIndicator(true);
    VSFlexGrid1->SetEditMode(ui::EditMode::Keyboard);
    VSFlexGrid1.SetToolTipText("可以编辑本表格");
  });
}

void frmdywj::VSFlexGrid1_AfterEdit() {
  ui::Quietly([&] { b1ydbh(); });
}

void frmdywj::GetSelection2(int& row1, int& col1, int& row2, int& col2) {
  ui::Quietly([&] {
    const ui::Grid& g = VSFlexGrid1.grid;
    row1 = std::min(g.Row(), g.RowSel());
    row2 = std::max(g.Row(), g.RowSel());
    col1 = std::min(g.Col(), g.ColSel());
    col2 = std::max(g.Col(), g.ColSel());
    double sum = 0;
    for (int r = row1; r <= row2; ++r)
      for (int c = col1; c <= col2; ++c) sum += vb::Val(g.TextView(r, c));
    Label11.SetCaption("求和=" + vb::Trim(vb::Str(sum)));
  });
}

void frmdywj::SSTab1_Click() {
  ui::Trap(app_.host, "在点击页面时出错，请再试试。", kProblem, ui::MsgIcon::Information, [&] {
    const int tab = SSTab1.Tab();
    const int id = app_.pub.CurrentReportId;
    ui::Frame* frames[] = {&Frame3, &Frame9, &Frame10, &Frame12};
    if (tab == 1) {
      Label2.SetVisible(true);
      Command5.SetVisible(true);
      Command3.SetVisible(true);
      Command2.SetVisible(false);
      if (id == 21) Command9.SetVisible(true);
      Frame1.SetVisible(false);
      // An item report stays on the item chosen, and on its sheet.
      if (!ItemList()) app_.pub.ReportPaging[0] = 1;
      ui::Frame* shown = IsOneOf(id, {12, 28, 41, 42, 43, 52}) ? &Frame10
                         : id == 21                            ? &Frame3
                         : id == 23                            ? &Frame12
                         : id == 27                            ? &Frame9
                                                               : nullptr;
      for (ui::Frame* f : frames) f->SetVisible(f == shown);
      if (shown) {
        VSFlexGrid1.SetTop(1460);
        VSFlexGrid1.SetHeight(std::max(0, SSTab1.Height() - 1540));
        if ((SSTab1.Width() - shown->Width()) / 2 > 0)
          shown->SetLeft((SSTab1.Width() - shown->Width()) / 2);
      } else {
        VSFlexGrid1.SetTop(960);
        VSFlexGrid1.SetHeight(std::max(0, SSTab1.Height() - 1040));
      }
      Label11.SetVisible(true);
      return;
    }
    Label2.SetVisible(false);
    Command2.SetVisible(true);
    Command3.SetVisible(true);
    Command5.SetVisible(false);
    Label11.SetVisible(false);
    if (tab == 0) {
      Command9.SetVisible(false);
      Frame1.SetVisible(true);
      for (ui::Frame* f : frames) f->SetVisible(false);
    } else if (tab == 2) {
      Frame1.SetVisible(false);
      for (ui::Frame* f : frames) f->SetVisible(false);
    } else {
      Frame3.SetVisible(false);
      Frame10.SetVisible(false);
    }
  });
}
