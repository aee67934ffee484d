#pragma once
// The main window: the sheet, the menus, the two toolbars, the side panel
// and the status bar. Other modules add their procedures as member
// functions in their own marked section below and define them in their own
// source files.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/window_requests.h"
#include "platform/forms.h"
#include "platform/settings.h"
#include "platform/vbarray.h"

class App;

namespace shell {

// The application name the per-user settings are kept under.
inline constexpr const char* kAppName = "qelmo";

// Controls that share a name and differ by index (menu arrays). The indexes
// need not be contiguous; an index that was not created is a failure.
template <class T>
class ControlArray {
 public:
  template <class Make>
  ControlArray(std::initializer_list<int> indexes, Make make) {
    for (int i : indexes) items_.emplace(i, make(i));
  }
  template <class Make>
  ControlArray(int lo, int hi, Make make) {
    for (int i = lo; i <= hi; ++i) items_.emplace(i, make(i));
  }
  T& operator[](long i) const {
    auto it = items_.find(static_cast<int>(i));
    if (it == items_.end()) throw vb::RuntimeError("控件数组元素不存在: " + std::to_string(i));
    return *it->second;
  }
  bool Exists(long i) const { return items_.count(static_cast<int>(i)) > 0; }
  int LBound() const { return items_.begin()->first; }
  int UBound() const { return items_.rbegin()->first; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::map<int, std::unique_ptr<T>> items_;
};

}  // namespace shell

class frmzhuct : public ui::Form {
 public:
  explicit frmzhuct(App& app);
  ~frmzhuct() override;

  App& app;

  // ---- Menu 文件 ----
  ui::Menu wenjian;
  ui::Menu xinj;
  shell::ControlArray<ui::Menu> Menuxjwj;  // 1, 3, 4
  ui::Menu dak;
  ui::Menu lx1;
  ui::Menu cddrwj;
  ui::Menu menuqdgs1;
  ui::Menu menuqdgs2;
  ui::Menu xl28;
  ui::Menu baoc;
  ui::Menu lcw;
  ui::Menu szmma;
  ui::Menu lx2;
  ui::Menu dyin;
  ui::Menu yulan;
  ui::Menu cddyjsz;
  ui::Menu xl27;
  shell::ControlArray<ui::Menu> wjlbm;  // 1..5
  ui::Menu lx7;
  ui::Menu tchu;

  // ---- Menu 编辑 ----
  ui::Menu bianq;
  ui::Menu cdchex;
  ui::Menu cdhuif;
  ui::Menu sy19;
  ui::Menu chrdh;
  ui::Menu fzhih;
  ui::Menu crx;
  ui::Menu sy33;
  ui::Menu scx;
  ui::Menu lx3;
  ui::Menu jianq;
  ui::Menu fuzhi;
  ui::Menu niant;
  ui::Menu lx4;
  ui::Menu shch;
  ui::Menu xl15;
  ui::Menu yjcdbjwb;
  ui::Menu cdcrtsfh;
  ui::Menu sy52;
  shell::ControlArray<ui::Menu> menudygzt;  // 0..2

  // ---- Menu 工程 ----
  ui::Menu gongc;
  ui::Menu cdgczy;
  ui::Menu sy35;
  ui::Menu cdtjx;
  ui::Menu cdtjxm;
  ui::Menu xl10;
  ui::Menu ysdjh;
  ui::Menu xl8;
  ui::Menu gcjs;
  ui::Menu gcbb;
  ui::Menu xl31;
  ui::Menu menutjxmj;
  ui::Menu xl20;
  ui::Menu gcslql;
  ui::Menu qcxmfl;
  ui::Menu qcxmtz;
  ui::Menu xl22;
  ui::Menu jshldyx;

  // ---- Menu 定额 ----
  ui::Menu dinge;
  ui::Menu pcde;
  ui::Menu xl9;
  ui::Menu demk;
  ui::Menu bjdemk;
  ui::Menu dell;
  ui::Menu Menudqgznr;
  ui::Menu xl11;
  ui::Menu cddetz;
  ui::Menu cdqtfysz;

