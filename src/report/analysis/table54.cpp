// 附24 电、水、风价计算表: the formulas by which the electricity, water and
// compressed-air prices were worked out, from what the price calculator kept.

#include <string>
#include <vector>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/analysis/analysis_frame.h"
#include "report/analysis/analysis_parts.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"

namespace report::tables {

namespace {

// Fields from 1 of a comma list ("," or "，"); a missing field is empty.
class Fields {
 public:
  explicit Fields(const std::string& text) {
    std::string field;
    for (char ch : vb::Replace(text, "，", ",")) {
      if (ch == ',') {
        fields_.push_back(field);
        field.clear();
      } else {
        field += ch;
      }
    }
    fields_.push_back(field);
  }
  // The field's number in the short form: .688, 100, 0.
  std::string operator()(size_t i) const { return vb::Trim(vb::Str(Value(i))); }
  double Value(size_t i) const {
    return i >= 1 && i <= fields_.size() ? vb::Val(fields_[i - 1]) : 0;
  }

 private:
  std::vector<std::string> fields_;
};

// "、" (or nothing), name, "(", price, "元/台班) " for each machine code of
// the slot's first `count` fields.
std::string Machines(const ModPubVar& p, const std::string& slot, size_t count, bool comma) {
  std::string out;
  if (vb::Trim(slot).empty()) return out;
  const Fields f(vb::Trim(slot));
  for (size_t i = 1; i <= count; ++i) {
    const double v = f.Value(i);
    if (!(v > 0)) continue;
    const long code = vb::CLng(v);
    if (code > ModPubVar::CodeHi) throw std::out_of_range("machine code");
    out += std::string(comma ? "、" : "") + vb::Trim(p.ResourceName[code]) + "(" +
           vb::Trim(vb::CStr(p.ResourceBudgetPrice[code])) + "元/台班) ";
  }
  return out;
}

using Row = std::vector<std::string>;

void Note(std::vector<Row>& rows, int r, const std::string& text) {
  rows[static_cast<size_t>(r)] = {"", text, text, text, ""};
}

void Electricity(const ModPubVar& p, std::vector<Row>& rows) {
  const std::string slot = vb::Trim(p.UtilityInputs[1]);
  if (slot.empty()) return;
  const Fields E(slot);
  rows[1][2] = E(1) + "×" + E(18) + "%+" + E(6) + "×" + E(19) + "%＝";
  rows[1][3] = E(17);
  rows[2][2] = E(2) + "/（1－" + E(3) + "%）/（1－" + E(4) + "%）+" + E(5) + "＝";
  rows[2][3] = E(1);
  Note(rows, 3,
       "说明：基本电价＝" + E(2) + "元/度、高压输电线路损耗率＝" + E(3) + "%、" +
           "变配电设备及配电线路损耗率＝" + E(4) + "%、" + "供电设施维修摊销费＝" + E(5) + "元/度" +
           "\r\n" + "电网供电比例＝" + E(18) + "%");
  rows[4][2] = "（" + E(7) + "+" + E(8) + "）/" + E(9) + "/" + E(10) + "/（1－" + E(11) + "%）/" +
               "（1－" + E(12) + "%）+" + E(13) + "+" + E(14) + "＝";
  rows[4][3] = E(6);
  Note(rows, 5,
       "说明：柴油发电机组(台)时总费用＝" + E(7) + "元/台班、水泵组(台)时总费用＝" + E(8) +
           "元/台班、柴油发电机额定容量之和＝" + E(9) + "千瓦、" + "时间利用K1×发电机出力系数K2＝" +
           E(10) + "、" + "厂用电率＝" + E(11) + "、变配电设备及配电线路损耗率＝" + E(12) +
           "、单位循环冷却水费＝" + E(13) + "元/(kW.h)、" + "供电设施维修摊销费＝" + E(14) +
           "元/(kW.h)" + "\r\n" + "自发电供电比例＝" + E(19) + "%" +
           Machines(p, p.UtilityInputs[2], 2, true));
}

// Water (slot 4, machines in 5) and air (slot 7, machines in 8).
void Supply(const ModPubVar& p, std::vector<Row>& rows, int slot, int row, const char* capacity,
            const char* unit, const char* loss, const char* upkeep) {
  const std::string text = vb::Trim(p.UtilityInputs[slot]);
  if (text.empty()) return;
  const Fields W(text);
  rows[static_cast<size_t>(row)][3] = W(17);
  rows[static_cast<size_t>(row)][2] = W(13) + "×" + W(18) + "%+" + W(14) + "×" + W(19) + "%+" +
                                      W(15) + "×" + W(20) + "%+" + W(16) + "×" + W(21) + "%＝";
  Note(rows, row + 1,
       std::string("说明：") + capacity + W(8) + unit + "、时间K1×能量利用系数K2＝" + W(9) + loss +
           W(10) + "%、" + upkeep + W(11) + "元/m3" + "\r\n" +
           Machines(p, p.UtilityInputs[slot + 1], 5, false));
}

bool Xd54bg(frmdywj& w) {
  App& app = w.app();
  const ModPubVar& p = app.pub;
  w.Text8.SetVisible(false);
  w.Combo6.SetText("9");
  ResetReportTable(w);
  WriteTitle(w, "电、水、风价计算表", "电、水、风价计算表");
  return TrapBuilder(w, "在显示电、水、风价时出错，请再试试。", "问题提示", [&] {
    std::vector<Row> rows(20, Row(5));
    rows[0] = {"序号", "名  称", "计算式", "单价（元）", "备注"};
    const std::pair<int, std::pair<const char*, const char*>> labels[] = {
        {1, {"一", "电价"}},
        {2, {"(一)", "电网供电价格"}},
        {4, {"(二)", "柴油发电机供电价格"}},
        {7, {"二", "水价"}},
        {10, {"三", "风价"}}};
    for (const auto& [r, l] : labels) {
      rows[static_cast<size_t>(r)][0] = l.first;
      rows[static_cast<size_t>(r)][1] = l.second;
    }
    Electricity(p, rows);
    Supply(p, rows, 4, 7, "水泵额定容量之和＝", "m3/时", "、供水损耗率＝", "供水设施维修摊销费＝");
    Supply(p, rows, 7, 10, "空气压缩机额定容量之和＝", "m3", "、供风损耗率＝",
           "供风设施维修摊销费＝");
    ui::Grid& g = w.VSFlexGrid1.grid;
    SetUpTable(
        g,
        {.rows = 20, .cols = 5, .widths = {800, 2500, 3000, 1000, 1000}, .headerHeights = {400}});
    for (int r = 0; r < 20; ++r) g.SetRowTexts(r, rows[static_cast<size_t>(r)]);
    for (int r : {3, 5, 8, 11})
      if (!rows[static_cast<size_t>(r)][1].empty()) g.SetMergeRow(r, true);
    FixedFormatting(g, 0, 4, 4);
    AlignColumns(g, -1, 0);
    WriteSheetCount(w, 1);
  });
}

bool YLbg54(frmdyyl& v) {
  SheetFrame f{.message = "预览附24  电、水、风价计算表，请稍后试试",
               .cols = 5,
               .rows = 20,
               .widths = {800, 3000, 3500, 1300, 1380}};
  return DrawSheet(v, f, [&](print::PrintDocument& d, const ui::Grid& g) {
    using print::CellRange;
    for (int c = 1; c <= 5 && c - 1 < g.Cols(); ++c)
      d.SetCellText(CellRange::Cell(1, c), vb::Trim(g.TextView(0, c - 1)));
    d.SetCellAlign(CellRange::Row(1), 7);
    for (int r : {2, 8, 11}) d.SetCellFontBold(CellRange::Row(r), true);
    for (int r : {4, 6, 9, 12}) d.SetColSpan(CellRange::Cell(r, 2), 3);
    CopyRows(d, g, 1, 19, 2, Identity(5));
    const int align[] = {7, 6, 6, 8, 6};
    for (int c = 1; c <= 5; ++c) d.SetCellAlign(CellRange::Rect(2, c, 20, c), align[c - 1]);
    d.SetRowHeight(CellRange::Rows(1, 20), 500);
    for (const auto& [r, h] : {std::pair{4, 1000}, {6, 1100}, {9, 1000}, {12, 1000}})
      d.SetRowHeight(CellRange::Row(r), h);
  });
}

}  // namespace

void RegisterUtilities(ReportProcedures& procs) {
  procs.SetBuilder("Xd54bg", Xd54bg);
  procs.SetLayout("YLbg54", YLbg54);
}

}  // namespace report::tables
