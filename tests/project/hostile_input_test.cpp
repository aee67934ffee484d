// Hostile inputs in every field of the windows that store what is typed:
// a number no Double holds is refused where it is typed with the field's
// message, and whatever else is typed, after 确定 the project saves, opens
// again whole and saves the same bytes; a refused input changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../platform/hostile_inputs.h"
#include "../sheet/sheet_edit_fixture.h"
#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "items/fee_rates.h"
#include "items/frmfljs.h"
#include "items/frmqtfy.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "prices/frmcldjjs.h"
#include "prices/frmysdj.h"
#include "project/resource_catalogue.h"
#include "quota/frmdetz.h"
#include "quota/supplementary_files.h"

namespace {

namespace fs = std::filesystem;
namespace S = MainSheet;

// What a person types into a field: its text, or nothing (the window opened
// and confirmed without it).
using Typed = std::optional<std::string>;

class HostileInput : public SheetEditFixture {
 protected:
  void SetUp() override {
    SheetEditFixture::SetUp();
    // Whatever question an input raises is answered by its first button.
    host_.AnswerUnqueuedWithFirstButton(true);
  }

  struct Field {
    std::string name;
    bool number;
    // Opens the window, types (when given) and confirms; a window left open
    // by a refusal is closed by it too.
    std::function<void(const Typed&)> enter;
  };

  fs::path FileOf(const char* name) { return home_ / "项目文件夹" / name; }

  // Saves the project under `name` through the save command; its bytes.
  std::string Save(const char* name) {
    auto& p = app().pub;
    p.ProjectFilePath = FileOf(name).string();
    EXPECT_TRUE(main().Subbcwjsj()) << (host_.Messages().empty() ? "" : host_.Prompts().back());
    std::string bytes;
    EXPECT_TRUE(textfile::ReadBytes(FileOf(name), bytes));
    return bytes;
  }
  // Opens it again through the open command.
  void Reopen(const char* name) {
    app().pub.ProjectModified = 0;
    host_.QueueOpenFile(FileOf(name).string());
    main().Subdkwj();
  }

  // Types a cell as a person does; a refused edit is given up with Esc.
  static void EditCell(ui::Grid& g, int r, int c, const std::string& text) {
    g.SetRowCol(r, c);
    if (!g.BeginEdit()) {
      ADD_FAILURE() << "cell " << r << "," << c << " is not editable";
      return;
    }
    g.SetEditText(text);
    if (!g.EndEdit(true)) g.EndEdit(false);
  }

  bool Refused() const {
    for (const auto& m : host_.Messages())
      if (m.prompt.find("超出了允许的范围") != std::string::npos ||
          m.prompt.find("不能有") != std::string::npos)
        return true;
    return false;
  }
  bool RefusedAsOutOfRange(const std::string& field) const {
    for (const auto& m : host_.Messages())
      if (m.prompt.find(field + "的数值超出了允许的范围") != std::string::npos) return true;
    return false;
  }

  // Opens the fields' window and leaves it without confirming. Opening may
  // itself change the project (the price window prices its machines).
  virtual void OpenAndCancel() {}

