// A sample main window with Chinese captions, menus, toolbars, a status bar,
// a tree and a sheet, for looking at how the views render.
// gui_demo OUT.png: saves a picture of the window and ends.

#include <QApplication>

#include "form_shot.h"
#include "gui/qt_host.h"

namespace {

class DemoWindow : public ui::Form {
 public:
  DemoWindow() : ui::Form("frmDemo") {
    SetCaption("橡岭土地整理 - 示例项目.qel");
    SetStartUpPosition(0);
    Move(0, 0, 15000, 9600);
    Toolbar1.AddButton("new", "新建");
    Toolbar1.AddButton("open", "打开");
    Toolbar1.AddButton("save", "保存");
    Toolbar1.AddButton("", "", ui::ButtonStyle::Separator);
    Toolbar1.AddButton("insert", "插入行");
    Toolbar1.AddButton("undo", "撤消");
    Toolbar1.AddButton("redo", "恢复");
    Toolbar1.AddButton("lock", "锁定", ui::ButtonStyle::Check);
    Toolbar1.Buttons("redo").SetEnabled(false);
    CoolBar1.AddBand(&Toolbar1, 390);
    for (const char* text : {"保存", "就绪", "其他费用未设置", "", "求和=", "相关"})
      StatusBar1.AddPanel({}, text);
    StatusBar1.Panels(2).SetAutoSize(1);
    ui::Node& root = TreeView1.Add("root", "项目文件");
    TreeView1.Add("root", ui::Relation::Child, "a", "一、土地平整工程");
    TreeView1.Add("root", ui::Relation::Child, "b", "二、灌溉与排水工程");
    TreeView1.Add("root", ui::Relation::Child, "c", "三、田间道路工程");
    root.SetExpanded(true);
    auto& g = VSFlexGrid1.grid;
    g.SetCols(31);
    g.SetRows(12);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    const char* heads[] = {"", "序号", "定额编号", "项目名称", "单位", "数量", "单价", "合价"};
    for (int c = 0; c < 8; ++c) g.SetTextMatrix(0, c, heads[c]);
    const char* rows[][7] = {
        {"一", "", "土地平整工程", "", "", "", "125600.00"},
        {"1", "10001", "推土机推土 一类土", "100m³", "52.30", "812.45", "42491.14"},
        {"2", "10015", "人工挖沟槽 二类土", "100m³", "18.75", "2106.80", "39502.50"},
        {"二", "", "灌溉与排水工程", "", "", "", "84210.00"}};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 7; ++c) g.SetTextMatrix(r + 1, c + 1, rows[r][c]);
    g.SetCellBold(1, 1, 1, 7, true);
    g.SetCellBold(4, 1, 4, 7, true);
    g.SetCellForeColor(2, 3, 0x0000C0);
    g.SetCellPicture(3, 3, "note");
    g.SetColWidth(0, 300);
    g.SetColWidth(3, 2600);
    for (int c = 8; c < 31; ++c) g.SetColWidth(c, 0);
    g.SetEditable(true);
    g.SetRowCol(2, 3);
    Resize.connect([this] { Layout(); });
  }
  void Layout() {
    const int w = ScaleWidth(), h = ScaleHeight();
    CoolBar1.Move(0, 0, w, 450);
    StatusBar1.Move(0, h - 330, w, 330);
    TreeView1.Move(0, 480, 2800, h - 480 - 360);
    VSFlexGrid1.Move(2850, 480, w - 2850, h - 480 - 360);
  }
  ui::Menu mnuFile{*this, "mnuFile", "文件(&F)"};
  ui::Menu mnuNew{mnuFile, "mnuNew", "新建(&N)", "Ctrl+N"};
  ui::Menu mnuOpen{mnuFile, "mnuOpen", "打开(&O)"};
  ui::Menu mnuEdit{*this, "mnuEdit", "编辑(&E)"};
  ui::Menu mnuUndo{mnuEdit, "mnuUndo", "撤消(&Z)", "Ctrl+Z"};
  ui::Menu mnuTools{*this, "mnuTools", "工具(&T)"};
  ui::Menu mnuHelp{*this, "mnuHelp", "帮助(&H)"};
  ui::CoolBar CoolBar1{*this, "CoolBar1"};
  ui::Toolbar Toolbar1{CoolBar1, "Toolbar1"};
  ui::TreeView TreeView1{*this, "TreeView1"};
  ui::GridControl VSFlexGrid1{*this, "VSFlexGrid1"};
  ui::StatusBar StatusBar1{*this, "StatusBar1"};
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  gui::QtHost host;
  DemoWindow form;
  return ShowFormOrSavePicture(app, host, form, argc, argv);
}
