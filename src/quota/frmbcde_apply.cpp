// The supplementary editor: 生效 and 删除, which write the library files and
// the shared tables, and the note, sorting and default buttons.
//
// Every check of a tab runs before anything is written, and the lists and
// tables change only once the files took the change: a refused or failed
// write leaves the window and the tables as the files are.

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/grid_sort.h"
#include "platform/shown_figure.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quota/frmbcde.h"
#include "quota/number_text.h"
#include "quota/quota_library.h"
#include "quota/supplementary_files.h"

namespace {

constexpr const char* kApplyFailed = "在补充材料、机械或定额时出错";
constexpr const char* kDeleteFailed = "在删除补充材料、机械或定额时出错";

bool Whole(double v) {
  return std::floor(v) == v;
}

// A write that failed: why, in the file's own words, under the window's message.
struct WriteFailure {
  std::string message;
};

void Check(const platform::Result& r) {
  if (!r) throw WriteFailure{r.message};
}

// The parts grids' figure column, as their cells refuse it.
std::string QuantityField(int, int c) {
  return c == 3 ? "数量" : "";
}

}  // namespace

void frmbcde::Tell(const std::string& first, const std::string& second) {
  app_.host.MsgBox(first + "\r\n\r\n" + second, ui::MsgButtons::OK, ui::MsgIcon::Information,
                   "问题提示");
}

void frmbcde::Refocus(ui::TextBox& box) {
  box.SetText("");
  if (box.CanFocus()) box.SetFocus();
}

void frmbcde::Command1_Click() {
  ApplyTab(SSTab1.Tab());
}

bool frmbcde::ApplyTab(int tab) {
  bool applied = false;
  try {
    switch (tab) {
      case 0:
        applied = ApplyMaterial();
        break;
      case 1:
        applied = ApplyMachine();
        break;
      case 2:
        applied = ApplyQuota();
        break;
      default:
        break;
    }
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const WriteFailure& f) {
    Tell(kApplyFailed, f.message);
  } catch (const std::exception&) {
    Tell(kApplyFailed, "请重新试试");
  }
  if (applied) EntryTaken(tab);
  return applied;
}

bool frmbcde::ApplyMaterial() {
  auto& p = app_.pub;
  // A code or price that does not read would be taken as its leading number.
  if (ui::RefuseUnheldNumbers(app_.host, {{&Text2, "代号"}, {&Text3, "基价"}})) return false;
  const double code = vb::Val(Text2.Text());
  const std::string name = Text1.Text(), unit = Combo1.Text();
  if (code == 0 || vb::Trim(unit).empty() || vb::Trim(name).empty()) {
    Tell("该材料未输入名称、代号、单位", "请输入以上提到的数据!");
    return false;
  }
  if (code < 10 || code >= 1000 || !Whole(code)) {
    Tell("该材料的代号不符合要求,请输入10～999的代号", "请重新输入材料代号");
    Refocus(Text2);
    return false;
  }
  const int c = vb::ToIntegerOrFail<int>(code);
  if (p.ResourceExists[c] != 0) {
    Tell("该材料的代号已经存在,请输入10～999的代号", "请重新输入材料代号");
    Refocus(Text2);
    return false;
  }
  const double price = vb::Val(Text3.Text());
  std::string line;
  platform::Result text = quota::SupplementaryResourceLineText(code, name, unit, price, line);
  if (!text) {
    Tell(text.message, "请重新输入材料名称和单位");
    return false;
  }
  Check(quota::AppendLibraryLine(app_, quota::kSupplementaryResourceFile, line));

  ui::Grid& list = VSFlexGrid2.grid;
  const int r = list.Rows() - 1;
  list.SetTextMatrix(r, 0, name);
  list.SetTextMatrix(r, 1, quota::GridNumberText(code));
  list.SetTextMatrix(r, 2, unit);
  list.SetTextMatrix(r, 3, quota::GridNumberText(price));
  p.ResourceExists[c] = static_cast<int16_t>(c);
  p.ResourceName[c] = name;
  p.ResourceUnit[c] = unit;
  p.ResourceBasePrice[c] = price;
  p.ResourceKindMark[c] = -1;
  for (ui::Control* box : {&Text1, &Text2, &Text3}) box->SetText("");
  Combo1.SetText("");
  list.SetRows(list.Rows() + 1);
  subgljpx();
  return true;
}

