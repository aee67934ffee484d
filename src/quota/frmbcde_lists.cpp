// The supplementary editor: clicks on its lists fill the entry boxes and the
// composition grids; the resource picker; the code lists of 代号查询.

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "common/app.h"
#include "common/modpubvar.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/shown_figure.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "quota/frmbcde.h"
#include "quota/library_cache.h"
#include "quota/number_text.h"
#include "quota/quota_library.h"
#include "quota/supplementary_files.h"

namespace {

// A code from a cell, within the tables' bounds; 0 outside them.
int CodeOf(const std::string& text) {
  const double v = vb::Val(text);
  if (!(v >= 0 && v <= 10010)) return 0;
  return vb::ToIntegerOrFail<int>(std::floor(v));
}

// The first line of a library file whose leading value is the number.
std::optional<std::string> FirstLineOf(App& app, std::string_view relative, double number) {
  const quota::IndexedFile* file = nullptr;
  platform::Result r = app.Libraries().Open(relative, file);
  if (!r) throw std::runtime_error(r.message);
  if (auto i = file->Find(quota::LineKey::Whole, number)) return file->Lines()[*i];
  return std::nullopt;
}

}  // namespace

void frmbcde::MaterialClick(bool supplementary) {
  ui::Quietly([&] {
    ui::Grid& g = supplementary ? VSFlexGrid2.grid : VSFlexGrid1.grid;
    if (g.Row() < 1 || !MayDropEntry(0)) return;
    MaterialRow = g.Row();
    Text1.SetText(g.TextMatrix(MaterialRow, 0));
    Text2.SetText(g.TextMatrix(MaterialRow, 1));
    Combo1.SetText(g.TextMatrix(MaterialRow, 2));
    Text3.SetText(g.TextMatrix(MaterialRow, 3));
    Command4.SetEnabled(supplementary);
    EntryTaken(0);
  });
}

void frmbcde::MachineClick(bool supplementary) {
  ui::Quietly([&] {
    auto& p = app_.pub;
    ui::Grid& g = supplementary ? VSFlexGrid4.grid : VSFlexGrid3.grid;
    ui::Grid& parts = VSFlexGrid5.grid;
    if (g.Row() < 1 || !MayDropEntry(1)) return;
    MachineRow = g.Row();
    // The entry as filled, however far the machine's line goes.
    struct Taken {
      frmbcde& e;
      ~Taken() { e.EntryTaken(1); }
    } taken{*this};
    Text4.SetText(g.TextMatrix(MachineRow, 0));
    Text5.SetText(g.TextMatrix(MachineRow, 1));
    Text6.SetText(g.TextMatrix(MachineRow, 2));
    const double value = vb::Val(g.TextMatrix(MachineRow, 1));
    const int code = CodeOf(g.TextMatrix(MachineRow, 1));
    if (!supplementary)
      Combo2.SetText(vb::Trim(p.ResourceUnit[code]));
    else
      Combo2.SetText(value <= 0 ? "" : p.ResourceUnit[code]);
    Command4.SetEnabled(supplementary);
    auto emptyQuantities = [&] {
      for (int r = 1; r < parts.Rows(); ++r) parts.SetTextMatrix(r, 3, "");
    };
    if (supplementary) emptyQuantities();
    if (value < 1000) return;
    if (!supplementary) emptyQuantities();
    const std::string_view file =
        supplementary ? quota::kSupplementaryMachineFile : quota::kMachineTable;
    const auto line = FirstLineOf(app_, file, value);
    if (!line) return;
    p.CurrentLine = *line;
    modpubvar::SplitLine200(app_);
    const auto f = p.LineFields;
    // A figure no Double holds is shown as the line has it, and the parts
    // after it still load.
    parts.SetTextMatrix(1, 3, ui::ShownFigure(f[2], quota::GridNumberText));
    for (int k = 3; k < 200 && vb::Val(f[k]) != 0; k += 2) {
      const double part = vb::Val(f[k]);
      const double quantity = vb::Val(f[k + 1]);
      for (int r = 2; r < parts.Rows(); ++r) {
        if (vb::Val(parts.TextMatrix(r, 0)) != part) continue;
        parts.SetTextMatrix(r, 3,
                            !supplementary && quantity == 0
                                ? ""
                                : ui::ShownFigure(f[k + 1], quota::GridNumberText));
        break;
      }
    }
  });
}

