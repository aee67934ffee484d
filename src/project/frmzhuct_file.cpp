// The main window's project file reader and writer: the project file module
// with the password dialog, the category menu, the caption and the file lists.

#include <filesystem>
#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "platform/temp_files.h"
#include "platform/trap.h"
#include "project/frmsrkl.h"
#include "project/project_file.h"

bool frmzhuct::Subbcwjsj() {
  auto& p = app.pub;
  const platform::Result r = projectfile::Write(app, p.ProjectFilePath);
  if (!r) {
    projectfile::ShowWriteFailure(app.host, r);
    return false;
  }
  // The file is complete; a failure from here on concerns the lists only.
  ui::Trap(app.host, "在写入文件列表时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
    SetCaption("橡岭土地整理    " + p.ProjectFilePath);
    p.ProjectModified = 0;
    Xrwjlb();
    if (NewFileSaved == 1) Sxwjjnr();
    AutosaveElapsed = 0;
  });
  autosaveHeld_ = false;
  return true;
}

bool frmzhuct::Subxwjgs() {
  auto& p = app.pub;
  // A save into this folder that was interrupted may have left its scratch file.
  textfile::RemoveStaleTempFiles(std::filesystem::u8path(OpenedPath).parent_path());
  // What the reset before a new project leaves alone, as it stood before the
  // file: a file refused halfway must leave none of its own behind.
  const int16_t kind = p.ProjectKind;
  const int16_t feeRatesSet = p.FeeRatesSet;
  const std::string compilingUnit = p.CompilingUnit;
  const auto used = p.ResourceUsed;
  projectfile::ReadResult r;
  readRowIds_.clear();
  settledRows_.clear();
  projectfile::ReadOptions o;
  o.askPassword = [this] {
    app.pub.InputDialogMode = 1;
    app.host.ShowModal(app.Frmsrkl());
    return app.pub.InputDialogText;
  };
  o.showCategory = [this](int k, const std::string& name) {
    fl[k].SetCaption(name);
    fl[k].SetVisible(true);
  };
  r = projectfile::Read(app, OpenedPath, o);
  autosaveHeld_ = r.ok() && r.incomplete;
  if (r.ok()) {
    if (r.savedCurrentRow) SavedCurrentRow = *r.savedCurrentRow;
    readRowIds_ = std::move(r.rowIdValues);
    settledRows_ = std::move(r.settledRows);
    settledAligns_ = r.levelAligns;
    // A file without its end opens as far as it goes, with a word of
    // warning; autosaveHeld_ keeps the auto-save off it from now on.
    projectfile::ShowReadResult(app.host, r);
    return true;
  }
  projectfile::ShowReadResult(app.host, r);
  // Never a half-read project under the file's name: a save would write it
  // over the file.
  p.FeeRatesSet = feeRatesSet;
  p.CompilingUnit = compilingUnit;
  p.ResourceUsed = used;
  // The new project is of the kind the user meant to open, where the file says.
  NewAfterFailedOpen(r.declaredKind.value_or(kind));
  return false;
}
