// Text still open in a cell's editor is work. Every command a person gives
// qelmo's main window with 17003's 数量 open on a new figure (each menu entry,
// its key, each toolbar button and its menu, each entry of the side panel's
// trees, each of its buttons, the close box) first takes the figure as Enter
// would, and a figure the cell refuses stops the command with the cell's
// message. The commands are read from the window's own models, never listed
// here; what each did (saved, asked before leaving the project, computed,
// showed a report, asked for a file) is read from its effects.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "desktop_stand_in.h"
#include "gui/convert.h"
#include "gui/dialog_answerer.h"
#include "gui/form_view.h"
#include "gui/grid_view.h"
#include "gui/qt_host.h"
#include "open_editors.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "quota/library_cache.h"

namespace gui {
namespace {

namespace Sheet = MainSheet;
namespace fs = std::filesystem;

constexpr const char* kProject = "示例预算.qel";
constexpr const char* kQuota = "17003";
constexpr const char* kTyped = "13000";
constexpr const char* kRefused = "1,500";
constexpr const char* kAskToSave = "本项目已改变，是否保存文件？";

// A command of the main window, found in its models: how to find its
// control again in a fresh window, and how the person gives it.
struct Command {
  enum class Kind { Menu, Key, Button, ButtonMenu, Node, CommandButton, CloseBox } kind;
  std::string control;  // the menu's, toolbar's, tree's or button's name
  int index = -1;       // in a control array
  std::string key;      // a button's or node's key; a Key command's shortcut
  std::string sub;      // a button menu's key
  std::string label;    // for messages
  bool takes = true;    // the program's mark: it takes the open text first
};

std::string MenuPath(const ui::Menu& m) {
  std::string path = m.Caption();
  for (const ui::Menu* p = m.Parent(); p; p = p->Parent()) path = p->Caption() + "/" + path;
  return path;
}

// Whether the menu stands in the menu bar (a hidden top menu is a pop-up).
bool InMenuBar(const ui::Menu& m) {
  const ui::Menu* top = &m;
  while (top->Parent()) top = top->Parent();
  return top->Visible();
}

// The tab of the side panel that holds `c`; -1 when it is on none.
int PageOf(const frmzhuct& f, const ui::Control& c) {
  for (const ui::Control* at = &c; at; at = at->Container())
    for (int i = 0; i < f.SSTab1.Tabs(); ++i)
      if (at == &f.SSTab1.Page(i)) return i;
  return -1;
}

// Shown once its tab is the current one: it and its containers are visible.
bool ShownOnItsTab(const ui::Control& c) {
  for (const ui::Control* at = &c; at && at != &c.form(); at = at->Container())
    if (at->kind() != ui::Kind::TabPage && !at->Visible()) return false;
  return true;
}

std::vector<Command> CommandsOf(frmzhuct& f) {
  std::vector<Command> out;
  for (ui::Control* c : f.Controls()) {
    if (auto* m = dynamic_cast<ui::Menu*>(c); m && m->Choosable() && InMenuBar(*m)) {
      out.push_back({Command::Kind::Menu,
                     m->Name(),
                     m->Index(),
                     {},
                     {},
                     "menu " + MenuPath(*m),
                     m->TakesOpenEdit()});
      if (!m->Shortcut().empty())
        out.push_back({Command::Kind::Key,
                       m->Name(),
                       m->Index(),
                       m->Shortcut(),
                       {},
                       "key " + m->Shortcut() + " (" + MenuPath(*m) + ")",
                       m->TakesOpenEdit()});
    }
    if (auto* bar = dynamic_cast<ui::Toolbar*>(c)) {
      for (int i = 1; i <= bar->ButtonCount(); ++i) {
        ui::ToolButton& b = bar->Buttons(i);
        if (b.Style() == ui::ButtonStyle::Separator || b.Style() == ui::ButtonStyle::Placeholder ||
            !b.Visible() || !b.Enabled())
          continue;
        out.push_back({Command::Kind::Button,
                       bar->Name(),
                       -1,
                       b.Key(),
                       {},
                       "button " + bar->Name() + " " + b.Key(),
                       b.TakesOpenEdit()});
        for (int j = 1; j <= b.ButtonMenuCount(); ++j) {
          ui::ButtonMenu& bm = b.ButtonMenus(j);
          if (bm.Text() == "-" || !bm.Enabled() || !bm.Visible()) continue;
          out.push_back({Command::Kind::ButtonMenu, bar->Name(), -1, b.Key(), bm.Key(),
                         "button " + b.Key() + "/" + bm.Text(), b.TakesOpenEdit()});
        }
      }
    }
    // The side panel's trees and buttons, each on its tab.
    if (PageOf(f, *c) < 0 || !ShownOnItsTab(*c)) continue;
    if (auto* tree = dynamic_cast<ui::TreeView*>(c))
      for (int i = 1; i <= tree->Count(); ++i) {
        ui::Node& n = tree->Nodes(i);
        out.push_back({Command::Kind::Node,
                       tree->Name(),
                       -1,
                       n.Key(),
                       {},
                       "node " + tree->Name() + " " + n.FullPath(),
                       tree->TakesOpenEdit()});
      }
    if (auto* b = dynamic_cast<ui::CommandButton*>(c); b && b->Enabled() && !b->Cancel())
      out.push_back({Command::Kind::CommandButton,
                     b->Name(),
                     b->Index(),
                     {},
                     {},
                     "button " + b->Name() + " " + b->Caption(),
                     b->TakesOpenEdit()});
  }
  out.push_back({Command::Kind::CloseBox, {}, -1, {}, {}, "close box", true});
  return out;
}

bool IsSource(const Command& c, const std::string& source) {
  switch (c.kind) {
    case Command::Kind::Menu:
      return source == "menus";
    case Command::Kind::Key:
      return source == "keys";
    case Command::Kind::Button:
    case Command::Kind::ButtonMenu:
      return source == "toolbars";
    default:
      return source == "panel";
  }
}

class OpenEditorInWindow : public ::testing::Test {
 public:
  void SetUp() override {
    root =
        fs::temp_directory_path() / ("qelmo_open_editor_" + std::to_string(std::random_device{}()));
    home = root / "home";
    fs::create_directories(home);
    const fs::path built(QELMO_BUILT_HOME);
    for (const char* folder : {"sysdata", "示例文件夹"})
      fs::copy(built / folder, home / folder, fs::copy_options::recursive);
    project = home / "示例文件夹" / kProject;
    pristine = root / kProject;
    fs::copy_file(project, pristine);
  }
  void TearDown() override {
    End();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  frmzhuct& main() { return app->Frmzhuct(); }
  ui::Grid& g() { return app->MainSheet(); }

  // A fresh program on the example as it was shipped, its window active.
  void Begin() {
    End();
    fs::copy_file(pristine, project, fs::copy_options::overwrite_existing);
    app = std::make_unique<App>(host);
    app->Libraries().SetFolder(home);
    main().Settings = platform::SettingsStore(root / "config");
    main().CommandLine = project.string();
    host.Show(main());
    view = host.ViewOf(main());
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    view->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view->window()));
    sheet = view->GridOf(main().VSFlexGrid1);
    ASSERT_NE(sheet, nullptr);
    bystander.Forget();
  }
  void End() {
    if (!app) return;
    bystander.first = nullptr;
    bystander.inModal = nullptr;
    app.reset();
    QApplication::processEvents();
  }

