#pragma once
// 打印报表: the report window. The user picks a report of the project's kind,
// sets its options, paper, fonts, margins, titles and header texts, looks at
// the built report table and sends it to the preview, the printer, the
// clipboard or a spreadsheet. The builders of the reports fill the table and
// the captions through the procedures registered with the App.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/forms.h"
#include "platform/menu.h"

class App;

class frmdywj : public ui::Form {
 public:
  explicit frmdywj(App& app);

  ui::TabStrip SSTab1{*this, "SSTab1", 9};

  // Page 报表.
  ui::Frame Frame1{SSTab1.Page(0), "Frame1"};
  ui::Label lblReport{Frame1, "lblReport"};
  ui::ComboBox Combo11{Frame1, "Combo11"};
  ui::ComboBox Combo1{Frame1, "Combo1"};
  ui::CheckBox Check7{Frame1, "Check7"};
  ui::CheckBox Check8{Frame1, "Check8"};
  ui::CheckBox Check11{Frame1, "Check11"};
  ui::CheckBox Check5{Frame1, "Check5"};
  ui::CheckBox Check17{Frame1, "Check17"};
  ui::CheckBox Check22{Frame1, "Check22"};
  ui::CheckBox Check12{Frame1, "Check12"};
  ui::CheckBox Check20{Frame1, "Check20"};
  ui::Label Label3{Frame1, "Label3"};
  ui::Label Label4{Frame1, "Label4"};
  ui::Label Label21{Frame1, "Label21"};
  ui::TextBox Text8{Frame1, "Text8"};

  // Page 数据.
  ui::Label Label2{SSTab1.Page(1), "Label2"};
  ui::Label Label1{SSTab1.Page(1), "Label1"};
  ui::Label Label11{SSTab1.Page(1), "Label11"};
  ui::Frame Frame10{SSTab1.Page(1), "Frame10"};
  ui::Label lblItem9{Frame10, "lblItem9"};
  ui::ComboBox Combo9{Frame10, "Combo9"};
  ui::Frame Frame12{SSTab1.Page(1), "Frame12"};
  ui::Label lblItem3{Frame12, "lblItem3"};
  ui::ComboBox Combo3{Frame12, "Combo3"};
  ui::Frame Frame9{SSTab1.Page(1), "Frame9"};
  ui::Label lblItem8{Frame9, "lblItem8"};
  ui::ComboBox Combo8{Frame9, "Combo8"};
  ui::Frame Frame3{SSTab1.Page(1), "Frame3"};
  ui::Label lblChapters{Frame3, "lblChapters"};
  ui::Label Label16{Frame3, "Label16"};
  ui::GridControl VSFlexGrid1{SSTab1.Page(1), "VSFlexGrid1"};

  // Page 纸张.
  ui::Frame fraPaper{SSTab1.Page(2), "fraPaper"};
  ui::OptionButton Option14{fraPaper, "Option14"};
  ui::OptionButton Option15{fraPaper, "Option15"};
  ui::Frame fraBorder{SSTab1.Page(2), "fraBorder"};
  ui::Label lblBorder{fraBorder, "lblBorder"};
  ui::ComboBox Combo5{fraBorder, "Combo5"};

  // Page 字体.
  ui::Frame fraTitleFont{SSTab1.Page(3), "fraTitleFont"};
  ui::Label lblTitleFont{fraTitleFont, "lblTitleFont"};
  ui::ComboBox Combo4{fraTitleFont, "Combo4"};
  ui::CheckBox Check1{fraTitleFont, "Check1"};
  ui::CheckBox Check2{fraTitleFont, "Check2"};
  ui::Frame fraBodyFont{SSTab1.Page(3), "fraBodyFont"};
  ui::Label lblBodySize{fraBodyFont, "lblBodySize"};
  ui::ComboBox Combo6{fraBodyFont, "Combo6"};
  ui::Label lblBodyFont{fraBodyFont, "lblBodyFont"};
  ui::ComboBox Combo7{fraBodyFont, "Combo7"};

  // Page 页边距.
  ui::Frame fraMargins{SSTab1.Page(4), "fraMargins"};
  ui::Label lblTop{fraMargins, "lblTop"};
  ui::TextBox Text3{fraMargins, "Text3"};
  ui::UpDown UpDown1{fraMargins, "UpDown1"};
  ui::Label lblBottom{fraMargins, "lblBottom"};
  ui::TextBox Text4{fraMargins, "Text4"};
  ui::Label lblLeft{fraMargins, "lblLeft"};
  ui::TextBox Text5{fraMargins, "Text5"};
  ui::UpDown UpDown2{fraMargins, "UpDown2"};
  ui::Label lblRight{fraMargins, "lblRight"};
  ui::TextBox Text6{fraMargins, "Text6"};
  ui::Label lblMarginNote{fraMargins, "lblMarginNote"};