void frmbcde::QuotaClick() {
  ui::Trap(app_.host, "在显示补充定额时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             auto& p = app_.pub;
             if (!MayDropEntry(2)) return;
             struct Taken {
               frmbcde& e;
               ~Taken() { e.EntryTaken(2); }
             } taken{*this};
             Command4.SetEnabled(true);
             ui::Grid& list = VSFlexGrid6.grid;
             QuotaRow = list.Row();
             const double n = vb::Val(list.TextMatrix(QuotaRow, 1));
             const auto& info = quota::Info(quota::Library::Supplementary);
             if (n <= 10000) {
               for (ui::Control* box : {&Text7, &Text8, &Text9}) box->SetText("");
               Combo3.SetText("");
             } else if (const auto line = FirstLineOf(app_, info.nameFile, n)) {
               p.CurrentLine = *line;
               modpubvar::SplitQuotaLine(app_);
               Text7.SetText(p.LineFields[2]);
               Text8.SetText(vb::CStr(vb::Val(p.LineFields[1])));
               Combo3.SetText(vb::CStr(vb::Val(p.LineFields[3])) + "," + vb::Trim(p.LineFields[4]));
               Text9.SetText("");
             }
             ui::Grid& parts = VSFlexGrid7.grid;
             for (int r = 1; r < parts.Rows(); ++r)
               for (int c = 0; c < 4; ++c) parts.SetTextMatrix(r, c, "");
             if (n <= 10000) return;
             if (const auto line = FirstLineOf(app_, info.dataFile, n)) {
               p.CurrentLine = *line;
               modpubvar::SplitLine200(app_);
               const auto f = p.LineFields;
               int r = 1;
               for (int k = 2; k < 200; k += 2) {
                 const double c = vb::Val(f[k]);
                 if (c == -1) {
                   Text9.SetText(ui::ShownFigure(f[k + 1], vb::CStr));
                   break;
                 }
                 if (r >= parts.Rows()) break;
                 const int code = CodeOf(f[k]);
                 parts.SetTextMatrix(r, 0, p.ResourceName[code]);
                 parts.SetTextMatrix(r, 1, quota::GridNumberText(c));
                 parts.SetTextMatrix(r, 2, p.ResourceUnit[code]);
                 parts.SetTextMatrix(r, 3, ui::ShownFigure(f[k + 1], quota::GridNumberText));
                 ++r;
               }
             }
             Text10.SetText("");
             std::optional<std::string> note;
             platform::Result r = quota::FindQuotaNote(app_, n, note);
             if (r && note) Text10.SetText(*note);
           });
}

void frmbcde::bg5yd() {
  ui::Quietly([&] {
    ui::Grid& g = VSFlexGrid5.grid;
    g.SetEditMode(g.Col() == 3 ? ui::EditMode::Keyboard : ui::EditMode::None);
  });
}

void frmbcde::bg7yd(int row) {
  ui::Quietly([&] {
    auto& p = app_.pub;
    ui::Grid& g = VSFlexGrid7.grid;
    if (row < 1 || row >= g.Rows()) return;
    const bool editable = g.Col() == 1 || (g.Col() == 3 && !g.TextMatrix(g.Row(), 1).empty());
    g.SetEditMode(editable ? ui::EditMode::Keyboard : ui::EditMode::None);
    const double c = vb::Val(g.TextMatrix(row, 1));
    bool clear = c > 10000 || c < 0 || p.ResourceExists[CodeOf(g.TextMatrix(row, 1))] == 0;
    for (int r = 1; r < row && !clear; ++r)
      if (vb::Val(g.TextMatrix(r, 1)) == c) clear = true;
    if (clear) {
      for (int col = 0; col < 4; ++col) g.SetTextMatrix(row, col, "");
      return;
    }
    const int code = CodeOf(g.TextMatrix(row, 1));
    g.SetTextMatrix(row, 0, p.ResourceName[code]);
    g.SetTextMatrix(row, 2, p.ResourceUnit[code]);
  });
}