  // 17003's row; -1 when a command took it away.
  int QuotaRow() {
    for (int r = 1; r < g().Rows(); ++r)
      if (g().TextMatrix(r, Sheet::QuotaNo) == kQuota) return r;
    return -1;
  }
  // 17003's 数量 clicked and `text` typed, no Enter.
  void TypeIntoQuantity(const std::string& text) {
    row = QuotaRow();
    ASSERT_GT(row, 0);
    GridModel* m = sheet->gridModel();
    const QModelIndex idx = m->index(m->TableRow(row), m->TableCol(Sheet::Quantity));
    sheet->scrollTo(idx);
    QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, sheet->visualRect(idx).center());
    for (QChar ch : Q(text)) {
      QWidget* keys = sheet->Editor()->isVisible() ? static_cast<QWidget*>(sheet->Editor()) : sheet;
      QTest::keyClicks(keys, QString(ch));
    }
    ASSERT_TRUE(g().Editing());
    ASSERT_EQ(g().EditText(), text);
    ASSERT_EQ(g().TextMatrix(row, Sheet::Quantity), "12600");
  }
  std::string FileBytes() const {
    std::ifstream in(project, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The saved line of 17003 holds `quantity`.
  bool SavedQuantity(const std::string& quantity) const {
    std::vector<std::string> lines;
    if (!textfile::ReadFile(project, lines)) return false;
    for (const std::string& line : lines)
      if (line.find(std::string("|") + kQuota + "|m3|" + quantity + "|") != std::string::npos)
        return true;
    return false;
  }

  // Shows the side panel's tab that holds `c`.
  void ShowPageOf(const ui::Control& c) {
    const int page = PageOf(main(), c);
    if (page < 0 || main().SSTab1.Tab() == page) return;
    auto* tabs = view->WidgetOf(main().SSTab1)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    QApplication::processEvents();
  }

  // Gives the command as the person does. False: the editor kept the key
  // for itself (its own cut, copy, paste, undo, select all) and no command ran.
  bool Give(const Command& c) {
    switch (c.kind) {
      case Command::Kind::Menu: {
        auto* m = main().FindAs<ui::Menu>(c.control, c.index);
        QAction* a = m ? view->ActionOf(*m) : nullptr;
        EXPECT_NE(a, nullptr) << c.label;
        if (a) a->trigger();
        return true;
      }
      case Command::Kind::Key: {
        auto* m = main().FindAs<ui::Menu>(c.control, c.index);
        QAction* a = m ? view->ActionOf(*m) : nullptr;
        EXPECT_NE(a, nullptr) << c.label;
        if (!a) return true;
        bool triggered = false;
        const QMetaObject::Connection watch =
            QObject::connect(a, &QAction::triggered, [&] { triggered = true; });
        QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : sheet;
        QTest::keySequence(keys, QKeySequence(Q(c.key)));
        QObject::disconnect(watch);
        return triggered;
      }
      case Command::Kind::Button:
      case Command::Kind::ButtonMenu: {
        auto* bar = main().FindAs<ui::Toolbar>(c.control);
        QAction* a = bar ? view->ActionOf(bar->Buttons(c.key)) : nullptr;
        auto* tools = bar ? qobject_cast<QToolBar*>(view->WidgetOf(*bar)) : nullptr;
        EXPECT_TRUE(a && tools) << c.label;
        if (!a || !tools) return true;
        if (c.kind == Command::Kind::Button) {
          QTest::mouseClick(tools->widgetForAction(a), Qt::LeftButton);
          return true;
        }
        const QString text = Q(bar->Buttons(c.key).ButtonMenus(c.sub).Text());
        for (QAction* entry : a->menu() ? a->menu()->actions() : QList<QAction*>())
          if (entry->text() == text) {
            entry->trigger();
            return true;
          }
        ADD_FAILURE() << "no entry of " << c.label;
        return true;
      }
      case Command::Kind::Node: {
        auto* tree = main().FindAs<ui::TreeView>(c.control);
        ui::Node* node = tree ? tree->FindNode(c.key) : nullptr;
        EXPECT_NE(node, nullptr) << c.label;
        if (!node) return true;
        ShowPageOf(*tree);
        auto* w = qobject_cast<QTreeWidget*>(view->WidgetOf(*tree));
        EXPECT_NE(w, nullptr) << c.label;
        if (!w) return true;
        auto itemOf = [&]() -> QTreeWidgetItem* {
          for (QTreeWidgetItemIterator it(w); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toULongLong() == reinterpret_cast<quintptr>(node))
              return *it;
          return nullptr;
        };
        // Opening a branch may build the tree again: its item is looked up afresh.
        for (QTreeWidgetItem* item = itemOf(); item && item->parent();) {
          QTreeWidgetItem* closed = nullptr;
          for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            if (!p->isExpanded()) closed = p;
          if (!closed) break;
          closed->setExpanded(true);
          QApplication::processEvents();
          item = itemOf();
        }
        QTreeWidgetItem* item = itemOf();
        if (!item) {
          ADD_FAILURE() << "no item for " << c.label;
          return true;
        }
        w->scrollToItem(item);
        QApplication::processEvents();
        item = itemOf();
        if (item)
          QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(item).center());
        return true;
      }
      case Command::Kind::CommandButton: {
        auto* b = main().FindAs<ui::CommandButton>(c.control, c.index);
        if (b) ShowPageOf(*b);
        QWidget* w = b ? view->WidgetOf(*b) : nullptr;
        EXPECT_TRUE(w && w->isVisible()) << c.label;
        if (w && w->isVisible()) QTest::mouseClick(w, Qt::LeftButton);
        return true;
      }
      case Command::Kind::CloseBox:
        view->window()->close();
        return true;
    }
    return true;
  }

  fs::path root, home, project, pristine;
  QtHost host;
  Bystander bystander{host};
  DesktopStandIn desktop;
  std::unique_ptr<App> app;
  FormView* view = nullptr;
  GridView* sheet = nullptr;
  int row = 0;
};

class OpenEditorCommands : public OpenEditorInWindow,
                           public ::testing::WithParamInterface<std::string> {};

// What one command did with the figure left open.
struct Outcome {
  bool given = true;        // false: the editor kept its key
  bool taken = false;       // the cell's commit came
  bool takenFirst = false;  // before any dialog, change of the sheet or write
  bool stillOpen = false;
  bool saved = false, savedTyped = false, computed = false;
  int modified = 0;
  std::vector<std::string> dialogs, modals;
  std::vector<DialogRequest::Kind> kinds;
};

TEST_P(OpenEditorCommands, EachCommandTakesTheOpenFigureFirst) {
  ASSERT_NO_FATAL_FAILURE(Begin());
  const std::vector<Command> commands = CommandsOf(main());
  std::map<std::string, std::vector<std::string>> did;
  // Each window with a grid that a command opens is checked the first time.
  std::set<std::string> windows;
  DialogGridCheck checkWindow(bystander);
  for (const Command& c : commands) {
    if (!IsSource(c, GetParam())) continue;
    SCOPED_TRACE(c.label);
    ASSERT_NO_FATAL_FAILURE(Begin());
    ASSERT_NO_FATAL_FAILURE(TypeIntoQuantity(kTyped));
    const unsigned long long edits = g().Edits();
    const std::string bytes = FileBytes();
    const std::string amount = g().TextMatrix(row, Sheet::Amount);
    const int modified = app->pub.ProjectModified;
    Outcome o;
    bool dialogCame = false;
    bystander.first = [&] { dialogCame = true; };
    bystander.inModal = [&](ui::Form& form, FormView& v) {
      if (!windows.insert(form.Name()).second) return;
      const bool grid = checkWindow(form, v);
      did[grid ? "has a window with a grid" : "has a window"].push_back(c.label + ": " +
                                                                        form.Name());
    };
    g().ValidateEdit.connect([&, r = row](int vr, int vc, bool&) {
      if (vr != r || vc != Sheet::Quantity || o.taken) return;
      o.taken = true;
      o.takenFirst = !dialogCame && g().Edits() == edits && FileBytes() == bytes &&
                     app->pub.ProjectModified == modified;
    });
    o.given = Give(c);
    QApplication::processEvents();
    o.stillOpen = g().Editing();

    o.saved = FileBytes() != bytes;
    o.savedTyped = SavedQuantity(kTyped);
    const int now = QuotaRow();
    o.computed = now > 0 && g().TextMatrix(now, Sheet::Amount) != amount;
    o.modified = app->pub.ProjectModified;
    o.dialogs = bystander.seen;
    o.modals = bystander.modals;
    o.kinds = bystander.kinds;
    if (!o.given) {
      // The editor's own key: the text stays in the editor, untaken.
      EXPECT_FALSE(o.taken);
      continue;
    }
    if (!c.takes) {
      // A tool for the text being typed: the text stays open in the cell.
      EXPECT_FALSE(o.taken);
      EXPECT_TRUE(o.stillOpen);
      continue;
    }
    EXPECT_TRUE(o.taken) << "the figure was not taken";
    EXPECT_TRUE(o.takenFirst) << "the command acted before it took the figure";
    EXPECT_FALSE(o.stillOpen);
    // Whatever the command did, a save wrote the figure, and a project that
    // counts as unchanged is the one on disk.
    if (o.saved || o.modified == 0) {
      EXPECT_TRUE(o.savedTyped);
    }
    auto has = [&](DialogRequest::Kind k) {
      return std::find(o.kinds.begin(), o.kinds.end(), k) != o.kinds.end();
    };
    auto shown = [&](const char* form) {
      return std::find(o.modals.begin(), o.modals.end(), form) != o.modals.end();
    };
    if (o.saved) did["saves"].push_back(c.label);
    if (std::any_of(o.dialogs.begin(), o.dialogs.end(),
                    [](const std::string& d) { return d.find(kAskToSave) != std::string::npos; }))
      did["asks before it leaves the project (opens, creates, closes)"].push_back(c.label);
    if (has(DialogRequest::Kind::OpenFile)) did["asks for a file to open"].push_back(c.label);
    if (o.computed) did["computes"].push_back(c.label);
    if (shown("frmdywj")) did["shows the reports (prints, exports)"].push_back(c.label);
    if (has(DialogRequest::Kind::SaveFile) || has(DialogRequest::Kind::Print) ||
        has(DialogRequest::Kind::PrinterSetup))
      did["asks where to write or print"].push_back(c.label);
  }
  End();
  // The sweep reached commands of every kind its source offers.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"menus",
       {"saves", "asks before it leaves the project (opens, creates, closes)",
        "asks for a file to open", "computes", "shows the reports (prints, exports)",
        "asks where to write or print", "has a window with a grid"}},
      {"keys", {"saves", "computes", "shows the reports (prints, exports)"}},
      {"toolbars",
       {"saves", "asks before it leaves the project (opens, creates, closes)", "computes",
        "shows the reports (prints, exports)"}},
      {"panel",
       {"asks before it leaves the project (opens, creates, closes)", "computes",
        "shows the reports (prints, exports)"}},
  };
  for (const std::string& kind : expected.at(GetParam()))
    EXPECT_FALSE(did[kind].empty()) << "no command of the " << GetParam() << " " << kind;
  for (const auto& [kind, labels] : did) {
    std::string list;
    for (const std::string& l : labels) list += "\n  " + l;
    RecordProperty(kind, static_cast<int>(labels.size()));
    if (std::getenv("QELMO_LIST_COMMANDS")) std::printf("%s:%s\n", kind.c_str(), list.c_str());
  }
}

