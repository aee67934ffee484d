#include "quota/frmbjdemk.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "quota/library_cache.h"
#include "quota/quota_module.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kAsked = "问题提示";
constexpr const char* kLibraries = "预算|概算|补充|企业";
// Characters no file name may hold.
constexpr const char* kNotInNames = "\\/:*?\"<>|";

bool BlankRow(const ui::Grid& g, int r) {
  for (int c = 0; c < g.Cols(); ++c)
    if (!vb::Trim(g.TextView(r, c)).empty()) return false;
  return true;
}

}  // namespace

frmbjdemk::frmbjdemk(App& app) : Form("frmbjdemk"), app_(app) {
  SetCaption("编辑模块");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(1);
  SetShowInTaskbar(false);
  SetClientSize(8640, 5940);

  Label1.SetCaption("模块名称");
  Label1.Move(120, 180, 960, 255);
  Combo1.Move(1080, 120, 4200, 330);
  VSFlexGrid1.Move(120, 600, 8400, 4620);
  Command1.SetCaption("增加行");
  Command1.Move(120, 5400, 1200, 405);
  Command2.SetCaption("删除行");
  Command2.Move(1440, 5400, 1200, 405);
  Command3.SetCaption("保存");
  Command3.Move(6000, 5400, 1200, 405);
  Command4.SetCaption("关闭");
  Command4.Move(7320, 5400, 1200, 405);
  Command4.SetCancel(true);

  ui::Grid& g = grid();
  g.SetCols(ColCount);
  g.SetRows(2);
  g.SetFixedRows(1);
  g.SetFixedCols(0);
  g.SetEditable(true);
  const struct {
    const char* title;
    int width;
  } kCols[] = {
      {"定额号", 1100}, {"名称", 3900}, {"定额数量", 1100}, {"单位", 900}, {"定额库", 1000}};
  for (int c = 0; c < ColCount; ++c) {
    g.SetTextMatrix(0, c, kCols[c].title);
    g.SetColWidth(c, kCols[c].width);
  }

  Load.connect([this] { Form_Load(); });
  Combo1.Click.connect([this] { Combo1_Click(); });
  g.BeforeEdit.connect(
      [this](int, int c, bool&) { grid().SetComboList(c == Library ? kLibraries : ""); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  Command4.Click.connect([this] { Command4_Click(); });
  Combo1.Change.connect([this] {
    if (Combo1.Text() == name_) return;
    nameBefore_ = name_;
    name_ = Combo1.Text();
  });
  QueryUnload.connect([this](bool& cancel, ui::UnloadMode mode) {
    // 关闭 has asked already; the close box and Esc ask here.
    if (!cancel && mode == ui::UnloadMode::ControlMenu && !MayDropEdits(Combo1.Text()))
      cancel = true;
  });
}

void frmbjdemk::Tell(const std::string& text, const char* title) {
  app_.host.MsgBox(text, ui::MsgButtons::OK, ui::MsgIcon::Information, title);
}

void frmbjdemk::Form_Load() {
  ui::Quietly([&] {
    Combo1.Clear();
    for (const std::string& file :
         quota::ListQuotaModules(app_.Libraries().PathOf(quota::kModuleFolder)))
      Combo1.AddItem(fs::path(file).stem().string());
  });
}

std::vector<std::vector<std::string>> frmbjdemk::GridQuotas() const {
  const ui::Grid& g = VSFlexGrid1.grid;
  std::vector<std::vector<std::string>> quotas;
  for (int r = 1; r < g.Rows(); ++r) {
    if (BlankRow(g, r)) continue;
    std::vector<std::string>& q = quotas.emplace_back();
    for (int c = 0; c < ColCount; ++c) q.push_back(vb::Trim(g.TextView(r, c)));
  }
  return quotas;
}

bool frmbjdemk::Unsaved() const {
  return GridQuotas() != saved_;
}

bool frmbjdemk::MayDropEdits(const std::string& name) {
  ui::Grid& g = grid();
  // A cell still being typed is an edit too; one it refuses keeps the window.
  if (g.Editing() && !g.EndEdit(true)) return false;
  if (!Unsaved()) return true;
  switch (app_.host.MsgBox("本定额模块已改变，是否保存文件？", ui::MsgButtons::YesNoCancel,
                           ui::MsgIcon::Exclamation, "信息提示")) {
    case ui::MsgAnswer::Yes:
      return SaveAs(name);
    case ui::MsgAnswer::No:
      return true;
    default:
      return false;
  }
}

void frmbjdemk::Command4_Click() {
  if (!MayDropEdits(Combo1.Text())) return;
  if (host()) host()->Unload(*this);
}

void frmbjdemk::Combo1_Click() {
  if (Combo1.ListIndex() < 0) return;
  const std::string name = Combo1.List(Combo1.ListIndex());
  // The name the edits were typed under: a choice in the window puts the
  // chosen name into the box before its click.
  const std::string editedName = name_ == name && !nameBefore_.empty() ? nameBefore_ : name_;
  if (!MayDropEdits(editedName)) {
    // Staying keeps the edits under their own name.
    ui::Quietly([&] { Combo1.SetText(editedName); });
    name_ = editedName;
    return;
  }
  std::vector<quota::ModuleQuota> quotas;
  const fs::path file = app_.Libraries().PathOf(quota::kModuleFolder) / (name + ".txt");
  if (platform::Result r = quota::ReadQuotaModule(file, quotas); !r) {
    Tell(r.message, kAsked);
    return;
  }
  ui::Grid& g = grid();
  g.SetRows(1);
  g.SetRows(static_cast<int>(quotas.size()) + 1);
  for (size_t i = 0; i < quotas.size(); ++i) {
    const quota::ModuleQuota& q = quotas[i];
    g.SetRowTexts(static_cast<int>(i) + 1,
                  std::vector<std::string>{q.number, q.name, q.quantity, q.unit, q.library});
  }
  if (g.Rows() == 1) g.SetRows(2);
  loaded_ = name;
  saved_ = GridQuotas();
  name_ = Combo1.Text();
  nameBefore_.clear();
}

void frmbjdemk::Command1_Click() {
  ui::Grid& g = grid();
  // Below the current row, or at the end.
  const int at = g.Row() >= 1 && g.Row() < g.Rows() ? g.Row() + 1 : g.Rows();
  g.AddItem("", at);
  g.SetRowCol(at, Number);
}

void frmbjdemk::Command2_Click() {
  ui::Grid& g = grid();
  const int r = g.Row();
  if (r < 1 || r >= g.Rows()) return;
  g.RemoveItem(r);
  // One empty row stays to type into.
  if (g.Rows() == 1) g.SetRows(2);
  g.SetRowCol(std::min(r, g.Rows() - 1), g.Col());
}

void frmbjdemk::Command3_Click() {
  SaveAs(Combo1.Text());
}

bool frmbjdemk::SaveAs(const std::string& typed) {
  const std::string name = vb::Trim(typed);
  if (name.empty()) {
    Tell("请输入模块名称。", kAsked);
    return false;
  }
  if (name.find_first_of(kNotInNames) != std::string::npos || name == "." || name == "..") {
    Tell("模块名称中不能有 \\ / : * ? \" < > | 这些字符。", kAsked);
    return false;
  }
  const ui::Grid& g = grid();
  std::vector<quota::ModuleQuota> quotas;
  for (int r = 1; r < g.Rows(); ++r) {
    if (BlankRow(g, r)) continue;
    quota::ModuleQuota q{vb::Trim(g.TextView(r, Number)), vb::Trim(g.TextView(r, Name)),
                         vb::Trim(g.TextView(r, Quantity)), vb::Trim(g.TextView(r, Unit)),
                         vb::Trim(g.TextView(r, Library))};
    for (const std::string* f : {&q.number, &q.name, &q.quantity, &q.unit, &q.library}) {
      if (quota::ModuleFieldHoldsComma(*f)) {
        Tell("第" + std::to_string(r) + "行含有逗号，不能保存为定额模块。", kAsked);
        return false;
      }
    }
    quotas.push_back(std::move(q));
  }
  if (quotas.empty()) {
    Tell("模块中没有定额，不能保存。", kAsked);
    return false;
  }
  const fs::path folder = app_.Libraries().PathOf(quota::kModuleFolder);
  const fs::path file = folder / (name + ".txt");
  std::error_code ec;
  if (name != loaded_ && fs::exists(file, ec) &&
      app_.host.MsgBox("定额模块“" + name + "”已经存在，覆盖它？", ui::MsgButtons::YesNo,
                       ui::MsgIcon::Question, kAsked) != ui::MsgAnswer::Yes)
    return false;
  fs::create_directories(folder, ec);
  if (platform::Result r = quota::WriteQuotaModule(file, quotas); !r) {
    Tell(r.message, kAsked);
    return false;
  }
  bool listed = false;
  for (int i = 0; i < Combo1.ListCount(); ++i) listed = listed || Combo1.List(i) == name;
  if (!listed) Combo1.AddItem(name);
  loaded_ = name;
  saved_ = GridQuotas();
  Tell("已保存为定额模块，可以随时调用。", "信息提示");
  return true;
}
