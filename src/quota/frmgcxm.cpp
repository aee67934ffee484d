// The quota browser: loading, layout and navigation by library, chapter,
// section and quota.

#include "quota/frmgcxm.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/modpubvar.h"
#include "common/splitters.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "quota/number_text.h"
#include "quota/quota_library.h"

namespace {

constexpr std::array<const char*, 3> kLibraryEntries = {"建预定额", "补充定额", "企业定额"};
constexpr std::array<const char*, 10> kChapters = {
    "第一章  土方工程",     "第二章  石方工程",   "第三章  砌体工程",     "第四章  混凝土工程",
    "第五章  管道安装工程", "第六章  农用井工程", "第七章  设备安装工程", "第八章  道路工程",
    "第九章  植物工程",     "第十章  辅助工程"};

constexpr const char* kSupplementaryHint =
    "    补充定额细目可以按章号查找，如果没有的话，请选择章号为《第十章  辅助工程》。";
constexpr const char* kEnterpriseHint =
    "    在采用企业定额前，先点击工具栏中“补充”按钮，在“企业工料机”页中添加企业的补充工料机；"
    "然后再添加企业定额。";

}  // namespace

frmgcxm::frmgcxm(App& app) : Form("frmgcxm"), app_(app) {
  SetCaption("定额编号名称");
  SetBorderStyle(2);
  SetMinButton(false);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  Move(0, 0, 9900, 6645);

  Frame1.SetCaption("选择项目");
  Frame1.Move(40, 0, 5670, 1060);
  Label1.SetCaption("选择定额");
  Label1.Move(120, 300, 900, 255);
  Combo1.Move(900, 250, 4670, 315);
  Label2.SetCaption("选择章号");
  Label2.Move(120, 680, 900, 255);
  Combo2.Move(900, 630, 4670, 315);

  Frame2.SetCaption("选择节");
  Frame2.Move(40, 1160, 5670, 1920);
  List1.Move(80, 240, 5510, 1640);
  Text2.SetLocked(true);
  Text2.SetMultiLine(true);
  Text2.SetScrollBars(2);
  Text2.Move(2790, 240, 2800, 1640);

  Frame3.SetCaption("选择定额表号");
  Frame3.Move(40, 3180, 5670, 2525);
  List2.SetToolTipText("请双击选定");
  List2.Move(80, 240, 5510, 2245);
  List4.Move(80, 240, 1000, 600);

  Frame4.SetCaption("章节说明");
  Frame4.Move(5770, 0, 4000, 3650);
  Text1.SetLocked(true);
  Text1.SetMultiLine(true);
  Text1.SetScrollBars(2);
  Text1.Move(80, 240, 3840, 3350);
  Frame7.SetCaption("定额内容");
  Frame7.Move(5770, 0, 4000, 3650);
  VSFlexGrid1.Move(90, 220, 3820, 3370);

  Frame6.SetCaption("选定的定额表号");
  Frame6.Move(5770, 3750, 4000, 1995);
  List3.SetToolTipText("双击为删除");
  List3.Move(80, 240, 3840, 1715);

  Command4.SetCaption("查找");
  Command4.Move(40, 5800, 800, 375);
  Text3.SetToolTipText("最多为3个关键词，空格分隔");
  Text3.Move(900, 5860, 4670, 300);
  Command1.SetCaption("确定");
  Command1.SetToolTipText("添加选定的细目");
  Command1.Move(6840, 5800, 975, 375);
  Command2.SetCaption("选定");
  Command2.SetToolTipText("替换为选定的细目");
  Command2.Move(7800, 5800, 975, 375);
  Command3.SetCaption("取消");
  Command3.SetToolTipText("不添加选定的细目");
  Command3.Move(8760, 5800, 975, 375);

  Load.connect([this] { Form_Load(); });
  Resize.connect([this] { Form_Resize(); });
  KeyPress.connect([this](int& key) { Form_KeyPress(key); });
  Combo1.Click.connect([this] { Combo1_Click(); });
  Combo2.Click.connect([this] { Combo2_Click(); });
  List1.Click.connect([this] { List1_Click(); });
  List2.Click.connect([this] { List2_Click(); });
  List2.DblClick.connect([this] { List2_DblClick(); });
  List2.KeyPress.connect([this](int& key) {
    if (key == 13) List2_DblClick();
  });
  List2.MouseUp.connect([this](int button, int, double, double) {
    if (button == 2) List2_DblClick();
  });
  List3.Click.connect([this] { List3_Click(); });
  List3.DblClick.connect([this] { List3_DblClick(); });
  List3.KeyPress.connect([this](int& key) {
    if (key == 13) List3_DblClick();
  });
  List3.MouseUp.connect([this](int button, int, double, double) {
    if (button == 2) List3_DblClick();
  });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  Command4.Click.connect([this] { Command4_Click(); });
  Text3.KeyPress.connect([this](int& key) { Text3_KeyPress(key); });
}