TEST_P(OpenEditorCommands, ARefusedFigureStopsEachCommandWithItsMessage) {
  ASSERT_NO_FATAL_FAILURE(Begin());
  // The cell's own refusal, as Enter meets it.
  ASSERT_NO_FATAL_FAILURE(TypeIntoQuantity(kRefused));
  QTest::keyClick(sheet->Editor(), Qt::Key_Return);
  ASSERT_EQ(bystander.seen.size(), 1u);
  const std::string refusal = bystander.seen.front();
  ASSERT_TRUE(g().Editing());
  const std::vector<Command> commands = CommandsOf(main());
  for (const Command& c : commands) {
    if (!IsSource(c, GetParam()) || !c.takes) continue;
    SCOPED_TRACE(c.label);
    ASSERT_NO_FATAL_FAILURE(Begin());
    ASSERT_NO_FATAL_FAILURE(TypeIntoQuantity(kRefused));
    const unsigned long long edits = g().Edits();
    const std::string bytes = FileBytes();
    const int modified = app->pub.ProjectModified;
    const std::string path = app->pub.ProjectFilePath;
    if (!Give(c)) continue;  // the editor's own key
    QApplication::processEvents();
    EXPECT_EQ(bystander.seen, std::vector<std::string>{refusal});
    EXPECT_TRUE(g().Editing());
    EXPECT_EQ(g().EditText(), kRefused);
    EXPECT_EQ(g().Edits(), edits) << "the sheet changed";
    EXPECT_EQ(FileBytes(), bytes) << "the file was written";
    EXPECT_EQ(app->pub.ProjectModified, modified);
    EXPECT_EQ(app->pub.ProjectFilePath, path);
    EXPECT_TRUE(main().IsShown());
  }
}

