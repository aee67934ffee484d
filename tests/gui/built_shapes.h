#pragma once
// Projects built the way a cost engineer builds them, in the real windows on
// the offscreen display: 新建, the 项目 button's catalogue picker, quota
// numbers and quantities typed into the sheet, 清单导入 of the shipped
// samples, the 清单 window's template entries, 定额模块, 定额调整, 总价调整,
// the fee windows, the insurance and other-cost windows, 工程属性 and 自定义
// 计算式, 打开项目模块. Every command goes through a menu entry, a button, a
// click or typing; every dialog is answered by the test's script, and a
// message box a command did not expect is a fault of the window.
//
// A shape is a base (what is built) at a stage (预算, 概算, 估算, or the
// custom fee formula), each ending with F5 and a save. A generator builds
// further shapes from a seed: a random choice of the same commands.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <Qt>

class App;
class frmqtfy;
class frmzhuct;
namespace ui {
class Grid;
class Menu;
}  // namespace ui
namespace gui {
class DialogScript;
class FormView;
class GridView;
class QtHost;
}  // namespace gui

namespace built {

// The person at the main window.
class Person {
 public:
  Person(gui::QtHost& host, gui::DialogScript& dialogs, App& app, gui::FormView& main);

  App& app() { return app_; }
  ui::Grid& Sheet();

  // ---- rows, as the person finds them on the screen ----
  // The first row whose trimmed name is `name`, from `from`; 0 when none.
  int Row(const std::string& name, int from = 1);
  // The row with the preset identifier `id`; 0 when none.
  int RowOfId(long id);
  // The first row of quota `number`; 0 when none.
  int QuotaRow(const std::string& number);
  // Every quota row (a number above 10000).
  std::vector<int> QuotaRows();
  // The row identifiers from row 1 down.
  std::vector<long> RowIds();
  // The one row whose identifier `before` lacks; 0 unless the sheet has just
  // one row more.
  int NewRow(const std::vector<long>& before);

  // ---- hands ----
  void Click(int r, int c, Qt::KeyboardModifiers mods = {});
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = {});
  void Type(const std::string& text);
  // Click, type, Enter.
  void TypeIn(int r, int c, const std::string& text);
  // The same as a step of its own: logged, and its messages heard.
  void Enter(int r, int c, const std::string& text);
  void Menu(ui::Menu& entry);
  // The toolbar button with this key.
  void Button(const std::string& key);

  // ---- commands ----
  // 文件→新建: 1 预算, 3 清单, 88 自由表.
  void New(int kind);
  // A new row below `r` (插入行) with quota `number` and `quantity` typed in;
  // the new row, 0 when the sheet did not take the quota.
  int AddQuota(int r, const std::string& number, const std::string& quantity);
  // The 项目 button on row `r`: the catalogue entries named, ticked and added.
  void ProjectItems(int r, const std::vector<std::string>& entries);
  // The 清单 window on row `r`: the template entries whose text holds each
  // of `entries`, in the chapter whose name holds `chapter`.
  void BillItems(int r, const std::string& chapter, const std::vector<std::string>& entries);
  // 清单导入 of a shipped sample (1 or 2).
  void ImportBill(int format);
  // The insurance window on the insurance row `r`: 一切险 at `rate` ‰ of the
  // works, 第三方责任险 `sum` × `rate2` ‰.
  void Insurance(int r, const std::string& rate, const std::string& sum, const std::string& rate2);
  // 定额模块 on row `r`: the shipped module, every quota ticked.
  void QuotaModule(int r);
  // 添加定额 on row `r`: in library `library` (its list text) the search
  // for `words`, the quota `number` taken, its quantity typed.
  void BrowseQuota(int r, const std::string& library, const std::string& words,
                   const std::string& number, const std::string& quantity);
  // 定额调整 on quota row `r`: an auxiliary quota and its factor, and
  // coefficients of 工, 料 and 机 ("" leaves one as it is).
  void AdjustQuota(int r, const std::string& auxiliary, const std::string& factor,
                   const std::string& labour, const std::string& material,
                   const std::string& machine);
  // 定额调整's 材料设备费 page: an unpriced material on row `r`.
  void UnpricedMaterial(int r, const std::string& name, const std::string& unit,
                        const std::string& quantity, const std::string& price);
  // 总价调整: the price and rate coefficients, 调整; then 恢复 when `restore`.
  void TotalAdjust(const std::string& price, const std::string& rate, bool restore);
  // 总价调整's 本节系数 on row `r`.
  void SectionFactors(int r, const std::string& labour, const std::string& material,
                      const std::string& machine);
  // 费率计算: the scheme whose name holds `scheme`, 确定.
  void FeeScheme(const std::string& scheme);
  // 分项取费 on every quota row: the category (its place in the list) that
  // `category` gives for the row's quota number.
  void FeeEveryRow(const std::function<int(const std::string&)>& category);
  // 取费→自动取费.
  void AutoFees();
  // 工程属性: the investment type and the stage factor.
  void Stage(const std::string& type, const std::string& factor);
  // 自定义计算式: 自定义 with the boxes' entries by their numbers.
  void Formula(const std::vector<int>& bases);
  // 其它费用设置 on the banded other-cost row `r`: its first bands (万元, %)
  // typed over.
  struct Band {
    std::string lower, upper, rate;
  };
  void Bands(int r, const std::vector<Band>& bands);
  // The task pane's entry.
  void TaskPane(const std::string& entry);
  // 打开项目模块 of a shipped example: its row `name` (with what stands
  // under it) copied below row `r`.
  void CopyFromProject(const std::string& example, const std::string& name, int r);
  // 其它费用设置 on a budget's other-cost row, `steps` in the window, 确定.
  void OtherCost(int r, const std::function<void(frmqtfy&, gui::FormView&)>& steps);
  // 其它费用设置 on other-cost row `r`: a rate of the works.
  void OtherCostRate(int r, const std::string& rate);
  // F5.
  void Calculate();
  // 保存 into `path`.
  void Save(const std::filesystem::path& path);

  // What went wrong in a window: a command that did nothing, a window that
  // did not come, a message nobody expected.
  std::vector<std::string> faults;
  // The commands as run, for a finding's reproduction.
  std::vector<std::string> log;

 private:
  void Fault(const std::string& what);

  // The message boxes since the last call: each must hold one of `expected`.
  void Heard(const std::vector<std::string>& expected = {});
  frmzhuct& main();
  void Say(const std::string& step);

  gui::QtHost& host_;
  gui::DialogScript& dialogs_;
  App& app_;
  gui::FormView& view_;
  gui::GridView* sheet_ = nullptr;
  size_t heard_ = 0;
};

// ---- the shapes ----

enum class Stage { Budget, Rough, Estimate, Formula };

struct Shape {
  std::string name;  // a test name: letters and digits only
  std::string what;
  std::function<void(Person&)> build;
  // What the shape is after F5 in the program that reopened it: one line
  // for each thing it is not.
  std::function<std::vector<std::string>(App&)> is;
  Stage stage = Stage::Budget;
};

// Every base at every stage.
const std::vector<Shape>& All();
const Shape& Named(const std::string& name);
std::vector<std::string> Names();

// A shape of random commands from `seed`.
Shape FromSeed(uint64_t seed, int steps = 8);

// Builds `shape` in the window, ends with the stage's settings, F5 and a save
// to `file`.
void Build(Person& person, const Shape& shape, const std::filesystem::path& file);

}  // namespace built
