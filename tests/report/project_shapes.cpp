#include "project_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "items/frmfljs.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"

namespace shapes {

ui::Grid& Editor::Sheet() {
  return app.MainSheet();
}

int Editor::Row(const std::string& name) {
  for (int r = 1; r < Sheet().Rows(); ++r)
    if (vb::Trim(Sheet().TextMatrix(r, MainSheet::Name)) == name) return r;
  return 0;
}

int Editor::QuotaRow(const std::string& number) {
  for (int r = 1; r < Sheet().Rows(); ++r)
    if (vb::Trim(Sheet().TextMatrix(r, MainSheet::QuotaNo)) == number) return r;
  return 0;
}

std::vector<int> Editor::QuotaRows() {
  std::vector<int> rows;
  bool underUnitPrice = false;
  for (int r = 1; r < Sheet().Rows(); ++r) {
    const double no = vb::Val(Sheet().TextMatrix(r, MainSheet::QuotaNo));
    if (no < 10000) {
      underUnitPrice = vb::Trim(Sheet().TextMatrix(r, MainSheet::AdjustState)) == "DJ";
      continue;
    }
    if (no > 10000 && !underUnitPrice) rows.push_back(r);
  }
  return rows;
}

void Editor::Set(int r, int c, const std::string& text) {
  if (r <= 0 || r >= Sheet().Rows()) throw std::out_of_range("no such row");
  Sheet().SetTextMatrix(r, c, text);
}

void Editor::Quantity(const std::string& name, const std::string& q) {
  const int r = Row(name);
  Set(r, MainSheet::Quantity, q);
  for (int i = r + 1;
       i < Sheet().Rows() && vb::Val(Sheet().TextMatrix(i, MainSheet::QuotaNo)) > 10000; ++i)
    Set(i, MainSheet::Quantity, q);
}

namespace {

// ---- the edits ----

// 现场经费 of 2 % in every fee category: the calculation's screening gives
// the rows their category's rates.
void SiteFee(Editor& e) {
  auto& p = e.app.pub;
  for (int c = 1; c <= 29; ++c) {
    if (vb::Trim(p.FeeCategoryRateLines[c]).empty()) continue;
    std::vector<std::string> f;
    std::string line = p.FeeCategoryRateLines[c];
    for (size_t at = 0;;) {
      const size_t comma = line.find(',', at);
      f.push_back(line.substr(at, comma - at));
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
    if (f.size() < 11) continue;
    f[10] = "2";
    line.clear();
    for (size_t i = 0; i < f.size(); ++i) line += (i ? "," : "") + f[i];
    p.FeeCategoryRateLines[c] = line;
    p.FeeRateTable(c, 2) = 2;
  }
  for (int r : e.QuotaRows()) e.Set(r, MainSheet::SiteRate, "2");
}

void AddedFee(Editor& e) {
  e.app.pub.NewFeeRate = 2;
}

// 费用计算方法 8 as the dialog stores it: the tax counts 施工技术装备费;
// the total counts it (4) or leaves it out (2).
void Formula(Editor& e, int total) {
  auto& p = e.app.pub;
  p.FeeMethod = 8;
  const int bases[] = {3, 5, 2, 4, 3, 3, 3, 7, total};
  for (int i = 3; i <= 11; ++i) p.CustomFeeBases[i] = static_cast<int16_t>(bases[i - 3]);
  p.NewFeeRate = 2;
}

void Stage(Editor& e, const char* type, double factor) {
  auto& p = e.app.pub;
  p.InvestmentType = type;
  p.QuotaStageFactorText = factor;
  p.QuotaStageFactor = factor;
}

// 定额按单价算合价: the shipped bill has it on.
void UnroundedAmounts(Editor& e) {
  e.app.pub.AmountFromRoundedPrice = 0;
}

// One item with every way of pricing a quota row: a mix (40102), an own
// price, a row on its equipment price, one with unpriced materials, under
// section multipliers.
void MixedItem(Editor& e, const std::string& item) {
  const int head = e.Row(item);
  e.Set(head, MainSheet::QuotaQuantity, "3322,1.05,1,1.1");
  const int own = e.QuotaRow("40401");
  e.Set(own, MainSheet::BudgetPrice, "24,6.5,4010,95");
  const int equipment = e.QuotaRow("40166");
  e.Set(equipment, MainSheet::FeeCategory, "7  安装工程");
  e.Set(equipment, MainSheet::Equipment, "99,20000,搅拌运输车,台,1,20000,20000");
  const int unpriced = e.QuotaRow("40161");
  e.Set(unpriced, MainSheet::FeeCategory, "7  安装工程");
  e.Set(unpriced, MainSheet::Equipment, "88,150,外加剂,t,1,150,150");
}

void BudgetQuantities(Editor& e) {
  e.Set(e.QuotaRow("17001"), MainSheet::Quantity, "0");
  e.Set(e.QuotaRow("17003"), MainSheet::Quantity, "0.001");
  e.Set(e.QuotaRow("13002"), MainSheet::Quantity, "12345678.9");
  e.Set(e.QuotaRow("16004"), MainSheet::Quantity, "-50");
}

// An item of 2 whose rows' amounts, each shown to the cent, add up to a
// price a cent above their unrounded sum's.
void SmallItem(Editor& e) {
  const int item = e.Row("C20混凝土渠道衬砌");
  e.Set(item, MainSheet::Quantity, "2");
  e.Set(item + 1, MainSheet::Quantity, "2");
  e.Set(item + 2, MainSheet::Quantity, "4.7");
}

void BillQuantities(Editor& e) {
  e.Quantity("表土剥离", "0.001");
  e.Quantity("土地平整", "0");
  e.Quantity("土方开挖", "12345678.9");
  e.Quantity("土方回填压实", "-50");
}

// ---- the long bill ----

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  size_t from = 0;
  for (;;) {
    const size_t bar = line.find('|', from);
    f.push_back(line.substr(from, bar - from));
    if (bar == std::string::npos) return f;
    from = bar + 1;
  }
}

std::string Joined(const std::vector<std::string>& f) {
  std::string line;
  for (size_t i = 0; i < f.size(); ++i) line += (i ? "|" : "") + f[i];
  return line;
}

// Chapter 一's ten items thirty times over, numbered on, each row with an
// identifier of its own: 300 items.
void ThreeHundredItems(std::vector<std::string>& lines) {
  const auto first = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.starts_with("|1.||"); });
  const auto next =
      std::find_if(first, lines.end(), [](const std::string& l) { return l.starts_with("二|||"); });
  if (first == lines.end() || next == lines.end()) throw std::runtime_error("no chapter 一");
  const std::vector<std::string> block(first, next);
  long id = 1000;
  int item = 10;
  std::vector<std::string> more;
  for (int copy = 1; copy < 30; ++copy)
    for (const std::string& line : block) {
      std::vector<std::string> f = Fields(line);
      if (!f[MainSheet::ItemNo].empty()) f[MainSheet::ItemNo] = std::to_string(++item) + ".";
      f[MainSheet::RowId] = std::to_string(++id);
      more.push_back(Joined(f));
    }
  lines.insert(next, more.begin(), more.end());
}