bool frmbcde::ApplyMachine() {
  auto& p = app_.pub;
  if (ui::RefuseUnheldNumbers(app_.host, {{&Text5, "代号"}, {&Text6, "基价"}})) return false;
  const double code = vb::Val(Text5.Text());
  const std::string name = Text4.Text(), unit = Combo2.Text();
  if (code == 0 || vb::Trim(unit).empty() || vb::Trim(name).empty()) {
    Tell("该机械未输入名称、代号、单位", "请输入以上提到的数据!");
    return false;
  }
  if (code <= 1000 || code > 9999 || !Whole(code)) {
    Tell("该机械的代号不符合要求,请输入1001～9999代号", "请重新输入机械代号");
    Refocus(Text5);
    return false;
  }
  const int c = vb::ToIntegerOrFail<int>(code);
  if (p.ResourceExists[c] != 0) {
    Tell("该机械的代号已经存在,请输入1001～9999代号", "请重新输入机械代号");
    Refocus(Text5);
    return false;
  }
  const double price = vb::Val(Text6.Text());
  std::string line;
  platform::Result text = quota::SupplementaryResourceLineText(code, name, unit, price, line);
  if (!text) {
    Tell(text.message, "请重新输入机械名称和单位");
    return false;
  }
  ui::Grid& parts = VSFlexGrid5.grid;
  // A quantity a library line brought in that no Double holds.
  if (ui::RefuseUnheldCells(app_.host, parts, 1, parts.Rows() - 1, QuantityField)) return false;
  std::vector<std::pair<double, double>> pairs;
  for (int r = 2; r < parts.Rows(); ++r)
    pairs.emplace_back(vb::Val(parts.TextMatrix(r, 0)), vb::Val(parts.TextMatrix(r, 3)));
  const std::string composition =
      quota::MachineCompositionLineText(code, vb::Val(parts.TextMatrix(1, 3)), pairs);
  Check(quota::AppendLibraryLine(app_, quota::kSupplementaryResourceFile, line));
  Check(quota::AppendLibraryLine(app_, quota::kSupplementaryMachineFile, composition));

  ui::Grid& list = VSFlexGrid4.grid;
  const int r = list.Rows() - 1;
  list.SetTextMatrix(r, 0, name);
  list.SetTextMatrix(r, 1, quota::GridNumberText(code));
  list.SetTextMatrix(r, 2, quota::GridNumberText(price));
  p.ResourceExists[c] = static_cast<int16_t>(c);
  p.ResourceName[c] = name;
  p.ResourceUnit[c] = unit;
  p.ResourceBasePrice[c] = price;
  p.ResourceKindMark[c] = -1;
  for (ui::Control* box : {&Text4, &Text5, &Text6}) box->SetText("");
  Combo2.SetText("");
  list.SetRows(list.Rows() + 1);
  for (int row = 1; row < parts.Rows(); ++row) parts.SetTextMatrix(row, 3, "");
  subgljpx();
  return true;
}