void frmgcxm::FillChapters() {
  Combo2.Clear();
  for (const char* c : kChapters) Combo2.AddItem(c);
  Combo2.SetText(kChapters[0]);
}

int frmgcxm::ChapterPosition() const {
  const std::string text = Combo2.Text();
  for (int i = 0; i < Combo2.ListCount(); ++i)
    if (Combo2.List(i) == text) return i + 1;
  return 0;
}

void frmgcxm::Form_Load() {
  ui::Trap(app_.host, "在加载工程细目窗体时出错", "问题提示", ui::MsgIcon::Information, [&] {
    Combo1.Clear();
    for (const char* l : kLibraryEntries) Combo1.AddItem(l);
    Combo1.SetText(kLibraryEntries[0]);
    FillChapters();

    ui::Grid& g = VSFlexGrid1.grid;
    g.SetCols(4);
    g.SetRows(1);
    g.SetFixedRows(1);
    g.SetFixedCols(0);
    const std::array<const char*, 4> heads = {"代号", "项    目", "单位", "数量"};
    const std::array<int, 4> widths = {550, 1650, 530, 670};
    const std::array<int, 4> aligns = {4, 1, 4, 7};
    for (int c = 0; c < 4; ++c) {
      g.SetTextMatrix(0, c, heads[c]);
      g.SetColWidth(c, widths[c]);
      g.SetColAlignment(c, aligns[c]);
      g.SetCellAlignment(0, c, 4);
    }

    Frame7.SetVisible(false);
    Frame4.SetVisible(true);
    Text1.SetText("");
    Text3.SetText("");
    Text2.SetText("");
    Text2.SetVisible(false);
    List4.SetVisible(false);
    List1.Clear();
    List4.Clear();
    if (app_.pub.ProjectKind == 1 || app_.pub.ProjectKind == 3) Subdqdemc();
  });
}

void frmgcxm::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(keyAscii, {}, [&] { Command3_Click(); });
}

void frmgcxm::Combo1_Click() {
  ui::Trap(app_.host, "在选择定额时出错", "问题提示", ui::MsgIcon::Information, [&] {
    List1.Clear();
    Text1.SetText("");
    List2.Clear();
    Text2.SetVisible(false);
    FillChapters();
    const std::string library = Combo1.Text();
    if (library == "补充定额") {
      quota::Listing listing;
      platform::Result r = quota::ListChapter(app_, quota::Library::Supplementary, 0, listing);
      if (!r) throw std::runtime_error(r.message);
      for (const std::string& line : listing.quotas) List2.AddItem(line);
    } else if (library == "企业定额") {
      qyqde();
    } else if (library == "建预定额") {
      Subdqdemc();
      subyszsm();
    }
    Frame7.SetVisible(false);
    Frame4.SetVisible(true);
  });
}

void frmgcxm::Combo2_Click() {
  ui::Trap(app_.host, "在选择定额章号时出错", "问题提示", ui::MsgIcon::Information, [&] {
    List1.Clear();
    List2.Clear();
    Frame7.SetVisible(false);
    Frame4.SetVisible(true);
    Text2.SetVisible(false);
    const std::string library = Combo1.Text();
    if (library == "建预定额") {
      Subdqdemc();
      subyszsm();
    } else if (library == "建概定额") {
      Subdqdemc();
    } else if (library == "补充定额") {
      bcqde();
      Text1.SetText(kSupplementaryHint);
    } else if (library == "企业定额") {
      qyqde();
      Text1.SetText(kEnterpriseHint);
    }
  });
}