  // Page 标题.
  ui::Frame fraTitle{SSTab1.Page(5), "fraTitle"};
  ui::Label lblTitle{fraTitle, "lblTitle"};
  ui::TextBox Text7{fraTitle, "Text7"};
  ui::Label lblTitle2{fraTitle, "lblTitle2"};
  ui::TextBox Text11{fraTitle, "Text11"};
  ui::Frame fraMisc{SSTab1.Page(5), "fraMisc"};
  ui::Label lblDate{fraMisc, "lblDate"};
  ui::ComboBox Combo10{fraMisc, "Combo10"};
  ui::CheckBox Check4{fraMisc, "Check4"};
  ui::CheckBox Check19{fraMisc, "Check19"};
  ui::CheckBox Check3{fraMisc, "Check3"};
  ui::CheckBox Check21{fraMisc, "Check21"};

  // Page 表头脚.
  ui::Frame fraHeader{SSTab1.Page(7), "fraHeader"};
  ui::Label lblUpperLeft{fraHeader, "lblUpperLeft"};
  ui::Label lblLowerLeft{fraHeader, "lblLowerLeft"};
  ui::Label lblLowerRight{fraHeader, "lblLowerRight"};
  ui::TextBox Text12_0{fraHeader, "Text12", 0};
  ui::TextBox Text12_1{fraHeader, "Text12", 1};
  ui::TextBox Text12_2{fraHeader, "Text12", 2};
  ui::TextBox Text12_3{fraHeader, "Text12", 3};
  ui::TextBox Text12_4{fraHeader, "Text12", 4};
  ui::TextBox Text12_5{fraHeader, "Text12", 5};
  ui::CheckBox Check16{fraHeader, "Check16"};
  ui::Frame fraFooter{SSTab1.Page(7), "fraFooter"};
  ui::Label lblFooterNames{fraFooter, "lblFooterNames"};
  ui::TextBox Text9{fraFooter, "Text9"};
  ui::TextBox Text10{fraFooter, "Text10"};
  ui::CheckBox Check15{fraFooter, "Check15"};
  ui::CheckBox Check14{fraFooter, "Check14"};

  // Page 分析表.
  ui::Frame Frame18{SSTab1.Page(8), "Frame18"};
  ui::ListBox List1{Frame18, "List1"};
  ui::CommandButton Command10{Frame18, "Command10"};
  ui::Label Label35{Frame18, "Label35"};

