// Every window where a figure is typed, over the example budget: a text that
// does not read whole as a number ("1,500" read as 1, "abc" as 0, "1e999"
// no Double) is refused with the field's message, in the cell as it is
// committed or at 确定, and the window stays open; a figure with blanks
// around it is taken. A field whose window takes grouping commas out reads
// "1,500" as 1500 and refuses commas out of their places.

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../analysis/example_project_fixture.h"
#include "analysis/frmzjtz.h"
#include "analysis/total_adjust.h"
#include "common/mainsheet.h"
#include "items/frmbxf.h"
#include "items/frmdjcsl.h"
#include "items/frmfljs.h"
#include "items/frmgczy.h"
#include "items/frmqtfy.h"
#include "platform/grid.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "prices/frmcldjjs.h"
#include "prices/frmfsd.h"
#include "prices/frmrgdj.h"
#include "prices/frmrgysdj.h"
#include "prices/frmylccsy.h"
#include "prices/frmysdj.h"
#include "project/calc_screening.h"
#include "quota/frmbcde.h"
#include "quota/frmdetz.h"
#include "quota/frmdezntz.h"
#include "quota/synthesizer_handoff.h"
#include "report/frmdjchxsh.h"
#include "shell/frmcolor.h"

namespace {

using namespace prices;

// A budget quota the synthesizer option file lists.
constexpr const char* kSynthesized = "32001,浆砌块石 护坡,100,m3";

// What the window shows after the text was typed and committed or confirmed.
struct Outcome {
  bool open = false;     // the window is still up
  bool editing = false;  // the cell's editor is still open on the text
};

struct Field {
  const char* window;
  std::string field;
  bool grouped;
  std::function<Outcome(const std::string& typed)> enter;
  std::string refusal;  // a window's own refusal of any such text; empty: the field's
};

class TypedFigures : public ExampleProjectFixture {
 protected:
  void SetUp() override {
    ExampleProjectFixture::SetUp();
    OpenExample("示例预算.qel");
    ASSERT_TRUE(calc::Ysdjsx(app()));
    host_.AnswerUnqueuedWithFirstButton(true);
    host_.ClearRecords();
  }

  // The cell's editor given `typed`, and Enter.
  static Outcome Cell(ui::Form& f, ui::Grid& g, int r, int c, const std::string& typed) {
    g.SetRowCol(r, c);
    if (!g.BeginEdit()) {
      ADD_FAILURE() << f.Name() << " cell " << r << "," << c << " does not edit";
      return {};
    }
    g.SetEditText(typed);
    const bool committed = g.EndEdit(true);
    const Outcome out{f.IsLoaded(), !committed};
    if (!committed) g.EndEdit(false);
    return out;
  }
  // The box given `typed`, and the window's 确定.
  static Outcome Box(ui::Form& f, ui::TextBox& box, const std::function<void()>& confirm,
                     const std::string& typed) {
    box.SetText(typed);
    confirm();
    return {f.IsLoaded(), false};
  }
  // A cell whose window checks its figures at 确定.
  static Outcome Stored(ui::Form& f, ui::Grid& g, int r, int c,
                        const std::function<void()>& confirm, const std::string& typed) {
    g.SetTextMatrix(r, c, typed);
    confirm();
    return {f.IsLoaded(), false};
  }
  // `steps` in a window the test loads over the project, unloaded after.
  template <class Form>
  Outcome Loaded(Form& f, const std::function<Outcome(Form&)>& steps) {
    host_.Load(f);
    const Outcome out = steps(f);
    if (f.IsLoaded()) host_.Unload(f);
    return out;
  }
  // `steps` in the modal window `name` that `open` shows.
  template <class Form>
  Outcome Modal(const char* name, const std::function<void()>& open,
                const std::function<Outcome(Form&)>& steps) {
    Outcome out;
    bool shown = false;
    host_.OnModal(name, [&](ui::Form& f) {
      shown = true;
      out = steps(static_cast<Form&>(f));
      if (f.IsLoaded()) host_.Unload(f);
    });
    open();
    EXPECT_TRUE(shown) << name;
    return out;
  }
  static int RowWhere(const ui::Grid& g, const std::function<bool(int)>& wanted) {
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
      if (wanted(r)) return r;
    ADD_FAILURE() << "no such row";
    return -1;
  }
  int QuotaRow() {
    return RowWhere(sheet(), [&](int r) { return MainSheet::IsQuotaRow(sheet(), r); });
  }
  Outcome InPriceWindow(const std::function<Outcome(frmysdj&)>& steps) {
    return Loaded<frmysdj>(app().Frmysdj(), steps);
  }

