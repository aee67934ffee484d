#pragma once
// 反查项目: the quota rows of the sheet that use the resource in
// ReverseLookupCode, with what each consumes and the total.

#include "platform/forms.h"

class App;

class frmfcxm : public ui::Form {
 public:
  explicit frmfcxm(App& app);

  ui::GridControl VSFlexGrid1{*this, "VSFlexGrid1"};
  ui::CommandButton Command1{*this, "Command1"};  // 关闭

  void Form_Load();
  void Command1_Click();

  static constexpr int kRowNo = 0, kQuotaNo = 1, kName = 2, kQuantity = 3, kConsumed = 4;

 private:
  App& app_;
};