  // The buttons below the pages.
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command5{*this, "Command5"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command4{*this, "Command4"};
  ui::CommandButton Command6{*this, "Command6"};
  ui::CommandButton Command9{*this, "Command9"};
  ui::CommandButton Command1{*this, "Command1"};

  ui::TextBox& Text12(int i);

  // ---- window ----
  void Form_Load();
  void Combo11_Click();  // the report dispatcher
  void Command1_Click();
  void Form_KeyPress(int& keyAscii);
  void Form_Resize();

  // ---- report options ----
  void Check3_Click();
  void Check5_Click();
  void Check7_Click();
  void Check8_Click();
  void Check11_Click();
  void Check12_Click();
  void Check14_Click();
  void Check17_Click();
  void Check22_Click();
  void Combo1_Click();
  void Combo6_Click();

  // ---- output ----
  void Command2_Click();  // 打印
  void Command3_Click();  // 预览
  void Command4_Click();  // 到剪切板
  void Command5_Click();  // 打印本页
  void Command6_Click();  // 到Excel
  void Command9_Click();  // 单价×系数

  // ---- items ----
  void Combo9_Change();
  void Combo3_Change();
  void Combo8_Change();
  void Command10_Click();

  // ---- page setup ----
  void Option14_Click();
  void Option15_Click();
  // The margin rules, run when an edit of the box ends and whenever a
  // procedure writes the box.
  void Text3_Rule();
  void Text5_Rule();
  void UpDown1_Change();
  void UpDown2_Change();
  void SetTopMargin(const std::string& text);
  void SetLeftMargin(const std::string& text);
  // A report's own margins, written as they are: no rule of the paper
  // between them.
  void SetMargins(int top, int bottom, int left, int right);
  // Ends an edit of the top or left margin that is still going on (a key
  // pressed an output button); margins nobody is editing stay as they are.
  void EndMarginEdit();

  // ---- report table ----
  void VSFlexGrid1_AfterRowColChange();
  void VSFlexGrid1_Click();
  void VSFlexGrid1_AfterEdit();
  void GetSelection2(int& row1, int& col1, int& row2, int& col2);
  void SSTab1_Click();

  // Header corner texts and footer names of the current report.
  void Subbtmcsz();
  // The recomputation after an edit of the report table or 单价×系数: the
  // bill's procedure for 附01 and for variant 3 of 附02, nothing otherwise.
  void b1ydbh();

  // ---- for builders, layouts and the preview ----
  // "第 n页  共 m页" and "共 m 页", with ReportPaging(1) := m.
  void WritePageCaptions(int sheet, int count);
  // Runs the builder of that name; false when it failed. One nobody
  // registered is recorded and leaves an empty table of one sheet.
  bool RunBuilder(const std::string& name);
  // Runs a procedure of the builders' kind that is not a builder (a step of
  // one); one nobody registered is recorded and changes nothing.
  bool RunProcedure(const std::string& name);
  // The item list of the current report; nullptr for the others.
  ui::ComboBox* ItemList();
  // Whether the last rebuild of the current item succeeded (a change of
  // Combo3, Combo8 or Combo9, 计算直接间接费费率, 其他格式单价分析表, the
  // variant list): a sheet whose item failed is not drawn.
  bool ItemBuilt() const { return itemBuilt_; }
  // How many rebuilds of an item have run, to tell whether a step ran one.
  int ItemRebuilds() const { return itemRebuilds_; }
  // Builds the item the current report's list shows again; a failure says why.
  void RebuildShownItem();
  // While on (a preview or a print walking the items), an item's table as
  // its build left it is kept when another item replaces it, and shown
  // again instead of built again while the project's sheet and the item's
  // options stay the same. Off drops what was kept.
  void KeepItemTables(bool on);
  // Whether the last build of the report succeeded.
  bool ReportBuilt() const { return reportBuilt_; }
  // Whether 预览, 打印 and 到Excel may go on with the table as it stands.
  bool OutputAllowed();
  // An entry of the 附03 quota list: "<quota no> <name>  /<RowId>".
  static std::string QuotaListEntry(const ui::Grid& sheet, int row);
  // The quota rows of the 附03 sheet being built: the one whose resources
  // are added, and the sheet's two ((2) is 0 on a one-quota sheet).
  int ItemRowId = 0;
  std::array<int, 3> SheetItemRowIds{};
  // The clipboard text of the report table.
  std::string ClipboardText();
  App& app() { return app_; }

  // What a report's builders keep between its sheets and its choices (the
  // counts of a walk over the project), one of each kind, gone with the
  // window; each builder says when its own is given up.
  template <class T>
  T& Kept() {
    std::shared_ptr<void>& kept = kept_[std::type_index(typeid(T))];
    if (!kept) kept = std::make_shared<T>();
    return *static_cast<T*>(kept.get());
  }

  // After 不显示工程定额: the built table's row each row of the report
  // table came from (0 for none), and how many rows that build made, so
  // that what a build worked out for its rows follows them.
  struct RowsKeptFrom {
    int builtRows = -1;
    std::vector<int> from;
  };

  static constexpr const char* kBidder = "投标人：________________";
  static constexpr const char* kAgent = "法定代表人(或委托代理人)：________________";

 private:
  void Layout();
  void FillAnalysisTables();
  void KeysToReportList();
  void Wire();
  void HideQuotaRows();
  void PaperStep();
  void ApplyPaper(bool a3);
  void WriteRulePair(bool leftRight);
  void RunItem(const std::string& builder, ui::ComboBox& list);
  void RebuildItem(const std::string& builder);
  void BuildItem(const std::string& builder);
  // `buildRows`: the builder starts by cutting the table to so many rows
  // (0: it reads the table as it stands).
  void ShowItem(const std::string& builder, int buildRows = 0);
  void PageIndicator(bool click);

  App& app_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> kept_;
  int32_t lastColour_ = 0;
  bool editingOn_ = false;
  bool ruling_ = false;
  bool itemBuilt_ = true;
  // Whether the last builder run succeeded: a report whose build failed has
  // said so, and is neither previewed, printed nor exported half-built.
  bool reportBuilt_ = true;
  int itemRebuilds_ = 0;

  // An item's table told apart by what its build reads besides the project.
  struct ItemKey {
    int report = 0;
    std::string builder, entry, options;
    auto operator<=>(const ItemKey&) const = default;
  };
  ItemKey ShownItemKey(const std::string& builder);
  struct KeptItem {
    unsigned long long sheetEdits = 0;  // the project sheet it was built from
    // Null while the grid holds it (the built item, put back): it lives
    // there until another item is shown, and is gone once the grid changed.
    std::shared_ptr<ui::Grid::Table> table;
    std::string quotaList;  // Label4
  };
  // The item the table holds as its build left it: the build's key and the
  // stamps of the table and of the project sheet right after it.
  struct BuiltItem {
    ItemKey key;
    unsigned long long tableEdits = 0, sheetEdits = 0;
  };
  std::optional<BuiltItem> builtItem_;
  bool keepItems_ = false;
  std::map<ItemKey, KeptItem> keptItems_;
};