  std::vector<Field> Fields() {
    return {
        {"预算单价",
         "预算价",
         false,
         [&](const std::string& t) {
           return InPriceWindow([&](frmysdj& w) {
             ui::Grid& g = w.MaterialPriceGrid();
             const int r =
                 RowWhere(g, [&](int i) { return vb::Val(g.TextMatrix(i, mat::Code)) == 61; });
             return Cell(w, g, r, mat::BudgetPrice, t);
           });
         },
         {}},
        {"预算单价",
         "养路费及车船使用税",
         false,
         [&](const std::string& t) {
           return InPriceWindow([&](frmysdj& w) {
             ui::Grid& g = w.MachinePriceGrid();
             const int r = RowWhere(g, [&](int i) {
               const std::string unit = vb::Trim(g.TextMatrix(i, mach::Unit));
               return i >= 2 && vb::Val(g.TextMatrix(i, mach::Code)) >= 1001 && unit != "%" &&
                      unit != "％" && unit != "元";
             });
             w.SSTab1.SetTab(1);
             return Cell(w, g, r, mach::RoadFeeAndTax, t);
           });
         },
         {}},
        {"预算单价",
         "不变费用调整系数",
         false,
         [&](const std::string& t) {
           return InPriceWindow([&](frmysdj& w) {
             return Box(
                 w, w.Text1, [&] { w.bg2js(); }, t);
           });
         },
         {}},
        {"人工预算单价",
         "高级熟练工",
         false,
         [&](const std::string& t) {
           return Modal<frmrgdj>(
               "frmrgdj", [&] { host_.ShowModal(app().Frmrgdj()); },
               [&](frmrgdj& w) {
                 return Box(
                     w, w.Text1, [&] { w.Command1_Click(); }, t);
               });
         },
         {}},
        {"人工预算单价",
         "",
         false,
         [&](const std::string& t) {
           return Loaded<frmrgysdj>(app().Frmrgysdj(), [&](frmrgysdj& w) {
             return Stored(
                 w, w.Grid(), 3, 2, [&] { w.Command1_Click(); }, t);
           });
         },
         {}},
        {"风水电",
         "",
         false,
         [&](const std::string& t) {
           return Loaded<frmfsd>(app().Frmfsd(), [&](frmfsd& w) {
             return Stored(
                 w, w.ElectricityGrid(), 2, 3, [&] { w.Command1_Click(); }, t);
           });
         },
         {}},
        {"养路费及车船使用税",
         "",
         false,
         [&](const std::string& t) {
           return InPriceWindow([&](frmysdj& w) {
             return Modal<frmylccsy>(
                 "frmylccsy", [&] { w.Command14.Click(); },
                 [&](frmylccsy& r) {
                   EXPECT_GT(r.VSFlexGrid1.grid.Rows(), 1) << "the example's machines";
                   return Stored(
                       r, r.VSFlexGrid1.grid, 1, 2, [&] { r.Command1_Click(); }, t);
                 });
           });
         },
         {}},
        {"材料单价计算",
         "现场经费(%)",
         false,
         [&](const std::string& t) {
           return InPriceWindow([&](frmysdj& w) {
             return Modal<frmcldjjs>(
                 "frmcldjjs", [&] { w.Command9.Click(); },
                 [&](frmcldjjs& c) {
                   return Box(
                       c, c.Text1, [&] { c.Command2_Click(); }, t);
                 });
           });
         },
         {}},
        {"费率计算",
         "冬雨季施工",
         true,
         [&](const std::string& t) {
           return Loaded<frmfljs>(app().Frmfljs(),
                                  [&](frmfljs& w) { return Cell(w, w.grid(), 1, 3, t); });
         },
         {}},
        {"费率计算",
         "利润率",
         false,
         [&](const std::string& t) {
           return Loaded<frmfljs>(app().Frmfljs(), [&](frmfljs& w) {
             return Box(
                 w, w.Text3, [&] { w.Command1_Click(); }, t);
           });
         },
         {}},
        {"保险费设置",
         "投保金额",
         true,
         [&](const std::string& t) {
           return Loaded<frmbxf>(app().Frmbxf(), [&](frmbxf& w) {
             return Box(
                 w, w.Text2, [&] { w.Command1_Click(); }, t);
           });
         },
         {}},
        {"属性设置",
         "表头行高",
         false,
         [&](const std::string& t) {
           return Loaded<frmcolor>(app().Frmcolor(), [&](frmcolor& w) {
             return Box(
                 w, w.Text3, [&] { w.Command1_Click(); }, t);
           });
         },
         {}},
        {"工程属性",
         "",
         false,
         [&](const std::string& t) {
           return Loaded<frmgczy>(app().Frmgczy(),
                                  [&](frmgczy& w) { return Cell(w, w.VSFlexGrid1.grid, 3, 1, t); });
         },
         {}},
        // Its 费率 may be typed as a range ("0.30～0.50"), read by its first number.
        {"其他费用",
         "工程费用金额",
         true,
         [&](const std::string& t) {
           return Loaded<frmqtfy>(app().Frmqtfy(), [&](frmqtfy& w) {
             w.SSTab1.SetTab(0);
             w.Option2.SetValue(true);
             return Box(
                 w, w.Text2, [&] { w.Command1_Click(); }, t);
           });
         },
         {}},
        {"单价乘数量",
         "数量",
         false,
         [&](const std::string& t) {
           return Loaded<frmdjcsl>(app().Frmdjcsl(), [&](frmdjcsl& w) {
             return Box(
                 w, w.Text2, [&] { w.Command1_Click(); }, t);
           });
         },
         {}},
        {"单价乘数量",
         "单价",
         true,
         [&](const std::string& t) {
           return Loaded<frmdjcsl>(app().Frmdjcsl(), [&](frmdjcsl& w) {
             w.SSTab1.SetTab(1);
             return Cell(w, w.VSFlexGrid1.grid, 1, 4, t);
           });
         },
         {}},
        {"总价调整", "单价系数", false,
         [&](const std::string& t) {
           frmzjtz w(app());
           return Loaded<frmzjtz>(w, [&](frmzjtz& f) {
             return Box(
                 f, f.Text1, [&] { f.Command1_Click(); }, t);
           });
         },
         analysis::kCoefficientRefused},
        {"单价乘系数",
         "系数",
         false,
         [&](const std::string& t) {
           ui::Grid table;
           table.SetCols(10);
           table.SetRows(1);
           frmdjchxsh w(host_, table, "100", [] {});
           return Loaded<frmdjchxsh>(w, [&](frmdjchxsh& f) {
             ui::Grid& g = f.VSFlexGrid1.grid;
             g.SetRows(2);
             g.SetTextMatrix(1, 2, "1");
             return Cell(f, g, 1, 2, t);
           });
         },
         {}},
        {"补充定额",
         "参考价",
         false,
         [&](const std::string& t) {
           return Loaded<frmbcde>(app().Frmbcde(), [&](frmbcde& w) {
             ui::Grid& g = w.VSFlexGrid11.grid;
             return Cell(w, g, 1, 4, t);
           });
         },
         {}},
        {"定额调整",
         "定额乘系数",
         false,
         [&](const std::string& t) {
           sheet().SetRowCol(QuotaRow(), MainSheet::Name);
           return Modal<frmdetz>(
               "frmdetz", [&] { main().cddetz_Click(); },
               [&](frmdetz& w) {
                 return Box(
                     w, w.Text8, [&] { w.Command1_Click(); }, t);
               });
         },
         {}},
        {"补充定额",
         "基价",
         false,
         [&](const std::string& t) {
           return Loaded<frmbcde>(app().Frmbcde(), [&](frmbcde& w) {
             w.SSTab1.SetTab(0);
             w.Text1.SetText("补充水泥");
             w.Text2.SetText("998");
             w.Combo1.SetText("t");
             return Box(
                 w, w.Text3, [&] { w.Command1_Click(); }, t);
           });
         },
         {}},
        {"定额合成器",
         "工程数量",
         false,
         [&](const std::string& t) {
           sheet().SetRowCol(QuotaRow(), MainSheet::Name);
           return Modal<frmdezntz>(
               "frmdezntz",
               [&] { quota::HandToSynthesizer(app(), std::string(kSynthesized), 9000); },
               [&](frmdezntz& w) {
                 return Box(
                     w, w.Text5, [&] { w.Command2_Click(); }, t);
               });
         },
         {}},
        {"主表",
         "数量",
         false,
         [&](const std::string& t) {
           Outcome out = Cell(main(), sheet(), QuotaRow(), MainSheet::Quantity, t);
           out.open = true;  // the main window is the program
           return out;
         },
         {}},
    };
  }
};

TEST_F(TypedFigures, EveryFigureFieldRefusesWhatDoesNotReadAndTakesWhatDoes) {
  struct Input {
    std::string text;
    bool refused, refusedGrouped, outOfRange;
  };
  const Input inputs[] = {
      {"1,500", true, false, false}, {"1,5", true, true, false},   {"1|2", true, true, false},
      {"abc", true, true, false},    {"12abc", true, true, false}, {"1e999", true, true, true},
      {" 12 ", false, false, false}, {"12", false, false, false},
  };
  for (const Field& f : Fields()) {
    for (const Input& in : inputs) {
      SCOPED_TRACE(std::string(f.window) + " " + f.field + " ← \"" + in.text + "\"");
      host_.ClearRecords();
      Outcome out;
      try {
        out = f.enter(in.text);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        continue;
      }
      const bool refused = f.grouped ? in.refusedGrouped : in.refused;
      std::vector<std::string> refusals;
      for (const auto& m : host_.Messages())
        if (m.prompt.find("不是数值") != std::string::npos ||
            m.prompt.find("超出了允许的范围") != std::string::npos ||
            (!f.refusal.empty() && m.prompt == f.refusal))
          refusals.push_back(m.prompt);
      if (!refused) {
        EXPECT_TRUE(refusals.empty()) << refusals.front();
        continue;
      }
      ASSERT_EQ(refusals.size(), 1u) << "refused once, with a message";
      if (!f.refusal.empty()) {
        EXPECT_EQ(refusals[0], f.refusal);
      } else if (!f.field.empty()) {
        EXPECT_EQ(refusals[0],
                  in.outOfRange ? ui::NumberOutOfRange(f.field) : ui::NotANumber(f.field));
      }
      EXPECT_TRUE(out.open) << "the window stays open";
    }
  }
}

}  // namespace
