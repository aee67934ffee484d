// Leaving the program (close box and 退出) and the auto-save tick.

#include <algorithm>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "items/frmxmtj.h"
#include "platform/vb.h"
#include "shell/frmqdct.h"
#include "shell/qelmo_ini.h"
#include "shell/registry_settings.h"

bool frmzhuct::AskSaveBeforeExit() {
  if (app.pub.ProjectModified != 1) return true;
  switch (app.host.MsgBox("本项目已改变，是否保存文件？", ui::MsgButtons::YesNoCancel,
                          ui::MsgIcon::Exclamation, "信息提示")) {
    case ui::MsgAnswer::Yes:
      // The changes are never dropped behind the user's back: a cancelled or
      // failed save keeps the program running.
      return SaveForShell();
    case ui::MsgAnswer::No:
      return true;
    default:
      return false;
  }
}

void frmzhuct::WriteSettingsAtExit() {
  // After a load that stopped early the values in memory were never read
  // from the user's files; writing them would replace what the user had.
  if (MainLoadDone != 1) return;
  std::vector<std::string> favourites;
  for (int i = 0; i < List3.ListCount(); ++i) favourites.push_back(List3.List(i));
  platform::Result r =
      shell::RewriteAtExit(shell::QelmoIniPath(ProgramFolder()), favourites, RunCount);
  if (!r) throw vb::RuntimeError(r.message);

  shell::SavedState st;
  st.placement.maximised = WindowState() == 2;
  st.placement.top = Top();
  st.placement.height = Height();
  st.placement.left = Left();
  st.placement.width = Width();
  st.projectKind = app.pub.ProjectKind;
  st.projectSubKind = app.pub.ProjectSubKind;
  st.projectFilePath = app.pub.ProjectFilePath;
  st.environment.adjustTab0 = app.pub.AdjustDialogTab[0];
  st.environment.adjustTab1 = app.pub.AdjustDialogTab[1];
  st.environment.fixedCols = VSFlexGrid1.grid.FixedCols();
  st.environment.fixedGridLines = VSFlexGrid1.grid.GridLinesFixed();
  st.environment.sequentialNumbers = asxbh.Checked();
  st.environment.inputMethod = Toolbar1.Buttons(35).Value();
  st.environment.autosaveMinutes = app.pub.AutosaveMinutes;
  st.environment.hideQuotaSearch = app.pub.HideQuotaSearch;
  r = shell::SaveAllSettings(Settings, st, app.pub);
  if (!r) throw vb::RuntimeError(r.message);
}

void frmzhuct::Form_QueryUnload(bool&, ui::UnloadMode) {}

void frmzhuct::Form_Unload(bool& cancel) {
  if (app.pub.ProjectModified == 1 && ExitConfirmed == 0) {
    if (!AskSaveBeforeExit()) {
      cancel = true;
      return;
    }
  }
  try {
    WriteSettingsAtExit();
    // The other windows go too; the splash is the only other one the shell
    // keeps, and it is normally gone already.
    frmqdct& splash = app.Frmqdct();
    if (splash.IsLoaded()) app.host.Unload(splash);
    // The item-adding window has no owner and would outlive the main window.
    if (frmxmtj* items = app.LoadedFrmxmtj()) app.host.Unload(*items);
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    // The window closes all the same.
  }
  Timer1.SetEnabled(false);
}

void frmzhuct::tchu_Click() {
  if (!AskSaveBeforeExit()) return;
  ExitConfirmed = 1;
  try {
    WriteSettingsAtExit();
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
  }
  Timer1.SetEnabled(false);
  if (EndProgram) EndProgram();
}

void frmzhuct::Timer1_Timer() {
  const double minutes = app.pub.AutosaveMinutes;
  // Zero is off; a negative interval, which the options dialog lets through,
  // means off as well.
  if (!(minutes > 0)) return;
  AutosaveElapsed += Timer1.Interval();
  if (AutosaveElapsed / 1000 / 60 < minutes) return;
  // Only between commands: a tick that comes through a message box, a dialog
  // or a modal window of a command would write what the command has half
  // done and call it saved. Nor while a cell is being typed: the save would
  // write the cell as it was and call saved a project that the editor is
  // about to change. The first tick after either saves.
  if (!app.host.TickAtRest() || autosaveHeld_ || EditorOpen()) return;
  AutosaveElapsed = 0;
  // Unchanged since the last save: a rewrite would change nothing but its
  // 编制时间.
  if (app.pub.ProjectModified != 1) return;
  // An untitled project would bring up the save dialog at every interval.
  const std::string& path = app.pub.ProjectFilePath;
  if (vb::LCase(vb::Right(path, 4)) != ".qel") return;
  try {
    SaveForShell();
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
  }
}
