// The quota browser's keyword search: up to three words, each narrowing the
// list only when it is found.

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/app.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "quota/frmgcxm.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"

namespace quota {

void fjwjkg(App& app) {
  auto& f = app.pub.LineFields;
  for (int i = 1; i <= 4; ++i) f[i].clear();
  ui::Trap(app.host, "在分解细目名称时出错，请再试试。", [&] {
    const std::string text = app.pub.CurrentLine;
    const long n = vb::Len(text);
    int field = 1;
    long p = 0;
    for (long i = 1; i <= n; ++i) {
      if (vb::Mid(text, i, 1) != " " && i != n) continue;
      if (i != n)
        f[field] = vb::Mid(text, p + 1, i - p - 1);
      else
        f[field] = vb::Mid(text, p + 1, n - p);
      ++field;
      p = i;
      if (field >= 4) break;
    }
  });
}

}  // namespace quota

namespace {

bool Contains(const std::string& line, const std::string& word) {
  return line.find(word) != std::string::npos;
}

bool MultipleOf1000(double v) {
  return std::fmod(v, 1000.0) == 0;
}

}  // namespace

void frmgcxm::Text3_KeyPress(int& keyAscii) {
  if (keyAscii == 13) {
    keyAscii = 0;
    Command4_Click();
  }
}

void frmgcxm::Command4_Click() {
  ui::Trap(app_.host, "在查找定额数据时出错，请再试试。", [&] {
    const std::string keywords = vb::Trim(Text3.Text());
    app_.pub.CurrentLine = keywords;
    quota::fjwjkg(app_);
    std::string words[3] = {vb::Trim(app_.pub.LineFields[1]), vb::Trim(app_.pub.LineFields[2]),
                            vb::Trim(app_.pub.LineFields[3])};
    if (app_.pub.LineFields[1].empty()) words[0] = keywords;
    if (words[0].empty()) return;

    if (const auto library = quota::LibraryOfBrowserName(vb::Trim(Combo1.Text()))) {
      const quota::IndexedFile* file = nullptr;
      platform::Result r = app_.Libraries().Open(quota::Info(*library).nameFile, file);
      if (!r) {
        app_.host.MsgBox(r.message, ui::MsgButtons::OK, ui::MsgIcon::Exclamation, "问题提示");
      } else {
        bool first = true;
        for (const std::string& line : file->Lines()) {
          if (!Contains(vb::Trim(line), words[0])) continue;
          if (first) List2.Clear();
          first = false;
          List2.AddItem(line);
        }
      }
    }

    for (const std::string& word : {words[1], words[2]}) {
      if (word.empty()) continue;
      List4.Clear();
      for (int i = 0; i < List2.ListCount(); ++i) {
        const std::string line = List2.List(i);
        if (Contains(line, word)) List4.AddItem(line);
      }
      if (List4.ListCount() == 0) continue;
      List2.Clear();
      for (int i = 0; i < List4.ListCount(); ++i) List2.AddItem(List4.List(i));
    }

    for (int i = List2.ListCount() - 1; i >= 0; --i)
      if (MultipleOf1000(vb::Val(List2.List(i)))) List2.RemoveItem(i);

    if (List2.ListCount() == 0 && List1.ListCount() == 0) {
      app_.host.MsgBox("没有查到关于本信息的任何数据，请换数据试试。", ui::MsgButtons::OK,
                       ui::MsgIcon::Information, "信息提示");
    }
  });
}