void frmbcde::VSFlexGrid7_DblClick() {
  ui::Trap(app_.host, "在双击删除选定的工料机时出错，请再试试。", [&] {
    ui::Grid& g = VSFlexGrid7.grid;
    const int r = g.Row();
    if (r <= 0 || r >= g.Rows() - 1) return;
    g.RemoveItem(r);
    g.SetRows(g.Rows() + 1);
  });
}

void frmbcde::Command5_Click() {
  ui::Trap(app_.host, "在显示全部工料机代号和名称时出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
             const bool picker = Frame8.Visible();
             Frame8.SetVisible(!picker);
             Frame10.SetVisible(picker);
             Text11.SetVisible(picker);
             Command16.SetVisible(picker);
             if (!Frame10.Visible()) return;
             auto& p = app_.pub;
             ui::Grid& g = VSFlexGrid10.grid;
             int n = 1;
             for (int code = 1; code <= 10000; ++code) {
               if (p.ResourceExists[code] == 0) continue;
               if (g.Rows() <= n) g.SetRows(n + 2);
               std::vector<std::string> row = {
                   p.ResourceName[code], quota::GridNumberText(p.ResourceExists[code]),
                   p.ResourceUnit[code], quota::GridNumberText(p.ResourceBasePrice[code])};
               g.SetRowTexts(n, row);
               g.SetRows(n + 2);
               ++n;
             }
           });
}

void frmbcde::VSFlexGrid10_DblClick() {
  ui::Trap(app_.host, "在选定工料机时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
    auto& p = app_.pub;
    ui::Grid& picker = VSFlexGrid10.grid;
    ui::Grid& parts = VSFlexGrid7.grid;
    if (picker.Row() < 1) return;
    const double value = vb::Val(picker.TextMatrix(picker.Row(), 1));
    const int c = CodeOf(picker.TextMatrix(picker.Row(), 1));
    if (value != c || p.ResourceExists[c] == 0) return;
    int e = 0;
    for (int r = 1; r < parts.Rows(); ++r)
      if (vb::Val(parts.TextMatrix(r, 1)) == 0) {
        e = r;
        break;
      }
    for (int r = 1; r < (e == 0 ? parts.Rows() : e); ++r)
      if (vb::Val(parts.TextMatrix(r, 1)) == c) return;
    // A full composition has no row for it; the heading row is no place for it.
    if (e == 0) {
      app_.host.MsgBox("补充定额构成已满，不能再添加工料机。", ui::MsgButtons::OK,
                       ui::MsgIcon::Information, "问题提示");
      return;
    }
    parts.SetTextMatrix(e, 0, p.ResourceName[c]);
    parts.SetTextMatrix(e, 1, quota::GridNumberText(p.ResourceExists[c]));
    parts.SetTextMatrix(e, 2, p.ResourceUnit[c]);
  });
}

void frmbcde::Command16_Click() {
  const std::string t = vb::Trim(Text11.Text());
  ui::Trap(app_.host, "在查找工料机时出错，请再试试。" + vb::CStr(ResourceSearchStart), [&] {
    if (t.empty()) {
      ResourceSearchStart = 1;
      return;
    }
    ui::Grid& g = VSFlexGrid10.grid;
    const long n = vb::Len(t);
    for (int r = std::max(ResourceSearchStart, 1); r < g.Rows(); ++r) {
      const std::string& name = g.TextMatrix(r, 0);
      if (vb::Len(name) < n) continue;
      if (name.find(t) == std::string::npos && vb::Val(t) != vb::Val(g.TextMatrix(r, 1))) continue;
      g.SetTopRow(r);
      g.SetRowCol(r, 0);
      ResourceSearchStart = r + 1;
      return;
    }
    ResourceSearchStart = 1;
  });
}