// The cases as a person met them: a figure typed and no Enter, then the
// save key or button writes it, and leaving the project asks about it.
TEST_F(OpenEditorInWindow, AFigureTypedWithoutEnterIsSavedOrAskedAbout) {
  struct Case {
    const char* what;
    std::function<void(OpenEditorInWindow&)> give;
    bool saves;
  };
  auto press = [](OpenEditorInWindow& t, const char* key) {
    auto* bar = qobject_cast<QToolBar*>(t.view->WidgetOf(t.main().Toolbar1));
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->widgetForAction(t.view->ActionOf(t.main().Toolbar1.Buttons(key))),
                      Qt::LeftButton);
  };
  const Case cases[] = {
      {"Ctrl+S",
       [](OpenEditorInWindow& t) {
         QTest::keyClick(t.sheet->Editor(), Qt::Key_S, Qt::ControlModifier);
       },
       true},
      {"the toolbar's 保存", [&](OpenEditorInWindow& t) { press(t, "保存"); }, true},
      {"F5, then Ctrl+S",
       [](OpenEditorInWindow& t) {
         QTest::keyClick(t.sheet->Editor(), Qt::Key_F5);
         QTest::keyClick(t.sheet, Qt::Key_S, Qt::ControlModifier);
       },
       true},
      {"文件→退出", [](OpenEditorInWindow& t) { t.view->ActionOf(t.main().tchu)->trigger(); },
       false},
      {"the close button", [](OpenEditorInWindow& t) { t.view->window()->close(); }, false},
      {"the toolbar's 打开", [&](OpenEditorInWindow& t) { press(t, "打开"); }, false},
      {"文件→新建",
       [](OpenEditorInWindow& t) { t.view->ActionOf(t.main().Menuxjwj[1])->trigger(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Begin());
    ASSERT_NO_FATAL_FAILURE(TypeIntoQuantity(kTyped));
    c.give(*this);
    QApplication::processEvents();
    EXPECT_FALSE(g().Editing());
    EXPECT_EQ(g().TextMatrix(row, Sheet::Quantity), kTyped);
    EXPECT_TRUE(main().IsShown());
    if (c.saves) {
      EXPECT_TRUE(bystander.seen.empty());
      EXPECT_TRUE(SavedQuantity(kTyped)) << "the file does not hold the figure";
      EXPECT_EQ(app->pub.ProjectModified, 0);
    } else {
      // Asked, and cancelled: the project stays, changed, with the figure.
      ASSERT_EQ(bystander.seen.size(), 1u);
      EXPECT_NE(bystander.seen[0].find(kAskToSave), std::string::npos) << bystander.seen[0];
      EXPECT_TRUE(SavedQuantity("12600"));
      EXPECT_EQ(app->pub.ProjectModified, 1);
      EXPECT_EQ(app->pub.ProjectFilePath, project.string());
    }
  }
}

// A quota number typed over 17003's and Ctrl+S at once, its look-up list
// still open beside the cell: the number is looked up as Enter looks it up
// (the row takes the quota's name, unit and data), the list closes, and the
// file holds the new quota.
TEST_F(OpenEditorInWindow, AQuotaNumberTypedWithoutEnterIsLookedUpBeforeTheSave) {
  ASSERT_NO_FATAL_FAILURE(Begin());
  row = QuotaRow();
  ASSERT_GT(row, 0);
  GridModel* m = sheet->gridModel();
  const QModelIndex idx = m->index(m->TableRow(row), m->TableCol(Sheet::QuotaNo));
  sheet->scrollTo(idx);
  QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, sheet->visualRect(idx).center());
  for (QChar ch : QStringLiteral("12003")) {
    QWidget* keys = sheet->Editor()->isVisible() ? static_cast<QWidget*>(sheet->Editor()) : sheet;
    QTest::keyClicks(keys, QString(ch));
  }
  ASSERT_TRUE(g().Editing());
  ASSERT_TRUE(main().List5.Visible()) << "the look-up list is not open";
  QTest::keyClick(sheet->Editor(), Qt::Key_S, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_TRUE(bystander.seen.empty());
  EXPECT_FALSE(g().Editing());
  EXPECT_FALSE(main().List5.Visible());
  EXPECT_EQ(g().TextMatrix(row, Sheet::QuotaNo), "12003");
  EXPECT_EQ(vb::Trim(g().TextMatrix(row, Sheet::Name)), "人工挖沟槽 上口宽1m以内 深2m以内 Ⅲ类土");
  EXPECT_EQ(g().TextMatrix(row, Sheet::Unit), "m3");
  EXPECT_EQ(app->pub.ProjectModified, 0);
  std::vector<std::string> lines;
  ASSERT_TRUE(textfile::ReadFile(project, lines));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("人工挖沟槽 上口宽1m以内 深2m以内 Ⅲ类土|12003|m3|12600|") != std::string::npos;
  })) << "the file does not hold the quota looked up";
}

INSTANTIATE_TEST_SUITE_P(Sources, OpenEditorCommands,
                         ::testing::Values("menus", "keys", "toolbars", "panel"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace gui
