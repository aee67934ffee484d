// Every command of the program that puts rows into the sheet keeps the
// placement table. The commands come from the program itself: every menu
// entry, tool button (and its menu), task-pane entry and command button of
// the main window, the sheet's Enter and typing, and the windows those open,
// each driven by a person who picks something and confirms. They run at
// every row of the example budget, the example bill and a free table, with
// rows of every kind on the clipboard and in the undo history. After each,
// no row stands where the table forbids that did not stand so before.
//
// And the reach is checked from the sources: every file that inserts rows
// into the sheet (a caller of the row insertion) belongs to a window whose
// commands were seen here inserting rows.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "items/frmdjcsl.h"
#include "items/frmgclqd.h"
#include "items/frmxmjm.h"
#include "items/frmxmtj.h"
#include "platform/grid.h"
#include "platform/menu.h"
#include "platform/scripted_host.h"
#include "platform/settings.h"
#include "platform/vb.h"
#include "project/frmdkxmmk.h"
#include "project/frmsrkl.h"
#include "project/placement.h"
#include "project/project_file.h"
#include "project/resource_catalogue.h"
#include "quota/frmdezntz.h"
#include "quota/frmdkdemk.h"
#include "quota/frmgcxm.h"
#include "quota/library_cache.h"

namespace {

namespace fs = std::filesystem;
namespace Sheet = MainSheet;

// What the person puts into the sheet: rows of one kind, on the clipboard as
// the program's own copy gives them and in the undo history.
struct Material {
  std::string name;
  std::string clipboard;
  std::vector<std::string> undoRow;  // the cells of a deleted row
  std::string quotaLine;             // what a quota window adds
  std::string billEntry;             // what the bill template picker adds
};

// A host whose person answers every question with its first button, cancels
// every file, colour, font and print dialog, and works the windows it knows.
class ReachHost : public ui::ScriptedHost {
 public:
  using Person = std::function<void(ui::Form&)>;
  ReachHost() { AnswerUnqueuedWithFirstButton(true); }

  std::map<std::string, Person> persons;
  std::vector<ui::Form*> modeless;  // shown during the command
  std::optional<std::string> openAnswer;

