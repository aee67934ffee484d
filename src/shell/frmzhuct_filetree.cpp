// The side panel's file tree (new projects, example and project folders) and
// favourites tree: clicks that start or open a project, and the favourites'
// right-click menu.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "platform/gbk.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/preset_rows.h"
#include "shell/qelmo_ini.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCaption = "橡岭土地整理";
constexpr int kRightButton = 2;
constexpr int kFirstFavouriteFileKey = 1000;

// The folder's project files by name, in the order of the users' code page.
std::vector<std::string> ProjectFiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (e.is_regular_file(ec) && ui::MatchesPattern(e.path().filename().string(), "*.qel"))
      names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return gbk::FromUtf8(a) < gbk::FromUtf8(b);
  });
  return names;
}

// The text after the path's last separator; empty for a drive root.
std::string FolderName(const std::string& path) {
  const size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? path : path.substr(at + 1);
}

// The fixed keys of the file tree's branches.
bool IsBranchKey(const std::string& key) {
  return key == "sgslwjj" || key == "sgxjwj" || key == "sgxmwjj";
}

void Toggle(ui::Node& node) {
  node.SetExpanded(!node.Expanded());
}

}  // namespace

// The steps before a project is opened from a tree; false: the user or a
// failed save stopped them.
static bool PrepareTreeOpen(frmzhuct& f, App& app) {
  auto& p = app.pub;
  if (!f.AskToSave()) return false;
  p.SettingsLoaded = 1;
  p.ProjectFilePath.clear();
  f.SetCaption(kCaption);
  if (f.menuxsjdxs.Checked()) f.menuxsjdxs.Click();
  p.ProjectKind = 3;  // the file sets its own kind
  f.EmptySheet();
  return true;
}

void frmzhuct::TreeView1_NodeClick(ui::Node& node) {
  ui::Trap(app.host, "在新建项目或打开项目时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             auto& p = app.pub;
             const std::string key = node.Key();
             const double v = vb::Val(key);
             if (v == 0) {
               if (key == "xjzjwj1" || key == "xjzjwj3" || key == "xjzjwj4") {
                 p.NewProjectKind = static_cast<int16_t>(key == "xjzjwj1"   ? 1
                                                         : key == "xjzjwj3" ? 3
                                                                            : 88);
                 Xjzjxm();
               } else if (key == "xjzjwj7") {
                 OpenedPath.clear();
                 Subdkwj();
                 // Only an opened file becomes an untitled project: a cancel
                 // leaves the project shown under its own name.
                 if (!OpenedPath.empty() && p.ProjectFilePath == OpenedPath) {
                   p.SettingsLoaded = 1;
                   p.ProjectFilePath.clear();
                   SetCaption(preset::kNewFileCaption);
                 }
               }
             } else if (v >= 1) {
               if (!PrepareTreeOpen(*this, app)) return;
               // The branch tells the folder: keys may outgrow their range
               // (a 101st example file, a 901st project file).
               const ui::Node* branch = node.Parent();
               const char* folder =
                   branch && branch->Key() == "sgslwjj" ? "示例文件夹" : "项目文件夹";
               p.ProjectFilePath = (ProgramFolder() / folder / node.Text()).string();
               Qddkwj();
               Qdsbgsz();
             }
             if (!IsBranchKey(key)) SSTab1.SetTab(2);
             if (v == 0) Toggle(node);
           });
}

// ---- Favourites ----

void frmzhuct::AddFavouriteToTree(const std::string& folder) {
  const std::string key = std::to_string(FavouriteNumber) + "_";
  TreeView5.Add(key, std::to_string(FavouriteNumber) + ")" + FolderName(folder), "1", "2");
  ++FavouriteNumber;
  for (const std::string& name : ProjectFiles(fs::path(folder))) {
    ++FavouriteFileKey;
    TreeView5.Add(key, ui::Relation::Child, std::to_string(FavouriteFileKey) + "_", name, "3", "4");
  }
}

std::string frmzhuct::BrowseFolder(const std::string& title) {
  return app.host.BrowseFolder(title, "").value_or("");
}

void frmzhuct::menutjscj_Click() {
  ui::Trap(app.host, "在添加收藏夹中文件夹时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             const std::string path = vb::Trim(BrowseFolder("请您选择文件夹"));
             if (path.empty()) return;
             List3.AddItem(std::to_string(FavouriteNumber) + ")" + path);
             AddFavouriteToTree(path);
           });
}

void frmzhuct::menusxscj_Click() {
  ui::Trap(app.host, "在刷新收藏夹时出错，请再试试。", [&] {
    std::vector<std::string> folders;
    for (int i = 0; i < List3.ListCount(); ++i)
      folders.push_back(shell::FavouriteFolder(List3.List(i)));
    TreeView5.BeginUpdate();
    struct End {
      ui::TreeView& t;
      ~End() { t.EndUpdate(); }
    } end{TreeView5};
    TreeView5.Clear();
    List3.Clear();
    FavouriteNumber = 1;
    FavouriteFileKey = kFirstFavouriteFileKey;
    for (const std::string& folder : folders) {
      std::error_code ec;
      if (folder.empty() || !fs::is_directory(fs::path(folder), ec)) continue;
      List3.AddItem(std::to_string(FavouriteNumber) + ")" + folder);
      AddFavouriteToTree(folder);
    }
  });
}

void frmzhuct::menuscscj_Click() {
  ui::Trap(app.host, "在删除收藏夹中文件夹时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             ui::Node* node = TreeView5.SelectedItem();
             if (!node) throw vb::RuntimeError("没有选定的节点");
             if (vb::Trim(node->Text()).empty()) return;
             const double number = vb::Val(node->Text());
             for (int i = 0; i < List3.ListCount(); ++i) {
               if (vb::Val(List3.List(i)) == number) {
                 List3.RemoveItem(i);
                 break;
               }
             }
             TreeView5.Remove(*node);
           });
}

void frmzhuct::TreeView5_MouseUp(int button, int, double, double) {
  ui::Quietly([&] {
    if (button != kRightButton) return;
    const ui::Node* node = TreeView5.SelectedItem();
    // Without a selection the menu still offers to add a folder.
    if (TreeView5.Count() == 0 || !node || vb::Val(node->Key()) < 1000)
      app.host.PopupMenu(*this, menuscjcd);
  });
}

void frmzhuct::TreeView5_NodeClick(ui::Node& node) {
  bool failed = !ui::Trap(app.host, "在打开项目文件时出错，请再试试。", "问题提示",
                          ui::MsgIcon::Information, [&] {
                            const double v = vb::Val(node.Key());
                            if (v < 1000) {
                              Toggle(node);
                              return;
                            }
                            if (!PrepareTreeOpen(*this, app)) return;
                            const std::string name = vb::Trim(node.Text());
                            const ui::Node* folderNode = node.Parent();
                            if (v <= 1000 || name.empty() || !folderNode) return;
                            const double number = vb::Val(folderNode->Text());
                            std::string folder;
                            for (int i = 0; i < List3.ListCount(); ++i) {
                              if (vb::Val(List3.List(i)) == number) {
                                folder = shell::FavouriteFolder(List3.List(i));
                                break;
                              }
                            }
                            if (folder.empty()) throw vb::RuntimeError("收藏夹中没有此文件夹");
                            app.pub.ProjectFilePath = (fs::path(folder) / name).string();
                            Qddkwj();
                            Qdsbgsz();
                          });
  if (failed) {
    Qdxjwj();
    Qdsbgsz();
  }
}
