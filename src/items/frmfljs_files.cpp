// The fee-rate window's files, schemes, categories and coefficients.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/splitters.h"
#include "common/window_requests.h"
#include "items/fee_rates.h"
#include "items/frmfljs.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quota/library_cache.h"

namespace {

std::string Utf8(const std::filesystem::path& path) {
  const auto s = path.u8string();
  return std::string(s.begin(), s.end());
}

void Fail(const platform::Result& r) {
  if (!r) throw vb::RuntimeError(r.message);
}

}  // namespace

void frmfljs::Command12_Click() {
  if (RefuseBadNames() || RefuseUnheldRates()) return;
  ui::FileDialogOptions o;
  o.filter = "费率文件(*.flv)|*.flv";
  // The open dialog lists .flv files; with the extension added, the dialog
  // asks before it replaces one.
  o.defaultExt = "flv";
  o.overwritePrompt = true;
  o.initialDir = Utf8(app_.Libraries().Folder() / "项目文件夹");
  const auto chosen = app_.host.SaveFile(o);
  if (!chosen) return;
  ui::Trap(app_.host, "在保存为独立费率文件时出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
             ui::Grid& g = grid();
             std::vector<std::string> lines;
             for (int r = 1; r < g.Rows(); ++r) lines.push_back(items::CategoryLine(g, r));
             lines.push_back(std::string(items::kFeeFileTrailer) + "," +
                             items::ShortNumber(vb::Val(Text2.Text())) + "," +
                             items::ShortNumber(vb::Val(Text3.Text())) + "," +
                             items::ShortNumber(vb::Val(Text4.Text())));
             Fail(textfile::WriteFile(std::filesystem::u8path(*chosen), lines));
           });
}

