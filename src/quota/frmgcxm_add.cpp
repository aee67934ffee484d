// The quota browser: picking quotas into the selected list, inserting them
// as rows of the sheet (确定), replacing a row's quota (选定) and leaving.

#include <string>

#include "common/app.h"
#include "common/composition_text.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "common/project_tree.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "quota/frmgcxm.h"
#include "quota/number_text.h"
#include "quota/quota_library.h"

namespace {

// The library text a quota row keeps, by the library box; empty for none.
std::string SourceTextOf(const std::string& box) {
  const auto library = quota::LibraryOfBrowserName(box);
  return library ? std::string(quota::Info(*library).sourceText) : std::string();
}

void FormatQuotaRow(App& app, ui::Grid& g, int r) {
  g.SetCellAlignment(r, MainSheet::Name, app.pub.LevelAlign4);
  g.SetCellForeColor(r, MainSheet::Name, r, g.Cols() - 1, app.pub.LevelColour4);
}

}  // namespace

void frmgcxm::List2_DblClick() {
  ui::Quietly([&] { Pick(); });
}

void frmgcxm::Pick() {
  if (app_.pub.AddQuotaMode != 0) return;
  const std::string line = List2.Text();
  if (vb::Trim(line).empty() || !Choosable(line)) return;
  Command1.SetEnabled(true);
  const std::string source = SourceTextOf(Combo1.Text());
  if (!source.empty()) List3.AddItem(line + "," + source);
}

