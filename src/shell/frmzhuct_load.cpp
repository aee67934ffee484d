// The main window's load: numbered stages, each with its own failure
// message; a failure ends the load where it happened.

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "platform/gbk.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "project/recent_files.h"
#include "project/resource_catalogue.h"
#include "shell/qelmo_ini.h"
#include "shell/registry_settings.h"

namespace fs = std::filesystem;

namespace {

std::string StageMessage(int stage, const fs::path& programFolder) {
  switch (stage) {
    case 2:
      return "在设置应用程序与文件关联时出错，请重新安装软件。";
    case 8:
      return "在设置功能窗的功能时出错，请重新安装软件。";
    case 9:
      return "在读取工料机和混凝土配比数据时出错，请重新安装软件。";
    case 10:
      return "在设置新建文件夹时出错，请重新安装软件。";
    case 11:
      return "读取文件时出错，请检查示例文件夹是否存在或重新安装软件。";
    case 12:
      return "读取文件时出错，请检查项目文件夹是否存在或重新安装软件。";
    case 15:
      return "在设置软件启动尺寸时出错，请重新安装软件。";
    case 18:
      return "文件：" + platform::JoinRelative(programFolder, recent::kListFile).string() +
             "  可能损坏或不存在，请重新启动或安装本软件。";
    case 19:
      return "文件：" + shell::QelmoIniPath(programFolder).string() +
             "  可能损坏或不存在，请重新启动本软件。";
    default:
      return "在启动主程序时出错，请重新安装软件。";
  }
}

struct StageFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void Check(const platform::Result& r) {
  if (!r) throw StageFailure(r.message);
}

}  // namespace

void frmzhuct::Form_Load() {
  auto& pub = app.pub;
  int stage = 0;
  MainLoadDone = 0;
  FailedLoadStage = 0;
  try {
    stage = 1;
    pub.ShowFeeRatesOnPopup = 1;
    Toolbar1.Buttons(10).SetEnabled(false);  // nothing copied yet
    StatusBar1.Panels(3).SetBevel(2);
    SSTab1.SetTab(0);
    TreeView4.SetVisible(false);

    stage = 2;
    if (!AssociationHome.empty()) {
      // Not being able to write the user's data folder is no reason to stop.
      bool wrote = false;
      shell::RegisterFileAssociation(AssociationHome, ProgramExecutable, wrote);
    }
    LayOutRowViews();
    Text1.SetText("");
    if (pub.SettingsLoaded == 0) {
      shell::ReadDisplaySettings(Settings, pub);
      ui::Grid& sheet = VSFlexGrid1.grid;
      sheet.SetBackColor(pub.GridBackColour);
      sheet.SetBackColorBkg(pub.CellBackColour);
      sheet.SetGridColor(pub.GridLineColour);
    }

    stage = 8;
    BuildTaskPane();
    stage = 9;
    Drglj(app);  // reports its own failure; the rest of the load does not need it
    stage = 10;
    BuildNewFileBranch();
    stage = 11;
    BuildExampleBranch();
    stage = 12;
    BuildProjectFolderBranch();

    stage = 15;
    SplitterDragX = 2147483647;
    SSTab1.SetLeft(Width() - SSTab1.Width() - 100);
    Pic1.SetLeft(SSTab1.Left() - Pic1.Width());
    PanelAnchor = 1;
    Form_Resize();

    stage = 16;
    const bool haveCommandLine = !CommandLine.empty();
    if (haveCommandLine) {
      pub.ProjectFilePath = CommandLine;
      ui::Grid& g = app.MainSheet();
      g.SetRows(35);
      g.Clear();
      Qddkwj();
      Qdsbgsz();
    }

    stage = 17;
    shell::WindowPlacement place = shell::ReadWindowPlacement(Settings);
    if (place.maximised) {
      SetWindowState(2);
    } else {
      SetWindowState(0);
      // The placement was read as whole twips that fit.
      auto twips = [](double v) { return vb::ToInteger<int>(v).value_or(0); };
      Move(twips(place.left), twips(place.top), twips(place.width), twips(place.height));
    }
    shell::Environment env = shell::ReadEnvironment(Settings);
    pub.AdjustDialogTab[0] = env.adjustTab0;
    pub.AdjustDialogTab[1] = env.adjustTab1;
    // A stored count the sheet cannot show is passed over like an unreadable one.
    ui::Grid& sheet = VSFlexGrid1.grid;
    if (env.fixedCols >= 0 && env.fixedCols + sheet.FrozenCols() <= sheet.Cols())
      sheet.SetFixedCols(env.fixedCols);
    sheet.SetGridLinesFixed(env.fixedGridLines);
    asxbh.SetChecked(env.sequentialNumbers);
    Toolbar1.Buttons(35).SetValue(env.inputMethod);
    pub.AutosaveMinutes = env.autosaveMinutes;
    pub.HideQuotaSearch = env.hideQuotaSearch;
    if (!haveCommandLine) {
      shell::StartKind kind = shell::ReadStartKind(Settings);
      pub.ProjectKind = kind.projectKind;
      pub.ProjectSubKind = kind.projectSubKind;
      pub.NewProjectKind = kind.newProjectKind;
      Xjzjxm();
    }

    stage = 18;
    Check(recent::ShowInMenu(*this));

    stage = 19;
    {
      shell::IniAtStart ini;
      Check(shell::ReadAtStart(shell::QelmoIniPath(ProgramFolder()), ini));
      List3.Clear();
      TreeView5.Clear();
      FavouriteNumber = 1;
      FavouriteFileKey = 1000;
      for (const std::string& folder : ini.favouriteFolders) {
        List3.AddItem(std::to_string(FavouriteNumber) + ")" + folder);
        AddFavouriteToTree(folder);
      }
      RunCount = ini.runCount;
    }
    RunCount = RunCount + 1;
    Text1.SetText("\r\n  本软件已启动 " + vb::CStr(RunCount) + " 次\r\n\r\n  非常感谢您的使用！");
    MainLoadDone = 1;
    stage = 20;
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    FailedLoadStage = stage;
    app.host.MsgBox(StageMessage(stage, ProgramFolder()), ui::MsgButtons::OK,
                    ui::MsgIcon::Information, "问题提示");
  }
}