  // ---- Menu 取费 ----
  ui::Menu cyfl;
  ui::Menu fljs;
  ui::Menu lx8;
  ui::Menu fxqf;
  ui::Menu xl23;
  ui::Menu zdfxqf;
  ui::Menu sy32;
  ui::Menu cdtjzxzdj;
  ui::Menu sy38;
  ui::Menu cdxmslqfjc;
  ui::Menu cdhsrcwjc;

  // ---- Menu 工具 ----
  ui::Menu cdgj;
  ui::Menu cdjsq;
  ui::Menu menusxjss;
  ui::Menu xl18;
  ui::Menu fzyssj;
  ui::Menu dyyssj;
  ui::Menu xl19;
  ui::Menu cdfhysmc;
  ui::Menu xswjlj;
  ui::Menu menubgsz;
  ui::Menu menubgldj;
  ui::Menu cdlsx;
  ui::Menu xl21;
  ui::Menu cdjsxx;
  ui::Menu menuzdyjss;
  ui::Menu menuzjtz;
  ui::Menu sy43;
  ui::Menu cdxjqjjh;
  ui::Menu asxbh;
  ui::Menu sy40;
  ui::Menu cdszbghh;
  ui::Menu xl32;
  ui::Menu bgyssz;

  // ---- Menu 视图 ----
  ui::Menu cdycxs;
  ui::Menu cdych;
  ui::Menu cdxsh;
  ui::Menu cdxsqbl;
  ui::Menu menuxsjdxs;
  ui::Menu xl13;
  ui::Menu cdqbxs;
  ui::Menu xl14;
  ui::Menu cdycm;
  ui::Menu cdycj;
  ui::Menu cdycxm;
  ui::Menu cdycbfe;
  ui::Menu xl16;
  ui::Menu cdgjl;
  ui::Menu cdztl;
  ui::Menu czxdao;

  // ---- Menu 帮助 ----
  ui::Menu help;
  ui::Menu bzzt;
  ui::Menu xl6;
  ui::Menu rjzy;
  ui::Menu yjhcw;
  ui::Menu xl7;
  ui::Menu about;

  // ---- Pop-up menus (hidden top-level menus) ----
  ui::Menu zjcd;
  shell::ControlArray<ui::Menu> fl;  // 0..30
  ui::Menu yyjcd;
  ui::Menu yjjqie;
  ui::Menu yjfuzh;
  ui::Menu yjntie;
  ui::Menu yysep1;
  ui::Menu menuxxdctc;
  ui::Menu yysep2;
  ui::Menu cddesy;
  ui::Menu cddexy;
  ui::Menu yysep3;
  ui::Menu yjcdtjx;
  ui::Menu yjcdtjxm;
  ui::Menu yysep4;
  ui::Menu cdcrpzh;
  ui::Menu cddygsx;
  ui::Menu yysep5;
  ui::Menu yjbjwb;
  ui::Menu yjchrh;
  ui::Menu yjshch;
  ui::Menu yysep6;
  ui::Menu cdqxtd;
  ui::Menu cdtddh;
  ui::Menu cdtddoh;
  ui::Menu xl29;
  ui::Menu yjtzde;
  ui::Menu yjqtfysz;
  ui::Menu yysep7;
  ui::Menu yjgchjs;
  ui::Menu yjfxqi;
  ui::Menu yjzxzdje;
  ui::Menu cdsxyj;
  ui::Menu cdsbjjd;
  ui::Menu sxsep1;
  ui::Menu cdsxssj;
  ui::Menu cdsxsxs;
  ui::Menu cdsjdzk;
  ui::Menu sxsep2;
  ui::Menu cdsdetz;
  ui::Menu cdsfysz;
  ui::Menu menuscjcd;
  ui::Menu menutjscj;
  ui::Menu menusxscj;
  ui::Menu sy45;
  ui::Menu menuscscj;

