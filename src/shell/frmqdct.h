#pragma once
// The splash window: shown first, it opens the main window on its first
// timer tick and goes away.

#include "platform/forms.h"

class App;

class frmqdct : public ui::Form {
 public:
  explicit frmqdct(App& app);

  App& app;
  ui::Image Image1;  // background picture
  ui::Label Label1;
  ui::Label Label2;
  ui::Label Label4;
  ui::Label Label6;
  ui::Label Label5;
  ui::Timer Timer1;

  void Form_Load();
  void Timer1_Timer();

  int Ticks = 0;

  // The version shown, "版本：V<major>.<minor>.<revision>".
  static std::string VersionText();
};