void frmbcde::ListCodes(int which) {
  const char* message = which == 12   ? "在显示补充工料机代号时出错，请再试试。"
                        : which == 13 ? "在显示空缺工料机代号时出错，请再试试。"
                                      : "在显示所有工料机代号时出错，请再试试。";
  ui::Trap(app_.host, message, [&] {
    auto& p = app_.pub;
    ui::Grid& g = VSFlexGrid11.grid;
    int row = 1;
    for (int code = 1; code <= 9999; ++code) {
      const bool known = p.ResourceExists[code] > 0;
      const bool own = known && p.ResourceKindMark[code] < 0;
      if (which == 12 && !own) continue;
      if (which == 13 && p.ResourceExists[code] != 0) continue;
      if (which == 15 && !(known && p.ResourceKindMark[code] >= 0)) continue;
      const bool free = p.ResourceExists[code] == 0;
      const double price = p.ResourceBasePrice[code];
      std::vector<std::string> cells = {
          quota::GridNumberText(which == 11 ? code : row),
          free ? "" : p.ResourceName[code],
          quota::GridNumberText(code),
          free ? "" : p.ResourceUnit[code],
          free || price == 0 ? "" : quota::GridNumberText(price),
          free ? "-2" : (own ? quota::GridNumberText(p.ResourceKindMark[code]) : "")};
      if (g.Rows() <= row) g.SetRows(row + 2);
      g.SetRowTexts(row, cells);
      g.SetRows(row + 2);
      ++row;
    }
  });
}

void frmbcde::subbg11yd() {
  ui::Quietly([&] {
    ui::Grid& g = VSFlexGrid11.grid;
    g.SetEditMode(g.Col() == 2 ? ui::EditMode::None : ui::EditMode::KeyboardMouse);
  });
}

void frmbcde::VSFlexGrid11_AfterEdit(int row) {
  ui::Quietly([&] {
    auto& p = app_.pub;
    ui::Grid& g = VSFlexGrid11.grid;
    const double v = vb::Val(g.TextMatrix(row, 2));
    if (!(v >= 1 && v <= 9999)) return;
    const int c = vb::ToIntegerOrFail<int>(std::floor(v));
    // The project file keeps the resources it uses or prices.
    const bool project = p.ResourceUsed[c] != 0 || vb::Val(g.TextMatrix(row, 5)) < 0;
    p.ResourceExists[c] = static_cast<int16_t>(c);
    p.ResourceName[c] = g.TextMatrix(row, 1);
    p.ResourceUnit[c] = g.TextMatrix(row, 3);
    p.ResourceBasePrice[c] = vb::Val(g.TextMatrix(row, 4));
    if (vb::Val(g.TextMatrix(row, 5)) < 0) {
      p.ResourceUsed[c] = static_cast<int16_t>(c);
      p.ResourceKindMark[c] = -1;
    }
    if (project) p.ProjectModified = 1;
  });
}

void frmbcde::Command14_Click() {
  ui::Quietly([&] {
    if (app_.host.MsgBox("将工料机名称和单位还原为原始状态,确定吗?", ui::MsgButtons::YesNo,
                         ui::MsgIcon::Information, "信息提示") != ui::MsgAnswer::Yes)
      return;
    auto& p = app_.pub;
    for (int code = 1; code <= 10000; ++code) {
      if (p.ResourceKindMark[code] < 0 || vb::Trim(p.CatalogueName[code]).empty()) continue;
      p.ResourceName[code] = p.CatalogueName[code];
      p.ResourceBasePrice[code] = p.CataloguePrice[code];
      p.ResourceUnit[code] = p.CatalogueUnit[code];
    }
    if (host()) host()->Unload(*this);
  });
}