  // ---- Bars ----
  ui::CoolBar CoolBar1;
  ui::Toolbar Toolbar2;  // band 1: project commands with captions
  ui::Toolbar Toolbar1;  // band 2: file, editing and view commands
  ui::ProgressBar ProgressBar1;
  ui::StatusBar StatusBar1;

  // ---- Work area ----
  ui::GridControl VSFlexGrid1;   // the main sheet
  ui::TreeView TreeView4;        // project tree over the sheet, hidden at start
  ui::PictureBox Pic1;           // splitter bar
  ui::ListBox List5;             // quota look-up list beside the sheet
  ui::GridControl VSFlexGrid15;  // hidden scratch grid for row-block paste
  ui::ListBox List4;             // hidden scratch list
  ui::Image imgNote;             // note marker drawn into cells
  ui::Timer Timer1;              // one-second auto-save tick

  // ---- Side panel ----
  ui::TabStrip SSTab1;
  // Tab 0 文件夹
  ui::TreeView TreeView1;
  ui::FileListBox File1;
  // Tab 1 收藏窗
  ui::TreeView TreeView5;
  ui::ListBox List3;  // favourites, "n)path"; hidden
  // Tab 2 功能窗
  ui::TreeView TreeView3;
  ui::CommandButton Command1;  // collapse
  ui::CommandButton Command2;  // expand
  // Tab 3 数据窗
  ui::Frame Frame1;
  ui::GridControl VSFlexGrid2;
  ui::Frame Frame4;
  ui::GridControl VSFlexGrid3;
  ui::Frame Frame3;
  ui::TextBox Text4;
  ui::ComboBox Combo1;
  ui::CommandButton Command3;
  ui::CommandButton Command4;
  ui::CommandButton Command7;
  ui::Frame Frame2;
  ui::TextBox Text2;
  ui::TextBox Text3;
  ui::CommandButton Command5;
  ui::CommandButton Command6;
  ui::TextBox Text1;  // information box

  // ---- Form-level state ----
  int MainLoadDone = 0;  // 1 once the load step ran to its end
  double RunCount = 0;
  int ExitConfirmed = 0;
  double AutosaveElapsed = 0;  // ms counted by Timer1 since the last auto-save
  int PanelAnchor = 0;
  int SplitterTop = 0;
  int32_t SplitterDragX = 2147483647;
  std::string OpenedPath;
  int NewFileSaved = 0;
  long SavedCurrentRow = 0;
  int UndoReinsert = 0;
  int LookupRow = 0;
  double QuotaNoBeforeEdit = 0;
  std::string FormulaDigits;
  long ActiveRow = 0;
  long ActiveCol = 0;
  int SelectionTop = 0;
  int SelectionBottom = 0;
  int SelectionFirstRow = 0;
  int SelectionLastRow = 0;
  long NoteShownRow = 0;
  long NoteShownCol = 0;
  long HoverRow = 0;
  long HoverCol = 0;
  std::string ModulePath;
  std::string SaveTargetPath;
  int SavedAsNewFile = 0;
  int ExampleFileKey = 0;
  int ProjectFolderFileKey = 100;
  int FavouriteNumber = 1;
  int FavouriteFileKey = 1000;
  vb::Array<std::string, 0, 10> RecentFileSlots;