  void Probe(const std::vector<Field>& fields) {
    const std::string base = Save("基准.qel");
    Reopen("基准.qel");
    OpenAndCancel();
    const std::string cancelled = Save("取消.qel");
    for (const Field& f : fields) {
      Reopen("基准.qel");
      f.enter(std::nullopt);
      const std::string control = Save("对照.qel");
      for (const std::string& input : HostileInputs()) {
        SCOPED_TRACE(f.name + " ← " + ShownInput(input));
        Reopen("基准.qel");
        host_.ClearRecords();
        f.enter(input);
        const bool refused = Refused();
        if (f.number && !vb::CheckedVal(input)) {
          EXPECT_TRUE(RefusedAsOutOfRange(f.name));
        }
        // The project saves, opens whole and saves the same again.
        host_.ClearRecords();
        const std::string once = Save("一.qel");
        Reopen("一.qel");
        EXPECT_TRUE(host_.Messages().empty()) << host_.Prompts().front();
        EXPECT_EQ(once, Save("二.qel"));
        // A refusal loses nothing: as if the field had not been typed in, or
        // as if the window had not been confirmed.
        if (refused) {
          EXPECT_TRUE(once == control || once == base || once == cancelled);
        }
      }
    }
  }
};

// ---- the budget unit price window ----

class HostilePrices : public HostileInput {
 protected:
  void SetUp() override {
    HostileInput::SetUp();
    auto& p = app().pub;
    p.FixedCostFactor = 1;
    p.ShipLabourPrice = 20.05f;
    p.DiverLabourPrice = 35;
    const struct {
      int code;
      const char* name;
      const char* unit;
      double price;
    } resources[] = {{1, "甲类工", "工日", 26.4}, {6, "机上人工", "工日", 26.4},
                     {165, "柴油", "kg", 6.5},    {186, "水", "m3", 0.5},
                     {190, "砂", "m3", 60},       {12, "钢筋", "t", 4200},
                     {560, "砂浆", "m3", 200},    {1001, "推土机", "台班", 800}};
    for (const auto& r : resources) {
      p.ResourceExists[r.code] = static_cast<int16_t>(r.code);
      p.ResourceName[r.code] = r.name;
      p.ResourceUnit[r.code] = r.unit;
      p.ResourceBasePrice[r.code] = r.price;
      p.ResourceBudgetPrice[r.code] = r.price;
      p.ResourceUsed[r.code] = static_cast<int16_t>(r.code);
    }
    Write(quota::kSupplementaryMachineFile, {});
    Write(quota::kMachineTable, {"1001,120.5,6,2,165,35.6"});
    Write(kMixTableFile, {"560,砂浆,186,0.3,190,0.25,-1"});
    Write("sysdata\\dhsjz\\参考价.ckj", {"12,钢筋,t,4.24"});
  }
  // The price window with the project's prices, closed after `steps`.
  void InPriceWindow(const std::function<void(frmysdj&)>& steps) {
    frmysdj& f = app().Frmysdj();
    host_.Load(f);
    steps(f);
    if (f.IsLoaded()) host_.Unload(f);
  }
  void OpenAndCancel() override {
    InPriceWindow([](frmysdj&) {});
  }
  static int RowOf(ui::Grid& g, int col, int code) {
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Val(g.TextMatrix(r, col)) == code) return r;
    ADD_FAILURE() << "no row for " << code;
    return 1;
  }
  Field Box(const std::string& name, ui::TextBox frmysdj::*box) {
    return {name, true, [this, box](const Typed& t) {
              InPriceWindow([&](frmysdj& f) {
                if (t) (f.*box).SetText(*t);
                f.Command3_Click();
              });
            }};
  }
  Field CellField(const std::string& name, bool number, ui::Grid& (frmysdj::*grid)(), int codeCol,
                  int code, int col) {
    return {name, number, [=, this](const Typed& t) {
              InPriceWindow([&](frmysdj& f) {
                ui::Grid& g = (f.*grid)();
                if (t) EditCell(g, RowOf(g, codeCol, code), col, *t);
                f.Command3_Click();
              });
            }};
  }
};

TEST_F(HostilePrices, EveryFieldOfThePriceWindow) {
  using prices::mach::FirstQuantity;
  Probe({
      Box("不变费用调整系数", &frmysdj::Text1),
      Box("工程船舶人工", &frmysdj::Text3),
      CellField("预算价", true, &frmysdj::MaterialPriceGrid, prices::mat::Code, 12,
                prices::mat::BudgetPrice),
      CellField("参考价", true, &frmysdj::MaterialPriceGrid, prices::mat::Code, 12,
                prices::mat::ReferencePrice),
      CellField("人工材料名称", false, &frmysdj::MaterialPriceGrid, prices::mat::Code, 12,
                prices::mat::Name),
      CellField("单位", false, &frmysdj::MaterialPriceGrid, prices::mat::Code, 12,
                prices::mat::Unit),
      CellField("养路费及车船使用税", true, &frmysdj::MachinePriceGrid, prices::mach::Code, 1001,
                prices::mach::RoadFeeAndTax),
      CellField("一类费用", true, &frmysdj::MachinePriceGrid, prices::mach::Code, 1001,
                prices::mach::FirstClassQuota),
      CellField("二类费用定额", true, &frmysdj::MachinePriceGrid, prices::mach::Code, 1001,
                FirstQuantity),
      CellField("机械规格名称", false, &frmysdj::MachinePriceGrid, prices::mach::Code, 1001,
                prices::mach::Name),
      CellField("定额数量", true, &frmysdj::MixPriceGrid, prices::mix::Code, 560, 4),
      {"材料预算价乘系数", true,
       [this](const Typed& t) {
         InPriceWindow([&](frmysdj& f) {
           if (t) {
             f.Text2.SetText(*t);
             f.Command12_Click();
           }
           f.Command3_Click();
         });
       }},
  });
}

// ---- the fee-rate window ----