// ---- the budget typed from nothing ----

// Five quotas typed into the first item of a new budget, 一般地区标准费率
// chosen in the fee window, 自动取费.
void FromScratch(Editor& e) {
  const struct {
    const char* quota;
    const char* quantity;
  } rows[] = {
      {"17003", "1000"}, {"17001", "20000"}, {"13002", "500"}, {"17005", "1000"}, {"16004", "800"}};
  ui::Grid& g = e.Sheet();
  for (const auto& row : rows) {
    g.SetRowCol(2, MainSheet::Name);
    const frmzhuct::InsertedRow added = e.app.Frmzhuct().Chrh();
    if (!added.inserted) throw std::runtime_error("no row inserted");
    const auto type = [&](int c, const char* text) {
      g.SetRowCol(added.row, c);
      if (!g.BeginEdit()) throw std::runtime_error("no edit");
      g.SetEditText(text);
      if (c == MainSheet::QuotaNo)
        g.EditKeyDown(13, 0);
      else
        g.EndEdit(true);
    };
    type(MainSheet::QuotaNo, row.quota);
    if (vb::Trim(g.TextMatrix(added.row, MainSheet::QuotaSource)) != "预算")
      throw std::runtime_error(std::string("quota not found: ") + row.quota);
    type(MainSheet::Quantity, row.quantity);
  }
  bool chosen = false;
  e.host.OnModal("frmfljs", [&](ui::Form& f) {
    auto& w = static_cast<frmfljs&>(f);
    for (int i = 0; i < w.Combo2.ListCount(); ++i)
      if (w.Combo2.List(i) == "{8001}一般地区标准费率") {
        w.Combo2.SetListIndex(i);
        chosen = true;
      }
    w.Command1_Click();
  });
  e.app.Frmzhuct().fljs_Click();
  e.host.OnModal("frmfljs", [](ui::Form&) {});
  if (!chosen) throw std::runtime_error("no fee scheme 一般地区标准费率");
  // 自动取费 for the rows without a category: all of them.
  e.host.QueueAnswer(ui::MsgAnswer::Yes);
  e.app.Frmzhuct().zdfxqf_Click();
}