  // ---- Shell: load, layout, shutdown ----
  void Form_Load();
  void Form_Resize();
  void Form_QueryUnload(bool& cancel, ui::UnloadMode mode);
  void Form_Unload(bool& cancel);
  void tchu_Click();
  void Timer1_Timer();
  void cdgjl_Click();
  void cdztl_Click();
  void czxdao_Click();
  void Command1_Click();
  void Command2_Click();
  void Pic1_MouseDown(int button, int shift, double x, double y);
  void Pic1_MouseMove(int button, int shift, double x, double y);
  void Pic1_MouseUp(int button, int shift, double x, double y);
  void SSTab1_Click();
  void SSTab1_DblClick();
  void Frame4_DblClick();
  // The per-user settings store; tests point it at their own folder.
  platform::SettingsStore Settings;
  // The program folder (the library cache's folder).
  std::filesystem::path ProgramFolder() const;
  // Where the desktop's file association is written (the user's data
  // folder); empty: not written. The program sets it, tests use their own.
  std::filesystem::path AssociationHome;
  // The program that the association starts.
  std::filesystem::path ProgramExecutable;
  // The whole argument text of the program's command line (one path).
  std::string CommandLine;
  // The load stage that failed last (0: none), for the tests.
  int FailedLoadStage = 0;
  // The save that the close and exit paths and the auto-save use; returns
  // whether the project was written. Empty: bcdhk.
  std::function<bool()> SaveProject;
  bool SaveForShell();
  // Asked when the exit steps end the program at once.
  std::function<void()> EndProgram;

  // ---- Shell stand-ins for commands that other modules provide later ----
  void BuildTaskPane();             // task pane tree
  void BuildNewFileBranch();        // file tree: new files
  void BuildExampleBranch();        // file tree: example folder
  void BuildProjectFolderBranch();  // file tree: project folder
  void AddFavouriteToTree(const std::string& folder);

  // Project file
  // Writes the project to ProjectFilePath (the caller has set it and
  // NewFileSaved). False when nothing was written; the message was shown
  // and the old file is unchanged.
  bool Subbcwjsj();
  // Reads OpenedPath into the sheet and the shared state (the caller has
  // reset the project). False when no project was read: the message was
  // shown and a new empty project stands, without a file path.
  bool Subxwjgs();

  // Sheet layout, new, open, save
  void Qdsbgsz();
  void Qdxjwj();
  void Subrjbl();
  void Cxcsh();
  // False when no new project was made (the save question was cancelled).
  bool Xjzjxm();
  void Subdkwj();
  // The sheet emptied to 35 rows of the standard height, before a new or
  // opened project fills it.
  void EmptySheet();
  // Opens ProjectFilePath, or the file chosen in the open dialog when it is
  // empty. False when no project was read: a new empty project stands then.
  bool Qddkwj();
  // After an open that read no project: a new project of `kind` as 新建
  // makes it, with nothing of the refused file left, and no file path.
  void NewAfterFailedOpen(int16_t kind);
  // False when nothing was written (dialog cancelled, overwrite refused or
  // the writer failed).
  bool bcdhk();
  void Sxwjjnr();
  void Xrwjlb();
  // The save prompt before a new or an opened project: false when the
  // command must stop (Cancel, or a save that did not complete).
  bool AskToSave();
  // Gives every row whose identifier is missing, not a whole number from 1
  // to 32767 or repeated a fresh one above the largest in the sheet.
  void RepairRowIds();

  // Row insertion
  struct InsertedRow {
    bool inserted = false;
    int row = 0;  // the new row when inserted
  };
  // Inserts an empty row below the grid's current row. Callers stop when
  // nothing was inserted; they never write into an existing row instead.
  InsertedRow Chrh();
  // Whether `count` quota rows may go in below row `below`, as the placement
  // table says; a refusal is told (in `underUnitPrice`'s words, when given,
  // for rows under a 单价乘数量 row) and nothing is to go in.
  bool QuotaRowsMayGoBelow(int below, int count, const char* underUnitPrice = nullptr);
  // Ends the undo history of row deletions: both stacks empty, 撤消 and 恢复
  // with their toolbar buttons disabled.
  void ClearRowUndo();
  // Rows `first` to `last` came into the sheet with what they carry (a
  // paste, a module, an undo): they mark the resources they use, which the
  // last screening did not see.
  void MarkRowsUsed(int first, int last);
  // Held by every command that adds, removes or moves rows. When the
  // outermost one ends, the window takes up the row now under the cursor
  // (editing, protection, commands, status bar, row views), as after a move
  // of the cursor: the row it had taken up may be gone or elsewhere.
  class RowsChange {
   public:
    explicit RowsChange(frmzhuct& form) : form_(form) { ++form_.rowsChanging_; }
    ~RowsChange() {
      if (--form_.rowsChanging_ == 0) form_.TakeUpCursorRow();
    }
    RowsChange(const RowsChange&) = delete;
    RowsChange& operator=(const RowsChange&) = delete;