class HostileFeeRates : public HostileInput {
 protected:
  void InFeeWindow(const std::function<void(frmfljs&)>& steps) {
    host_.OnModal("frmfljs", [&](ui::Form& form) {
      auto& f = static_cast<frmfljs&>(form);
      steps(f);
      if (f.IsLoaded()) f.Command2_Click();  // left open by a refusal: 取消
    });
    main().fljs_Click();
  }
  Field Box(const std::string& name, ui::TextBox frmfljs::*box) {
    return {name, true, [this, box](const Typed& t) {
              InFeeWindow([&](frmfljs& f) {
                if (t) (f.*box).SetText(*t);
                f.Command1_Click();
              });
            }};
  }
  Field CellField(const std::string& name, bool number, int row, int col) {
    return {name, number, [=, this](const Typed& t) {
              InFeeWindow([&](frmfljs& f) {
                if (t) EditCell(f.grid(), row, col, *t);
                f.Command1_Click();
              });
            }};
  }
};

TEST_F(HostileFeeRates, EveryFieldOfTheFeeRateWindow) {
  Write(items::kFeeSchemeFile, {"{8001}一般", "土方工程,2,.7,.3,.6,0,0,3.6,0,0,0,0,5,0,5"});
  Probe({
      Box("新增费率", &frmfljs::Text2),
      Box("利润率", &frmfljs::Text3),
      Box("综合税率", &frmfljs::Text4),
      Box("其他工程费率", &frmfljs::Text7),
      CellField("临时设施费", true, 1, 2),
      CellField("间接费", true, 3, 13),
      CellField("工程类别", false, 2, 1),
      {"系数", true,
       [this](const Typed& t) {
         InFeeWindow([&](frmfljs& f) {
           if (t) {
             f.grid().SetRowCol(1, 2);
             f.Text6.SetText(*t);
             f.Command7_Click();
           }
           f.Command1_Click();
         });
       }},
  });
}

// ---- the other-cost dialog ----

class HostileOtherCosts : public HostileInput {
 protected:
  int RowOf(int id) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Val(Cell(r, S::RowId)) == id) return r;
    ADD_FAILURE() << "no row " << id;
    return 0;
  }
  void InDialog(const std::function<void(frmqtfy&)>& steps) {
    sheet().SetRowCol(RowOf(22), S::Name);
    main().cdqtfysz.Click();
    frmqtfy& f = app().Frmqtfy();
    steps(f);
    if (f.IsLoaded()) host_.Unload(f);
  }
  Field RateBox(const std::string& name, int option, ui::TextBox frmqtfy::*box) {
    return {name, true, [=, this](const Typed& t) {
              InDialog([&](frmqtfy& f) {
                f.SSTab1.SetTab(0);
                (option == 1 ? f.Option1 : f.Option2).SetValue(true);
                if (t) (f.*box).SetText(*t);
                f.Command1_Click();
              });
            }};
  }
  Field ListCell(const std::string& name, bool number, int col) {
    return {name, number, [=, this](const Typed& t) {
              InDialog([&](frmqtfy& f) {
                f.SSTab1.SetTab(1);
                ui::Grid& g = f.VSFlexGrid1.grid;
                g.SetTextMatrix(1, 1, "挖掘机");
                g.SetTextMatrix(1, 3, "2");
                g.SetTextMatrix(1, 4, "50");
                g.SetTextMatrix(1, 5, "100");
                if (t) EditCell(g, 1, col, *t);
                f.Command1_Click();
              });
            }};
  }
};

TEST_F(HostileOtherCosts, EveryFieldOfTheOtherCostDialog) {
  Probe({
      RateBox("费率", 1, &frmqtfy::Text1),
      RateBox("工程费用金额", 2, &frmqtfy::Text2),
      {"计算式", false,
       [this](const Typed& t) {
         InDialog([&](frmqtfy& f) {
           f.SSTab1.SetTab(2);
           f.Text4.SetText(t ? *t : "[08]*0.02");
           f.Command1_Click();
         });
       }},
      ListCell("名称", false, 1),
      ListCell("单位", false, 2),
      ListCell("数量", true, 3),
      ListCell("单价", true, 4),
  });
}

// ---- the quota adjustment dialog ----

