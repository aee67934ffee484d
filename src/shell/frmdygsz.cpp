#include "shell/frmdygsz.h"

#include <string>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"

namespace {
constexpr int kAligns[] = {1, 4, 7, 9};
}

frmdygsz::frmdygsz(App& app) : Form("frmdygsz"), app_(app) {
  SetCaption("单元格设置");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetClientSize(4920, 3000);

  Frame1.SetCaption("对齐方式");
  Frame1.Move(120, 120, 2280, 2160);
  ui::OptionButton* options[] = {&Option1, &Option2, &Option3, &Option4};
  const char* aligns[] = {"左对齐", "居中", "右对齐", "正常"};
  for (int i = 0; i < 4; ++i) {
    options[i]->SetCaption(aligns[i]);
    options[i]->Move(240, 360 + 420 * i, 1800, 300);
  }
  Frame2.SetCaption("格式设置");
  Frame2.Move(2520, 120, 2280, 1320);
  ui::CheckBox* styles[] = {&Check1, &Check2, &Check3};
  const char* styleCaptions[] = {"加粗(B)", "倾斜(I)", "下划线(U)"};
  for (int i = 0; i < 3; ++i) {
    styles[i]->SetCaption(styleCaptions[i]);
    styles[i]->Move(240, 300 + 320 * i, 1800, 300);
  }
  Frame3.SetCaption("颜色设置");
  Frame3.Move(2520, 1500, 2280, 780);
  Command2.SetCaption("填充");
  Command2.Move(120, 300, 600, 330);
  Picture1.Move(750, 315, 300, 300);
  Command3.SetCaption("文字");
  Command3.Move(1200, 300, 600, 330);
  Picture2.Move(1830, 315, 300, 300);
  for (ui::PictureBox* p : {&Picture1, &Picture2}) p->SetBorderStyle(1);
  Command4.SetCaption("默认");
  Command4.Move(120, 2460, 1095, 375);
  Command1.SetCaption("确定");
  Command1.Move(3705, 2460, 1095, 375);

  Load.connect([this] { Form_Load(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  Command4.Click.connect([this] { Command4_Click(); });
  KeyDown.connect([this](int& key, int shift) { Form_KeyDown(key, shift); });
}

void frmdygsz::Form_Load() {
  ui::Quietly([&] {
    Check1.SetFontBold(true);
    Check2.SetFontItalic(true);
    Check3.SetFontUnderline(true);
    const ui::Grid& g = app_.MainSheet();
    row_ = g.Row();
    col_ = g.Col();
    SetCaption("单元格设置  " + g.TextMatrix(row_, col_) + "  第" + std::to_string(row_) +
               "行  第" + std::to_string(col_) + "列");
    ui::OptionButton* options[] = {&Option1, &Option2, &Option3, &Option4};
    const int align = g.CellAlignment(row_, col_);
    for (int i = 0; i < 4; ++i)
      if (kAligns[i] == align) options[i]->SetValue(true);
    Check1.SetValue(g.CellBold(row_, col_) ? 1 : 0);
    Check2.SetValue(g.CellItalic(row_, col_) ? 1 : 0);
    Check3.SetValue(g.CellUnderline(row_, col_) ? 1 : 0);
    Picture1.SetBackColor(static_cast<int32_t>(g.CellBackColor(row_, col_)));
    Picture2.SetBackColor(static_cast<int32_t>(g.CellForeColor(row_, col_)));
  });
}

void frmdygsz::Command2_Click() {
  ui::Quietly([&] {
    if (col_ == 0)
      app_.host.MsgBox("对第一列的单元格颜色进行填充，是无效的。", ui::MsgButtons::OK,
                       ui::MsgIcon::Information, "信息提示");
    const auto chosen = app_.host.ChooseColour(lastColour_);
    if (!chosen) return;
    lastColour_ = *chosen;
    Picture1.SetBackColor(*chosen);
  });
}

void frmdygsz::Command3_Click() {
  ui::Quietly([&] {
    const auto chosen = app_.host.ChooseColour(lastColour_);
    if (!chosen) return;
    lastColour_ = *chosen;
    Picture2.SetBackColor(*chosen);
  });
}

void frmdygsz::Command4_Click() {
  ui::Quietly([&] {
    const ui::Grid& g = app_.MainSheet();
    (col_ == 3 ? Option1 : Option4).SetValue(true);
    for (ui::CheckBox* c : {&Check1, &Check2, &Check3}) c->SetValue(0);
    Picture1.SetBackColor(0);
    const auto& p = app_.pub;
    auto filled = [&](int c) { return !vb::Trim(g.TextMatrix(row_, c)).empty(); };
    int32_t text = 0;
    if (filled(0))
      text = p.LevelColour1;
    else if (filled(1))
      text = p.LevelColour2;
    else if (filled(2))
      text = p.LevelColour3;
    else if (vb::Val(g.TextMatrix(row_, 4)) >= 10000)
      text = p.LevelColour4;
    Picture2.SetBackColor(text);
  });
}

void frmdygsz::Command1_Click() {
  ui::Quietly([&] {
    ui::Grid& g = app_.MainSheet();
    const ui::OptionButton* options[] = {&Option1, &Option2, &Option3, &Option4};
    for (int i = 0; i < 4; ++i)
      if (options[i]->Value()) g.SetCellAlignment(row_, col_, kAligns[i]);
    g.SetCellBold(row_, col_, Check1.Value() == 1);
    g.SetCellItalic(row_, col_, Check2.Value() == 1);
    g.SetCellUnderline(row_, col_, Check3.Value() == 1);
    g.SetCellBackColor(row_, col_, Picture1.BackColor());
    g.SetCellForeColor(row_, col_, Picture2.BackColor());
    app_.pub.ProjectModified = 1;
    if (host()) host()->Unload(*this);
  });
}

void frmdygsz::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode != 27) return;
  keyCode = 0;
  if (host()) host()->Unload(*this);
}