   private:
    frmzhuct& form_;
  };
  // What the window does when the sheet's cursor comes to a row.
  void TakeUpCursorRow();

  // Catalogue
  // (Drglj)

  // Calculation
  // The project calculation (工程计算, F5).
  void Gcxmjs();
  // Costs row CostingRow into the row cost chain; see calc::Gcjafjs.
  void Gcjafjs();
  // Screens the resources the project uses and prices its mixes and machines.
  void Ysdjsx();
  // 预算单价: screens, then shows the resources still without a price.
  void ysdjh_Click();
  // 自动取费 and its procedure.
  void zdfxqf_Click();
  void subzdqf();
  // 173 or 301 when the row just costed still holds unmixed concrete or mortar.
  int UnadjustedMixCode = 0;
  // The rows with unmixed concrete or mortar, for the calculation report.
  std::string UnadjustedMixList;

  // Cell commit
  // The sheet's after-edit procedure. It works on the grid's current cell;
  // callers that write a cell themselves make it the current cell first.
  void VSFlexGrid1_AfterEdit(int row, int col);
  // A quota number written into column 4 of `row` by a command (paste,
  // replace, a choice from the look-up list): the cell becomes the current
  // cell and is committed as if typed, the number it held before being the
  // old quota that a refusal brings back.
  void EnterQuotaNumber(int row, const std::string& text);
  // The quota look-up list while column 4 is typed into, and a choice in it.
  void VSFlexGrid1_ChangeEdit();
  void List5_Click();
  // Re-evaluates the quantity of every row whose formula refers to cells.
  void Subsxjss();
  // The main window's evaluator, made on first use and kept for the run.
  // (The elaborated name declares ::Evaluator without an include here.)
  class Evaluator& SheetEvaluator();
  // Connects the sheet's after-edit and editor-change events and List5.
  void WireCellCommit();
  // Steps of the commit; each works on row `row` of the sheet.
  bool CommitQuotaNumber(int row);  // false: refused, the commit ends
  void CommitFeeCategory(int row);
  void CommitQuantityEntry(int row);
  void RefreshQuantityCell(int row);
  // The quantity that the row's stored formula gives, as the sheet shows it;
  // false when there is none or it does not evaluate.
  bool StoredFormulaQuantity(int row, std::string& quantity);
  void CommitAmountEntry(int row, int col);
  void ShowRowLevel(int row);
  // The quota number of `row` before an entry, as the restore needs it.
  void EnterQuotaNumber(int row, const std::string& text, double before);
  // The quota `row` stands for as an entry into its column 4 begins: its
  // number, or the one a cut took from it (the row still holds that
  // quota's adjustments); 0 for none.
  double QuotaBeforeEntry(int row) const;
  // The number the last cut of a quota number took, and its row's identifier.
  struct CutQuotaNumber {
    std::string rowId;
    double number = 0;
  } CutQuota;
  // The text a cell held when its editor closed, for a value that must come
  // back when the new text cannot be used.
  struct EditedCell {
    int row = -1, col = -1;
    std::string before;
  };
  EditedCell LastEdit;
  // Column 4's number when the look-up list opened for LookupRow.
  double LookupBeforeNumber = 0;
  // Raised while the look-up list selects an entry itself: that is no choice.
  bool List5Preselecting = false;
  std::shared_ptr<::Evaluator> sheetEvaluator_;