void frmfljs::Command5_Click() {
  auto& p = app_.pub;
  ui::FileDialogOptions o;
  const std::string project = p.ProjectFilePath;
  const long slash = std::max(vb::InStrRev(project, "\\"), vb::InStrRev(project, "/"));
  o.initialDir = project.empty() || slash <= 0 ? Utf8(app_.Libraries().Folder() / "项目文件夹")
                                               : vb::Left(project, slash);
  o.filter =
      "费率文件(*.flv;*.qel)|*.flv;*.qel|橡岭费率文件(*.flv)|*.flv|橡岭土地整理(*.qel)|*.qel|all "
      "files(*.*)|*.*";
  const auto chosen = app_.host.OpenFile(o);
  if (!chosen) return;
  std::vector<std::string> lines;
  p.CurrentLine.clear();
  ReadRates read;
  const bool ok = ui::Trap(app_.host, "在打开其他费率方案时出错，请再试试。", p.CurrentLine,
                           ui::MsgIcon::Information, [&] {
                             Fail(textfile::ReadFile(std::filesystem::u8path(*chosen), lines));
                             const long dot = vb::InStrRev(*chosen, ".");
                             const std::string ext =
                                 dot > 0 ? vb::LCase(vb::Mid(*chosen, dot + 1)) : std::string();
                             read = ext == "flv" ? items::ReadFeeFile(app_, lines)
                                                 : items::ReadProjectRates(app_, lines, grid());
                           });
  if (!ok) return;
  if (read.damaged > 0) {
    app_.host.MsgBox("在打开其他费率方案时出错，请再试试。\r\n文件：" + *chosen + "  第" +
                         std::to_string(read.damaged) + "行的数值超出了允许的范围。",
                     ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return;
  }
  ShowRates(read);
  Shade();
}

void frmfljs::ShowRates(const ReadRates& read) {
  if (read.feeLine) {
    readFeeLine_ = true;
    readFileName_ = read.fileName;
    readFileNote_ = read.fileNote;
  }
  if (read.check) Check1.SetValue(*read.check);
  if (read.boxes) {
    ui::TextBox* boxes[] = {&Text2, &Text3, &Text4, &Text7};
    for (size_t i = 0; i < 4; ++i)
      if (i < 3 || !(*read.boxes)[i].empty()) boxes[i]->SetText((*read.boxes)[i]);
  }
  // A file without category lines leaves the categories as they are.
  if (read.rows.empty()) return;
  ui::Grid& g = grid();
  g.SetRows(static_cast<int>(read.rows.size()) + 1);
  for (std::size_t r = 0; r < read.rows.size(); ++r)
    g.SetRowTexts(static_cast<int>(r) + 1, read.rows[r]);
}

void frmfljs::Command3_Click() {
  if (Text1.Text().empty()) {
    app_.host.MsgBox("请在费率名称中输入方案名称，然后再保存。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "问题提示");
    return;
  }
  const std::string header =
      "{" + items::ShortNumber(8001 + Combo2.ListCount()) + "}" + vb::Trim(Text1.Text());
  for (int i = 0; i < Combo2.ListCount(); ++i) {
    if (vb::Trim(Combo2.List(i)) != header) continue;
    app_.host.MsgBox("该费率名称在费率方案中已经存在，请另换名称。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "问题提示");
    ui::Quietly([&] { Text1.SetFocus(); });
    return;
  }
  if (RefuseBadNames()) return;
  const bool saved =
      ui::Trap(app_.host, "在保存为费率模板文件时出错", "问题提示", ui::MsgIcon::Information, [&] {
        const auto path = SchemePath();
        std::vector<std::string> lines;
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) Fail(textfile::ReadFile(path, lines));
        lines.push_back(header);
        ui::Grid& g = grid();
        for (int r = 1; r < g.Rows(); ++r) lines.push_back(items::CategoryLine(g, r));
        std::filesystem::create_directories(path.parent_path(), ec);
        Fail(textfile::WriteFile(path, lines));
      });
  if (!saved) return;
  Combo2.AddItem(header);
  Text1.SetText("");
}

void frmfljs::Command6_Click() {
  const std::string header = Combo2.Text();
  if (vb::Trim(header).empty()) return;
  if (Combo2.ListCount() <= 1) {
    app_.host.MsgBox("最后一个费率方案是不能删除的。", ui::MsgButtons::OK, ui::MsgIcon::Information,
                     "问题提示");
    return;
  }
  if (app_.host.MsgBox("要永久地删除本费率方案，确定吗？", ui::MsgButtons::YesNo,
                       ui::MsgIcon::Exclamation, "问题提示") != ui::MsgAnswer::Yes)
    return;
  ui::Trap(app_.host, "在删除费率方案时出错。", "问题提示", ui::MsgIcon::Information, [&] {
    const auto path = SchemePath();
    std::vector<std::string> lines;
    Fail(textfile::ReadFile(path, lines));
    Fail(textfile::WriteFile(path, items::WithoutScheme(lines, header)));
    if (Combo2.ListIndex() >= 0) Combo2.RemoveItem(Combo2.ListIndex());
  });
}

void frmfljs::Command15_Click() {
  ui::Grid& g = grid();
  if (g.Rows() >= items::kMostFeeCategories + 1) {
    app_.host.MsgBox("新增的工程类别已达到程序设置的最高，不能再增加。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "信息提示");
    return;
  }
  ui::Trap(app_.host, "在新增工程类别时出错，请在试试。", [&] {
    const int row = g.Rows();
    g.SetRows(row + 1);
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(row, c, "");
    g.SetTextMatrix(row, 1, "新增类别");
    Renumber();
    Shade();
  });
}

void frmfljs::Command16_Click() {
  ui::Grid& g = grid();
  if (g.Row() <= 9) {
    app_.host.MsgBox("本行工程类别为软件保留行，不能删除。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "信息提示");
    return;
  }
  ui::Trap(app_.host, "在删除新增的工程类别时出错，请再试试。", [&] {
    g.RemoveItem(g.Row());
    Renumber();
  });
}

void frmfljs::MultiplyColumns(int first, int last, double k) {
  ui::Grid& g = grid();
  std::vector<std::string> products;
  for (int c = first; c <= last; ++c)
    for (int r = 1; r < g.Rows(); ++r)
      products.push_back(
          items::CellNumber(vb::Stored(items::TimesCoefficient(vb::Val(g.TextView(r, c)), k))));
  auto product = products.begin();
  for (int c = first; c <= last; ++c)
    for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, c, *product++);
}

bool frmfljs::RefuseUnheldCoefficient() {
  return ui::RefuseUnheldNumbers(app_.host, {{&Text6, "系数"}});
}

void frmfljs::Command7_Click() {
  const int col = grid().Col();
  if (col <= 1 || IsCompositeColumn(col) || RefuseUnheldCoefficient()) return;
  ui::Trap(app_.host, "在将本列费率乘系数时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             MultiplyColumns(col, col, vb::Val(Text6.Text()));
             subflbgjs();
           });
}

void frmfljs::Command9_Click() {
  if (RefuseUnheldCoefficient()) return;
  if (app_.host.MsgBox("表格中所有数据都乘本系数，且是不可恢复的。\r\n你确认吗？",
                       ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation,
                       "问题提示") != ui::MsgAnswer::Yes)
    return;
  ui::Quietly([&] { MultiplyColumns(2, 15, vb::Val(Text6.Text())); });
}

void frmfljs::Command13_Click() {
  app_.Frmzhuct().Windows.Request(
      {"frmsuom", shell::WindowShow::Modal, "", "", {{"Text2.Visible", true}}});
}

void frmfljs::Command2_Click() {
  Close();
}
