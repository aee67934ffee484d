#include "common/frmzhuct.h"

#include <array>

#include "common/app.h"
#include "common/mainsheet.h"
#include "quota/library_cache.h"
#include "shell/frmcdjsxx.h"
#include "shell/shell_dialogs.h"

namespace {

std::string NewItemCaption(int i) {
  switch (i) {
    case 1:
      return "新建概预算项目";
    case 3:
      return "新建工程量清单";
    default:
      return "新建自由表";
  }
}

struct CellStyleItem {
  const char* caption;
  const char* shortcut;
};
constexpr std::array<CellStyleItem, 3> kCellStyleItems{
    {{"单元格加粗", "Ctrl+B"}, {"单元格斜体", "Ctrl+I"}, {"单元格颜色", "Ctrl+J"}}};

// Fee categories of the pop-up on the fee column; the fee-rate dialog
// renames them later.
std::string FeeCategoryCaption(int i) {
  static const std::array<const char*, 19> names{
      "不计综合费率",   "一类土石方工程", "砼工程",       "基础处理工程", "安装工程",
      "二类土石方工程", "砼工程",         "基础处理工程", "疏浚工程",     "安装工程",
      "三类土石方工程", "砼工程",         "基础处理工程", "疏浚工程",     "安装工程",
      "四类土石方工程", "砼工程",         "基础处理工程", "疏浚工程"};
  if (i < 0 || i > 18) return {};
  return std::to_string(i) + (i < 10 ? "  " : " ") + names[static_cast<size_t>(i)];
}

struct ButtonDef {
  const char* key;
  const char* caption;
  const char* tip;
  ui::ButtonStyle style;
};

constexpr ui::ButtonStyle kDef = ui::ButtonStyle::Default;
constexpr ui::ButtonStyle kSep = ui::ButtonStyle::Separator;
constexpr ui::ButtonStyle kDrop = ui::ButtonStyle::Dropdown;
constexpr ui::ButtonStyle kCheck = ui::ButtonStyle::Check;

constexpr std::array<ButtonDef, 37> kToolbar1{{
    {"新建", "", "新建", kDrop},
    {"打开", "", "打开", kDef},
    {"保存", "", "保存", kDef},
    {"", "", "", kSep},
    {"打印", "", "打印", kDef},
    {"预览", "", "预览", kDef},
    {"", "", "", kSep},
    {"剪切", "", "剪切", kDef},
    {"复制", "", "复制", kDef},
    {"粘贴", "", "粘贴", kDef},
    {"", "", "", kSep},
    {"插入行", "", "插入后行", kDef},
    {"删除行", "", "删除行", kDef},
    {"", "", "", kSep},
    {"调整", "", "调整定额", kDef},
    {"组合", "", "组合定额", kDef},
    {"", "", "", kSep},
    {"费用", "", "其他费用设置", kDef},
    {"乘单价", "", "单价乘数量", kDef},
    {"", "", "", kSep},
    {"计算器", "", "计算器", kDef},
    {"", "", "", kSep},
    {"隐藏", "", "隐藏局部节细目行", kDef},
    {"显示1", "", "显示局部隐藏行", kDef},
    {"", "", "", kSep},
    {"显示", "", "显示全部行", kDef},
    {"", "", "", kSep},
    {"分析器", "", "分析器", kDef},
    {"", "", "", kSep},
    {"临时模块", "", "设为定额模块", kDef},
    {"", "", "", kSep},
    {"撤消", "", "撤消行", kDef},
    {"恢复", "", "恢复行", kDef},
    {"", "", "", kSep},
    {"输入法", "", "输入法", kCheck},
    {"", "", "", kSep},
    {"扩展", "", "扩展任务窗格", kCheck},
}};

constexpr std::array<ButtonDef, 13> kToolbar2{{
    {"gczy", "属性", "工程属性", kDef},
    {"", "", "", kSep},
    {"tjx", "项目", "添加项目", kDef},
    {"tjxm", "定额", "添加定额", kDef},
    {"", "", "", kSep},
    {"fljs", "费率", "费率计算", kDrop},
    {"ysdj", "单价", "预算单价", kDef},
    {"", "", "", kSep},
    {"gcjs", "计算", "工程计算", kDef},
    {"gcbb", "报表", "工程报表", kDef},
    {"", "", "", kSep},
    {"bcde", "补充", "补充定额", kDef},
    {"", "", "", kSep},
}};

template <size_t N>
void AddButtons(ui::Toolbar& bar, const std::array<ButtonDef, N>& defs, const char* imageList) {
  int image = 0;
  for (const ButtonDef& d : defs) {
    std::string picture;
    if (d.style != kSep) {
      picture = std::string(imageList) + ":" + std::to_string(++image);
      // The desktop's picture of the button's command, by its word.
      bar.form().SetImagePicture(picture,
                                 ui::ImagePicture::OfCommand(*d.caption ? d.caption : d.key));
    }
    ui::ToolButton& b = bar.AddButton(d.key, d.caption, d.style, picture);
    b.SetToolTipText(d.tip);
  }
}

// The side panel's file trees (ImageList2) and the project tree (ImageList3:
// root, text rows, the levels, quota rows, each with its selected picture).
void NameTreePictures(ui::Form& f) {
  f.SetImagePicture("ImageList2:1", ui::ImagePicture::Themed("folder", "folder"));
  f.SetImagePicture("ImageList2:2", ui::ImagePicture::Themed("folder-open", "folder-open"));
  f.SetImagePicture("ImageList2:3", ui::ImagePicture::Themed("text-x-generic", "file"));
  f.SetImagePicture("ImageList2:4", ui::ImagePicture::Themed("text-x-generic", "file"));
  f.SetImagePicture("ImageList2:9", ui::ImagePicture::Drawing("quantity-link"));
  constexpr const char* kTree[] = {"tree-project", "tree-heading", "tree-level1", "tree-level2",
                                   "tree-level3",  "tree-level4",  "tree-quota"};
  int n = 0;
  for (const char* own : kTree)
    for (int selected = 0; selected < 2; ++selected)
      f.SetImagePicture("ImageList3:" + std::to_string(++n), ui::ImagePicture::Drawing(own));
  f.SetImagePicture("collapse", ui::ImagePicture::Drawing("collapse"));
  f.SetImagePicture("expand", ui::ImagePicture::Drawing("expand"));
}

struct PanelDef {
  const char* key;
  const char* text;
  const char* description;
};
constexpr std::array<PanelDef, 6> kPanels{{{"stazt1", "状态", "状态"},
                                           {"stazt2", "编辑按空格键", "操作方式"},
                                           {"xinxi", "", "调整情况"},
                                           {"stazt4", "", "行号"},
                                           {"stazt5", "", "求和"},
                                           {"stazt6", "不相关", "数量关联"}}};

}  // namespace

