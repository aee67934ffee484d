#include "quota/frmdehm.h"

#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "quota/frmdetz.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"

frmdehm::frmdehm(App& app, frmdetz& dialog) : Form("frmdehm"), app_(app), dialog_(dialog) {
  SetCaption("定额号码");
  SetMinButton(false);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetStartUpPosition(2);
  Move(0, 0, 7980, 4920);
  Frame1.SetCaption("节名称");
  Frame2.SetCaption("细目名称");
  Command1.SetCaption("确定");
  Command2.SetCaption("取消");
  Label1.SetWordWrap(true);

  Load.connect([this] { Form_Load(); });
  Resize.connect([this] { Form_Resize(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  List1.Click.connect([this] { List1_Click(); });
  List2.Click.connect([this] { List2_Click(); });
  List2.DblClick.connect([this] { Command1_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Form_Resize();
}

bool frmdehm::NameLines(std::vector<std::string>& lines) {
  const ui::Grid& sheet = app_.MainSheet();
  const auto library =
      quota::LibraryOfSource(sheet.TextMatrix(app_.pub.CurrentRow, MainSheet::QuotaSource));
  if (!library) return false;
  const quota::IndexedFile* file = nullptr;
  const auto result = app_.Libraries().Open(quota::Info(*library).nameFile, file);
  if (!result) {
    app_.host.MsgBox(result.message, ui::MsgButtons::OK, ui::MsgIcon::Exclamation, "问题提示");
    return false;
  }
  lines = file->Lines();
  return true;
}

void frmdehm::Form_Load() {
  ui::Trap(app_.host, "加载数据出错，请再试试。", "出错提示", ui::MsgIcon::Information, [&] {
    List1.Clear();
    List2.Clear();
    const ui::Grid& sheet = app_.MainSheet();
    app_.pub.CurrentRow = vb::CInt16(sheet.Row());
    const int row = app_.pub.CurrentRow;
    const std::string library = vb::Trim(sheet.TextMatrix(row, MainSheet::QuotaSource));
    const double own = vb::Val(sheet.TextMatrix(row, MainSheet::QuotaNo));
    std::vector<std::string> lines;
    int heading = -1;
    if (NameLines(lines)) {
      for (const auto& line : lines) {
        const double n = vb::Val(line);
        if (n < 10000) {
          if (!vb::Trim(line).empty()) List1.AddItem(line);
        } else if (library == "补充") {
          List2.AddItem(line);
        } else if (heading < 0 && n == own) {
          heading = List1.ListCount() - 1;
        }
      }
    }
    SetCaption(vb::CStr(own) + " " + sheet.TextMatrix(row, MainSheet::Name));
    if (heading >= 0) List1.SetListIndex(heading);
    for (int i = 0; i < List2.ListCount(); ++i) {
      if (vb::Val(List2.List(i)) == own) {
        if (i + 1 < List2.ListCount()) List2.SetListIndex(i + 1);
        break;
      }
    }
    Label1.SetCaption(List2.ListIndex() >= 0 ? List2.List(List2.ListIndex()) : "");
  });
}

void frmdehm::List1_Click() {
  ui::Trap(app_.host, "在选择组合的定额时出错", "问题提示", ui::MsgIcon::Information, [&] {
    List2.Clear();
    const ui::Grid& sheet = app_.MainSheet();
    app_.pub.CurrentRow = vb::CInt16(sheet.Row());
    const bool supplementary =
        vb::Trim(sheet.TextMatrix(app_.pub.CurrentRow, MainSheet::QuotaSource)) == "补充";
    std::vector<std::string> lines;
    if (!NameLines(lines)) return;
    const std::string chosen = vb::Trim(List1.Text());
    bool inside = false;
    for (const auto& line : lines) {
      const double n = vb::Val(line);
      if (inside && n <= 100) break;
      if (vb::Trim(line) == chosen) inside = true;
      const bool quota = n >= 10000 && vb::Int(n / 1000) * 1000 != n;
      if (supplementary || (inside && quota)) List2.AddItem(line);
    }
  });
}

void frmdehm::List2_Click() {
  Label1.SetCaption(List2.ListIndex() >= 0 ? List2.List(List2.ListIndex()) : "");
}

void frmdehm::Command1_Click() {
  ui::Quietly([&] {
    const std::string text = List2.ListIndex() >= 0 ? List2.List(List2.ListIndex()) : "";
    if (vb::Val(text) >= 10000 && app_.pub.PickerTarget == 8) {
      const quota::NameFields f = quota::SplitNameLine(app_, text);
      const std::string number = vb::CStr(vb::Val(f.number));
      const std::string description = "[" + f.quantity + f.unit + "]  " + f.name;
      frmdetz& dialog = dialog_;
      ui::TextBox* numbers[] = {&dialog.Text2, &dialog.Text4, &dialog.Text6};
      ui::Label* labels[] = {&dialog.Label12, &dialog.Label13, &dialog.Label14};
      // The first slot that holds nothing; a blank is nothing as well.
      for (int k = 0; k < 3; ++k) {
        if (!vb::Trim(numbers[k]->Text()).empty()) continue;
        numbers[k]->SetText(number);
        labels[k]->SetCaption(description);
        break;
      }
    }
  });
  Command2_Click();
}

void frmdehm::Command2_Click() {
  ui::Quietly([&] { app_.host.Unload(*this); });
}

void frmdehm::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(
      keyAscii, [&] { Command1_Click(); }, [&] { Command2_Click(); });
}

void frmdehm::Form_Resize() {
  const int W = ScaleWidth(), H = ScaleHeight();
  const int left = vb::ToIntegerOr<int>(0.387 * W, 0);
  const int frameH = H - 990 > 0 ? H - 990 : Frame1.Height();
  Frame1.Move(60, 60, left, frameH);
  const int right = W - left - 220 > 0 ? W - left - 220 : Frame2.Width();
  Frame2.Move(60 + left + 100, 60, right, frameH);
  if (left > 160) {
    List1.Move(80, 240, left - 160, frameH - 315 > 0 ? frameH - 315 : List1.Height());
    List2.Move(80, 240, right - 160 > 0 ? right - 160 : List2.Width(),
               frameH - 315 > 0 ? frameH - 315 : List2.Height());
  }
  const int top = H - 845 > 0 ? H - 845 : Command1.Top();
  const int okLeft = W - 2220 > 0 ? W - 2220 : Command1.Left();
  Command1.Move(okLeft, top, 1000, 375);
  Command2.Move(okLeft + 1100, top, 1000, 375);
  Label1.Move(60, top + 60, okLeft - 300 > 0 ? okLeft - 300 : Label1.Width(), 600);
}
