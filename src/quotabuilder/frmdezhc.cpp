#include "quotabuilder/frmdezhc.h"

#include <string>
#include <utility>

#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quotabuilder/frmdorvek.h"

frmdezhc::frmdezhc(frmdorvek& main) : Form("frmdezhc"), main_(main) {
  SetCaption("定额组合");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetClientSize(4680, 3000);
  const struct {
    ui::Label& label;
    ui::ComboBox& box;
    const char* caption;
    int top;
  } fields[] = {{Label1, Combo1, "主定额   ＝", 240},
                {Label2, Combo2, "组合定额1＝", 1080},
                {Label3, Combo3, "组合定额2＝", 1560},
                {Label4, Combo4, "组合定额3＝", 2040}};
  for (const auto& f : fields) {
    f.label.SetCaption(f.caption);
    f.label.Move(120, f.top + 45, 1080, 255);
    f.box.Move(1200, f.top, 3375, 300);
  }
  // The etched rule between the main quota and the combined ones.
  Line1.Move(120, 830, 4440, 15);
  Line1.SetBackColor(ui::Colour(0x808080));
  Line2.Move(120, 845, 4440, 15);
  Line2.SetBackColor(ui::Colour(0xFFFFFF));
  Command1.SetCaption("确定");
  Command1.Move(2640, 2520, 975, 375);
  Command2.SetCaption("取消");
  Command2.Move(3600, 2520, 975, 375);
  Command2.SetCancel(true);

  Load.connect([this] { Form_Load(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
}

void frmdezhc::Form_Load() {
  ui::Trap(main_.GetHost(), "在启动定额组合窗体时出错，请再试试。", [&] {
    for (ui::ComboBox* box : {&Combo1, &Combo2, &Combo3, &Combo4}) {
      box->Clear();
      box->SetText("");
    }
    const ui::Grid& quotas = main_.VSFlexGrid2.grid;
    for (int i = 1; i < quotas.Rows(); ++i) {
      const std::string& code = quotas.TextMatrix(i, 1);
      if (vb::Int(vb::Val(code) / 10000) == 0) continue;
      const std::string entry = code + "," + vb::Trim(quotas.TextMatrix(i, 2)) + "," +
                                vb::Trim(quotas.TextMatrix(i, 3)) + "," +
                                vb::Trim(quotas.TextMatrix(i, 4));
      for (ui::ComboBox* box : {&Combo1, &Combo2, &Combo3, &Combo4}) box->AddItem(entry);
    }
    const ui::Grid& g = main_.VSFlexGrid3.grid;
    const int r = main_.m.CurrentRow;
    const std::pair<ui::ComboBox*, int> presets[] = {
        {&Combo1, 1}, {&Combo2, 3}, {&Combo3, 4}, {&Combo4, 5}};
    for (const auto& [box, col] : presets)
      if (vb::Val(g.TextMatrix(r, col)) >= 10000) box->SetText(g.TextMatrix(r, col));
  });
}

void frmdezhc::Command1_Click() {
  const std::pair<const ui::ComboBox*, const char*> boxes[] = {
      {&Combo1, "主定额"}, {&Combo2, "组合定额1"}, {&Combo3, "组合定额2"}, {&Combo4, "组合定额3"}};
  // A box holds an entry of its list or a typed quota number: anything else
  // would be written as the number it begins with, or as none.
  for (const auto& [box, field] : boxes) {
    const std::string text = box->Text();
    if (box->IndexOf(text) >= 0) continue;
    if (ui::RefuseFigure(main_.GetHost(), std::string(field), text)) return;
    if (quotabuilder::CombinedQuotaText(text)) continue;
    main_.GetHost().MsgBox(std::string(field) + "不是定额号，请重新输入。", ui::MsgButtons::OK,
                           ui::MsgIcon::Information, "信息提示");
    return;
  }
  const bool written = ui::Trap(main_.GetHost(), "在将数据写入到表格时出错，请再试试。", [&] {
    ui::Grid& g = main_.VSFlexGrid3.grid;
    const int r = main_.m.CurrentRow;
    const double mainQuota = vb::Val(Combo1.Text());
    if (mainQuota > 10000) {
      g.SetTextMatrix(r, 1, quotabuilder::CellNumber(mainQuota));
      const ui::Grid& quotas = main_.VSFlexGrid2.grid;
      for (int i = 1; i < quotas.Rows(); ++i) {
        if (vb::Val(quotas.TextMatrix(i, 1)) != mainQuota) continue;
        g.SetTextMatrix(r, 2,
                        vb::Trim(quotas.TextMatrix(i, 2)) + "," +
                            vb::Trim(quotas.TextMatrix(i, 3)) + "," +
                            vb::Trim(quotas.TextMatrix(i, 4)));
        break;
      }
    } else {
      g.SetTextMatrix(r, 1, "");
      g.SetTextMatrix(r, 2, "");
    }
    const std::pair<ui::ComboBox*, int> combined[] = {{&Combo2, 3}, {&Combo3, 4}, {&Combo4, 5}};
    for (const auto& [box, col] : combined) {
      const double n = vb::Val(box->Text());
      g.SetTextMatrix(r, col, n > 10000 ? quotabuilder::CellNumber(n) : std::string());
    }
  });
  if (written) main_.GetHost().Unload(*this);
}

void frmdezhc::Command2_Click() {
  main_.GetHost().Unload(*this);
}