  void ShowModal(ui::Form& form) override {
    OnModal(form.Name(), [this](ui::Form& f) { Act(f); });
    ScriptedHost::ShowModal(form);
  }
  void Show(ui::Form& form) override {
    ScriptedHost::Show(form);
    modeless.push_back(&form);
  }
  // The person works the window; rows that came into the sheet meanwhile
  // count for the window.
  void Act(ui::Form& f) {
    const auto it = persons.find(f.Name());
    if (it == persons.end()) return;
    const std::set<std::string> before = ids();
    it->second(f);
    for (const std::string& id : ids())
      if (!before.contains(id)) {
        inserting.insert(f.Name());
        break;
      }
  }
  std::function<std::set<std::string>()> ids;
  std::set<std::string> inserting;
  // A number is what most questions ask (a count, a price).
  std::optional<std::string> InputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return "2";
  }
  // A window's person names its file; the imports of text get the example's.
  std::optional<std::string> OpenFile(const ui::FileDialogOptions& o) override {
    auto answer = openAnswer;
    openAnswer.reset();
    if (!answer && o.filter.find("*.txt") != std::string::npos && !textFile.empty())
      answer = textFile;
    return answer;
  }
  std::string textFile;
  std::optional<std::string> SaveFile(const ui::FileDialogOptions&) override {
    return std::nullopt;
  }
  std::optional<std::string> BrowseFolder(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<int32_t> ChooseColour(int32_t) override { return std::nullopt; }
  std::optional<ui::Font> ChooseFont(const ui::Font&) override { return std::nullopt; }
  bool PrinterSetup() override { return false; }
  std::optional<int> PrintDialog(const std::string&) override { return std::nullopt; }
  ui::Menu* PopupMenu(ui::Form&, ui::Menu&) override { return nullptr; }
};

// One way a person acts on the main window, found on it.
struct EntryPoint {
  std::string name;
  std::function<void(frmzhuct&)> run;
};

// Each found by its name on the window it runs on, so that it outlives a
// fresh start of the program.
std::vector<EntryPoint> EntryPointsOf(frmzhuct& main) {
  std::vector<EntryPoint> out;
  for (ui::Control* c : main.Controls()) {
    const std::string name = c->Name();
    const int index = c->Index();
    const std::string label = name + (index >= 0 ? "(" + std::to_string(index) + ")" : "");
    if (auto* m = dynamic_cast<ui::Menu*>(c)) {
      if (!m->Items().empty() || m->IsSeparator()) continue;
      out.push_back({"menu " + label + " " + m->Caption(), [name, index](frmzhuct& f) {
                       if (auto* x = f.FindAs<ui::Menu>(name, index)) x->UserClick();
                     }});
    } else if (auto* b = dynamic_cast<ui::CommandButton*>(c)) {
      out.push_back({"button " + label + " " + b->Caption(), [name, index](frmzhuct& f) {
                       if (auto* x = f.FindAs<ui::CommandButton>(name, index)) x->UserClick();
                     }});
    } else if (auto* t = dynamic_cast<ui::Toolbar*>(c)) {
      for (int i = 1; i <= t->ButtonCount(); ++i) {
        ui::ToolButton& tb = t->Buttons(i);
        out.push_back({"tool " + name + " " + std::to_string(i) + " " + tb.ToolTipText(),
                       [name, i](frmzhuct& f) {
                         if (auto* x = f.FindAs<ui::Toolbar>(name)) x->PressButton(x->Buttons(i));
                       }});
        for (int k = 1; k <= tb.ButtonMenuCount(); ++k)
          out.push_back({"tool menu " + name + " " + std::to_string(i) + "." + std::to_string(k),
                         [name, i, k](frmzhuct& f) {
                           if (auto* x = f.FindAs<ui::Toolbar>(name))
                             x->ChooseButtonMenu(x->Buttons(i).ButtonMenus(k));
                         }});
      }
    }
  }
  // The task pane's entries, as a click gives them.
  main.BuildTaskPane();
  for (int i = 1; i <= main.TreeView3.Count(); ++i) {
    const std::string key = main.TreeView3.Nodes(i).Key();
    out.push_back({"task pane " + key + " " + main.TreeView3.Nodes(i).Text(), [key](frmzhuct& f) {
                     f.BuildTaskPane();
                     f.SSTab1.SetTab(2);
                     f.TreeView3.ClickNode(f.TreeView3.Nodes(key));
                   }});
  }
  // The sheet's own keys: Enter in the quota-number column, and a quota
  // number typed there.
  out.push_back({"Enter on 定额号", [](frmzhuct& f) {
                   ui::Grid& g = f.VSFlexGrid1.grid;
                   g.SetCol(Sheet::QuotaNo);
                   int key = 13;
                   f.VSFlexGrid1_KeyPress(key);
                 }});
  out.push_back({"=300 typed into 单价", [](frmzhuct& f) {
                   ui::Grid& g = f.VSFlexGrid1.grid;
                   g.SetCol(Sheet::UnitPrice);
                   if (!g.BeginEdit()) return;
                   g.SetEditText("=300");
                   g.EndEdit(true);
                 }});
  // Rows dragged by their fixed cell: the first quota row to here, and this
  // row one down.
  out.push_back({"a quota row dragged here", [](frmzhuct& f) {
                   ui::Grid& g = f.VSFlexGrid1.grid;
                   const int at = g.Row();
                   for (int r = 1; r < g.Rows(); ++r)
                     if (r != at && Sheet::IsQuotaRow(g, r)) {
                       g.SetRowCol(r, Sheet::Name);
                       g.DragRow(r, at);
                       return;
                     }
                 }});
  out.push_back({"this row dragged down", [](frmzhuct& f) {
                   ui::Grid& g = f.VSFlexGrid1.grid;
                   if (g.Row() + 1 < g.Rows()) g.DragRow(g.Row(), g.Row() + 1);
                 }});
  out.push_back({"18003 typed into 定额号", [](frmzhuct& f) {
                   ui::Grid& g = f.VSFlexGrid1.grid;
                   g.SetCol(Sheet::QuotaNo);
                   if (!g.BeginEdit()) return;
                   g.SetEditText("18003");
                   g.EditKeyDown(13, 0);
                 }});
  return out;
}

// The rows of a sheet that stand where the table forbids, by identifier.
std::set<std::string> Standing(App& app) {
  std::set<std::string> ids;
  const ui::Grid& g = app.MainSheet();
  for (const auto& f : placement::Findings(g, app.pub.ProjectKind, app.pub.ProjectSubKind))
    ids.insert(vb::Trim(g.TextMatrix(f.row, Sheet::RowId)) + "|" +
               vb::Trim(g.TextMatrix(f.row, Sheet::Name)));
  return ids;
}

std::vector<std::vector<std::string>> Texts(const ui::Grid& g) {
  std::vector<std::vector<std::string>> rows(static_cast<size_t>(g.Rows()));
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < g.Cols(); ++c) rows[static_cast<size_t>(r)].push_back(g.TextMatrix(r, c));
  return rows;
}

