#pragma once
// 定额模块: the modules of the module folder; the chosen one's quotas, each
// with a tick, and 插入 putting the ticked ones below the sheet's current row.

#include <string>
#include <vector>

#include "platform/forms.h"
#include "quota/quota_module.h"

class App;

class frmdkdemk : public ui::Form {
 public:
  explicit frmdkdemk(App& app);

  // Columns of the quota grid.
  enum Col { Tick, Number, Name, Quantity, Unit, Library, ColCount };

  ui::Label Label1{*this, "Label1"};
  ui::ListBox List1{*this, "List1"};
  ui::Label Label2{*this, "Label2"};
  ui::GridControl VSFlexGrid1{*this, "VSFlexGrid1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  ui::Grid& grid() { return VSFlexGrid1.grid; }

  void Form_Load();
  void List1_Click();
  void VSFlexGrid1_Click();
  void Command1_Click();

 private:
  App& app_;
  std::vector<quota::ModuleQuota> quotas_;  // the chosen module's, one a grid row
};
