#pragma once
// 打开项目模块: another project file read into a scratch project of its own
// and shown read-only; 复制 puts the chosen item with everything under it
// below the sheet's current row. The open project stays as it was: none of
// the other project's prices, rates or compositions come over.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/forms.h"

class App;

class frmdkxmmk : public ui::Form {
 public:
  explicit frmdkxmmk(App& app);
  ~frmdkxmmk() override;

  ui::CommandButton Command1{*this, "Command1"};  // 打开
  ui::CommandButton Command2{*this, "Command2"};  // 复制
  ui::CommandButton Command3{*this, "Command3"};  // 关闭
  ui::Label Label1{*this, "Label1"};              // the file shown
  ui::GridControl VSFlexGrid1{*this, "VSFlexGrid1"};

  ui::Grid& grid() { return VSFlexGrid1.grid; }

  void Command1_Click();
  void Command2_Click();
  // The reading after the dialog: false, with the message told, when the
  // file is refused; the project shown before stays then.
  bool OpenProject(const std::filesystem::path& path);

 private:
  void ShowRows();
  App& app_;
  std::unique_ptr<App> other_;  // the other project, as read
};

namespace projectmodule {

// Opens the window for the main window's requests.
void RegisterProjectModuleWindow(App& app);

// A quantity formula of copied rows: references to a copied row follow it to
// its new identifier. False when the formula names a row that was not copied
// (it would read a row of this project that merely shares the identifier).
bool MoveReferences(std::string& formula, const std::map<long, long>& newIds);

}  // namespace projectmodule