frmzhuct::frmzhuct(App& a)
    : ui::Form("frmzhuct"),
      app(a),
      wenjian(*this, "wenjian", "文件(&F)"),
      xinj(wenjian, "xinj", "新建"),
      Menuxjwj({1, 3, 4},
               [this](int i) {
                 return std::make_unique<ui::Menu>(xinj, "Menuxjwj", i, NewItemCaption(i));
               }),
      dak(wenjian, "dak", "打开"),
      lx1(wenjian, "lx1", "-"),
      cddrwj(wenjian, "cddrwj", "导入文件"),
      menuqdgs1(cddrwj, "menuqdgs1", "清单格式1"),
      menuqdgs2(cddrwj, "menuqdgs2", "清单格式2"),
      xl28(wenjian, "xl28", "-"),
      baoc(wenjian, "baoc", "保存", "Ctrl+S"),
      lcw(wenjian, "lcw", "另存为", "Ctrl+A"),
      szmma(wenjian, "szmma", "设置密码"),
      lx2(wenjian, "lx2", "-"),
      dyin(wenjian, "dyin", "打印", "Ctrl+P"),
      yulan(wenjian, "yulan", "预览", "Ctrl+U"),
      cddyjsz(wenjian, "cddyjsz", "打印设置", "Ctrl+R"),
      xl27(wenjian, "xl27", "-"),
      wjlbm(1, 5, [this](int i) { return std::make_unique<ui::Menu>(wenjian, "wjlbm", i); }),
      lx7(wenjian, "lx7", "-"),
      tchu(wenjian, "tchu", "退出", "Ctrl+E"),
      bianq(*this, "bianq", "编辑(&E)"),
      cdchex(bianq, "cdchex", "撤消", "Ctrl+Z"),
      cdhuif(bianq, "cdhuif", "恢复", "Ctrl+Y"),
      sy19(bianq, "sy19", "-"),
      chrdh(bianq, "chrdh", "插入多行"),
      fzhih(bianq, "fzhih", "复制行"),
      crx(bianq, "crx", "插入行", "F8"),
      sy33(bianq, "sy33", "-"),
      scx(bianq, "scx", "删除行", "F9"),
      lx3(bianq, "lx3", "-"),
      jianq(bianq, "jianq", "剪切", "Ctrl+X"),
      fuzhi(bianq, "fuzhi", "复制", "Ctrl+C"),
      niant(bianq, "niant", "粘贴", "Ctrl+V"),
      lx4(bianq, "lx4", "-"),
      shch(bianq, "shch", "删除", "Shift+Del"),
      xl15(bianq, "xl15", "-"),
      yjcdbjwb(bianq, "yjcdbjwb", "编辑文本", "Ctrl+L"),
      cdcrtsfh(bianq, "cdcrtsfh", "插入特殊符号"),
      sy52(bianq, "sy52", "-"),
      menudygzt(0, 2,
                [this](int i) {
                  return std::make_unique<ui::Menu>(bianq, "menudygzt", i,
                                                    kCellStyleItems[i].caption,
                                                    kCellStyleItems[i].shortcut);
                }),
      gongc(*this, "gongc", "工程(&P)"),
      cdgczy(gongc, "cdgczy", "工程属性"),
      sy35(gongc, "sy35", "-"),
      cdtjx(gongc, "cdtjx", "添加项目(清单)", "Ctrl+N"),
      cdtjxm(gongc, "cdtjxm", "添加定额", "Ctrl+M"),
      xl10(gongc, "xl10", "-"),
      ysdjh(gongc, "ysdjh", "预算单价"),
      xl8(gongc, "xl8", "-"),
      gcjs(gongc, "gcjs", "工程计算", "F5"),
      gcbb(gongc, "gcbb", "工程报表"),
      xl31(gongc, "xl31", "-"),
      menutjxmj(gongc, "menutjxmj", "添加项目节", "F6"),
      xl20(gongc, "xl20", "-"),
      gcslql(gongc, "gcslql", "清除项目数量"),
      qcxmfl(gongc, "qcxmfl", "清除定额费率"),
      qcxmtz(gongc, "qcxmtz", "清除定额调整"),
      xl22(gongc, "xl22", "-"),
      jshldyx(gongc, "jshldyx", "定额数量＝目、节"),
      dinge(*this, "dinge", "定额(&L)"),
      pcde(dinge, "pcde", "补充定额"),
      xl9(dinge, "xl9", "-"),
      demk(dinge, "demk", "定额模块"),
      bjdemk(dinge, "bjdemk", "编辑模块"),
      dell(dinge, "dell", "定额浏览"),
      Menudqgznr(dinge, "Menudqgznr", "读取工作内容"),
      xl11(dinge, "xl11", "-"),
      cddetz(dinge, "cddetz", "定额调整", "Ctrl+Q"),
      cdqtfysz(dinge, "cdqtfysz", "其它费用设置", "Ctrl+H"),
      cyfl(*this, "cyfl", "取费(&M)"),
      fljs(cyfl, "fljs", "费率计算"),
      lx8(cyfl, "lx8", "-"),
      fxqf(cyfl, "fxqf", "分项取费"),
      xl23(cyfl, "xl23", "-"),
      zdfxqf(cyfl, "zdfxqf", "自动取费"),
      sy32(cyfl, "sy32", "-"),
      cdtjzxzdj(cyfl, "cdtjzxzdj", "添加专项暂定金额"),
      sy38(cyfl, "sy38", "-"),
      cdxmslqfjc(cyfl, "cdxmslqfjc", "检查定额数量取费"),
      cdhsrcwjc(cyfl, "cdhsrcwjc", "检查空行和错误行"),
      cdgj(*this, "cdgj", "工具(&T)"),
      cdjsq(cdgj, "cdjsq", "计算器"),
      menusxjss(cdgj, "menusxjss", "刷新计算式", "F7"),
      xl18(cdgj, "xl18", "-"),
      fzyssj(cdgj, "fzyssj", "复制原始数据"),
      dyyssj(cdgj, "dyyssj", "原始数据到Excel"),
      xl19(cdgj, "xl19", "-"),
      cdfhysmc(cdgj, "cdfhysmc", "恢复项目名称"),
      xswjlj(cdgj, "xswjlj", "显示文件路径"),
      menubgsz(cdgj, "menubgsz", "表格列设置"),
      menubgldj(menubgsz, "menubgldj", "表格列冻结"),
      cdlsx(menubgsz, "cdlsx", "表格列属性"),
      xl21(cdgj, "xl21", "-"),
      cdjsxx(cdgj, "cdjsxx", "计算信息(&D)", "Ctrl+D"),
      menuzdyjss(cdgj, "menuzdyjss", "自定义计算式"),
      menuzjtz(cdgj, "menuzjtz", "总价调整"),
      sy43(cdgj, "sy43", "-"),
      cdxjqjjh(cdgj, "cdxjqjjh", "小节前加节号"),
      asxbh(cdgj, "asxbh", "目节按顺序编号"),
      sy40(cdgj, "sy40", "-"),
      cdszbghh(cdgj, "cdszbghh", "树状表格互换", "Ctrl+K"),
      xl32(cdgj, "xl32", "-"),
      bgyssz(cdgj, "bgyssz", "选项(&O)..."),
      cdycxs(*this, "cdycxs", "视图(&V)"),
      cdych(cdycxs, "cdych", "隐藏显示行", "Ctrl+F"),
      cdxsh(cdycxs, "cdxsh", "显示行"),
      cdxsqbl(cdycxs, "cdxsqbl", "显示全部列"),
      menuxsjdxs(cdycxs, "menuxsjdxs", "表格形式转换", "Ctrl+G"),
      xl13(cdycxs, "xl13", "-"),
      cdqbxs(cdycxs, "cdqbxs", "全部显示"),
      xl14(cdycxs, "xl14", "-"),
      cdycm(cdycxs, "cdycm", "隐藏目"),
      cdycj(cdycxs, "cdycj", "隐藏节"),
      cdycxm(cdycxs, "cdycxm", "隐藏定额"),
      cdycbfe(cdycxs, "cdycbfe", "隐藏部分二"),
      xl16(cdycxs, "xl16", "-"),
      cdgjl(cdycxs, "cdgjl", "工具栏"),
      cdztl(cdycxs, "cdztl", "状态栏"),
      czxdao(cdycxs, "czxdao", "任务窗格"),
      help(*this, "help", "帮助(&H)"),
      bzzt(help, "bzzt", "帮助主题", "F1"),
      xl6(help, "xl6", "-"),
      rjzy(help, "rjzy", "软件主页"),
      yjhcw(help, "yjhcw", "意见或错误"),
      xl7(help, "xl7", "-"),
      about(help, "about", "关于本程序"),
      zjcd(*this, "zjcd", "左键菜单"),
      fl(0, 30,
         [this](int i) {
           return std::make_unique<ui::Menu>(zjcd, "fl", i, FeeCategoryCaption(i));
         }),
      yyjcd(*this, "yyjcd", "右键菜单"),
      yjjqie(yyjcd, "yjjqie", "剪切(&T)"),
      yjfuzh(yyjcd, "yjfuzh", "复制(&C)"),
      yjntie(yyjcd, "yjntie", "粘贴(&P)"),
      yysep1(yyjcd, "yysep1", "-"),
      menuxxdctc(yyjcd, "menuxxdctc", "向下等差填充"),
      yysep2(yyjcd, "yysep2", "-"),
      cddesy(yyjcd, "cddesy", "定额上移"),
      cddexy(yyjcd, "cddexy", "定额下移"),
      yysep3(yyjcd, "yysep3", "-"),
      yjcdtjx(yyjcd, "yjcdtjx", "添加项目"),
      yjcdtjxm(yyjcd, "yjcdtjxm", "添加定额"),
      yysep4(yyjcd, "yysep4", "-"),
      cdcrpzh(yyjcd, "cdcrpzh", "插入批注"),
      cddygsx(yyjcd, "cddygsx", "单元格属性"),
      yysep5(yyjcd, "yysep5", "-"),
      yjbjwb(yyjcd, "yjbjwb", "编辑文本"),
      yjchrh(yyjcd, "yjchrh", "插入行"),
      yjshch(yyjcd, "yjshch", "删除行"),
      yysep6(yyjcd, "yysep6", "-"),
      cdqxtd(yyjcd, "cdqxtd", "取消拖动"),
      cdtddh(yyjcd, "cdtddh", "拖动单行"),
      cdtddoh(yyjcd, "cdtddoh", "拖动多行"),
      xl29(yyjcd, "xl29", "-"),
      yjtzde(yyjcd, "yjtzde", "定额调整"),
      yjqtfysz(yyjcd, "yjqtfysz", "其他费用设置"),
      yysep7(yyjcd, "yysep7", "-"),
      yjgchjs(yyjcd, "yjgchjs", "工程计算"),
      yjfxqi(yyjcd, "yjfxqi", "分析器"),
      yjzxzdje(yyjcd, "yjzxzdje", "专项暂定金额"),
      cdsxyj(*this, "cdsxyj", "树形右键"),
      cdsbjjd(cdsxyj, "cdsbjjd", "编辑节点"),
      sxsep1(cdsxyj, "sxsep1", "-"),
      cdsxssj(cdsxyj, "cdsxssj", "显示全部数据"),
      cdsxsxs(cdsxyj, "cdsxsxs", "显示节点形式"),
      cdsjdzk(cdsxyj, "cdsjdzk", "节点全部展开"),
      sxsep2(cdsxyj, "sxsep2", "-"),
      cdsdetz(cdsxyj, "cdsdetz", "定额调整"),
      cdsfysz(cdsxyj, "cdsfysz", "其他费用设置"),
      menuscjcd(*this, "menuscjcd", "收藏夹"),
      menutjscj(menuscjcd, "menutjscj", "添加收藏夹"),
      menusxscj(menuscjcd, "menusxscj", "刷新收藏夹"),
      sy45(menuscjcd, "sy45", "-"),
      menuscscj(menuscjcd, "menuscscj", "移除收藏夹"),
      CoolBar1(*this, "CoolBar1"),
      Toolbar2(CoolBar1, "Toolbar2"),
      Toolbar1(CoolBar1, "Toolbar1"),
      ProgressBar1(Toolbar2, "ProgressBar1"),
      StatusBar1(*this, "StatusBar1"),
      VSFlexGrid1(*this, "VSFlexGrid1"),
      TreeView4(*this, "TreeView4"),
      Pic1(*this, "Pic1"),
      List5(*this, "List5"),
      VSFlexGrid15(*this, "VSFlexGrid15"),
      List4(*this, "List4"),
      imgNote(*this, "imgNote"),
      Timer1(*this, "Timer1"),
      SSTab1(*this, "SSTab1", 4),
      TreeView1(SSTab1.Page(0), "TreeView1"),
      File1(SSTab1.Page(0), "File1"),
      TreeView5(SSTab1.Page(1), "TreeView5"),
      List3(SSTab1.Page(1), "List3"),
      TreeView3(SSTab1.Page(2), "TreeView3"),
      Command1(SSTab1.Page(2), "Command1"),
      Command2(SSTab1.Page(2), "Command2"),
      Frame1(SSTab1.Page(3), "Frame1"),
      VSFlexGrid2(Frame1, "VSFlexGrid2"),
      Frame4(SSTab1.Page(3), "Frame4"),
      VSFlexGrid3(Frame4, "VSFlexGrid3"),
      Frame3(SSTab1.Page(3), "Frame3"),
      Text4(Frame3, "Text4"),
      Combo1(Frame3, "Combo1"),
      Command3(Frame3, "Command3"),
      Command4(Frame3, "Command4"),
      Command7(Frame3, "Command7"),
      Frame2(SSTab1.Page(3), "Frame2"),
      Text2(Frame2, "Text2"),
      Text3(Frame2, "Text3"),
      Command5(Frame2, "Command5"),
      Command6(Frame2, "Command6"),
      Text1(SSTab1.Page(3), "Text1"),
      Settings(platform::SettingsStore::ForUser()) {
  SetCaption("橡岭土地整理");
  Move(0, 0, 11700, 8310);
  SetKeyPreview(true);

  // Menu states at start.
  for (ui::Menu* m : {&xl27}) m->SetVisible(false);
  for (const auto& [i, m] : wjlbm) m->SetVisible(false);
  for (ui::Menu* m :
       {&xswjlj, &cdszbghh, &cdycm, &cdycj, &cdycxm, &cdycbfe, &cdgjl, &cdztl, &czxdao})
    m->SetChecked(true);
  cdxsqbl.SetVisible(false);
  menuzdyjss.SetEnabled(false);
  for (ui::Menu* m : {&zjcd, &yyjcd, &cdsxyj, &menuscjcd}) m->SetVisible(false);
  for (ui::Menu* m : {&cdqxtd, &cdtddh, &cdtddoh, &xl29, &yjzxzdje}) m->SetVisible(false);

  // Bars.
  CoolBar1.Move(0, 0, 11700, 795);
  NameTreePictures(*this);
  AddButtons(Toolbar2, kToolbar2, "ImageList1");
  AddButtons(Toolbar1, kToolbar1, "imlToolbarIcons");
  Toolbar1.SetImageList("imlToolbarIcons");
  Toolbar2.SetImageList("ImageList1");
  {
    ui::ToolButton& b = Toolbar1.Buttons(1);
    b.AddButtonMenu("gjlxjys", "新建概预算项目");
    b.AddButtonMenu("gjlxjgcl", "新建工程量清单");
    b.AddButtonMenu("zybxjgc", "新建自由表");
    Toolbar1.Buttons(16).SetEnabled(false);
    Toolbar1.Buttons(35).SetValue(true);
    ui::ToolButton& f = Toolbar2.Buttons(6);
    f.AddButtonMenu("gjlfljs", "费率计算");
    f.AddButtonMenu("xl40", "-");
    f.AddButtonMenu("gjlfxqf", "分项取费");
    f.AddButtonMenu("xl41", "-");
    f.AddButtonMenu("gjlzdqf", "自动取费");
  }
  // The tools for the text being typed leave an open cell editor as it is;
  // every other command takes its text first.
  Toolbar1.Buttons("计算器").SetTakesOpenEdit(false);
  Toolbar1.Buttons("输入法").SetTakesOpenEdit(false);
  cdjsq.SetTakesOpenEdit(false);
  cdcrtsfh.SetTakesOpenEdit(false);
  CoolBar1.AddBand(&Toolbar2, 345, false);
  CoolBar1.AddBand(&Toolbar1, 330, true);
  ProgressBar1.SetVisible(false);

  for (const PanelDef& p : kPanels) {
    ui::Panel& panel = StatusBar1.AddPanel(p.key, p.text);
    panel.SetToolTipText(p.description);
  }
  StatusBar1.Move(0, 8310 - 375, 11700, 375);

  // Work area.
  VSFlexGrid1.Move(0, 760, 7380, 5655);
  VSFlexGrid1.grid.SetCols(MainSheet::ColumnCount);
  VSFlexGrid1.grid.SetRows(1);
  VSFlexGrid1.grid.SetFixedRows(1);  // the header row stays on top
  TreeView4.Move(0, 760, 7380, 5655);
  TreeView4.SetVisible(false);
  Pic1.Move(8400, 840, 30, 6855);
  Pic1.SetBorderStyle(0);
  Pic1.SetBackColor(ui::kSysButtonFace);
  Pic1.SetMousePointer(9);  // the splitter's own pointer: left and right
  List5.SetVisible(false);
  VSFlexGrid15.SetVisible(false);
  VSFlexGrid15.SetToolTipText("用于行块粘贴");
  List4.SetVisible(false);
  imgNote.SetVisible(false);
  Timer1.SetInterval(1000);
  Timer1.SetEnabled(true);

  // Side panel.
  SSTab1.Move(8520, 760, 3135, 6495);
  SSTab1.SetTabsPerRow(4);
  const char* tabs[] = {"文件夹", "收藏窗", "功能窗", "数据窗"};
  for (int i = 0; i < 4; ++i) SSTab1.SetTabCaption(i, tabs[i]);
  TreeView1.Move(120, 480, 2895, 5895);
  TreeView1.SetToolTipText("单击为新建或打开文件");
  File1.SetVisible(false);
  File1.SetPattern("*.qel");
  TreeView5.Move(120, 480, 2895, 5895);
  TreeView5.SetToolTipText("点击右键可以添加、移除收藏夹文件夹");
  List3.SetVisible(false);
  TreeView3.Move(120, 480, 2895, 5895);
  Command1.Move(0, 480, 135, 1215);
  Command1.SetStyle(1);
  Command1.SetPicture("collapse");
  Command2.Move(0, 480, 135, 1215);
  Command2.SetStyle(1);
  Command2.SetPicture("expand");
  Frame1.SetCaption("行数据");
  Frame1.Move(120, 480, 2895, 2775);
  VSFlexGrid2.Move(120, 240, 2655, 2415);
  Frame4.SetCaption("定额数据");
  Frame4.Move(120, 480, 2895, 2775);
  Frame4.SetVisible(false);
  VSFlexGrid3.Move(120, 240, 2655, 2415);
  Frame3.SetCaption("搜索");
  Frame3.Move(120, 480, 2895, 1095);
  Text4.Move(120, 240, 2655, 270);
  Combo1.Move(120, 240, 2655, 270);
  Combo1.SetToolTipText("请选择工料机");
  Combo1.SetVisible(false);
  Command3.SetCaption("开始");
  Command3.Move(120, 600, 975, 375);
  Command4.SetCaption("下一个");
  Command4.Move(1080, 600, 975, 375);
  Command7.SetCaption("查询");
  Command7.SetToolTipText("先计算后查询");
  Command7.Move(2160, 600, 615, 375);
  Frame2.SetCaption("替换");
  Frame2.Move(120, 1800, 2895, 1455);
  Text2.Move(120, 240, 2655, 270);
  Text3.Move(120, 600, 2655, 270);
  Command5.SetCaption("开始");
  Command5.Move(120, 960, 975, 375);
  Command6.SetCaption("下一个");
  Command6.Move(1080, 960, 975, 375);
  Text1.Move(120, 3360, 2895, 3015);
  Text1.SetMultiLine(true);
  Text1.SetLocked(true);
  Text1.SetScrollBars(2);

  WireEvents();
  WireSheetEvents();
  WireCellCommit();
  WireCommands();
  shell::RegisterShellDialogs(app, *this);
  shell::RegisterCalcInfoWindow(app, *this);
  WireSheetCommands();
  WireRowBlocks();
  WireRowInformation();
}