bool frmbcde::ApplyQuota() {
  Command3_Click();
  if (ui::RefuseUnheldNumbers(app_.host, {{&Text8, "代号"}})) return false;
  const double number = vb::Val(Text8.Text());
  const std::string name = Text7.Text(), unit = Combo3.Text();
  if (number == 0 || vb::Trim(unit).empty() || vb::Trim(name).empty()) {
    Tell("该补充定额未输入名称、代号、单位或基价", "请输入以上提到的数据!");
    return false;
  }
  if (number < 100000 || number > 600000 || !Whole(number)) {
    Tell("该补充定额的代号不符合要求", "请重新输入补充定额代号");
    Refocus(Text8);
    return false;
  }
  if (!(vb::Val(unit) > 0)) {
    Tell("该补充定额单位不符合要求，应为定额数量+单位（如“10,米”）", "请重新输入以上单位");
    return false;
  }
  ui::Grid& parts = VSFlexGrid7.grid;
  if (ui::RefuseUnheldCells(app_.host, parts, 1, parts.Rows() - 1, QuantityField)) return false;
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int r = 1; r < parts.Rows(); ++r)
    pairs.emplace_back(parts.TextMatrix(r, 1), parts.TextMatrix(r, 3));
  std::string nameLine, dataLine;
  platform::Result text = quota::SupplementaryNameLineText(number, name, unit, nameLine);
  if (text) text = quota::SupplementaryDataLineText(number, pairs, dataLine);
  if (!text) {
    Tell(text.message, "请重新输入定额名称和数量");
    return false;
  }

  ui::Grid& list = VSFlexGrid6.grid;
  for (int r = 1; r < list.Rows() - 1; ++r) {
    if (vb::Val(list.TextMatrix(r, 1)) != number) continue;
    if (app_.host.MsgBox("该补充定额的代号已经存在，需覆盖该补充定额。\r\n\r\n确定吗？",
                         ui::MsgButtons::YesNo, ui::MsgIcon::Information,
                         "问题提示") == ui::MsgAnswer::Yes) {
      Check(quota::ReplaceSupplementaryQuota(app_, number, nameLine, dataLine));
      list.SetTextMatrix(r, 0, name);
      return true;  // the entry stays as typed, and is what the library now holds
    }
    Refocus(Text8);
    return false;
  }

  const auto& info = quota::Info(quota::Library::Supplementary);
  Check(quota::AppendLibraryLine(app_, info.nameFile, nameLine));
  Check(quota::AppendLibraryLine(app_, info.dataFile, dataLine));
  for (int r = 1; r < parts.Rows(); ++r)
    for (int c = 0; c < 4; ++c) parts.SetTextMatrix(r, c, "");
  const int r = list.Rows() - 1;
  list.SetTextMatrix(r, 0, name);
  list.SetTextMatrix(r, 1, quota::GridNumberText(number));
  list.SetRows(list.Rows() + 1);
  for (ui::Control* box : {&Text7, &Text8, &Text9}) box->SetText("");
  Combo3.SetText("");
  subgljpx();
  return true;
}

void frmbcde::Command4_Click() {
  try {
    DeleteEntry();
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const WriteFailure& f) {
    Tell(kDeleteFailed, f.message);
  } catch (const std::exception&) {
    app_.host.MsgBox(kDeleteFailed, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
  }
}

void frmbcde::DeleteEntry() {
  auto& p = app_.pub;
  const int tab = SSTab1.Tab();
  if (tab < 0 || tab > 2) return;
  ui::Grid& list = tab == 0 ? VSFlexGrid2.grid : tab == 1 ? VSFlexGrid4.grid : VSFlexGrid6.grid;
  const int row = tab == 0 ? MaterialRow : tab == 1 ? MachineRow : QuotaRow;
  if (row < 1 || row >= list.Rows()) return;
  const double value = vb::Val(list.TextMatrix(row, 1));
  if (value == 0) return;
  const char* warnings[] = {"删除本补充材料，可能引起用到本材料的定额无法使用",
                            "删除本补充机械，可能引起用到本机械的定额无法使用",
                            "删除本补充补充，可能引起用到本补充定额的项目错误"};
  if (app_.host.MsgBox(std::string(warnings[tab]) + "\r\n确实要删除？", ui::MsgButtons::YesNo,
                       ui::MsgIcon::Exclamation, "问题提示") != ui::MsgAnswer::Yes)
    return;

  // The rewrites need their files; find out before the first one writes.
  const auto& info = quota::Info(quota::Library::Supplementary);
  std::vector<std::string_view> files;
  if (tab == 0) files = {quota::kSupplementaryResourceFile};
  if (tab == 1) files = {quota::kSupplementaryMachineFile, quota::kSupplementaryResourceFile};
  if (tab == 2) files = {info.dataFile, info.nameFile};
  for (std::string_view f : files) {
    const auto path = app_.Libraries().PathOf(f);
    if (!std::filesystem::exists(path))
      throw WriteFailure{"文件：" + path.string() + "  不存在，请重新安装本软件。"};
  }

  if (tab == 2) {
    Check(quota::RemoveSupplementaryQuota(app_, value));
    list.RemoveItem(row);
    for (ui::Control* box : {&Text7, &Text8, &Text9}) box->SetText("");
    Combo3.SetText("");
    ui::Grid& parts = VSFlexGrid7.grid;
    for (int r = 1; r < parts.Rows(); ++r)
      for (int c = 0; c < 4; ++c) parts.SetTextMatrix(r, c, "");
    QuotaRow = 0;
    EntryTaken(tab);
    return;
  }

  if (tab == 1) Check(quota::RemoveSupplementaryMachine(app_, value));
  Check(quota::RemoveSupplementaryResource(app_, value));
  if (value >= 0 && value <= 10010) {
    const int c = vb::ToIntegerOrFail<int>(std::floor(value));
    p.ResourceName[c].clear();
    p.ResourceUnit[c].clear();
    p.ResourceExists[c] = 0;
    p.ResourceKindMark[c] = 0;
    p.ResourceBasePrice[c] = 0;
    p.ResourceBudgetPrice[c] = 0;
  }
  list.RemoveItem(row);
  if (tab == 0) {
    for (ui::Control* box : {&Text1, &Text2, &Text3}) box->SetText("");
    Combo1.SetText("");
    MaterialRow = 0;
  } else {
    for (ui::Control* box : {&Text4, &Text5, &Text6}) box->SetText("");
    Combo2.SetText("");
    ui::Grid& parts = VSFlexGrid5.grid;
    for (int r = 1; r < parts.Rows(); ++r) parts.SetTextMatrix(r, 3, "");
    MachineRow = 0;
  }
  EntryTaken(tab);
}

void frmbcde::Command3_Click() {
  ui::Quietly([&] {
    ui::Grid& g = VSFlexGrid7.grid;
    g.SetCol(1);
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Val(g.TextMatrix(r, 1)) == 0) g.SetTextMatrix(r, 1, std::to_string(10000 + r));
    ui::SortGenericAscending(g, 1, g.Cols() - 1);
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Val(g.TextMatrix(r, 1)) >= 10000)
        for (int c = 0; c < 4; ++c) g.SetTextMatrix(r, c, "");
  });
}