  // Sheet events
  // The one way the main window opens windows that later modules build.
  shell::WindowRequests Windows;
  void RequestWindow(std::string_view name, shell::WindowShow how = shell::WindowShow::Modal);
  // Recent files (wjlbm(1..5)) and the caption with or without the path.
  void wjlbm_Click(int index);
  void xswjlj_Click();
  // Quota modules: save the quotas under the current item or section, or
  // insert the module ModulePath (the dialog asks when it is empty).
  void gjlswlsmk();
  void subdkdemk();
  // The module lines inserted below CurrentRow as subdkdemk does; false when
  // it stopped before the last line (the rows filled so far stay).
  bool InsertModuleLines(const std::vector<std::string>& lines);
  // 添加项目(清单), 添加定额, 添加项目节.
  void cdtjx_Click();
  void cdtjxm_Click();
  void menutjxmj_Click();
  // The quota browser in add mode for the grid's current row; without level
  // numbers the caption is "定额编号名称  " when bareCaption, else left alone.
  void OpenQuotaBrowserToAdd(bool bareCaption);
  // The sheet's grid events, wired by the constructor.
  void WireSheetEvents();
  void VSFlexGrid1_DblClick();
  void VSFlexGrid1_BeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol, bool& cancel);
  void VSFlexGrid1_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
  void VSFlexGrid1_BeforeMoveRow(int row, int& position);
  void VSFlexGrid1_AfterMoveRow(int row, int position);
  void VSFlexGrid1_KeyDown(int& keyCode, int shift);
  void VSFlexGrid1_KeyPress(int& keyAscii);
  void VSFlexGrid1_KeyDownEdit(int row, int col, int& keyCode, int shift);
  void VSFlexGrid1_BeforeEdit(int row, int col, bool& cancel);
  void VSFlexGrid1_MouseUp(int button, int shift, double x, double y);
  void VSFlexGrid1_MouseMove(int button, int shift, double x, double y);
  void VSFlexGrid1_Click();
  // The context-menu key (93) on the sheet.
  void SheetContextMenuKey();
  // Enables 定额上移/定额下移 and shows 专项暂定金额 for CurrentRow.
  void SetContextMenuStates();
  // The row refresh after a cursor move (Bg1yd) and the selection sum
  // (GetSelection1) belong to the row commands; until they are built these
  // hooks stand in. Empty: only CurrentRow, ActiveRow and ActiveCol follow
  // the cursor, and the selection's rows are remembered.
  std::function<void()> RowRefresh;
  std::function<void()> SelectionSum;
  // Raised as a new or opened project takes the place of the one shown: the
  // tool windows that show a project close with it.
  ui::Event<> ProjectReplaced;

  // Sheet commands: clipboard, search and replace, fill-down, row and cell
  // commands. WireSheetCommands connects them; the constructor calls it.
  void WireSheetCommands();
  // The selected block, top-left first, into the four arguments; its sum in
  // panel 5 and its rows in SelectionTop and SelectionBottom.
  void GetSelection1(long& row1, long& col1, long& row2, long& col2);
  void fuzhi_Click();
  void jianq_Click();
  void niant_Click();
  void shch_Click();
  void yjfuzh_Click();
  // Writes `value` into (r, c) and commits it as if the person had typed it.
  void WriteAsTyped(int r, int c, const std::string& value);
  // Above 0 while a command commits many cells and refreshes the formulas
  // once at its end.
  int FormulaRefreshHeld = 0;
  // Above 0 while a command moves the cursor row after row: the side panel's
  // row information waits for the row it ends on (Skipped: some waited).
  int RowInformationHeld = 0;
  bool RowInformationSkipped = false;
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();
  void menuxxdctc_Click();
  void chrdh_Click();
  void fzhih_Click();
  void cddesy_Click();
  void cddexy_Click();
  void cdtddh_Click();
  void cdtddoh_Click();
  void cdqxtd_Click();
  void cdcrpzh_Click();
  void cddygsx_Click();
  void fl_Click(int index);
  void Menudqgznr_Click();
  void menudygzt_Click(int index);

