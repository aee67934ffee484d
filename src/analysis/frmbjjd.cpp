#include "analysis/frmbjjd.h"

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/project_tree.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "sheet/cell_rules.h"

frmbjjd::frmbjjd(App& app) : Form("frmbjjd"), app_(app) {
  SetCaption("编辑文本");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(1);
  SetKeyPreview(true);
  SetClientSize(6000, 2880);

  const int h = 330;
  Label1.SetCaption("部");
  Label1.Move(240, 300, 360, 255);
  Text1.Move(660, 240, 900, h);
  Label2.SetCaption("项");
  Label2.Move(1800, 300, 360, 255);
  Text2.Move(2220, 240, 900, h);
  Label3.SetCaption("节");
  Label3.Move(3360, 300, 360, 255);
  Text3.Move(3780, 240, 900, h);
  Label4.SetCaption("名称");
  Label4.Move(240, 750, 900, 255);
  Text4.Move(1200, 690, 4560, h);
  Label5.SetCaption("单位");
  Label5.Move(240, 1200, 900, 255);
  Text5.Move(1200, 1140, 1200, h);
  Label6.SetCaption("工程量");
  Label6.Move(2640, 1200, 900, 255);
  Text6.Move(3600, 1140, 2160, h);
  Label7.SetCaption("费用类别");
  Label7.Move(240, 1650, 900, 255);
  Combo1.Move(1200, 1590, 2700, h);
  Command1.SetCaption("确定");
  Command1.SetDefault(true);
  Command1.Move(3000, 2220, 1300, 405);
  Command2.SetCaption("取消");
  Command2.SetCancel(true);
  Command2.Move(4460, 2220, 1300, 405);

  Load.connect([this] { Form_Load(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
}

std::vector<frmbjjd::Field> frmbjjd::Fields() {
  return {{&Text1, MainSheet::PartNo},      {&Text2, MainSheet::ItemNo},
          {&Text3, MainSheet::SectionNo},   {&Text4, MainSheet::Name},
          {&Text5, MainSheet::Unit},        {&Text6, MainSheet::Quantity},
          {&Combo1, MainSheet::FeeCategory}};
}

// A quota row's name carries the sheet's indent, which the commit puts back.
std::string frmbjjd::Shown(int col) const {
  const ui::Grid& g = app_.MainSheet();
  std::string text = g.TextMatrix(row_, col);
  const std::string& indent = app_.pub.QuotaNameIndent;
  if (col == MainSheet::Name && MainSheet::IsQuotaRow(g, row_) && !indent.empty() &&
      text.starts_with(indent))
    text.erase(0, indent.size());
  return text;
}

void frmbjjd::Form_Load() {
  ui::Quietly([&] {
    const ModPubVar& p = app_.pub;
    const ui::Grid& g = app_.MainSheet();
    row_ = p.CurrentRow;
    if (row_ < 1 || row_ >= g.Rows()) {
      if (host()) host()->Unload(*this);
      return;
    }
    Combo1.Clear();
    Combo1.AddItem("");
    for (int c = 1; c <= 29; ++c) {
      const std::string name = vb::Trim(p.FeeCategoryNames[c]);
      if (!name.empty()) Combo1.AddItem(name);
    }
    for (const Field& f : Fields()) {
      f.box->SetText(Shown(f.col));
      f.box->SetEnabled(sheet::CommandMayWrite(g, row_, f.col, p.ProjectKind, p.ProjectSubKind));
    }
  });
}

void frmbjjd::Command1_Click() {
  ui::Quietly([&] {
    frmzhuct& main = app_.Frmzhuct();
    ui::Grid& g = app_.MainSheet();
    if (row_ < 1 || row_ >= g.Rows()) return;
    const ModPubVar& p = app_.pub;
    for (const Field& f : Fields()) {
      const std::string text = f.box->Text();
      if (text == Shown(f.col)) continue;
      if (!sheet::CommandMayWrite(g, row_, f.col, p.ProjectKind, p.ProjectSubKind)) continue;
      main.WriteAsTyped(row_, f.col, text);
    }
    if (ui::Node* node = main.TreeView4.FindNode(shell::TreeNodeKey(g, row_)))
      node->SetText(shell::TreeNodeText(g, row_, main.cdsxssj.Checked()));
    main.Subsxjss();
  });
  if (host()) host()->Unload(*this);
}

void frmbjjd::Command2_Click() {
  if (host()) host()->Unload(*this);
}