// Each row's kind by its identifier: its level cells, quota number and mark.
std::map<std::string, std::string> Kinds(const std::vector<std::vector<std::string>>& rows) {
  std::map<std::string, std::string> kinds;
  for (size_t r = 1; r < rows.size(); ++r) {
    // A row without an identifier is none the program put in (a free
    // table's last empty row).
    if (vb::Trim(rows[r][Sheet::RowId]).empty()) continue;
    std::string kind;
    for (int c :
         {Sheet::PartNo, Sheet::ItemNo, Sheet::SectionNo, Sheet::QuotaNo, Sheet::AdjustState})
      kind += rows[r][static_cast<size_t>(c)] + "|";
    kinds[vb::Trim(rows[r][Sheet::RowId])] = kind;
  }
  return kinds;
}

std::set<std::string> Ids(const ui::Grid& g) {
  std::set<std::string> ids;
  for (int r = 1; r < g.Rows(); ++r) ids.insert(vb::Trim(g.TextMatrix(r, Sheet::RowId)));
  return ids;
}

class PlacementReach : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    home_ = fs::temp_directory_path() /
            ("qelmo_reach_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(home_);
    fs::create_directories(home_ / "项目文件夹");
    fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
             fs::copy_options::recursive);
    fs::copy(fs::path(QELMO_BUILT_HOME) / "示例文件夹", home_ / "示例文件夹",
             fs::copy_options::recursive);
  }
  void TearDown() override {
    app_.reset();
    fs::remove_all(home_);
  }

  void Fresh() {
    app_.reset();
    host_ = std::make_unique<ReachHost>();
    app_ = std::make_unique<App>(*host_);
    app_->Libraries().SetFolder(home_);
    ApplyStartupDefaults(app_->pub);
    main().Settings = platform::SettingsStore(home_ / "config");
    host_->Load(main());
    host_->textFile = (home_ / "示例文件夹" / "示例清单格式1.txt").string();
    ASSERT_TRUE(Drglj(*app_));
    Persons();
  }
  frmzhuct& main() { return app_->Frmzhuct(); }
  ui::Grid& sheet() { return app_->MainSheet(); }

  void Open(const fs::path& file) {
    app_->pub.ProjectModified = 0;
    app_->pub.ProjectFilePath = file.string();
    ASSERT_TRUE(main().Qddkwj()) << file;
    main().Qdsbgsz();
  }

  // The free table: a part with a quota row, a 目 priced as a whole with an
  // empty row under it and an insurance row; a part priced as a whole.
  fs::path FreeTable() {
    const fs::path path = home_ / "项目文件夹" / "自由表.qel";
    app_->pub.NewProjectKind = 88;
    main().Xjzjxm();
    ui::Grid& g = sheet();
    const std::vector<std::vector<std::pair<int, std::string>>> rows = {
        {{Sheet::PartNo, "一"}, {Sheet::Name, "土方"}},
        {{Sheet::ItemNo, "1"}, {Sheet::Name, "挖土"}},
        {{Sheet::Name, "  渠堤土方填筑 人工夯实"},
         {Sheet::QuotaNo, "18003"},
         {Sheet::Unit, "m3"},
         {Sheet::Quantity, "100"},
         {Sheet::QuotaSource, "预算"},
         {Sheet::QuotaQuantity, "100"}},
        {{Sheet::ItemNo, "2"},
         {Sheet::Name, "砌石"},
         {Sheet::Quantity, "10"},
         {Sheet::AdjustState, "DJ"},
         {Sheet::AdjustNote, "数×单"},
         {Sheet::QuotaSource, "300"}},
        {},
        {{Sheet::ItemNo, "3"},
         {Sheet::Name, "按合同条款规定，提供建筑工程一切险"},
         {Sheet::AdjustState, "8001"},
         {Sheet::Quantity, "3"}},
        {{Sheet::PartNo, "二"},
         {Sheet::Name, "其他"},
         {Sheet::Quantity, "1"},
         {Sheet::AdjustState, "DJ"},
         {Sheet::AdjustNote, "数×单"},
         {Sheet::QuotaSource, "500"}},
        {},
    };
    for (size_t i = 0; i < rows.size(); ++i)
      for (const auto& [c, text] : rows[i]) g.SetTextMatrix(static_cast<int>(i) + 1, c, text);
    app_->pub.ProjectFilePath = path.string();
    EXPECT_TRUE(main().bcdhk());
    return path;
  }

  // What each kind of row looks like, taken by the program's own copies.
  std::vector<Material> Materials() {
    std::vector<Material> out;
    const auto copy = [&](const std::string& name, const std::string& what, bool section) {
      for (int r = 1; r < sheet().Rows(); ++r) {
        if (vb::Trim(sheet().TextMatrix(r, Sheet::Name)) != what &&
            vb::Trim(sheet().TextMatrix(r, Sheet::QuotaNo)) != what)
          continue;
        sheet().SetRowCol(r, Sheet::Name);
        sheet().Select(r, Sheet::Name, r, Sheet::Name);
        if (section)
          main().CdxmjFuz();
        else
          main().SubHkfuz();
        Material m{name,
                   host_->ClipboardText(),
                   {},
                   "18003,渠堤土方填筑 人工夯实,100,m3,预算",
                   "101 土方开挖 m3"};
        for (int c = 0; c < sheet().Cols(); ++c) m.undoRow.push_back(sheet().TextMatrix(r, c));
        out.push_back(std::move(m));
        return;
      }
      ADD_FAILURE() << "no row " << what;
    };
    Open(home_ / "示例文件夹" / "示例预算.qel");
    copy("a quota row", "18003", false);
    copy("a row priced as a whole", "下田涵管", false);
    copy("a section with its quotas", "斗渠衬砌", true);
    Open(home_ / "示例文件夹" / "示例清单.qel");
    copy("an insurance row", "建筑工程一切险", false);
    out.back().billEntry = "501 按合同条款规定，提供建筑工程一切险 项";
    out.push_back(
        {"a quota number", "18003", out.front().undoRow, out.front().quotaLine, "101 土方开挖 m3"});
    return out;
  }

  // The persons: in each window that puts rows into the sheet, what a person
  // picks and how he confirms it. Windows without one are closed.
  void Persons() {
    auto& persons = host_->persons;
    persons["frmsrkl"] = [](ui::Form& f) {
      auto& d = static_cast<frmsrkl&>(f);
      d.Text1.SetText("2");
      d.Command1_Click();
    };
    persons["frmxmjm"] = [](ui::Form& f) {
      auto& d = static_cast<frmxmjm&>(f);
      d.List2.AddItem("1010100,表土剥离,m3");
      d.Command1.SetEnabled(true);
      d.Command1_Click();
    };
    persons["frmgclqd"] = [this](ui::Form& f) {
      auto& d = static_cast<frmgclqd&>(f);
      d.List2.AddItem(material_->billEntry);
      d.Command1.SetEnabled(true);
      d.Command1_Click();
    };
    persons["frmgcxm"] = [this](ui::Form& f) {
      auto& d = static_cast<frmgcxm&>(f);
      if (app_->pub.AddQuotaMode != 0) return;
      d.List3.AddItem(material_->quotaLine);
      d.Command1.SetEnabled(true);
      d.Command1_Click();
    };
    persons["frmdezntz"] = [](ui::Form& f) { static_cast<frmdezntz&>(f).Command2_Click(); };
    persons["frmdkdemk"] = [](ui::Form& f) { static_cast<frmdkdemk&>(f).Command1_Click(); };
    persons["frmdkxmmk"] = [this](ui::Form& f) {
      auto& d = static_cast<frmdkxmmk&>(f);
      host_->openAnswer = (home_ / "示例文件夹" / "示例预算.qel").string();
      d.Command1_Click();
      ui::Grid& rows = d.VSFlexGrid1.grid;
      for (int r = 1; r < rows.Rows(); ++r) {
        // The row the material was copied from, or one of its name.
        const auto& own = material_->undoRow;
        if (vb::Trim(rows.TextMatrix(r, Sheet::Name)) != vb::Trim(own[Sheet::Name])) continue;
        rows.SetRowCol(r, Sheet::Name);
        d.Command2_Click();
        return;
      }
    };
    persons["frmdjcsl"] = [](ui::Form& f) {
      auto& d = static_cast<frmdjcsl&>(f);
      d.Text1.SetText("300");
      d.Text2.SetText("1");
      d.Command1_Click();
    };
    // Each of its ways, every one at the row the person stands on.
    persons["frmxmtj"] = [this](ui::Form& f) {
      auto& d = static_cast<frmxmtj&>(f);
      const int at = sheet().Row();
      const auto back = [&] { sheet().SetRowCol(at, Sheet::QuotaNo); };
      // A quota of the list, and one the synthesizer takes first.
      for (const char* line :
           {"18003,渠堤土方填筑 人工夯实,100,m3", "32003,浆砌块石 挡土墙,100,m3"}) {
        back();
        d.List2.Clear();
        d.List2.AddItem(line);
        d.List2.SetListIndex(0);
        d.Subsjdeh();
      }
      back();
      if (d.List3.ListCount() > 0) {
        d.List3.SetListIndex(0);
        d.List3_Click();
        d.Command1_Click();
      }
      back();
      for (int i = 1; i <= d.TreeView2.Count(); ++i) {
        ui::Node& n = d.TreeView2.Nodes(i);
        if (n.Text().find(material_->billEntry.substr(4)) == std::string::npos) continue;
        d.TreeView2.SetSelectedItem(&n);
        d.TreeView2_DblClick();
        break;
      }
      back();
      if (ui::Node* n = d.TreeView3.Count() > 2 ? &d.TreeView3.Nodes(3) : nullptr) {
        d.TreeView3.SetSelectedItem(n);
        d.TreeView3_DblClick();
      }
    };
  }

  // Runs one entry point, then the persons of the windows it left open; the
  // windows (the main one for its own commands) that inserted rows.
  std::set<std::string> Run(const EntryPoint& e) {
    host_->inserting.clear();
    host_->modeless.clear();
    host_->ids = [this] { return Ids(sheet()); };
    const std::set<std::string> before = Ids(sheet());
    try {
      e.run(main());
      for (const std::string& id : Ids(sheet()))
        if (!before.contains(id)) {
          host_->inserting.insert("frmzhuct");
          break;
        }
      for (size_t i = 0; i < host_->modeless.size(); ++i)
        if (host_->modeless[i]->IsLoaded()) host_->Act(*host_->modeless[i]);
    } catch (const ui::ScriptError&) {
    }
    for (ui::Form* f : host_->modeless)
      if (f->IsLoaded() && f != &main()) host_->Unload(*f);
    return host_->inserting;
  }

  fs::path home_;
  std::unique_ptr<ReachHost> host_;
  std::unique_ptr<App> app_;
  const Material* material_ = nullptr;
};

