#include "report/report_catalogue.h"

#include <algorithm>
#include <cmath>

#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/vb.h"

namespace report {

namespace {

using P = PaperStep;
using I = ItemList;
using Q = QuotaRowHiding;

// 5-4表: on a click the sheet goes by the column band, on a cell change by
// 30-row sheets.
int SheetOfRow10(const CellPlace& at) {
  if (!at.click) return SheetRows{1, 30}.SheetOf(at.row);
  const int rows = at.table.Rows(), row = at.row, col = at.col;
  const int k = vb::ToIntegerOr<int>(vb::Int((col - 22) / 18.0 + 1), 0);
  if (rows > 32 && row < 33) return col <= 21 ? 1 : 2 * k + 1;
  if (rows > 32) return col <= 21 ? 2 : 2 * vb::ToIntegerOr<int>(vb::Int((col - 22) / 18.0 + 2), 0);
  return col <= 21 ? 1 : k + 1;
}

// 附01: the one-page variants count 31-row sheets; the others read the
// sheet the builder wrote into column 7 (1000 times it on a chapter row).
int SheetOfRow21(const CellPlace& at) {
  if (at.variant == "5   变体工程量清单(一页)" || at.variant == "6   变体工程量清单(1页)")
    return SheetRows{1, 31}.SheetOf(at.row);
  double v = at.table.Cols() > 7 ? vb::Val(at.table.TextView(at.row, 7)) : 0;
  if (v >= 1000) v /= 1000;
  return vb::ToIntegerOr<int>(std::nearbyint(v), 0);
}

// An entry names only what its report has; the rest keeps the defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
std::vector<ReportEntry> MakeCatalogue() {
  return {
      {.id = 1,
       .title = "2表  概（预）算总表",
       .budgetPosition = 2,
       .billPosition = 1,
       .builder = "xd01bg",
       .layout = "ylb1",
       .paper = P::Chosen,
       .paging = {.sheets = {2, 27}}},
      {.id = 2,
       .title = "02表  人工、主要材料、机械台班数量汇总表",
       .budgetPosition = 10,
       .billPosition = 4,
       .builder = "xd02bg",
       .layout = "ylb2",
       .paper = P::Chosen,
       .paging = {.sheets = {1, 32}}},
      {.id = 3,
       .title = "03表  建筑安装工程费计算表",
       .budgetPosition = 11,
       .billPosition = 5,
       .builder = "xd03bg",
       .layout = "ylb3",
       .options = {"Check5", "Check7"},
       .paper = P::Chosen,
       .paging = {.sheets = {1, 32},
                  // The quota rows' mark is the table's last column.
                  .hideQuotaRows = Q{.keep = {1, 2}, .extraRow = true}}},
      {.id = 4,
       .title = "04表  措施费及间接费综合费率计算表",
       .budgetPosition = 12,
       .billPosition = 6,
       .builder = "xd04bg",
       .layout = "ylb4",
       .paper = P::Chosen},
      {.id = 5,
       .title = "3表  工程施工费预算表",
       .budgetPosition = 3,
       .billPosition = 2,
       .builder = "xd05bg",
       .layout = "ylb5",
       .paper = P::Chosen,
       .paging = {.sheets = {2, 27}}},
      {.id = 6,
       .title = "3-1表  直接费预算表",
       .budgetPosition = 4,
       .builder = "xd06bg",
       .layout = "ylb6",
       .paper = P::Chosen,
       .paging = {.sheets = {2, 27}}},
      {.id = 7,
       .title = "07表  人工、材料、机械单价汇总表",
       .budgetPosition = 13,
       .billPosition = 7,
       .builder = "xd07bg",
       .layout = "ylb7",
       .paper = P::Chosen,
       .paging = {.sheets = {1, 30}}},
      {.id = 8,
       .title = "3-1-1表  直接工程费预算表",
       .budgetPosition = 5,
       .billPosition = 3,
       .builder = "xd08bg",
       .layout = "ylb8",
       .paper = P::Chosen,
       .paging = {.sheets = {2, 27}}},
      {.id = 9,
       .title = "09表  其他费用预算表",
       .budgetPosition = 7,
       .builder = "xd09bg",
       .layout = "ylb9",
       .paper = P::A4Fixed,
       .paging = {.sheets = {1, 30}}},
      {.id = 10,
       .title = "5-4表  拆迁补偿费",
       .budgetPosition = 8,
       .builder = "xd10bg",
       .layout = "ylb10",
       .paper = P::A4Fixed,
       .paging = {.sheets = {1, 30}, .sheetOfRow = SheetOfRow10}},
      {.id = 11,
       .title = "11表  机械台班单价计算表",
       .budgetPosition = 14,
       .billPosition = 8,
       .builder = "xd11bg",
       .layout = "ylb11",
       .paper = P::Chosen,
       .paging = {.sheets = {2, 31}}},
      {.id = 12,
       .title = "12表  建安工程单价表",
       .budgetPosition = 15,
       .billPosition = 9,
       .builder = "xd12bg",
       .itemBuilder = "xd12bg1",
       .layout = "ylb12",
       .continuation = "ylb121",
       .items = I::Combo9,
       .options = {"Combo1"},
       .paper = P::A4Fixed,
       .paging = {.subPages = {2, 34}}},
      {.id = 13,
       .title = "13表  材料预算单价计算表",
       .budgetPosition = 16,
       .billPosition = 10,
       .builder = "xd13bg",
       .layout = "ylb13",
       .paper = P::Chosen,
       .paging = {.sheets = {2, 27}}},
      {.id = 14,
       .title = "14表  安装工程单价汇总表",
       .budgetPosition = 9,
       .builder = "xd14bg",
       .layout = "ylb14",
       .paper = P::A4FixedMargins14,
       .paging = {.sheets = {2, 27}}},
      {.id = 15,
       .title = "01-1表  工程概算总表",
       .budgetPosition = 1,
       .builder = "xd15bg",
       .layout = "ylb15",
       .paper = P::A4Fixed,
       .paging = {.sheets = {1, 30}}},
      {.id = 16,
       .title = "16表  人工预算单价计算表",
       .budgetPosition = 17,
       .billPosition = 11,
       .builder = "xd16bg",
       .layout = "ylb16",
       .paper = P::A4Fixed},
      {.id = 17,
       .title = "3-2表  间接费预算表",
       .budgetPosition = 6,
       .builder = "xd17bg",
       .layout = "ylb17",
       .paper = P::Chosen,
       .paging = {.sheets = {2, 27}}},
      {.id = 21,
       .title = "附01  工程量清单",
       .billPosition = 12,
       .builder = "xd21bg",
       .steps = {"b1ydbh"},
       .options = {"Check8", "Check12", "Check20", "Combo1"},
       .paper = P::A4Fixed,
       .paging = {.sheetOfRow = SheetOfRow21}},
      {.id = 22,
       .title = "附02  工程项目总价表",
       .billPosition = 13,
       .builder = "xd22bg",
       .steps = {"b1ydbh"},
       .layout = "ylbg22",
       .options = {"Check12", "Combo1"},
       .paper = P::Kept},
      {.id = 23,
       .title = "附03  分项工程预算表（分项）",
       .budgetPosition = 18,
       .billPosition = 14,
       .builder = "xd23bg",
       .steps = {"bg23sz", "bg23sj", "bg23hb", "bg23px"},
       .layout = "ylbg23",
       .continuation = "ylbg231",
       .items = I::Combo3,
       .paper = P::A4Fixed,
       .paging = {.subPages = {6, 34}}},
      {.id = 24,
       .title = "附04  原始数据核对表",
       .budgetPosition = 19,
       .billPosition = 15,
       .builder = "xd24bg",
       .layout = "ylbg24",
       .paper = P::Chosen,
       .paging = {.sheets = {1, 30}}},
      {.id = 25,
       .title = "附05  工程量清单（01表格式）",
       .budgetPosition = 20,
       .billPosition = 16,
       .builder = "xd25bg",
       .layout = "ylbg25",
       .options = {"Check5", "Combo1"},
       .paper = P::A4Fixed,
       .paging = {.sheets = {1, 31},
                  .hideQuotaRows = Q{.test = Q::NumberInColumn3,
                                     .keep = {0, 1, 2, 4},
                                     .numbered = false,
                                     .variant0Only = true}}},
      {.id = 26,
       .title = "附06  单价分析表（03表格式）",
       .billPosition = 17,
       .builder = "xd26bg",
       .layout = "ylbg26",
       .options = {"Check5"},
       .paper = P::Chosen,
       .paging = {.sheets = {1, 32}, .hideQuotaRows = Q{.markColumn = 13, .keep = {1, 2}}}},
      {.id = 27,
       .title = "附07  单价分析表（03表分项）",
       .billPosition = 18,
       .builder = "xd27bg",
       .itemBuilder = "Combo8_Change",
       .layout = "ylbg27",
       .items = I::Combo8,
       .options = {"分析表"},
       .paper = P::Chosen},
      {.id = 28,
       .title = "附08  单价分析表（08表合计）",
       .billPosition = 19,
       .builder = "xd28bg",
       .itemBuilder = "xd28bg81",
       .layout = "ylbg28",
       .continuation = "ylbg281",
       .items = I::Combo9,
       .options = {"Check11", "分析表"},
       .paper = P::A4Fixed,
       .paging = {.subPages = {2, 32}}},
      {.id = 29,
       .title = "附09  专项暂定金额汇总表",
       .billPosition = 20,
       .builder = "xd29bg",
       .layout = "ylbg29",
       .paper = P::A4Fixed},
      {.id = 30,
       .title = "附10  计日工汇总表",
       .billPosition = 21,
       .builder = "xd30bg",
       .layout = "ylbg30",
       .paper = P::A4Fixed},
      // 29 rows a sheet: the layout's table has 29 body rows, and a 37-row
      // table does not fit one landscape page.
      {.id = 31,
       .title = "附11  综合费率计算表",
       .budgetPosition = 21,
       .billPosition = 25,
       .builder = "xd31bg",
       .layout = "ylbg31",
       .options = {"Check5", "Check7"},
       .paper = P::Chosen,
       .paging = {.sheets = {1, 29}, .hideQuotaRows = Q{.keep = {0, 1}, .extraRow = true}}},
      {.id = 32,
       .title = "附12  工程项目单价构成分析表",
       .billPosition = 26,
       .builder = "xd32bg",
       .layout = "ylbg32",
       .options = {"Check17"},
       .paper = P::Chosen,
       .paging = {.sheets = {2, 32}}},
      {.id = 40,
       .title = "附13  机械台班单价分析表",
       .budgetPosition = 22,
       .billPosition = 27,
       .builder = "xd40bg",
       .layout = "ylbg40",
       .paper = P::A4Fixed,
       .paging = {.sheets = {2, 29}}},
      {.id = 41,
       .title = "附14  单价分析表（01）",
       .billPosition = 28,
       .builder = "xd41bg",
       .itemBuilder = "xd41bg1",
       .layout = "ylbg41",
       .continuation = "ylbg411",
       .items = I::Combo9,
       .options = {"Check11", "分析表"},
       .paper = P::A4Fixed,
       .paging = {.subPages = {2, 32}}},
      {.id = 42,
       .title = "附15  单价分析表（02）",
       .billPosition = 29,
       .builder = "xd42bg",
       .itemBuilder = "xd42bg1",
       .layout = "ylbg42",
       .continuation = "ylbg421",
       .items = I::Combo9,
       .options = {"Check11", "Combo1", "分析表"},
       .paper = P::A4Fixed,
       .paging = {.subPages = {2, 32}}},
      {.id = 43,
       .title = "附16  单价分析表（03）",
       .billPosition = 30,
       .builder = "xd43bg",
       .itemBuilder = "xd43bg1",
       .layout = "ylbg43",
       .continuation = "ylbg431",
       .items = I::Combo9,
       .options = {"Check11", "Check22", "分析表"},
       .paper = P::A4Fixed,
       .paging = {.subPages = {2, 32}}},
      {.id = 44,
       .title = "附10-1  计日工劳务单价表",
       .billPosition = 22,
       .builder = "xd301bg",
       .layout = "ylbg301",
       .paper = P::A4Fixed},
      {.id = 45,
       .title = "附10-2  计日工材料单价表",
       .billPosition = 23,
       .builder = "xd302bg",
       .layout = "ylbg302",
       .paper = P::A4Fixed},
      {.id = 46,
       .title = "附10-3  计日工施工机械单价表",
       .billPosition = 24,
       .builder = "xd303bg",
       .layout = "ylbg303",
       .paper = P::A4Fixed},
      {.id = 47,
       .title = "附17  工料机预算价格表",
       .budgetPosition = 23,
       .billPosition = 31,
       .builder = "xd47bg",
       .layout = "ylbg47",
       .paper = P::A4Fixed,
       .paging = {.sheets = {1, 31}}},
      {.id = 48,
       .title = "附18  混凝土砂浆单价分析表",
       .budgetPosition = 24,
       .billPosition = 32,
       .builder = "xd48bg",
       .layout = "ylbg48",
       .paper = P::Kept,
       .paging = {.sheets = {1, 31}}},
      {.id = 49,
       .title = "附19  混凝土材料单价计算表",
       .budgetPosition = 25,
       .billPosition = 33,
       .builder = "xd49bg",
       .layout = "ylbg49",
       .paper = P::A4Fixed,
       .paging = {.sheets = {2, 29}}},
      {.id = 51,
       .title = "附21  主要材料需求数量及单价",
       .billPosition = 34,
       .builder = "xd51bg",
       .layout = "ylbg51",
       .paper = P::A4Fixed,
       .paging = {.sheets = {1, 31}}},
      {.id = 52,
       .title = "附22  主要工料机用量分析表",
       .budgetPosition = 26,
       .billPosition = 35,
       .builder = "xd52bg",
       .itemBuilder = "xd52bg1",
       .layout = "ylbg52",
       .continuation = "ylbg521",
       .items = I::Combo9,
       .paper = P::A4Fixed,
       .paging = {.subPages = {1, 34}}},
      {.id = 53,
       .title = "附23  工料机用量费用汇总表",
       .budgetPosition = 27,
       .billPosition = 36,
       .builder = "xd53bg",
       .layout = "ylbg53",
       .paper = P::A4Fixed,
       .paging = {.sheets = {1, 31}}},
      {.id = 54,
       .title = "附24  电、水、风价计算表",
       .budgetPosition = 28,
       .billPosition = 37,
       .builder = "Xd54bg",
       .layout = "YLbg54",
       .paper = P::A4Fixed},
      {.id = 60,
       .title = "附30  封面",
       .budgetPosition = 29,
       .billPosition = 38,
       .builder = "xd60bg",
       .layout = "ylbg60",
       .options = {"Combo1"},
       .paper = P::Chosen},
  };
}
#pragma GCC diagnostic pop

const char* const kReport21Layouts[] = {"ylbg212", "ylbg211", "ylbg21", "ylbg213",
                                        "ylbg214", "ylbg215", "ylbg216"};

}  // namespace

// ---- sheets ----

int SheetRows::Sheets(int rows) const {
  return vb::ToIntegerOr<int>(vb::Int((rows - firstRow - 1) / static_cast<double>(perSheet)), 0) + 1;
}

int SheetRows::SheetOf(int row) const {
  return vb::ToIntegerOr<int>(vb::Int((row - firstRow) / static_cast<double>(perSheet)), 0) + 1;
}

std::pair<int, int> SheetRows::Window(int sheet, int rows) const {
  const int first = firstRow + perSheet * (sheet - 1);
  return {first, std::min(first + perSheet - 1, rows - 1)};
}

const std::vector<ReportEntry>& ReportCatalogue() {
  static const std::vector<ReportEntry> catalogue = MakeCatalogue();
  return catalogue;
}

const ReportEntry* FindReport(int id) {
  for (const ReportEntry& e : ReportCatalogue())
    if (e.id == id) return &e;
  return nullptr;
}

int ReportIdOfTitle(const std::string& title) {
  for (const ReportEntry& e : ReportCatalogue())
    if (e.title == title) return e.id;
  return kNoReport;
}

std::vector<std::string> ReportList(int projectKind) {
  const bool bill = projectKind == 3;
  std::vector<std::pair<int, std::string>> placed;
  for (const ReportEntry& e : ReportCatalogue()) {
    int at = bill ? e.billPosition : e.budgetPosition;
    if (at > 0) placed.push_back({at, e.title});
  }
  std::sort(placed.begin(), placed.end());
  std::vector<std::string> titles;
  for (auto& [at, title] : placed) titles.push_back(title);
  return titles;
}

std::vector<std::string> ReportVariantList(int id) {
  switch (id) {
    case 12:
      return {"0   默认建安工程单价表", "1   变体建安工程单价表", "2   变体建安工程单价表",
              "3   变体建安工程单价表", "4   变体建安工程单价表", "5   变体建安工程单价表(拌运)",
              "6   变体建安工程单价表"};
    case 21:
      return {"0   默认工程量清单",     "1   变体工程量清单", "2   变体工程量清单",
              "3   变体工程量清单",     "4   变体工程量清单", "5   变体工程量清单(一页)",
              "6   变体工程量清单(1页)"};
    case 22:
      return {"0   默认工程项目总价表", "1   变体工程项目总价表", "2   变体工程项目总价表",
              "3   变体工程项目总价表"};
    case 25:
      return {"0   默认格式", "1   单价分析表", "2   总概预算表"};
    case 42:
      return {"0   默认单价分析表", "1   变体单价分析表", "2   变体单价分析表",
              "3   变体单价分析表"};
    case 60:
      return {"0   默认封面", "1   封面变体格式1", "2   封面变体格式2", "3   封面变体格式3",
              "4   封面变体格式4"};
    default:
      return {};
  }
}

std::string Report21Layout(const std::string& variantText) {
  const std::string text = vb::Trim(variantText);
  const auto variants = ReportVariantList(21);
  for (size_t i = 0; i < variants.size(); ++i)
    if (variants[i] == text) return kReport21Layouts[i];
  return {};
}

std::string ReportNumber(int id) {
  const ReportEntry* e = FindReport(id);
  if (!e) return std::to_string(id) + "表";
  return e->title.substr(0, e->title.find(' '));
}

std::string ExporterOf(int id) {
  switch (id) {
    case 12:
      return "dexcel12";
    case 23:
      return "dexcel23";
    case 27:
      return "dexcel27";
    case 28:
      return "dexcel28";
    case 41:
      return "dexcel41";
    case 42:
      return "dexcel42";
    case 43:
      return "dexcel43";
    case 52:
      return "dexcel52";
    default:
      return id < 20 ? "dexcel20" : "dexcel80";
  }
}

bool HasSubPages(int id) {
  const ReportEntry* e = FindReport(id);
  return e && e->paging.subPages.Defined();
}

int SheetsOf(int id, int rows) {
  const ReportEntry* e = FindReport(id);
  if (!e || !e->paging.sheets.Defined()) return 0;
  return std::max(1, e->paging.sheets.Sheets(rows));
}

int SheetOfCell(int id, const CellPlace& place) {
  const ReportEntry* e = FindReport(id);
  if (!e) return 0;
  if (e->paging.sheetOfRow) return e->paging.sheetOfRow(place);
  return e->paging.sheets.Defined() ? e->paging.sheets.SheetOf(place.row) : 0;
}

std::vector<ProcedureName> CatalogueProcedures() {
  using K = ProcedureName::Kind;
  std::vector<ProcedureName> names;
  auto add = [&](K kind, const std::string& name) {
    if (name.empty()) return;
    ProcedureName p{kind, name};
    if (std::find(names.begin(), names.end(), p) == names.end()) names.push_back(std::move(p));
  };
  for (const ReportEntry& e : ReportCatalogue()) {
    add(K::Builder, e.builder);
    add(K::Builder, e.itemBuilder);
    for (const std::string& step : e.steps) add(K::Builder, step);
    add(K::Layout, e.layout);
    add(K::Layout, e.continuation);
    if (e.id == 21)
      for (const char* l : kReport21Layouts) add(K::Layout, l);
    add(K::Exporter, ExporterOf(e.id));
  }
  return names;
}

}  // namespace report
