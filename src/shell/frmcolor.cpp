#include "shell/frmcolor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "shell/colour_schemes.h"
#include "shell/qelmo_ini.h"

namespace {

constexpr const char* kAskTitle = "问题提示";
constexpr const char* kPictureFilter = "图片(*.jpg;*.bmp)|*.jpg;*.bmp|所有文件(*.*)|*.*";
const char* const kAlignTexts[] = {"左对齐", "居中", "右对齐"};

// The number a text begins with, blanks ignored; 0 when it begins with none.
double Leading(const std::string& text) {
  const double v = vb::Val(text);
  return std::isfinite(v) ? v : 0;
}

int AlignCode(const std::string& text) {
  if (text == kAlignTexts[0]) return 1;
  if (text == kAlignTexts[1]) return 4;
  if (text == kAlignTexts[2]) return 7;
  return 0;
}

const char* AlignText(int code) {
  switch (code) {
    case 1:
      return kAlignTexts[0];
    case 4:
      return kAlignTexts[1];
    case 7:
      return kAlignTexts[2];
    default:
      return nullptr;
  }
}

std::string TrueFalse(bool v) {
  return v ? "True" : "False";
}

}  // namespace

const std::vector<std::string>& frmcolor::FixedStyles() {
  static const std::vector<std::string> styles{
      "固定单元格形式 无",       "固定单元格形式 平面",     "固定单元格形式 凹陷",
      "固定单元格形式 凸起",     "固定单元格形式 竖向平面", "固定单元格形式 竖向凹陷",
      "固定单元格形式 竖向凸起", "固定单元格形式 竖向间隔", "固定单元格形式 横向平面",
      "固定单元格形式 横向凹陷", "固定单元格形式 横向凸起", "固定单元格形式 横向间隔",
      "固定单元格形式 浏览器",   "固定单元格形式 Excel形式"};
  return styles;
}