std::vector<Shape> MakeAll() {
  using B = Base;
  const auto both = [](auto f, auto g) {
    return [f, g](Editor& e) {
      f(e);
      g(e);
    };
  };
  std::vector<Shape> s = {
      {"Budget", "示例预算", B::Budget, nullptr, nullptr},
      {"BudgetSiteFee", "示例预算，现场经费 2%", B::Budget, nullptr, SiteFee},
      {"BudgetAddedFee", "示例预算，施工技术装备费 2%", B::Budget, nullptr, AddedFee},
      {"BudgetFormulaTotalWithoutAddedFee", "示例预算，费用计算方法 8|3|5|2|4|3|3|3|7|2", B::Budget,
       nullptr, [](Editor& e) { Formula(e, 2); }},
      {"BudgetFormulaTotalWithAddedFee", "示例预算，费用计算方法 8|3|5|2|4|3|3|3|7|4", B::Budget,
       nullptr, [](Editor& e) { Formula(e, 4); }},
      {"BudgetRoughStage", "示例预算，概算", B::Budget, nullptr,
       [](Editor& e) { Stage(e, "概算项目", 1.05); }},
      {"BudgetEstimateStage", "示例预算，估算", B::Budget, nullptr,
       [](Editor& e) { Stage(e, "可行性研究估算", 1.1); }},
      {"BudgetQuantities", "示例预算，数量 0、0.001、12345678.9、-50", B::Budget, nullptr,
       BudgetQuantities},
      {"BudgetMixedItem", "示例预算，斗渠衬砌: 砼、自定义单价、设备价、未计价材料、系数", B::Budget,
       nullptr, [](Editor& e) { MixedItem(e, "斗渠衬砌"); }},
      {"BudgetEverything", "示例预算，现场经费、装备费、概算、混合", B::Budget, nullptr,
       [](Editor& e) {
         SiteFee(e);
         AddedFee(e);
         Stage(e, "概算项目", 1.05);
         MixedItem(e, "斗渠衬砌");
       }},
      {"Scratch", "新建预算，五个定额，一般地区标准费率", B::Scratch, nullptr, nullptr, false,
       true},
      {"ScratchEstimateStage", "新建预算，估算", B::Scratch, nullptr,
       [](Editor& e) { Stage(e, "可行性研究估算", 1.1); }, false, true},
      {"Bill", "示例清单（定额按单价算合价）", B::Bill, nullptr, nullptr},
      {"BillTwoDecimals", "示例清单，保留2位小数", B::Bill, nullptr, nullptr, true},
      {"BillUnroundedAmounts", "示例清单，不按单价算合价", B::Bill, nullptr, UnroundedAmounts},
      {"BillUnroundedAmountsTwoDecimals", "示例清单，不按单价算合价，保留2位小数", B::Bill, nullptr,
       UnroundedAmounts, true},
      {"BillSiteFee", "示例清单，现场经费 2%", B::Bill, nullptr, SiteFee},
      {"BillAddedFee", "示例清单，施工技术装备费 2%", B::Bill, nullptr, AddedFee},
      {"BillFormulaTotalWithoutAddedFee", "示例清单，费用计算方法 8|3|5|2|4|3|3|3|7|2", B::Bill,
       nullptr, [](Editor& e) { Formula(e, 2); }},
      {"BillFormulaTotalWithAddedFee", "示例清单，费用计算方法 8|3|5|2|4|3|3|3|7|4", B::Bill,
       nullptr, [](Editor& e) { Formula(e, 4); }},
      {"BillRoughStageUnrounded", "示例清单，概算，不按单价算合价", B::Bill, nullptr,
       both([](Editor& e) { Stage(e, "概算项目", 1.05); }, UnroundedAmounts)},
      {"BillEstimateStage", "示例清单，估算", B::Bill, nullptr,
       [](Editor& e) { Stage(e, "可行性研究估算", 1.1); }},
      {"BillUnroundedQuantities", "示例清单，数量 0、0.001、12345678.9、-50，不按单价算合价",
       B::Bill, nullptr, both(BillQuantities, UnroundedAmounts)},
      {"BillQuantitiesTwoDecimals", "示例清单，数量 0、0.001、12345678.9、-50，保留2位小数",
       B::Bill, nullptr, BillQuantities, true},
      {"BillUnroundedSmallItem", "示例清单，不按单价算合价，C20混凝土渠道衬砌 2 m3", B::Bill,
       nullptr, both(UnroundedAmounts, SmallItem)},
      {"BillMixedItem", "示例清单，C20混凝土渠道衬砌: 砼、自定义单价、设备价、未计价材料、系数",
       B::Bill, nullptr, [](Editor& e) { MixedItem(e, "C20混凝土渠道衬砌"); }},
      {"Bill300Items", "示例清单，300 项", B::Bill, ThreeHundredItems, nullptr},
      {"BillEverything", "示例清单，现场经费、装备费、概算、混合", B::Bill, nullptr,
       [](Editor& e) {
         SiteFee(e);
         AddedFee(e);
         Stage(e, "概算项目", 1.05);
         MixedItem(e, "C20混凝土渠道衬砌");
       }},
  };
  return s;
}

}  // namespace