  // Commands
  // Connects the menus, both toolbars, the task pane and the status bar to
  // their commands; the constructor calls it once.
  void WireCommands();
  // A procedure of a module that is not built yet: recorded as the request
  // "frmzhuct.<name>", which that module later answers with its opener.
  void RequestProcedure(std::string_view name);
  // The menu commands of the main window itself.
  void Menuxjwj_Click(int index);
  void lcw_Click();  // Save As
  void szmma_Click();
  void cddyjsz_Click();
  void cdgczy_Click();
  void gcbb_Click();  // calculate, then the report window
  void pcde_Click();
  void demk_Click();
  void bjdemk_Click();
  void dell_Click();
  void cddetz_Click();
  void cdqtfysz_Click();
  void fljs_Click();
  void fxqf_Click();
  void cdjsq_Click();
  void cdlsx_Click();
  void cdjsxx_Click();
  void menuzdyjss_Click();
  void menuzjtz_Click();
  void bgyssz_Click();
  void bzzt_Click();
  void rjzy_Click();
  void yjhcw_Click();
  void about_Click();
  void crx_Click();
  void yjcdbjwb_Click();
  void cdcrtsfh_Click();
  void asxbh_Click();
  // The help file and the maker's addresses; settings may replace the
  // addresses (section "Links", keys "HomePage" and "Feedback").
  std::filesystem::path HelpFilePath() const;
  std::string HomePageAddress();
  std::string FeedbackAddress();
  // Toolbars.
  void Toolbar1_ButtonClick(ui::ToolButton& button);
  void Toolbar1_ButtonMenuClick(ui::ButtonMenu& menu);
  void Toolbar2_ButtonClick(ui::ToolButton& button);
  void Toolbar2_ButtonMenuClick(ui::ButtonMenu& menu);
  // 新建 of Toolbar1: a new project of the current kind.
  void NewOfCurrentKind();
  // Deletes exactly the rows of the sheet's selection, bottom up, through
  // the row deletion.
  // `asked`: the person has agreed to lose what the undo cannot bring back.
  void DeleteSelectedRows(bool asked = false);
  // 显示 of Toolbar1: every hidden row shown, the filter items reset.
  void ShowAllRows();
  // The row deletion (deletes the sheet's current row) and the row-block
  // copy (true when the block is on the clipboard). Empty: requests of the
  // sheet module; the copy then counts as refused.
  std::function<void()> DeleteCurrentRow;
  std::function<bool()> CopyRowBlock;
  // Task pane.
  void TreeView3_NodeClick(ui::Node& node);
  void TreeView3_MouseMove(int button, int shift, double x, double y);
  void ChangeQuotaNumber();   // 改变定额号
  void PriceTimesQuantity();  // 单价×数量
  void RepairErrorRows();     // 修复错误行
  void CutRowBlock();         // 行块剪切
  // ---- Views: project tree, display filters, table form, file tree ----
  // Connects their menus, pop-ups and trees; WireCommands calls it.
  void WireViewCommands();
  void cdszbghh_Click();  // 树状表格互换
  void cdsxssj_Click();   // 显示全部数据
  void cdsbjjd_Click();
  void cdsxsxs_Click();
  void cdsjdzk_Click();
  void cdsdetz_Click();
  void cdsfysz_Click();
  void TreeView4_NodeClick(ui::Node& node);
  void TreeView4_DblClick();
  void TreeView4_MouseUp(int button, int shift, double x, double y);
  // Fills TreeView4 from the sheet with the parents in TreeParentKeys.
  void BuildProjectTreeNodes(bool allData);
  // The parent key of each data row (index = row) as the tree was last built.
  std::vector<std::string> TreeParentKeys;
  void cdych_Click();
  void cdxsh_Click();
  void cdqbxs_Click();
  void cdycm_Click();
  void cdycj_Click();
  void cdycxm_Click();
  void cdycbfe_Click();
  void menuxsjdxs_Click();  // 表格形式转换
  void menubgldj_Click();   // 表格列冻结
  void TreeView1_NodeClick(ui::Node& node);
  void TreeView5_NodeClick(ui::Node& node);
  void TreeView5_MouseUp(int button, int shift, double x, double y);
  void menutjscj_Click();
  void menusxscj_Click();
  void menuscscj_Click();
  // The shell's folder picker; empty when cancelled.
  std::string BrowseFolder(const std::string& title);
  // Status bar.
  void StatusBar1_PanelClick(ui::Panel& panel);
  void StatusBar1_PanelDblClick(ui::Panel& panel);
  // The text that a click on panel 3 shows for CurrentRow.
  std::string RowInformation();