class HostileAdjustment : public HostileInput {
 protected:
  void SetUp() override {
    HostileInput::SetUp();
    Write("sysdata\\ysjzde\\ysjzmc.dpp", {"1,土方工程", "10003,混凝土底板 C20,100,m3"});
    Write("sysdata\\ysjzde\\ysjzsj.dpp", {"10003,1,20,600,1.05,1005,.5,-1"});
    Write("sysdata\\ysjzde\\ysdezh.dpp", {});
    auto& p = app().pub;
    for (const auto& [code, name] : std::vector<std::pair<int, const char*>>{
             {1, "甲类工"}, {600, "C20 混凝土 二级配"}, {1005, "单斗挖掘机 液压1m3"}}) {
      p.ResourceExists[code] = static_cast<int16_t>(code);
      p.ResourceName[code] = name;
      p.ResourceUnit[code] = "m3";
      p.ResourceBudgetPrice[code] = 10;
    }
    row_ = NewRow();
    Set(row_, S::QuotaNo, "10003");
    Set(row_, S::Name, "  混凝土底板 C20");
    Set(row_, S::Unit, "m3");
    Set(row_, S::QuotaQuantity, "100");
    Set(row_, S::Quantity, "10");
    Set(row_, S::QuotaSource, "预算");
  }
  void InDialog(const std::function<void(frmdetz&)>& steps) {
    sheet().SetRowCol(row_, S::Name);
    host_.OnModal("frmdetz", [&](ui::Form& form) {
      auto& d = static_cast<frmdetz&>(form);
      steps(d);
      if (d.IsLoaded()) d.Command2_Click();
    });
    main().cddetz_Click();
  }
  void OpenAndCancel() override {
    InDialog([](frmdetz&) {});
  }
  Field Box(const std::string& name, bool number, ui::TextBox frmdetz::*box) {
    return {name, number, [=, this](const Typed& t) {
              InDialog([&](frmdetz& d) {
                if (t) (d.*box).SetText(*t);
                d.Command1_Click();
              });
            }};
  }
  Field GridCell(const std::string& name, ui::GridControl frmdetz::*grid, int col) {
    return {name, true, [=, this](const Typed& t) {
              InDialog([&](frmdetz& d) {
                ui::Grid& g = (d.*grid).grid;
                g.SetEditable(true);
                if (t) EditCell(g, 1, col, *t);
                d.Command1_Click();
              });
            }};
  }
  int row_ = 0;
};

TEST_F(HostileAdjustment, EveryFieldOfTheAdjustmentDialog) {
  Probe({
      Box("辅助定额1的系数", true, &frmdetz::Text3),
      Box("人工乘系数", true, &frmdetz::Text9),
      Box("定额数量", true, &frmdetz::Text21),
      Box("定额名称", false, &frmdetz::Text20),
      GridCell("数量调整", &frmdetz::VSFlexGrid1, 4),
      GridCell("调整后单价", &frmdetz::VSFlexGrid4, 4),
      {"定额单位", false,
       [this](const Typed& t) {
         InDialog([&](frmdetz& d) {
           if (t) d.Combo4.SetText(*t);
           d.Command1_Click();
         });
       }},
  });
}

// ---- the material price calculator ----

class HostileCalculator : public HostilePrices {
 protected:
  void InCalculator(const std::function<void(frmcldjjs&)>& steps) {
    InPriceWindow([&](frmysdj& w) {
      host_.OnModal("frmcldjjs", [&](ui::Form& form) {
        auto& f = static_cast<frmcldjjs&>(form);
        steps(f);
        if (f.IsLoaded()) host_.Unload(f);
      });
      w.Command9.Click();
      w.Command3_Click();
    });
  }
  static void Choose(frmcldjjs& f, int code) {
    for (int i = 0; i < f.Combo1.ListCount(); ++i)
      if (vb::Val(f.Combo1.List(i)) == code) {
        f.Combo1.SetListIndex(i);
        f.Combo1.Click();
        return;
      }
    ADD_FAILURE() << "no choice " << code;
  }
  Field DeliveredCell(const std::string& name, int col) {
    return {name, true, [=, this](const Typed& t) {
              InCalculator([&](frmcldjjs& f) {
                Choose(f, 12);
                ui::Grid& g = f.DeliveredGrid();
                int row = 0;
                for (int r = 2; r < g.Rows(); ++r)
                  if (vb::Val(g.TextMatrix(r, prices::dlv::Code)) == 12) row = r;
                ASSERT_GT(row, 0);
                if (t) EditCell(g, row, col, *t);
                f.Command2_Click();
              });
            }};
  }
};

TEST_F(HostileCalculator, EveryFieldOfTheMaterialCalculator) {
  Write(prices::kMaterialStandardFile, {"12,1,2,0"});
  std::filesystem::create_directories(PathOf("sysdata\\车船养路费"));
  Probe({
      {"现场经费(%)", true,
       [this](const Typed& t) {
         InCalculator([&](frmcldjjs& f) {
           if (t) f.Text1.SetText(*t);
           f.Command2_Click();
         });
       }},
      DeliveredCell("原价(元)", prices::dlv::OriginalPrice),
      DeliveredCell("运距(Km)", prices::dlv::Distance),
      DeliveredCell("毛重系数", prices::dlv::GrossWeight),
  });
}

}  // namespace