// ---- The file tree's branches ----

void frmzhuct::BuildNewFileBranch() {
  TreeView1.Clear();
  TreeView1.Add("sgxjwj", "新建文件夹", "1", "2");
  for (const auto& [key, text] : {std::pair{"xjzjwj1", "新建概预算"},
                                  {"xjzjwj3", "新建工程量清单"},
                                  {"xjzjwj4", "新建自由表"},
                                  {"xjzjwj7", "从文件新建"}})
    TreeView1.Add("sgxjwj", ui::Relation::Child, key, text, "3", "4");
  TreeView1.Nodes("sgxjwj").SetExpanded(true);
}

namespace {
// The folder's project files under a branch, keyed from `firstKey` + 1 on;
// returns the number of the last key. A missing folder is made and listed
// empty.
int BuildFolderBranch(ui::TreeView& tree, const fs::path& folder, const std::string& key,
                      const std::string& caption, int firstKey) {
  if (tree.FindNode(key)) tree.Remove(key);
  tree.Add(key, caption, "1", "2");
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    if (!fs::create_directories(folder, ec) && ec) throw vb::RuntimeError(ec.message());
    return firstKey;
  }
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.is_regular_file() && ui::MatchesPattern(e.path().filename().string(), "*.qel"))
      names.push_back(e.path().filename().string());
  }
  // In the order of the users' code page, as their file lists show them.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return gbk::FromUtf8(a) < gbk::FromUtf8(b);
  });
  int n = firstKey;
  for (const std::string& name : names)
    tree.Add(key, ui::Relation::Child, std::to_string(++n) + "_", name, "3", "4");
  return n;
}
}  // namespace

// Example files take the keys 1_ to 100_, project-folder files 101_ on: a
// click tells the folder by the key's number.
void frmzhuct::BuildExampleBranch() {
  const fs::path folder = ProgramFolder() / "示例文件夹";
  std::error_code ec;
  const bool existed = fs::is_directory(folder, ec);
  ExampleFileKey = BuildFolderBranch(TreeView1, folder, "sgslwjj", "示例文件夹", 0);
  if (existed) TreeView1.Nodes("sgslwjj").SetExpanded(true);
}

void frmzhuct::BuildProjectFolderBranch() {
  ProjectFolderFileKey =
      BuildFolderBranch(TreeView1, ProgramFolder() / "项目文件夹", "sgxmwjj", "项目文件夹", 100);
}