void frmgcxm::Subdqdemc() {
  ui::Quietly([&] {
    const std::string library = Combo1.Text();
    if (library != "建概定额" && library != "建预定额") return;
    const auto which = quota::LibraryOfBrowserName(library);
    quota::Listing listing;
    if (!quota::ListChapter(app_, *which, ChapterPosition(), listing)) return;
    for (const std::string& line : listing.sections) List1.AddItem(line);
    for (const std::string& line : listing.quotas) List2.AddItem(line);
  });
}

void frmgcxm::qyqde() {
  ui::Quietly([&] {
    if (const int k = ChapterPosition(); k > 0) ChapterNumber = k;
    quota::Listing listing;
    if (!quota::ListChapter(app_, quota::Library::Enterprise, ChapterNumber, listing)) return;
    for (const std::string& line : listing.sections) List1.AddItem(line);
    for (const std::string& line : listing.quotas) List2.AddItem(line);
  });
}

void frmgcxm::bcqde() {
  ui::Quietly([&] {
    if (const int k = ChapterPosition(); k > 0) ChapterNumber = k;
    quota::Listing listing;
    if (quota::ListChapter(app_, quota::Library::Supplementary, ChapterNumber, listing))
      for (const std::string& line : listing.quotas) List2.AddItem(line);
    Text1.SetText("");
  });
}

void frmgcxm::subyszsm() {
  ui::Quietly([&] {
    if (const int k = ChapterPosition(); k > 0) ChapterNumber = k;
    Text1.SetText("");
    std::vector<std::string> lines;
    if (!quota::ReadChapterNotes(app_, ChapterNumber, lines)) return;
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
    Text1.SetText(text);
  });
}

void frmgcxm::List1_Click() {
  ui::Trap(app_.host, "在点击节列表框时出错", "问题提示", ui::MsgIcon::Information, [&] {
    Frame7.SetVisible(false);
    Frame4.SetVisible(true);
    List2.Clear();
    Text2.SetVisible(false);
    const std::string entry = List1.Text();
    const auto library = quota::LibraryOfBrowserName(Combo1.Text());
    if (library) {
      std::vector<std::string> quotas;
      platform::Result r = quota::ListSection(app_, *library, entry, quotas);
      if (!r) throw std::runtime_error(r.message);
      for (const std::string& line : quotas) List2.AddItem(line);
    }
    std::string code;
    if (!vb::Trim(entry).empty()) {
      app_.pub.CurrentLine = entry;
      modpubvar::SplitCatalogueLine(app_);
      code = vb::Trim(app_.pub.LineFields[1]);
    }
    Text1.SetText("");
    if (library && *library != quota::Library::Supplementary) {
      std::optional<std::string> note;
      platform::Result r = quota::FindSectionNote(app_, *library, code, note);
      if (!r) throw std::runtime_error(r.message);
      if (note) Text1.SetText("适用范围和工作内容：\r\n    " + *note);
    }
  });
}

void frmgcxm::List2_Click() {
  ui::Trap(app_.host, "显示定额数据或选择定额时出错", "问题提示", ui::MsgIcon::Information,
           [&] { ShowComposition(); });
}