bool frmgcxm::Choosable(const std::string& line) {
  const auto library = quota::LibraryOfBrowserName(Combo1.Text());
  if (!library) return true;
  const double number = vb::Val(line);
  const composition::Fault fault = quota::DataLineFault(app_, *library, number);
  if (!fault) return true;
  // Chosen, it would be costed at nothing; named here, it can be mended first.
  app_.host.MsgBox(quota::UnreadableQuota(library, number, composition::Words(fault)) +
                       "\r\n\r\n不能选用本定额，请在定额库中改正后再试试。",
                   ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
  return false;
}

void frmgcxm::List3_Click() {
  ui::Quietly([&] {
    if (List3.ListIndex() >= 0) Text3.SetText(List3.Text());
  });
}

void frmgcxm::List3_DblClick() {
  ui::Quietly([&] { RemovePicked(); });
}

void frmgcxm::RemovePicked() {
  const int i = List3.ListIndex();
  if (i < 0) return;
  List3.RemoveItem(i);
  if (List3.ListCount() == 0) Command1.SetEnabled(false);
}

void frmgcxm::Command1_Click() {
  auto& p = app_.pub;
  frmzhuct& main = app_.Frmzhuct();
  // Quota rows go only where typing would let them; the chosen list stays.
  if (!main.QuotaRowsMayGoBelow(app_.MainSheet().Row(), List3.ListCount(),
                                "本项目设置为单价乘数量，\r\n \r\n添加的工程细目将不参加计算。"))
    return;
  bool inserted = false;
  bool done = false;
  try {
    done = InsertPicked(inserted);
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    done = false;
  }
  // A tree left in insertion mode would let later commands insert unasked.
  if (main.TreeView4.Visible()) p.TreeSyncEdit = 0;
  // Rows that went in changed the project, also when a later one failed.
  if (inserted) p.ProjectModified = 1;
  if (!done) {
    std::string message = "在将选定的定额号添加到表格时出错";
    if (p.ProjectSubKind == 88) message += "\r\n请在表格中插入足够的行";
    app_.host.MsgBox(message, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return;
  }
  List3.Clear();
  Hide();
}

bool frmgcxm::InsertPicked(bool& inserted) {
  auto& p = app_.pub;
  frmzhuct& main = app_.Frmzhuct();
  ui::Grid& g = app_.MainSheet();
  int R = g.Row();
  const bool tree = main.TreeView4.Visible();
  if (tree) p.TreeSyncEdit = 1;

  std::string parentUnit;
  double parentQuantity = 0;
  for (int r = R; r >= 1; --r) {
    if (!vb::Trim(g.TextMatrix(r, MainSheet::PartNo)).empty() ||
        !vb::Trim(g.TextMatrix(r, MainSheet::ItemNo)).empty() ||
        !vb::Trim(g.TextMatrix(r, MainSheet::SectionNo)).empty()) {
      parentUnit = vb::Trim(g.TextMatrix(r, MainSheet::Unit));
      parentQuantity = vb::Val(g.TextMatrix(r, MainSheet::Quantity));
      break;
    }
  }
  const bool related = vb::Trim(main.StatusBar1.Panels("stazt6").Text()) == "相关";

  while (List3.ListCount() > 0) {
    const std::string entry = List3.List(0);
    if (p.ProjectSubKind == 88 && R == g.Rows() - 1) {
      if (!main.Chrh().inserted) return false;
    }
    const frmzhuct::InsertedRow row = main.Chrh();
    if (!row.inserted) return false;
    const int W = row.row;
    inserted = true;
    // The entry is in the sheet: a failure further on must not insert it again.
    List3.RemoveItem(0);

    p.CurrentLine = entry;
    modpubvar::SplitQuotaLine(app_);
    const auto f = p.LineFields;
    g.SetTextMatrix(W, MainSheet::QuotaNo, f[1]);
    g.SetTextMatrix(W, MainSheet::Name, p.QuotaNameIndent + f[2]);
    g.SetTextMatrix(W, MainSheet::Unit, f[4]);
    g.SetTextMatrix(W, MainSheet::QuotaQuantity, f[3]);
    g.SetTextMatrix(W, MainSheet::QuotaSource, f[5]);
    g.SetTextMatrix(W, MainSheet::QuotaData, "");
    FormatQuotaRow(app_, g, W);
    main.MarkRowsUsed(W, W);

    if (related && parentQuantity != 0 && vb::Val(g.TextMatrix(W, MainSheet::Quantity)) == 0) {
      double q = parentQuantity;
      if (vb::Trim(g.TextMatrix(W, MainSheet::Unit)) == "t" && parentUnit == "kg") q /= 1000;
      g.SetTextMatrix(W, MainSheet::Quantity, quota::GridNumberText(q));
    }

    if (tree && p.TreeSyncEdit == 1) {
      ui::TreeView& t = main.TreeView4;
      const std::string key = vb::CStr(vb::Val(g.TextMatrix(W, MainSheet::RowId))) + "_";
      const std::string text = f[1] + " " + f[2];
      const auto [image, selectedImage] = shell::TreeNodePictures(shell::TreeRowClass::Quota, false);
      if (ui::Node* selected = t.SelectedItem()) {
        if (vb::Val(selected->Text()) >= 10000) {
          ui::Node& n = t.Add(selected->Key(), ui::Relation::Next, key, text, image, selectedImage);
          t.SetSelectedItem(&n);
        } else {
          t.Add(selected->Key(), ui::Relation::Child, key, text, image, selectedImage);
          selected->SetExpanded(true);
        }
      }
    }

    g.SetRow(W);
    R = W;
    p.ResourcesScreened = 0;
  }
  return true;
}

void frmgcxm::Command2_Click() {
  try {
    auto& p = app_.pub;
    const std::string line = List2.Text();
    if (vb::Val(line) >= 10000 && p.AddQuotaMode == 2) {
      if (!Choosable(line)) return;
      p.CurrentLine = line;
      modpubvar::SplitQuotaLine(app_);
      const auto f = p.LineFields;
      ui::Grid& g = app_.MainSheet();
      const int r = p.CurrentRow;
      g.SetTextMatrix(r, MainSheet::QuotaNo, f[1]);
      g.SetTextMatrix(r, MainSheet::Name, p.QuotaNameIndent + vb::Trim(f[2]));
      g.SetTextMatrix(r, MainSheet::Unit, f[4]);
      g.SetTextMatrix(r, MainSheet::QuotaQuantity, f[3]);
      if (const std::string source = SourceTextOf(Combo1.Text()); !source.empty())
        g.SetTextMatrix(r, MainSheet::QuotaSource, source);
      // The adjustments belonged to the old quota.
      for (int c : {MainSheet::AdjustState, MainSheet::AdjustNote, MainSheet::Substitution,
                    MainSheet::Combination, MainSheet::QuotaData, MainSheet::BudgetPrice})
        g.SetTextMatrix(r, c, "");
      FormatQuotaRow(app_, g, r);
      p.ResourcesScreened = 0;
      p.ProjectModified = 1;
    }
    List3.Clear();
    Hide();
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    if (host()) host()->Unload(*this);
  }
}

void frmgcxm::Command3_Click() {
  try {
    List3.Clear();
    Hide();
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    if (host()) host()->Unload(*this);
  }
}
