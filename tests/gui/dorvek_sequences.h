#pragma once
// Random sequences of the person's commands in dorvek's real window, each
// from a seed: the three pages (工料机, 定额数据, 定额组合) opened, typed into
// (now and then an editor left open with changed text), 剪切/复制/粘贴,
// 插入行, 删除行, the resource views and 删除工料机, the dialogs of each
// page worked and closed with 确定, 取消 or the close box, 保存 with its
// questions answered 是 or 否, 打开 and the close box or 退出 over unsaved
// edits, and the program started again. After every save and restart the
// run checks that nothing was lost:
//  - a page saved reads back in the same window and in a program started
//    afresh as the saved grid says it is written;
//  - text left in an open editor is in what the next command saves, or the
//    command stopped with the cell's message;
//  - 保存 that did not say it saved wrote nothing;
//  - 打开 or a close answered 否 keeps the grid as it was;
//  - a dialog closed with 取消 or its close box changed nothing;
//  - qelmo reads a saved enterprise quota as its saved composition, with the
//    saved prices of its enterprise resources, and costs it;
//  - every window of dorvek that docs/windows.md lists has a step.
// Step i draws from a generator of its own (seed and i), as in qelmo's.

#include <string>
#include <vector>

#include "sheet_sequences.h"

namespace sequences::dorvek {

// The kinds of command, by the names Options::off takes.
const std::vector<std::string>& Kinds();
// The forms the steps work: the main window and its pages' dialogs.
const std::vector<std::string>& Forms();

// One sequence in a dorvek of its own (a QApplication must exist, and no
// other QtHost).
Result Run(const Options& options);

}  // namespace sequences::dorvek
