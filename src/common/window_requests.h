#pragma once
// Opening the windows that the main window's commands reach. A window that
// is not built yet is only recorded; a built window registers its opener
// here and is opened by the same request. Tests read the log.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class TextBox;
}

namespace shell {

enum class WindowShow {
  Modal,     // the requester waits until the window closes
  Modeless,  // shown beside the main window
  Hide,      // a shown tool window goes away
};

// What the requester sets on the window before showing it.
struct WindowRequest {
  std::string name;  // the window's name, "frmgcxm"
  WindowShow how = WindowShow::Modal;
  std::string caption;  // empty: the window keeps its own
  std::string text;     // what the window shows (a cell's note)
  // States of the window's controls by "control.property": "Command1.Enabled".
  std::map<std::string, bool> controls;
};

// The formula box of an open window that takes the cell references picked
// on the sheet; the window is requested modeless after each insertion.
struct ReferenceBox {
  ui::TextBox* box = nullptr;
  std::function<bool()> accepting;  // empty: always; else e.g. "the formula tab is shown"
};

class WindowRequests {
 public:
  using Opener = std::function<void(const WindowRequest&)>;

  // Records the request, then runs the window's opener when one is registered.
  void Request(WindowRequest request);
  void Request(std::string_view name, WindowShow how = WindowShow::Modal);
  void SetOpener(const std::string& name, Opener opener);

  const std::vector<WindowRequest>& Log() const { return log_; }
  // The last request for the window; nullptr when there was none.
  const WindowRequest* Last(std::string_view name) const;
  void ClearLog() { log_.clear(); }

  // A window registers its box while it waits for references and removes it
  // when it stops waiting.
  void SetReferenceBox(const std::string& name, ReferenceBox box);
  void RemoveReferenceBox(const std::string& name);
  const ReferenceBox* FindReferenceBox(std::string_view name) const;

 private:
  std::vector<WindowRequest> log_;
  std::map<std::string, Opener, std::less<>> openers_;
  std::map<std::string, ReferenceBox, std::less<>> boxes_;
};

}  // namespace shell
