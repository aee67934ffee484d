#pragma once
// The main window as the program starts it: through App and the Qt host,
// with a copy of the shipped library and examples, on the offscreen display.
// Every dialog goes to the test's script: one that the test did not script
// fails it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "dialog_script.h"
#include "gui/form_view.h"
#include "gui/qt_host.h"
#include "quota/library_cache.h"

namespace gui {

// Clicks button `c` of `view` as the mouse would.
inline void Click(FormView& view, const ui::Control& c) {
  auto* button = qobject_cast<QPushButton*>(view.WidgetOf(c));
  ASSERT_NE(button, nullptr) << c.Name();
  QTest::mouseClick(button, Qt::LeftButton);
}

class MainWindowFixture : public ::testing::Test {
 public:
  void SetUp() override {
    namespace fs = std::filesystem;
    root = fs::temp_directory_path() / ("qelmo_gui_main_" + std::to_string(std::random_device{}()));
    home = root / "home";
    fs::create_directories(home);
    const fs::path built(QELMO_BUILT_HOME);
    for (const char* folder : {"sysdata", "示例文件夹"})
      fs::copy(built / folder, home / folder, fs::copy_options::recursive);
    app = std::make_unique<App>(host);
    app->Libraries().SetFolder(home);
    main().Settings = platform::SettingsStore(root / "config");
  }
  void TearDown() override {
    app.reset();
    QApplication::processEvents();  // views dropped with deleteLater
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  frmzhuct& main() { return app->Frmzhuct(); }
  // Shows the main window as the splash's first tick does; `project` names a
  // file of the example folder, empty for none.
  FormView& Open(const std::string& project) {
    main().CommandLine = project.empty() ? "" : (home / "示例文件夹" / project).string();
    host.Show(main());
    FormView* view = host.ViewOf(main());
    EXPECT_NE(view, nullptr);
    QApplication::processEvents();
    return *view;
  }
  // Opens `project` and calculates it from F5's menu entry.
  FormView& OpenCalculated(const std::string& project) {
    FormView& view = Open(project);
    view.ActionOf(main().gcjs)->trigger();
    QApplication::processEvents();
    return view;
  }
  // Chooses the entry `text` of a drop-down list as a person does.
  static void ChooseInList(FormView& view, const ui::Control& list, const QString& text) {
    auto* box = qobject_cast<QComboBox*>(view.WidgetOf(list));
    ASSERT_NE(box, nullptr) << list.Name();
    const int at = box->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    box->setCurrentIndex(at);
    emit box->activated(at);
    QApplication::processEvents();
  }

  std::filesystem::path root, home;
  QtHost host;
  DialogScript dialogs{host};
  std::unique_ptr<App> app;
};

}  // namespace gui
