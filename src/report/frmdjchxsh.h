#pragma once
// 单价乘系数: multiplies the unit prices of each chapter of the bill of
// quantities in the report table by a coefficient, one per chapter or one
// from a target total. Only the report table changes; choosing the bill
// again brings the prices back.

#include <functional>
#include <string>

#include "platform/forms.h"

namespace ui {
class Host;
}

class frmdjchxsh : public ui::Form {
 public:
  // Borrows the report table; `chapterTotal` is the bill's total of chapters
  // 100 to 700 as its caption shows it; `recompute` works the amounts, the
  // chapter rows and that total out again from the new prices.
  frmdjchxsh(ui::Host& host, ui::Grid& reportTable, std::string chapterTotal,
             std::function<void()> recompute);

  ui::GridControl VSFlexGrid1{*this, "VSFlexGrid1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::TextBox Text2{*this, "Text2"};
  ui::Label Label1{*this, "Label1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  void Form_Load();
  void Text1_Change();
  void Command1_Click();
  void Command2_Click();

 private:
  ui::Host& host_;
  ui::Grid& table_;
  std::string chapterTotal_;
  std::function<void()> recompute_;
};