void frmgcxm::ShowComposition() {
  const std::string chosen = List2.Text();
  if (vb::Trim(chosen).empty()) return;
  Frame7.SetVisible(true);
  Frame4.SetVisible(false);
  Text3.SetText(chosen);
  ui::Grid& g = VSFlexGrid1.grid;
  g.SetRows(6);
  const auto library = quota::LibraryOfBrowserName(Combo1.Text());
  int r = 1;
  if (library) {
    std::optional<std::string> line;
    const double number = vb::Val(vb::Left(chosen, 6));
    platform::Result found =
        quota::FindDataLine(app_, *library, number, line, quota::LineKey::First6);
    if (!found) throw std::runtime_error(found.message);
    if (line) {
      quota::DataLine data;
      const platform::Result parsed = quota::ParseDataLine(app_, *line, data);
      const bool book = *library == quota::Library::Budget || *library == quota::Library::Estimate;
      for (const quota::ResourcePair& pair : data.pairs) {
        if (g.Rows() <= r) g.SetRows(r + 1);
        g.SetTextMatrix(r, 0, vb::CStr(pair.code));
        g.SetTextMatrix(r, 1, app_.pub.ResourceName[pair.code]);
        g.SetTextMatrix(r, 2, app_.pub.ResourceUnit[pair.code]);
        g.SetTextMatrix(r, 3,
                        book && pair.reference ? vb::Trim(pair.quantityText)
                                               : quota::GridNumberText(pair.quantity));
        ++r;
        g.SetRows(r + 1);
      }
      // The rows read before the fault stay shown beside the message.
      if (!parsed) {
        g.SetRows(r);
        app_.host.MsgBox(quota::UnreadableQuota(library, number, parsed.message),
                         ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
      }
    }
  }
  g.SetRows(r);

  if (library == quota::Library::Supplementary) {
    Text2.SetText("");
    std::optional<std::string> note;
    platform::Result r2 = quota::FindQuotaNote(app_, vb::Val(vb::Left(chosen, 7)), note);
    if (!r2) throw std::runtime_error(r2.message);
    if (note) Text2.SetText("工作内容为：\r\n  " + *note);
    Text2.SetVisible(!vb::Trim(Text2.Text()).empty());
  }
}

void frmgcxm::Form_Resize() {
  ui::Quietly([&] {
    const int W = Width(), H = Height();
    auto set = [](int v, auto apply) {
      if (v > 0) apply(v);
    };
    const int frameWidth = W * 5775 / 10080;
    for (ui::Frame* f : {&Frame1, &Frame2, &Frame3})
      set(frameWidth, [&](int v) { f->SetWidth(v); });
    set(Frame2.Width() - 160, [&](int v) { List1.SetWidth(v); });
    set(Frame3.Width() - 160, [&](int v) { List2.SetWidth(v); });
    set(Frame1.Width() - Label1.Width() - 100, [&](int v) { Combo1.SetWidth(v); });
    set(Frame1.Width() - Label2.Width() - 100, [&](int v) { Combo2.SetWidth(v); });

    set(H * 2055 / 7095, [&](int v) { Frame2.SetHeight(v); });
    set(Frame2.Height() - 280, [&](int v) { List1.SetHeight(v); });
    set(H - Frame1.Height() - Frame2.Height() - 1140, [&](int v) { Frame3.SetHeight(v); });
    set(Frame1.Height() + Frame2.Height() + 200, [&](int v) { Frame3.SetTop(v); });
    set(Frame3.Height() - 280, [&](int v) { List2.SetHeight(v); });

    for (ui::Frame* f : {&Frame4, &Frame6}) {
      set(W - Frame1.Width() - 280, [&](int v) { f->SetWidth(v); });
      set(Frame1.Width() + 100, [&](int v) { f->SetLeft(v); });
    }
    set(Frame4.Width() - 160, [&](int v) { Text1.SetWidth(v); });
    set(Frame6.Width() - 160, [&](int v) { List3.SetWidth(v); });
    set(vb::ToIntegerOr<int>(H * 0.55, 0), [&](int v) { Frame4.SetHeight(v); });
    set(Frame4.Height() - 300, [&](int v) { Text1.SetHeight(v); });
    set(Frame4.Height() + 100, [&](int v) { Frame6.SetTop(v); });
    set(H - Frame4.Top() - Frame4.Height() - 1000, [&](int v) { Frame6.SetHeight(v); });
    set(Frame6.Height() - 280, [&](int v) { List3.SetHeight(v); });

    Frame7.Move(Frame4.Left(), Frame7.Top(), Frame4.Width(), Frame4.Height());
    set(Frame7.Height() - 280, [&](int v) { VSFlexGrid1.SetHeight(v); });
    set(Frame7.Width() - 180, [&](int v) { VSFlexGrid1.SetWidth(v); });
    set(VSFlexGrid1.Width() - 2100, [&](int v) { VSFlexGrid1.grid.SetColWidth(1, v); });

    for (ui::CommandButton* b : {&Command1, &Command2, &Command3, &Command4})
      set(H - 845, [&](int v) { b->SetTop(v); });
    set(Command4.Top() + 60, [&](int v) { Text3.SetTop(v); });
    set(Frame3.Width() - 1000, [&](int v) { Text3.SetWidth(v); });
    if (W > 3060) {
      Command1.SetLeft(W - 3060);
      Command2.SetLeft(Command1.Left() + Command1.Width() - 15);
      Command3.SetLeft(Command2.Left() + Command2.Width() - 15);
    }

    Text2.SetHeight(List1.Height());
    if (List1.Width() > Text2.Width()) Text2.SetLeft(List1.Left() + List1.Width() - Text2.Width());
  });
}
