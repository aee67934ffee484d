#pragma once
// dorvek's main window: three grids on three tab pages (resources, quotas,
// combined quotas) that are the working copy of the enterprise quota library;
// 打开 fills the current page's grid from the library, 保存 writes it back.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_set.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "quotabuilder/modgzfj.h"

class frmgljsj;
class frmdezhc;
class frmdexg;

class frmdorvek : public ui::Form {
 public:
  // `programFolder` holds sysdata/; the window keeps the host only to show
  // its dialogs and messages.
  frmdorvek(ui::Host& host, std::filesystem::path programFolder);
  ~frmdorvek() override;

  quotabuilder::Modgzfj m;

  ui::Toolbar Toolbar1{*this, "Toolbar1"};
  ui::TabStrip SSTab1{*this, "SSTab1", 4};
  ui::GridControl VSFlexGrid1{SSTab1.Page(0), "VSFlexGrid1"};
  ui::GridControl VSFlexGrid2{SSTab1.Page(1), "VSFlexGrid2"};
  ui::GridControl VSFlexGrid3{SSTab1.Page(2), "VSFlexGrid3"};
  ui::StatusBar StatusBar1{*this, "StatusBar1"};

  ui::Menu yjcd1{*this, "yjcd1", "右键主菜单"};
  ui::Menu yjcdqbglj{yjcd1, "yjcdqbglj", "全部工料机"};
  ui::Menu yjcdysglj{yjcd1, "yjcdysglj", "预算工料机"};
  ui::Menu yjcdfg1{yjcd1, "yjcdfg1", "-"};
  ui::Menu yjcdqyglj{yjcd1, "yjcdqyglj", "企业工料机"};
  ui::Menu yjcdfg2{yjcd1, "yjcdfg2", "-"};
  ui::Menu yjcdshc{yjcd1, "yjcdshc", "删除工料机"};
  ui::Menu yjcdfg3{yjcd1, "yjcdfg3", "-"};
  ui::Menu yjcdbj1{yjcd1, "yjcdbj1", "编辑工料机"};
  ui::Menu yjcd2{*this, "yjcd2", "编辑菜单"};
  ui::Menu yjcdjq{yjcd2, "yjcdjq", "剪切", "Ctrl+X"};
  ui::Menu yjcdfz{yjcd2, "yjcdfz", "复制", "Ctrl+C"};
  ui::Menu yjcdnt{yjcd2, "yjcdnt", "粘贴", "Ctrl+V"};
  ui::Menu yjcdfg4{yjcd2, "yjcdfg4", "-"};
  ui::Menu yjcdchrh{yjcd2, "yjcdchrh", "插入行", "F8"};
  ui::Menu yjcdsch{yjcd2, "yjcdsch", "删除行", "F9"};
  ui::Menu yjcdfg5{yjcd2, "yjcdfg5", "-"};
  ui::Menu yjcdbj{yjcd2, "yjcdbj", "编辑"};

  ui::Grid& Grid(int page);
  const std::filesystem::path& ProgramFolder() const { return folder_; }
  ui::Host& GetHost() { return host_; }

  // ---- start-up and layout
  void Form_Load();
  void Form_Resize();

  // ---- the library (保存 and 打开 of the current page)
  void subbcwj();
  void subdkwj();
  // Whether the page's grid holds the library: 打开 filled it whole, or 保存
  // wrote it. Only such a page is saved, so that a page never opened (or one
  // whose opening failed) is never written over the library.
  bool PageOpened(int page) const { return filled_[page] == Filled::Whole; }
  // Where a save may fail, for tests.
  textfile::SetFault writeFault;

  // ---- editing
  void Toolbar1_ButtonClick(ui::ToolButton& button);
  void ShowView(int view);  // 0 全部, 1 预算, 2 企业
  void DeleteResource();
  void EditResourceUnderMouse();
  void CopyCell(ui::Grid& g);
  void CutCell(ui::Grid& g);
  // A text refused for the cell of a page, with its message: a separator, a
  // figure that does not read, a composition or quota number qelmo could not read.
  bool RefuseCellText(int page, int row, int col, const std::string& text);
  void PasteCell(ui::Grid& g);
  void InsertRow(ui::Grid& g);
  void DeleteRow(ui::Grid& g);
  static void Renumber(ui::Grid& g);
  // Whether the user may change the cell in place (also by cut and paste).
  bool CellEditable(int page, int row, int col) const;
  bool QuotaDataOpen();

  // The row dialogs, modal over this window for Modgzfj::CurrentRow.
  void OpenResourceEditor();
  void OpenCombinationDialog();
  void OpenQuotaEditor();
  // The dialog of the last opening (for the views and their tests).
  frmgljsj* ResourceEditor() { return resourceEditor_.get(); }
  frmdezhc* CombinationDialog() { return combinationDialog_.get(); }
  frmdexg* QuotaEditor() { return quotaEditor_.get(); }

  // Whether a grid changed since it was last opened, saved or laid out.
  bool GridChanged(int page);
  void MarkGridSaved(int page);

 private:
  void LayOutGrids();
  void WireEvents();
  void BuildToolbarAndMenus();
  void GridMouseMove(int page, double x, double y);
  void PopupRule(int page, int button);
  void ApplyEditRule(int page);
  bool CellFromKeyboard(int page, int row, int col);
  void SaveResources();
  void SaveQuotas();
  // The resource tables as the library's files are now; false, and the
  // tables as they were, when they cannot be read.
  bool ReadResourceTables();
  // A machine composition qelmo could not read: named and made current.
  bool RefuseUnreadableMachines();
  void SaveCombinations();
  void OpenResources();
  void OpenQuotas();
  void OpenCombinations();
  void CheckAndClose(bool& cancel);
  // Before a command fills the page's grid anew: edits not yet saved there
  // are asked about (`command` names it in the question); false to keep them.
  bool MayRefill(int page, const char* command);
  // The folder of the enterprise library: an interrupted save is finished
  // or undone before anything of it is read.
  void RecoverLibrary();

  ui::Host& host_;
  std::filesystem::path folder_;
  std::vector<std::string> snapshots_[3];
  // How 打开 left each page: 保存 rewrites the library files from the grid,
  // so a page half-filled, or neither opened nor typed into, would empty them.
  enum class Filled { Never, Failed, Whole };
  Filled filled_[3] = {Filled::Never, Filled::Never, Filled::Never};
  bool resourcesLoaded_ = false;  // the start read the enterprise resources whole
  std::unique_ptr<frmgljsj> resourceEditor_;
  std::unique_ptr<frmdezhc> combinationDialog_;
  std::unique_ptr<frmdexg> quotaEditor_;
};
