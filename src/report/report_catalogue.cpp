#include "report/report_catalogue.h"

#include <algorithm>

#include "platform/vb.h"

namespace report {

namespace {

using P = PaperStep;
using I = ItemList;

std::vector<ReportEntry> MakeCatalogue() {
  // id, title, budget, bill, builder, item builder, layout, continuation, items, options, paper
  return {
      {1, "2表  概（预）算总表", 2, 1, "xd01bg", "", "ylb1", "", I::None, {}, P::Chosen},
      {2,
       "02表  人工、主要材料、机械台班数量汇总表",
       10,
       4,
       "xd02bg",
       "",
       "ylb2",
       "",
       I::None,
       {},
       P::Chosen},
      {3,
       "03表  建筑安装工程费计算表",
       11,
       5,
       "xd03bg",
       "",
       "ylb3",
       "",
       I::None,
       {"Check5", "Check7"},
       P::Chosen},
      {4,
       "04表  措施费及间接费综合费率计算表",
       12,
       6,
       "xd04bg",
       "",
       "ylb4",
       "",
       I::None,
       {},
       P::Chosen},
      {5, "3表  工程施工费预算表", 3, 2, "xd05bg", "", "ylb5", "", I::None, {}, P::Chosen},
      {6, "3-1表  直接费预算表", 4, 0, "xd06bg", "", "ylb6", "", I::None, {}, P::Chosen},
      {7,
       "07表  人工、材料、机械单价汇总表",
       13,
       7,
       "xd07bg",
       "",
       "ylb7",
       "",
       I::None,
       {},
       P::Chosen},
      {8, "3-1-1表  直接工程费预算表", 5, 3, "xd08bg", "", "ylb8", "", I::None, {}, P::Chosen},
      {9, "09表  其他费用预算表", 7, 0, "xd09bg", "", "ylb9", "", I::None, {}, P::A4Fixed},
      {10, "5-4表  拆迁补偿费", 8, 0, "xd10bg", "", "ylb10", "", I::None, {}, P::A4Fixed},
      {11, "11表  机械台班单价计算表", 14, 8, "xd11bg", "", "ylb11", "", I::None, {}, P::Chosen},
      {12,
       "12表  建安工程单价表",
       15,
       9,
       "xd12bg",
       "xd12bg1",
       "ylb12",
       "ylb121",
       I::Combo9,
       {"Combo1"},
       P::A4Fixed},
      {13, "13表  材料预算单价计算表", 16, 10, "xd13bg", "", "ylb13", "", I::None, {}, P::Kept},
      {14,
       "14表  安装工程单价汇总表",
       9,
       0,
       "xd14bg",
       "",
       "ylb14",
       "",
       I::None,
       {},
       P::A4FixedMargins14},
      {15, "01-1表  工程概算总表", 1, 0, "xd15bg", "", "ylb15", "", I::None, {}, P::A4Fixed},
      {16, "16表  人工预算单价计算表", 17, 11, "xd16bg", "", "ylb16", "", I::None, {}, P::A4Fixed},
      {17, "3-2表  间接费预算表", 6, 0, "xd17bg", "", "ylb17", "", I::None, {}, P::Chosen},
      {21,
       "附01  工程量清单",
       0,
       12,
       "xd21bg",
       "",
       "",
       "",
       I::None,
       {"Check8", "Check12", "Check20", "Combo1"},
       P::A4Fixed},
      {22,
       "附02  工程项目总价表",
       0,
       13,
       "xd22bg",
       "",
       "ylbg22",
       "",
       I::None,
       {"Check12", "Combo1"},
       P::A4Fixed},
      {23,
       "附03  分项工程预算表（分项）",
       18,
       14,
       "xd23bg",
       "Combo3.Change",
       "ylbg23",
       "ylbg231",
       I::Combo3,
       {},
       P::A4Fixed},
      {24, "附04  原始数据核对表", 19, 15, "xd24bg", "", "ylbg24", "", I::None, {}, P::Chosen},
      {25,
       "附05  工程量清单（01表格式）",
       20,
       16,
       "xd25bg",
       "",
       "ylbg25",
       "",
       I::None,
       {"Check5", "Combo1"},
       P::A4Fixed},
      {26,
       "附06  单价分析表（03表格式）",
       0,
       17,
       "xd26bg",
       "",
       "ylbg26",
       "",
       I::None,
       {"Check5"},
       P::Chosen},
      {27,
       "附07  单价分析表（03表分项）",
       0,
       18,
       "xd27bg",
       "Combo8.Change",
       "ylbg27",
       "",
       I::Combo8,
       {"分析表"},
       P::Chosen},
      {28,
       "附08  单价分析表（08表合计）",
       0,
       19,
       "xd28bg",
       "xd28bg81",
       "ylbg28",
       "ylbg281",
       I::Combo9,
       {"Check11", "分析表"},
       P::A4Fixed},
      {29, "附09  专项暂定金额汇总表", 0, 20, "xd29bg", "", "ylbg29", "", I::None, {}, P::A4Fixed},
      {30, "附10  计日工汇总表", 0, 21, "xd30bg", "", "ylbg30", "", I::None, {}, P::A4Fixed},
      {31,
       "附11  综合费率计算表",
       21,
       25,
       "xd31bg",
       "",
       "ylbg31",
       "",
       I::None,
       {"Check5", "Check7"},
       P::Chosen},
      {32,
       "附12  工程项目单价构成分析表",
       0,
       26,
       "xd32bg",
       "",
       "ylbg32",
       "",
       I::None,
       {"Check17"},
       P::Chosen},
      {40, "附13  机械台班单价分析表", 22, 27, "xd40bg", "", "ylbg40", "", I::None, {}, P::A4Fixed},
      {41,
       "附14  单价分析表（01）",
       0,
       28,
       "xd41bg",
       "xd41bg1",
       "ylbg41",
       "ylbg411",
       I::Combo9,
       {"Check11", "分析表"},
       P::A4Fixed},
      {42,
       "附15  单价分析表（02）",
       0,
       29,
       "xd42bg",
       "xd42bg1",
       "ylbg42",
       "ylbg421",
       I::Combo9,
       {"Check11", "Combo1", "分析表"},
       P::A4Fixed},
      {43,
       "附16  单价分析表（03）",
       0,
       30,
       "xd43bg",
       "xd43bg1",
       "ylbg43",
       "ylbg431",
       I::Combo9,
       {"Check11", "Check22", "分析表"},
       P::A4Fixed},
      {44,
       "附10-1  计日工劳务单价表",
       0,
       22,
       "xd301bg",
       "",
       "ylbg301",
       "",
       I::None,
       {},
       P::A4Fixed},
      {45,
       "附10-2  计日工材料单价表",
       0,
       23,
       "xd302bg",
       "",
       "ylbg302",
       "",
       I::None,
       {},
       P::A4Fixed},
      {46,
       "附10-3  计日工施工机械单价表",
       0,
       24,
       "xd303bg",
       "",
       "ylbg303",
       "",
       I::None,
       {},
       P::A4Fixed},
      {47, "附17  工料机预算价格表", 23, 31, "xd47bg", "", "ylbg47", "", I::None, {}, P::A4Fixed},
      {48, "附18  混凝土砂浆单价分析表", 24, 32, "xd48bg", "", "ylbg48", "", I::None, {}, P::Kept},
      {49,
       "附19  混凝土材料单价计算表",
       25,
       33,
       "xd49bg",
       "",
       "ylbg49",
       "",
       I::None,
       {},
       P::A4Fixed},
      {51,
       "附21  主要材料需求数量及单价",
       0,
       34,
       "xd51bg",
       "",
       "ylbg51",
       "",
       I::None,
       {},
       P::A4Fixed},
      {52,
       "附22  主要工料机用量分析表",
       26,
       35,
       "xd52bg",
       "xd52bg1",
       "ylbg52",
       "ylbg521",
       I::Combo9,
       {},
       P::A4Fixed},
      {53,
       "附23  工料机用量费用汇总表",
       27,
       36,
       "xd53bg",
       "",
       "ylbg53",
       "",
       I::None,
       {},
       P::A4Fixed},
      {54, "附24  电、水、风价计算表", 28, 37, "Xd54bg", "", "YLbg54", "", I::None, {}, P::A4Fixed},
      {60, "附30  封面", 29, 38, "xd60bg", "", "ylbg60", "", I::None, {"Combo1"}, P::Kept},
  };
}

}  // namespace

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
  static const char* const layouts[] = {"ylbg212", "ylbg211", "ylbg21", "ylbg213",
                                        "ylbg214", "ylbg215", "ylbg216"};
  const std::string text = vb::Trim(variantText);
  const auto variants = ReportVariantList(21);
  for (size_t i = 0; i < variants.size(); ++i)
    if (variants[i] == text) return layouts[i];
  return {};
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
  return id == 12 || id == 23 || id == 28 || id == 41 || id == 42 || id == 43 || id == 52;
}

}  // namespace report