// The sheet, the undo history and the clipboard as a run found them; a run
// that changed more than those (another project, the tree view, a window
// left open) makes the next start afresh.
struct Start {
  std::vector<std::vector<std::string>> texts;
  int kind = 0, subKind = 0;
};

TEST_F(PlacementReach, EveryCommandThatPlacesRowsKeepsTheTable) {
  Fresh();
  const std::vector<Material> materials = Materials();
  ASSERT_EQ(materials.size(), 5u);
  const fs::path freeTable = FreeTable();
  const std::vector<fs::path> projects = {home_ / "示例文件夹" / "示例预算.qel",
                                          home_ / "示例文件夹" / "示例清单.qel", freeTable};
  std::set<std::string> seenInserting;
  std::map<std::string, std::set<std::string>> placing;  // entry point: projects
  const std::set<std::string> messages = {
      placement::kQuotaUnderUnitPrice,       placement::kUnitPriceOverRows,
      placement::kQuotaInPresetRow,          placement::kQuotaInLevelRow,
      placement::kLevelUnderUnitPriceBudget, placement::kLevelUnderUnitPriceBill};
  for (const fs::path& project : projects) {
    SCOPED_TRACE(project.filename().string());
    Fresh();
    Open(project);
    Start start{Texts(sheet()), app_->pub.ProjectKind, app_->pub.ProjectSubKind};
    const int rows = sheet().Rows();
    const auto reset = [&] {
      const bool drifted = !main().IsLoaded() || main().TreeView4.Visible() ||
                           app_->pub.ProjectFilePath != project.string() ||
                           app_->pub.ProjectKind != start.kind ||
                           app_->pub.ProjectSubKind != start.subKind;
      if (drifted) {
        Fresh();
        Open(project);
        return;
      }
      ui::Grid& g = sheet();
      g.SetRows(static_cast<int>(start.texts.size()));
      for (int r = 1; r < g.Rows(); ++r) {
        for (int c = 0; c < g.Cols(); ++c)
          if (g.TextMatrix(r, c) != start.texts[static_cast<size_t>(r)][static_cast<size_t>(c)])
            g.SetTextMatrix(r, c, start.texts[static_cast<size_t>(r)][static_cast<size_t>(c)]);
        g.SetRowHeight(r, app_->pub.RowHeightSetting);
      }
      main().ClearRowUndo();
      app_->pub.ProjectModified = 0;
    };
    const std::vector<EntryPoint> entries = EntryPointsOf(main());
    // One run: the entry point at row `at` with the material on the
    // clipboard and in the undo history. True when it put rows in.
    const auto run = [&](const EntryPoint& e, int at, const Material& m) {
      reset();
      material_ = &m;
      const auto before = Texts(sheet());
      const std::set<std::string> standing = Standing(*app_);
      // On the quota number: a paste there is a quota number pasted.
      sheet().SetRowCol(at, Sheet::QuotaNo);
      host_->SetClipboardText(m.clipboard);
      app_->pub.UndoStack[1] = {at + 1, m.undoRow, {}};
      main().cdchex.SetEnabled(true);
      host_->ClearRecords();
      const std::set<std::string> who = Run(e);
      seenInserting.insert(who.begin(), who.end());
      const std::string where = e.name + " at row " + std::to_string(at) + " with " + m.name;
      const auto after = Texts(sheet());
      // Rows put in, or rows made another kind; a command that only took
      // rows out places none.
      const std::map<std::string, std::string> was = Kinds(before), is = Kinds(after);
      // Another project in its place is no row put into this one.
      bool places = app_->pub.ProjectFilePath == project.string() &&
                    app_->pub.ProjectKind == start.kind &&
                    app_->pub.ProjectSubKind == start.subKind;
      const bool sameProject = places;
      places = false;
      for (const auto& [id, kind] : is) {
        const auto it = was.find(id);
        places |= sameProject && (it == was.end() || it->second != kind);
      }
      // Rows moved: those that stayed stand in another order.
      std::vector<std::string> order, orderBefore;
      for (size_t r = 1; r < after.size(); ++r)
        if (was.contains(vb::Trim(after[r][Sheet::RowId])))
          order.push_back(vb::Trim(after[r][Sheet::RowId]));
      for (size_t r = 1; r < before.size(); ++r)
        if (is.contains(vb::Trim(before[r][Sheet::RowId])))
          orderBefore.push_back(vb::Trim(before[r][Sheet::RowId]));
      places |= sameProject && order != orderBefore;
      if (places)
        for (const std::string& row : Standing(*app_))
          if (!standing.contains(row))
            ADD_FAILURE() << where << ": " << row << " stands where the table forbids";
      bool refused = false;
      for (const std::string& prompt : host_->Prompts()) refused |= messages.contains(prompt);
      // One row refused leaves every row as it was; of several cells pasted,
      // each is a placement of its own.
      const bool oneRow = m.clipboard.find('\n', 2) == std::string::npos;
      if (refused && oneRow && host_->FormLog().empty() && after != before) {
        std::string diff;
        for (size_t r = 0; r < std::min(after.size(), before.size()); ++r)
          for (size_t c = 0; c < after[r].size(); ++c)
            if (after[r][c] != before[r][c])
              diff += " row " + std::to_string(r) + " col " + std::to_string(c) + " '" +
                      before[r][c] + "' -> '" + after[r][c] + "'";
        ADD_FAILURE() << where << ": refused, yet the rows changed:" << diff;
      }
      return places;
    };
    // Which entry points put rows in or change their kind: each tried at a
    // row of every kind the sheet has.
    std::vector<int> kinds;
    std::set<std::string> seenKinds;
    for (int r = 1; r < rows; ++r) {
      const auto& row = start.texts[static_cast<size_t>(r)];
      const std::string kind =
          std::to_string(row[Sheet::PartNo].empty()) + std::to_string(row[Sheet::ItemNo].empty()) +
          std::to_string(row[Sheet::SectionNo].empty()) +
          std::to_string(vb::Val(row[Sheet::QuotaNo]) >= 10000) +
          vb::Trim(row[Sheet::AdjustState]).substr(0, 2) +
          std::to_string(vb::Val(row[Sheet::RowId]) > 80) + std::to_string(r == rows - 1);
      if (seenKinds.insert(kind).second) kinds.push_back(r);
    }
    std::vector<const EntryPoint*> placers;
    for (const EntryPoint& e : entries) {
      bool places = false;
      for (int at : kinds) places |= run(e, at, materials.front());
      if (!places) continue;
      placers.push_back(&e);
      placing[e.name].insert(project.filename().string());
    }
    // Those at every row, with rows of every kind.
    for (const EntryPoint* e : placers)
      for (int at = 1; at < rows; ++at)
        for (const Material& m : materials) run(*e, at, m);
  }
  for (const auto& [name, where] : placing) {
    std::string in;
    for (const std::string& w : where) in += " " + w;
    std::cout << "places rows: " << name << " (" << in << " )" << std::endl;
  }

  // The sources: every file that inserts rows belongs to a window seen doing it.
  const fs::path src = fs::path(QELMO_TEST_DATA).parent_path().parent_path() / "src";
  const std::regex call(R"(\bChrh\(\))");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    if (!std::regex_search(text.str(), call)) continue;
    const std::string file = entry.path().stem().string();
    const std::string window =
        file.rfind("frm", 0) == 0 ? file.substr(0, file.find('_')) : std::string("frmzhuct");
    EXPECT_TRUE(seenInserting.contains(window))
        << entry.path().lexically_relative(src).string() << " inserts rows, and no command of "
        << window << " was seen inserting any here";
  }
}

}  // namespace