const std::vector<Shape>& All() {
  static const std::vector<Shape> all = MakeAll();
  return all;
}

const Shape& Named(const std::string& name) {
  for (const Shape& s : All())
    if (s.name == name) return s;
  throw std::out_of_range("no shape " + name);
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const Shape& s : All()) names.push_back(s.name);
  return names;
}

}  // namespace shapes

bool ShapeFixture::Make(const shapes::Shape& shape) {
  namespace fs = std::filesystem;
  SCOPED_TRACE(shape.name + ": " + shape.what);
  fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  if (!Drglj(app())) {
    ADD_FAILURE() << "catalogue";
    return false;
  }
  shapes::Editor editor{app(), host_};
  try {
    if (shape.base == shapes::Base::Scratch) {
      app().pub.ProjectModified = 0;
      NewProject(1);
      shapes::FromScratch(editor);
    } else {
      const char* file = shape.base == shapes::Base::Bill ? "示例清单.qel" : "示例预算.qel";
      std::vector<std::string> lines;
      if (!textfile::ReadFile(fs::path(QELMO_BUILT_HOME) / "示例文件夹" / file, lines)) {
        ADD_FAILURE() << "cannot read " << file;
        return false;
      }
      if (shape.file) shape.file(lines);
      path_ = home_ / "项目文件夹" / file;
      if (!textfile::WriteFile(path_, lines)) {
        ADD_FAILURE() << "cannot write " << path_;
        return false;
      }
      app().pub.ProjectFilePath = path_.string();
      if (!main().Qddkwj()) {
        ADD_FAILURE() << "cannot open " << file;
        return false;
      }
    }
    if (shape.edit) shape.edit(editor);
  } catch (const std::exception& e) {
    ADD_FAILURE() << shape.name << ": " << e.what();
    return false;
  }
  host_.ClearRecords();
  if (shape.unpricedQuestion) host_.QueueAnswer(ui::MsgAnswer::Yes);
  main().Gcxmjs();
  bool clean = true;
  for (const auto& m : host_.Messages()) {
    if (shape.unpricedQuestion && m.prompt.starts_with("共有") &&
        m.prompt.find("未输入预算单价") != std::string::npos)
      continue;
    ADD_FAILURE() << shape.name << " F5: " << m.prompt;
    clean = false;
  }
  app().pub.ResourcesScreened = 1;
  host_.ClearRecords();
  return clean;
}