  // ---- Row history, row blocks, numbering ----
  // Connects the deletion, undo and redo, the block commands and the
  // right-click entries that forward; the constructor calls it.
  void WireRowBlocks();
  void Shchh();    // deletes the current row, remembered for the undo
  // How many of the rows `first` to `last` a deletion of each would take.
  int RowsDeletable(int first, int last) const;
  // Before `rows` rows go in one command: when the undo could not bring them
  // all back, asks whether to go on. False: none may go.
  bool AskBeforeDeletingRows(int rows);
  void cdshdh();   // deletes a typed number of rows from the current row down
  void subchex();  // puts the newest deleted row back
  void subhuif();  // deletes again the row the newest undo put back
  // Colour and name alignment of row r by its level; itemByValue: a 目
  // number counts only when its value is not 0.
  void StyleRowLevel(int r, bool itemByValue);
  void gljcrqh();    // one empty row above the current row
  void CdxmjFuz();   // copies the item section of the current row
  bool SubHkfuz();   // copies the selected rows; true when they are on the clipboard
  void cdxmjnt();    // pastes copied rows below the current row as a section
  void Subhknt();    // pastes copied rows below the current row as a block
  void Subqdhcr();   // rows from bill lines on the clipboard
  void gljslcdj();   // makes the current row a unit-price-times-quantity row
  void Subasxbh();   // numbers the 目 and 节 rows a user added
  void yjzxzdje_Click();
  // ---- Current-row information: status hints, enabled commands, the row
  // data window, the information box and the quota-data grid ----
  // Sets RowRefresh and the row data window's events; the constructor calls
  // it once.
  void WireRowInformation();
  // Labels, headings and widths of the row data window and the quota-data grid.
  void LayOutRowViews();
  // The window's answer to a move of the sheet's cursor.
  void Bg1yd();
  // The row data window (VSFlexGrid2) from row CurrentRow.
  void FillRowDataWindow();
  // The information box and the quota-data grid for the current row, with
  // the unit-cost analysis when the cursor is on the quota number.
  void ShowRowInformation();
  void VSFlexGrid2_SetUpEditing();
  void VSFlexGrid2_BeforeEdit(int row, int col, bool& cancel);
  void VSFlexGrid2_AfterEdit(int row, int col);

 private:
  void WireEvents();
  void FitPanelContents();
  void FitDataFrame(int panelHeight);
  // Closing steps shared by the close box and 退出: false when the user or
  // a failed save stopped them.
  bool AskSaveBeforeExit();
  void WriteSettingsAtExit();
  int rowsChanging_ = 0;
  // After an incomplete file was opened, only a save the user asks for may
  // write the shorter project over it.
  bool autosaveHeld_ = false;
  // The row ids the reader just read, for RepairRowIds, and the rows it
  // left as Qdsbgsz leaves them, with the level alignments of the time (see
  // projectfile::ReadResult).
  std::vector<double> readRowIds_;
  std::vector<bool> settledRows_;
  std::array<int16_t, 4> settledAligns_{};
};