frmzhuct::~frmzhuct() = default;

void frmzhuct::WireEvents() {
  Load.connect([this] { Form_Load(); });
  Resize.connect([this] { Form_Resize(); });
  QueryUnload.connect(
      [this](bool& cancel, ui::UnloadMode mode) { Form_QueryUnload(cancel, mode); });
  Unload.connect([this](bool& cancel) { Form_Unload(cancel); });
  tchu.Click.connect([this] { tchu_Click(); });
  Timer1.Tick.connect([this] { Timer1_Timer(); });
  cdgjl.Click.connect([this] { cdgjl_Click(); });
  cdztl.Click.connect([this] { cdztl_Click(); });
  czxdao.Click.connect([this] { czxdao_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Pic1.MouseDown.connect([this](int b, int s, double x, double y) { Pic1_MouseDown(b, s, x, y); });
  Pic1.MouseMove.connect([this](int b, int s, double x, double y) { Pic1_MouseMove(b, s, x, y); });
  Pic1.MouseUp.connect([this](int b, int s, double x, double y) { Pic1_MouseUp(b, s, x, y); });
  SSTab1.Click.connect([this] { SSTab1_Click(); });
  SSTab1.DblClick.connect([this] { SSTab1_DblClick(); });
  Frame4.DblClick.connect([this] { Frame4_DblClick(); });
  Toolbar1.ButtonClick.connect([this](ui::ToolButton& b) {
    // The side panel's button follows the menu's tick.
    if (b.Key() == "扩展") {
      czxdao_Click();
      b.SetValue(!czxdao.Checked());
    }
  });
}

std::filesystem::path frmzhuct::ProgramFolder() const {
  return app.Libraries().Folder();
}

bool frmzhuct::SaveForShell() {
  return SaveProject ? SaveProject() : bcdhk();
}