void frmbcde::Command9_Click() {
  ui::Quietly([&] {
    Text10.SetText("");
    const bool shown = Text10.Visible();
    Text10.SetVisible(!shown);
    Command10.SetVisible(!shown);
  });
}

void frmbcde::Command10_Click() {
  ui::Trap(app_.host, "在保存补充定额说明时出错，请再试试。", [&] {
    ui::Grid& list = VSFlexGrid6.grid;
    const double number = vb::Val(list.TextMatrix(list.Row(), 1));
    // The empty last row names no quota that could read the note.
    if (number <= 0) return;
    platform::Result r = quota::SaveSupplementaryQuotaNote(app_, number, Text10.Text());
    if (!r) throw std::runtime_error(r.message);
  });
}

void frmbcde::Command7_Click() {
  ui::Trap(app_.host, "在恢复软件内置的补充工料机时出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
             if (app_.host.MsgBox("恢复后已采用的某省补充工料机，将不能识别。\r\n\r\n确定吗？",
                                  ui::MsgButtons::YesNo, ui::MsgIcon::Information,
                                  "问题提示") != ui::MsgAnswer::Yes)
               return;
             // Nothing is emptied unless the defaults can be loaded again.
             const auto path = app_.Libraries().PathOf(quota::kSupplementaryResourceFile);
             if (!std::filesystem::exists(path)) {
               app_.host.MsgBox("文件：" + path.string() + "  不存在，请重新安装本软件。",
                                ui::MsgButtons::OK, ui::MsgIcon::Exclamation, "问题提示");
               return;
             }
             auto& p = app_.pub;
             for (int i = 1; i <= 10000; ++i) {
               const int e = p.ResourceExists[i];
               if (e >= 1000 && p.ResourceKindMark[e] < 0) p.MachineComposition[e - 1000].clear();
             }
             quota::RemoveSupplementaryEntries(app_);
             platform::Result detail;
             if (quota::LoadSupplementaryResources(app_, &detail) != quota::LoadOutcome::Loaded)
               throw std::runtime_error(detail.message);
           });
}
