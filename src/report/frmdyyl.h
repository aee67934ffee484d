#pragma once
// 打印预览: shows the report chosen in the report window sheet by sheet (an
// item report sub-page by sub-page), prints all sheets, a range, the odd or
// even ones or the page shown, and writes the page shown as rich text. The
// report window prints through it without showing it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/menu.h"
#include "platform/preview_control.h"
#include "report/page_furniture.h"

class App;
class frmdywj;

class frmdyyl : public ui::Form {
 public:
  explicit frmdyyl(App& app);

  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command9{*this, "Command9"};
  ui::TextBox Text1{*this, "Text1"};
  ui::TextBox Text2{*this, "Text2"};
  ui::CommandButton Command10{*this, "Command10"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::Label Label1{*this, "Label1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command13{*this, "Command13"};
  ui::CommandButton Command15{*this, "Command15"};
  ui::TextBox Text3{*this, "Text3"};
  ui::TextBox Text4{*this, "Text4"};
  ui::PrintPreviewControl vp{*this, "vp"};
  ui::StatusBar StatusBar1{*this, "StatusBar1"};

  ui::Menu cdbgczcd{*this, "cdbgczcd", "右键菜单"};
  ui::Menu cdbgdyby{cdbgczcd, "cdbgdyby", "打印本页"};
  ui::Menu cdbgqbdy{cdbgczcd, "cdbgqbdy", "全部打印"};
  ui::Menu Cdbgdyjs{cdbgczcd, "Cdbgdyjs", "打印奇数"};
  ui::Menu Cdbgdyos{cdbgczcd, "Cdbgdyos", "打印偶数"};
  ui::Menu sep1{cdbgczcd, "sep1", "-"};
  ui::Menu cdbgxsff{cdbgczcd, "cdbgxsff", "显示方法"};
  ui::Menu cdbgzyxs{cdbgxsff, "cdbgzyxs", "整页显示"};
  ui::Menu cdbgykxs{cdbgxsff, "cdbgykxs", "页宽显示"};
  ui::Menu cdbgsyxs{cdbgxsff, "cdbgsyxs", "双页显示"};
  ui::Menu cdbgzxxs{cdbgxsff, "cdbgzxxs", "最小显示"};
  ui::Menu cdbglsxs{cdbgxsff, "cdbglsxs", "拉伸显示"};
  ui::Menu cdbgxsbl{cdbgczcd, "cdbgxsbl", "显示比例"};
  ui::Menu sep2{cdbgczcd, "sep2", "-"};
  ui::Menu cdbgxyy{cdbgczcd, "cdbgxyy", "下一页"};
  ui::Menu cdbgsyy{cdbgczcd, "cdbgsyy", "上一页"};
  ui::Menu sep3{cdbgczcd, "sep3", "-"};
  ui::Menu munrtf{cdbgczcd, "munrtf", "导出到RTF"};
  ui::Menu cdbgdysz{cdbgczcd, "cdbgdysz", "打印设置"};
  ui::Menu sep4{cdbgczcd, "sep4", "-"};
  ui::Menu cdbggbyl{cdbgczcd, "cdbggbyl", "关闭预览"};

  // Window state.
  double PaperScale = 1.0;
  int SubPageCount = 0, SubPage = 1, SubPageFirstRow = 0, SubPageLastRow = 0;

  void Form_Load();
  void Form_QueryUnload(bool& cancel);
  void Form_KeyPress(int& keyAscii);
  void Form_Resize();
  void Command3_Click();  // the window menu
  void vp_MouseDown(int button);
  void StatusBar1_PanelClick(ui::Panel& panel);
  void Text3_Change();
  void Text4_Change();
  void cdbggbyl_Click();

  // Navigation.
  void Command10_Click();  // next sheet
  void Command9_Click();   // previous sheet
  void Command1_Click();   // next sub-page
  void Command2_Click();   // previous sub-page
  // The same steps, telling whether the sheet or sub-page they drew is
  // whole; a failed drawing leaves the preview empty.
  bool NextSheet();
  bool PreviousSheet();
  bool NextSubPage();
  bool PreviousSubPage();

  // Printing and export.
  void Command13_Click();  // 打印本页
  void Command15_Click();  // 全部打印
  bool Qbdy();
  bool Subfbdy();
  // Loaded only to print (the report window's 打印 and 打印本页): the load
  // step draws nothing; the print procedure draws what it prints.
  void LoadToPrint() { drawOnLoad_ = false; }
  // Draws the sheet that Text1 names and prints it in one job, an item
  // report every sub-page of its item; nothing when a drawing failed.
  bool PrintSheet();
  void Cdbgdyjs_Click();
  void Cdbgdyos_Click();
  void cdbgdysz_Click();
  void munrtf_Click();

  // Draws the current sheet with the report's layout; false when a layout
  // failed (it has shown its message), the item's rebuild failed or no
  // layout matched. The preview is empty then.
  bool DrawSheet();
  // Whether the document on view is whole: its last drawing succeeded.
  bool Drawn() const { return drawn_; }
  // The layout of the current report for the preview and the prints.
  std::string LayoutName() const;
  // Runs a layout by name; false when it failed, and the document is
  // emptied then: nothing half-drawn is shown, printed or exported.
  bool RunLayout(const std::string& name);
  // An item report's first procedure: sub-page 1 of the item.
  bool FirstSubPage();
  // What the page furniture reads from the report window.
  report::PageInputs Inputs();
  frmdywj& Report();

 private:
  void Wire();
  void OpenMenu();
  void ShowZoom();
  // The sheet on view, an item report's every sub-page drawn in turn, as
  // documents to print; nothing when a drawing failed (it has said why).
  std::optional<std::vector<print::PrintDocument>> SheetPages();
  bool PrintLoop(int parity, const char* message, const char* title);
  bool BringToSheet(int sheet);
  bool DrawSubPage();
  bool NotDrawn();
  void SheetButtons();
  int Num(const ui::TextBox& box) const;
  bool StandInLayout(const std::string& name);

  App& app_;
  std::vector<std::unique_ptr<ui::Menu>> zoomEntries_;
  bool drawOnLoad_ = true;
  bool drawn_ = false;
};