frmcolor::frmcolor(App& app)
    : Form("frmcolor"),
      SSTab1(*this, "SSTab1", 6),
      Frame1(SSTab1.Page(0), "Frame1"),
      Text1(Frame1, "Text1"),
      Text2(Frame1, "Text2"),
      Text3(Frame1, "Text3"),
      Text4(Frame1, "Text4"),
      Command2(Frame1, "Command2"),
      Command8(Frame1, "Command8"),
      UpDown1(Frame1, "UpDown1"),
      UpDown2(Frame1, "UpDown2"),
      Frame2(SSTab1.Page(0), "Frame2"),
      Option1(Frame2, "Option1"),
      Option2(Frame2, "Option2"),
      Frame3(SSTab1.Page(0), "Frame3"),
      Combo1(Frame3, "Combo1"),
      Text5(Frame3, "Text5"),
      Command13(Frame3, "Command13"),
      Frame4(SSTab1.Page(1), "Frame4"),
      Picture5(Frame4, "Picture5"),
      Picture6(Frame4, "Picture6"),
      Picture7(Frame4, "Picture7"),
      Command10(Frame4, "Command10"),
      Command11(Frame4, "Command11"),
      Command12(Frame4, "Command12"),
      Frame5(SSTab1.Page(1), "Frame5"),
      Picture1(Frame5, "Picture1"),
      Picture2(Frame5, "Picture2"),
      Picture3(Frame5, "Picture3"),
      Picture4(Frame5, "Picture4"),
      Command4(Frame5, "Command4"),
      Command5(Frame5, "Command5"),
      Command6(Frame5, "Command6"),
      Command7(Frame5, "Command7"),
      Frame6(SSTab1.Page(2), "Frame6"),
      Combo2(Frame6, "Combo2"),
      Combo3(Frame6, "Combo3"),
      Combo4(Frame6, "Combo4"),
      Combo5(Frame6, "Combo5"),
      Text6(SSTab1.Page(3), "Text6"),
      Command14(SSTab1.Page(3), "Command14"),
      Picture8(SSTab1.Page(3), "Picture8"),
      Text8(SSTab1.Page(3), "Text8"),
      Command15(SSTab1.Page(3), "Command15"),
      Picture9(SSTab1.Page(3), "Picture9"),
      Frame7(SSTab1.Page(4), "Frame7"),
      Combo7(Frame7, "Combo7"),
      Combo8(Frame7, "Combo8"),
      Frame8(SSTab1.Page(4), "Frame8"),
      Combo6(Frame8, "Combo6"),
      Check1(Frame8, "Check1"),
      Text7(Frame8, "Text7"),
      Check2(Frame8, "Check2"),
      Check3(Frame8, "Check3"),
      Check6(Frame8, "Check6"),
      Frame9(SSTab1.Page(5), "Frame9"),
      Check4(Frame9, "Check4"),
      Text9(Frame9, "Text9"),
      UpDown3(Frame9, "UpDown3"),
      Command3(*this, "Command3"),
      Command1(*this, "Command1"),
      Command9(*this, "Command9"),
      app_(app) {
  SetCaption("属性设置");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetClientSize(6600, 5160);

  SSTab1.Move(120, 120, 6360, 4380);
  SSTab1.SetTabsPerRow(6);
  const char* tabs[] = {"字体行高", "颜色", "对齐", "图片", "数值", "保存"};
  for (int i = 0; i < 6; ++i) SSTab1.SetTabCaption(i, tabs[i]);

  // 字体行高
  Frame1.SetCaption("字体行高");
  Frame1.Move(120, 480, 3480, 3720);
  AddLabel(Frame1, "表头字体", 180, 420, 900, 255);
  Text1.Move(1080, 360, 1680, 330);
  Command2.Move(2820, 360, 480, 330);
  AddLabel(Frame1, "表格字体", 180, 1020, 900, 255);
  Text2.Move(1080, 960, 1680, 330);
  Command8.Move(2820, 960, 480, 330);
  AddLabel(Frame1, "表头行高", 180, 1620, 900, 255);
  Text3.Move(1080, 1560, 1440, 330);
  UpDown1.Move(2520, 1560, 255, 330);
  AddLabel(Frame1, "表格行高", 180, 2220, 900, 255);
  Text4.Move(1080, 2160, 1440, 330);
  UpDown2.Move(2520, 2160, 255, 330);
  for (ui::TextBox* sample : {&Text1, &Text2}) {
    sample->SetLocked(true);
    sample->SetAlignment(2);
  }
  Text1.SetText("表头字体");
  Text2.SetText("表格字体");
  for (ui::CommandButton* b : {&Command2, &Command8}) b->SetCaption("…");
  for (auto [box, spin] : {std::pair{&Text3, &UpDown1}, std::pair{&Text4, &UpDown2}}) {
    box->SetAlignment(2);
    spin->SetRange(300, 900);
    spin->SetIncrement(15);
    spin->SetBuddy(box, true);
  }
  Frame2.SetCaption("软件使用情况");
  Frame2.Move(3720, 480, 2520, 1320);
  Option1.SetCaption("本软件使用熟练者");
  Option1.Move(180, 360, 2200, 300);
  Option2.SetCaption("本软件使用一般者");
  Option2.Move(180, 780, 2200, 300);
  Frame3.SetCaption("方案");
  Frame3.Move(3720, 1920, 2520, 2280);
  Combo1.Move(180, 360, 2160, 300);
  AddLabel(Frame3, "新方案名称", 180, 900, 1500, 255);
  Text5.Move(180, 1200, 2160, 330);
  Command13.SetCaption("保存");
  Command13.Move(1260, 1680, 1080, 375);

  // 颜色
  Frame4.SetCaption("表格颜色");
  Frame4.Move(120, 480, 6120, 1560);
  Frame5.SetCaption("项目节颜色");
  Frame5.Move(120, 2160, 6120, 2040);
  const char* gridLabels[] = {"表格背景色", "表格底色", "表格网线颜色"};
  ui::PictureBox* gridSwatches[] = {&Picture5, &Picture6, &Picture7};
  ui::CommandButton* gridButtons[] = {&Command10, &Command11, &Command12};
  for (int i = 0; i < 3; ++i) {
    const int y = 300 + 400 * i;
    AddLabel(Frame4, gridLabels[i], 240, y + 60, 1800, 255);
    gridSwatches[i]->Move(2160, y, 2400, 300);
    gridButtons[i]->Move(4680, y, 480, 300);
  }
  const char* levelLabels[] = {"项或章字颜色", "目或节字颜色", "节或小节字颜色", "细目字体颜色"};
  ui::PictureBox* levelSwatches[] = {&Picture1, &Picture2, &Picture3, &Picture4};
  ui::CommandButton* levelButtons[] = {&Command4, &Command5, &Command6, &Command7};
  for (int i = 0; i < 4; ++i) {
    const int y = 300 + 420 * i;
    AddLabel(Frame5, levelLabels[i], 240, y + 60, 1800, 255);
    levelSwatches[i]->Move(2160, y, 2400, 300);
    levelButtons[i]->Move(4680, y, 480, 300);
  }
  for (int i = 0; i < 7; ++i) {
    Swatch(i).SetBorderStyle(1);
    ui::CommandButton& b = i < 4 ? *levelButtons[i] : *gridButtons[i - 4];
    b.SetCaption("…");
    b.Click.connect([this, i] { ColourButton_Click(i); });
  }

  // 对齐
  Frame6.SetCaption("对齐");
  Frame6.Move(120, 480, 6120, 2160);
  const char* alignLabels[] = {"项或章号", "目或节号", "节或小节号", "细目名称"};
  for (int level = 1; level <= 4; ++level) {
    const int y = 360 + 420 * (level - 1);
    AddLabel(Frame6, alignLabels[level - 1], 240, y + 40, 1500, 255);
    AlignCombo(level).Move(1920, y, 2160, 300);
    AlignCombo(level).Click.connect([this, level] { AlignCombo_Click(level); });
  }

  // 图片
  AddLabel(SSTab1.Page(3), "表格图片路径", 240, 600, 1320, 255);
  Text6.Move(1560, 540, 4080, 330);
  Command14.Move(5700, 540, 480, 330);
  Picture8.Move(1560, 960, 1550, 950);
  AddLabel(SSTab1.Page(3), "", 240, 2040, 5940, 15).SetBorderStyle(1);
  AddLabel(SSTab1.Page(3), "启动图片", 240, 2220, 1320, 255);
  Text8.Move(1560, 2160, 4080, 330);
  Command15.Move(5700, 2160, 480, 330);
  Picture9.Move(1560, 2580, 1550, 950);
  Picture9.SetToolTipText("310×190图像");
  for (ui::TextBox* t : {&Text6, &Text8}) t->SetLocked(true);
  for (ui::CommandButton* b : {&Command14, &Command15}) b->SetCaption("…");
  for (ui::PictureBox* p : {&Picture8, &Picture9}) p->SetBorderStyle(1);

  // 数值
  Frame7.SetCaption("小数位数");
  Frame7.Move(120, 480, 6120, 1080);
  AddLabel(Frame7, "单价保留位数", 240, 420, 1320, 255);
  Combo7.Move(1560, 360, 1080, 300);
  AddLabel(Frame7, "建安费位数", 3000, 420, 1320, 255);
  Combo8.Move(4320, 360, 1080, 300);
  Frame8.SetCaption("其他设置");
  Frame8.Move(120, 1680, 6120, 2520);
  AddLabel(Frame8, "固定行列属性", 240, 420, 1320, 255);
  Combo6.Move(1560, 360, 2880, 300);
  Check1.SetCaption("项目节名称自动换行");
  Check1.Move(240, 840, 2640, 300);
  AddLabel(Frame8, "主表格固定列数", 3120, 900, 1560, 255);
  Text7.Move(4680, 840, 720, 300);
  Check2.SetCaption("定额按单价算合价");
  Check2.Move(240, 1260, 2640, 300);
  Check3.SetCaption("精简型配合比代号");
  Check3.SetToolTipText("不显示卵石及掺合料配合比");
  Check3.Move(3120, 1260, 2640, 300);
  Check6.SetCaption("不显示定额查找");
  Check6.SetToolTipText("显示定额查找框");
  Check6.Move(240, 1680, 2640, 300);

  // 保存
  Frame9.SetCaption("保存时间");
  Frame9.Move(120, 480, 6120, 1080);
  Check4.SetCaption("自动保存时间间隔");
  Check4.Move(240, 420, 2160, 300);
  Text9.Move(2520, 400, 720, 330);
  UpDown3.Move(3240, 400, 255, 330);
  UpDown3.SetRange(0, 60);
  UpDown3.SetIncrement(1);
  UpDown3.SetBuddy(&Text9, true);
  AddLabel(Frame9, "分钟(M)", 3600, 460, 900, 255);

  Command3.SetCaption("默认值");
  Command3.Move(120, 4650, 1200, 375);
  Command1.SetCaption("确定");
  Command1.Move(3960, 4650, 1200, 375);
  Command9.SetCaption("取消");
  Command9.Move(5280, 4650, 1200, 375);

  // The ordinary user shows at every opening, whatever the menus show.
  Option2.SetValue(true);

  // A spinner steps from what its box holds.
  for (auto [box, spin] :
       {std::pair{&Text3, &UpDown1}, std::pair{&Text4, &UpDown2}, std::pair{&Text9, &UpDown3}}) {
    box->Change.connect([this, box = box, spin = spin] {
      const std::string t = vb::Trim(box->Text());
      const double v = vb::Val(t);
      if (t.empty() || v != std::floor(v) || v < spin->Min() || v > spin->Max()) return;
      if (spin->Value() == vb::ToIntegerOr<int>(v, 0)) return;  // the spinner's own step
      steppingMinutes_ = true;
      ui::Quietly([&] { spin->SetValue(vb::ToIntegerOr<int>(v, 0)); });
      steppingMinutes_ = false;
      if (spin == &UpDown3) lastMinutes_ = spin->Value();
    });
  }

  Load.connect([this] { Form_Load(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command9.Click.connect([this] { Command9_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  Combo1.Click.connect([this] { Combo1_Click(); });
  Command13.Click.connect([this] { Command13_Click(); });
  Command2.Click.connect([this] { FontButton_Click(true); });
  Command8.Click.connect([this] { FontButton_Click(false); });
  Command14.Click.connect([this] { PictureButton_Click(true); });
  Command15.Click.connect([this] { PictureButton_Click(false); });
  Option1.Click.connect([this] { Option1_Click(); });
  Option2.Click.connect([this] { Option2_Click(); });
  Check4.Click.connect([this] { Check4_Click(); });
  Text9.Change.connect([this] { FollowMinutes(); });
  UpDown3.Change.connect([this] { UpDown3_Change(); });
  Text7.Change.connect([this] { Text7_Change(); });
  KeyDown.connect([this](int& key, int shift) { Form_KeyDown(key, shift); });
  QueryUnload.connect([this](bool&, ui::UnloadMode mode) {
    // The close box leaves as 取消 does.
    if (mode == ui::UnloadMode::ControlMenu) Restore();
  });
}

ui::Label& frmcolor::AddLabel(ui::Control& in, const std::string& caption, int x, int y, int w,
                              int h) {
  auto label = std::make_unique<ui::Label>(in, "Label" + std::to_string(labels_.size() + 1));
  label->SetCaption(caption);
  label->Move(x, y, w, h);
  labels_.push_back(std::move(label));
  return *labels_.back();
}

int32_t& frmcolor::ColourSetting(int i) {
  auto& p = app_.pub;
  int32_t* settings[] = {&p.LevelColour1,   &p.LevelColour2,   &p.LevelColour3,  &p.LevelColour4,
                         &p.GridBackColour, &p.CellBackColour, &p.GridLineColour};
  return *settings[i];
}

int16_t& frmcolor::AlignSetting(int level) {
  auto& p = app_.pub;
  int16_t* settings[] = {&p.LevelAlign1, &p.LevelAlign2, &p.LevelAlign3, &p.LevelAlign4};
  return *settings[level - 1];
}

ui::PictureBox& frmcolor::Swatch(int i) {
  ui::PictureBox* swatches[] = {&Picture1, &Picture2, &Picture3, &Picture4,
                                &Picture5, &Picture6, &Picture7};
  return *swatches[i];
}

ui::ComboBox& frmcolor::AlignCombo(int level) {
  ui::ComboBox* lists[] = {&Combo2, &Combo3, &Combo4, &Combo5};
  return *lists[level - 1];
}

void frmcolor::ShowSampleFont(ui::TextBox& sample, const ui::Font& f) {
  ui::Font shown = sample.GetFont();
  shown.Name = f.Name;
  shown.Size = f.Size;
  shown.Bold = f.Bold;
  shown.Italic = f.Italic;
  sample.SetFont(shown);
}

void frmcolor::ShowDragMenus(bool show) {
  frmzhuct& main = app_.Frmzhuct();
  for (ui::Menu* m : {&main.cdqxtd, &main.cdtddh, &main.cdtddoh, &main.xl29}) m->SetVisible(show);
  if (!show) app_.MainSheet().SetSelectionMode(ui::SelectionMode::Free);
}

void frmcolor::Form_Load() {
  ui::Quietly([&] {
    auto& p = app_.pub;
    ui::Grid& g = app_.MainSheet();
    frmzhuct& main = app_.Frmzhuct();
    for (int i = 0; i < 7; ++i) before_.colours[i] = ColourSetting(i);
    for (int level = 1; level <= 4; ++level) before_.aligns[level - 1] = AlignSetting(level);
    before_.picturePath = p.GridPicturePath;
    before_.dragMenus = main.cdtddh.Visible();
    fontChosen_[0] = fontChosen_[1] = false;
    lastColour_ = 0;

    for (int i = 0; i < 7; ++i) Swatch(i).SetBackColor(ColourSetting(i));
    Text3.SetText(vb::Trim(vb::Str(g.RowHeight(0))));
    Text4.SetText(vb::Trim(vb::Str(p.RowHeightSetting)));
    Text5.SetText("");
    Combo1.Clear();
    for (int level = 1; level <= 4; ++level) {
      ui::ComboBox& list = AlignCombo(level);
      list.Clear();
      for (const char* t : kAlignTexts) list.AddItem(t);
    }
    Text6.SetText(p.GridPicturePath);
    Text7.SetText("");
    Combo6.Clear();
    Check1.SetValue(p.WrapNames == 1 ? 1 : 0);
    for (int level = 1; level <= 4; ++level)
      if (const char* t = AlignText(AlignSetting(level))) AlignCombo(level).SetText(t);

    // The fonts the sheet shows now, so that 确定 keeps them unless changed.
    const int lastRow = g.Rows() - 1;
    auto cellFont = [&](int r) {
      ui::Font f;
      const std::string name = r >= 0 && g.Cols() > 0 ? g.CellFontName(r, 0) : std::string();
      f.Name = name.empty() ? g.FontName() : name;
      const double size = r >= 0 && g.Cols() > 0 ? g.CellFontSize(r, 0) : 0;
      f.Size = size > 0 ? size : g.FontSize();
      f.Bold = r >= 0 && g.Cols() > 0 && g.CellBold(r, 0);
      f.Italic = r >= 0 && g.Cols() > 0 && g.CellItalic(r, 0);
      return f;
    };
    ShowSampleFont(Text1, cellFont(0));
    ShowSampleFont(Text2, cellFont(lastRow >= 1 ? 1 : -1));

    const std::filesystem::path ini = shell::QelmoIniPath(main.ProgramFolder());
    std::error_code ec;
    if (std::filesystem::exists(ini, ec)) {
      std::vector<std::string> lines;
      if (textfile::ReadFile(ini, lines))
        for (const std::string& name : shell::ColourSchemeNames(app_, lines)) Combo1.AddItem(name);
    } else {
      app_.host.MsgBox("文件：" + ini.string() + "  不存在，请重新安装本软件。", ui::MsgButtons::OK,
                       ui::MsgIcon::Exclamation, kAskTitle);
    }
    if (g.FixedCols() > 0) Text7.SetText(std::to_string(g.FixedCols()));
    for (const std::string& s : FixedStyles()) Combo6.AddItem(s);
    const int style = g.GridLinesFixed();
    if (style >= 0 && style < Combo6.ListCount()) Combo6.SetText(Combo6.List(style));
    Combo7.Clear();
    for (int i = 0; i <= 6; ++i) Combo7.AddItem(std::to_string(i) + "位");
    Combo7.SetText(std::to_string(p.UnitPriceDecimals) + "位");
    Combo8.Clear();
    for (int i = 0; i <= 4; ++i) Combo8.AddItem(std::to_string(i) + "位");
    Combo8.SetText(std::to_string(p.AmountDecimals) + "位");
    Check2.SetValue(p.AmountFromRoundedPrice ? 1 : 0);
    Check3.SetValue(p.CompactMixCodes ? 1 : 0);
    if (p.AutosaveMinutes != 0) {
      Check4.SetValue(1);
      Text9.SetText(vb::Trim(vb::Str(p.AutosaveMinutes)));
    } else {
      Check4.SetValue(0);
      Text9.SetText("");
    }
    Check6.SetValue(p.HideQuotaSearch ? 1 : 0);
    Text8.SetText(vb::Trim(main.Settings.GetSetting("qelmo", "ColorSet", "qdtplj", "")));
    SSTab1.SetTab(0);
  });
}

void frmcolor::Apply() {
  auto& p = app_.pub;
  ui::Grid& g = app_.MainSheet();
  const int rows = g.Rows();
  const int cols = g.Cols();
  // 1, 2: the sheet's colours, and the existing rows brought into line.
  g.SetBackColor(p.GridBackColour);
  g.SetBackColorBkg(p.CellBackColour);
  g.SetGridColor(p.GridLineColour);
  for (int r = 1; r < rows; ++r) {
    auto level = [&](int32_t colour, int16_t align) {
      if (cols > 0) g.SetCellForeColor(r, 0, r, cols - 1, colour);
      g.SetCellAlignment(r, MainSheet::Name, align);
    };
    if (!g.TextMatrix(r, MainSheet::PartNo).empty()) level(p.LevelColour1, p.LevelAlign1);
    if (Leading(g.TextMatrix(r, MainSheet::ItemNo)) != 0) level(p.LevelColour2, p.LevelAlign2);
    if (!g.TextMatrix(r, MainSheet::SectionNo).empty()) level(p.LevelColour3, p.LevelAlign3);
    if (Leading(g.TextMatrix(r, MainSheet::QuotaNo)) >= 10000) level(p.LevelColour4, p.LevelAlign4);
  }
  // 3, 4: fonts, only those the user chose here.
  auto rowFont = [&](int r, const ui::Font& f) {
    if (cols <= 0) return;
    g.SetCellBold(r, 0, r, cols - 1, f.Bold);
    g.SetCellItalic(r, 0, r, cols - 1, f.Italic);
    for (int c = 0; c < cols; ++c) {
      g.SetCellFontName(r, c, f.Name);
      g.SetCellFontSize(r, c, f.Size);
    }
  };
  if (fontChosen_[0] && rows > 0) rowFont(0, Text1.GetFont());
  if (fontChosen_[1])
    for (int r = 1; r < rows; ++r) rowFont(r, Text2.GetFont());
  // 5 to 8: heights and wrapping.
  if (rows > 0) g.SetRowHeight(0, vb::RoundToInteger<int>(Leading(Text3.Text())).value_or(0));
  p.WrapNames = Check1.Value() == 1 ? 1 : 0;
  g.SetWordWrap(p.WrapNames == 1);
  p.RowHeightSetting = vb::CInt16(Leading(Text4.Text()));
  for (int r = 1; r < rows; ++r) {
    int h = p.RowHeightSetting;
    if (p.RowHeightSetting < 390 && Check1.Value() == 1 &&
        vb::Len(g.TextMatrix(r, MainSheet::Name)) > 20)
      h = 390;
    g.SetRowHeight(r, h);
  }
  // 9 to 11.
  p.GridPicturePath = Text6.Text();
  g.SetBackgroundPicture(p.GridPicturePath);
  g.SetFixedCols(std::max(0, vb::ToIntegerOr<int>(Leading(Text7.Text()), 0)));
  const auto& styles = FixedStyles();
  for (size_t i = 0; i < styles.size(); ++i)
    if (styles[i] == Combo6.Text()) g.SetGridLinesFixed(static_cast<int>(i));
  // 12 to 17: the decimals and the priced-amount option belong to the project.
  const int16_t unitDecimals = vb::CInt16(Leading(Combo7.Text()));
  const int16_t amountDecimals = vb::CInt16(Leading(Combo8.Text()));
  const int16_t roundedPrice = Check2.Value() == 1 ? 1 : 0;
  const bool projectChanged = unitDecimals != p.UnitPriceDecimals ||
                              amountDecimals != p.AmountDecimals ||
                              roundedPrice != p.AmountFromRoundedPrice;
  p.UnitPriceDecimals = unitDecimals;
  p.AmountDecimals = amountDecimals;
  p.AmountFromRoundedPrice = roundedPrice;
  p.CompactMixCodes = Check3.Value() == 1 ? 1 : 0;
  // The box and the minutes agree (FollowMinutes); below 0 means nothing.
  p.AutosaveMinutes = Check4.Value() == 1 ? std::max(0.0, Leading(Text9.Text())) : 0;
  p.HideQuotaSearch = Check6.Value() == 1 ? 1 : 0;
  const std::string start = vb::Trim(Text8.Text());
  app_.Frmzhuct().Settings.SaveSetting("qelmo", "ColorSet", "qdtplj",
                                       start.empty() ? std::string() : Text8.Text());
  if (projectChanged) p.ProjectModified = 1;
}

void frmcolor::Command1_Click() {
  // A height or a count that does not read as a number would be taken as
  // the number it begins with: the window stays open on it.
  if (ui::RefuseUnheldNumbers(app_.host, {{&Text3, "表头行高"},
                                          {&Text4, "表格行高"},
                                          {&Text7, "主表格固定列数"},
                                          {&Text9, "自动保存时间间隔"}}))
    return;
  ui::Trap(app_.host, "在设置表格的颜色、对齐方式时出错，请再试试。", [&] { Apply(); });
  Close(false);
}

void frmcolor::Command9_Click() {
  Close(true);
}

void frmcolor::Restore() {
  ui::Quietly([&] {
    for (int i = 0; i < 7; ++i) ColourSetting(i) = before_.colours[i];
    for (int level = 1; level <= 4; ++level) AlignSetting(level) = before_.aligns[level - 1];
    app_.pub.GridPicturePath = before_.picturePath;
    if (app_.Frmzhuct().cdtddh.Visible() != before_.dragMenus) ShowDragMenus(before_.dragMenus);
  });
}

void frmcolor::Close(bool restore) {
  if (restore) Restore();
  if (host() && IsLoaded()) host()->Unload(*this);
}

void frmcolor::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode == 13) {
    keyCode = 0;
    Command1_Click();
  } else if (keyCode == 27) {
    keyCode = 0;
    Close(true);
  }
}

void frmcolor::Command3_Click() {
  ui::Quietly([&] {
    auto& p = app_.pub;
    const int32_t colours[] = {12582912, 32768, 16512, 8421376, -2147483643, 14737632, 14737632};
    for (int i = 0; i < 7; ++i) {
      ColourSetting(i) = colours[i];
      Swatch(i).SetBackColor(colours[i]);
    }
    Text3.SetText("345");
    Text4.SetText("300");
    ui::Font f;
    f.Name = "新宋体";
    f.Size = 9;
    ShowSampleFont(Text1, f);
    ShowSampleFont(Text2, f);
    fontChosen_[0] = fontChosen_[1] = true;
    Option2.SetValue(true);
    for (int level = 1; level <= 4; ++level) {
      AlignCombo(level).SetText(kAlignTexts[0]);
      AlignSetting(level) = 1;
    }
    Text6.SetText("");
    for (ui::CheckBox* c : {&Check1, &Check2, &Check3, &Check6}) c->SetValue(0);
    Text7.SetText("0");
    Combo6.SetText(FixedStyles()[1]);
    Combo7.SetText("2位");
    Combo8.SetText("2位");
    Text8.SetText("");
    Check4.SetValue(0);
    Text9.SetText("");
    (void)p;
  });
}

void frmcolor::Combo1_Click() {
  ui::Quietly([&] {
    const std::string picked = Combo1.Text();
    std::vector<std::string> lines;
    if (!textfile::ReadFile(shell::QelmoIniPath(app_.Frmzhuct().ProgramFolder()), lines)) return;
    for (const std::string& line : lines) {
      // The line is read whole before any of it is shown.
      const std::optional<shell::ColourScheme> s = shell::ParseColourScheme(app_, line, picked);
      if (!s) continue;
      for (int i = 0; i < 7; ++i) {
        ColourSetting(i) = s->colours[i];
        Swatch(i).SetBackColor(ColourSetting(i));
      }
      Text3.SetText(s->headerRowHeight);
      Text4.SetText(s->rowHeight);
      for (int k = 0; k < 2; ++k) {
        ShowSampleFont(k == 0 ? Text1 : Text2, s->fonts[k]);
        fontChosen_[k] = true;
      }
      if (s->option1) Option1.SetValue(true);
      if (s->option2) Option2.SetValue(true);
      for (int level = 1; level <= 4; ++level) {
        const int16_t code = s->alignments[level - 1];
        AlignSetting(level) = code;
        if (const char* t = AlignText(code)) AlignCombo(level).SetText(t);
      }
    }
  });
}

void frmcolor::Command13_Click() {
  auto say = [&](const std::string& m) {
    app_.host.MsgBox(m, ui::MsgButtons::OK, ui::MsgIcon::Information, kAskTitle);
  };
  const std::string name = Text5.Text();
  if (name.empty()) return say("请在方案名称中输入必须的名称");
  for (int i = 0; i < Combo1.ListCount(); ++i)
    if (Combo1.List(i) == name) return say("方案名称现存的方案名相同，请修改。");
  // The name is a field of a comma-separated line.
  if (vb::InStr(name, ",") || vb::InStr(name, "，") || vb::InStr(name, "\n") ||
      vb::InStr(name, "\r"))
    return say("方案名称中不能有逗号。");
  ui::Trap(app_.host, "在保存表格属性时出错，请再试试。", kAskTitle, ui::MsgIcon::Information, [&] {
    const std::filesystem::path ini = shell::QelmoIniPath(app_.Frmzhuct().ProgramFolder());
    std::vector<std::string> lines;
    if (auto r = textfile::ReadFile(ini, lines); !r) throw std::runtime_error(r.message);
    auto num = [](double v) { return v < 0 ? vb::CStr(v) : " " + vb::CStr(v); };
    std::string line = name;
    for (int i = 0; i < 7; ++i) line += "," + num(Swatch(i).BackColor());
    line += "," + Text3.Text() + "," + Text4.Text();
    for (const ui::TextBox* s : {&Text1, &Text2}) {
      const ui::Font& f = s->GetFont();
      line +=
          "," + f.Name + "," + num(f.Size) + "," + TrueFalse(f.Bold) + "," + TrueFalse(f.Italic);
    }
    line += "," + TrueFalse(Option1.Value()) + "," + TrueFalse(Option2.Value());
    for (int level = 1; level <= 4; ++level) line += "," + num(AlignSetting(level));
    lines.insert(lines.begin(), line);
    if (auto r = textfile::WriteFile(ini, lines); !r) throw std::runtime_error(r.message);
    Combo1.AddItem(name);
    Text5.SetText("");
  });
}

void frmcolor::ColourButton_Click(int setting) {
  ui::Quietly([&] {
    const std::optional<int32_t> chosen = app_.host.ChooseColour(lastColour_);
    if (!chosen) return;
    lastColour_ = *chosen;
    ColourSetting(setting) = *chosen;
    Swatch(setting).SetBackColor(*chosen);
  });
}

void frmcolor::FontButton_Click(bool header) {
  ui::Quietly([&] {
    ui::TextBox& sample = header ? Text1 : Text2;
    const std::optional<ui::Font> chosen = app_.host.ChooseFont(sample.GetFont());
    if (!chosen) return;
    ShowSampleFont(sample, *chosen);
    fontChosen_[header ? 0 : 1] = true;
  });
}

void frmcolor::PictureButton_Click(bool background) {
  ui::Quietly([&] {
    ui::FileDialogOptions o;
    o.filter = kPictureFilter;
    o.fileMustExist = true;
    const std::optional<std::string> chosen = app_.host.OpenFile(o);
    if (!chosen) return;
    if (background) {
      app_.pub.GridPicturePath = *chosen;
      Text6.SetText(*chosen);
      Picture8.SetPicture(*chosen);
    } else {
      Text8.SetText(*chosen);
      Picture9.SetPicture(*chosen);
    }
  });
}

void frmcolor::AlignCombo_Click(int level) {
  const int code = AlignCode(AlignCombo(level).Text());
  if (code != 0) AlignSetting(level) = static_cast<int16_t>(code);
}

void frmcolor::Option1_Click() {
  ui::Quietly([&] { ShowDragMenus(true); });
}

void frmcolor::Option2_Click() {
  ui::Quietly([&] { ShowDragMenus(false); });
}

void frmcolor::Check4_Click() {
  if (followingMinutes_) return;  // the minutes stay as typed
  if (Check4.Value() == 1) {
    Text9.SetText("10");
  } else {
    Text9.SetText("");
  }
}

void frmcolor::FollowMinutes() {
  const bool on = Leading(Text9.Text()) > 0;
  if ((Check4.Value() == 1) == on) return;
  followingMinutes_ = true;
  Check4.SetValue(on ? 1 : 0);
  followingMinutes_ = false;
}

void frmcolor::UpDown3_Change() {
  if (steppingMinutes_) return;
  const int now = UpDown3.Value();
  const bool down = now < lastMinutes_;
  lastMinutes_ = now;
  if (!down) return;
  if (Leading(Text9.Text()) != 0) {
    if (Check4.Value() != 1) Check4.SetValue(1);
  } else {
    Check4.SetValue(0);
    Text9.SetText("");
  }
}

void frmcolor::Text7_Change() {
  const std::string t = Text7.Text();
  if (vb::Trim(t).empty()) return;
  const double v = Leading(t);
  if (v > 3)
    Text7.SetText("3");
  else if (v < 0)
    Text7.SetText("0");
}
