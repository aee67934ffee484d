#pragma once
// 数据信息: the calculation log, or the report of a sheet check, in a
// read-only page that stays above the main window while the user works.

#include <string>

#include "platform/forms.h"

class App;
class frmzhuct;

class frmcdjsxx : public ui::Form {
 public:
  explicit frmcdjsxx(App& app);

  ui::TextBox Text1{*this, "Text1"};

  void Form_Load();
  void Form_Resize();

 private:
  void Place();
  App& app_;
};

namespace shell {

// Shows the window (loading it fills its page from CalcInfoText), then puts
// `text`, when there is one, into its page, so that an open window shows it
// too. Windows below the shell make the same request themselves.
void ShowCalcInfo(App& app, const std::string& text);

// Registers the window's opener; called once by the main window.
void RegisterCalcInfoWindow(App& app, frmzhuct& main);

}  // namespace shell
