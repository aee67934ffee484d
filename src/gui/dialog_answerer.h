#pragma once
// Who answers the host's dialogs in place of the person: a test or a scripted
// run sets one on the QtHost, and every message box, input box, file, folder,
// colour, font and printer dialog and pop-up menu goes to it instead of the
// screen. Nothing then waits on focus, timing or the desktop.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms.h"

namespace gui {

struct DialogRequest {
  enum class Kind {
    Message,
    Input,
    OpenFile,
    SaveFile,
    Folder,
    Colour,
    Font,
    PrinterSetup,
    Print,
    PopupMenu
  };
  explicit DialogRequest(Kind k, std::string caption = {}, std::string prompt = {})
      : kind(k), title(std::move(caption)), text(std::move(prompt)) {}
  Kind kind;
  std::string title;  // the caption; a pop-up menu's name
  std::string text;   // the prompt of a message or input box
  ui::MsgButtons buttons = ui::MsgButtons::OK;
  ui::MsgIcon icon = ui::MsgIcon::None;
  std::string defaultText;           // an input box's text
  ui::FileDialogOptions file;        // a file dialog's options
  std::vector<std::string> entries;    // a pop-up menu's entries as shown
  std::vector<std::string> choosable;  // those of them that can be chosen
  int pages = 0;                       // a print job's pages, for its range
};

// The dialog as a failure message names it: `message box "信息提示": …`.
std::string Describe(const DialogRequest& request);

// `accepted` false is the dialog cancelled or closed.
struct DialogReply {
  bool accepted = false;
  ui::MsgAnswer answer = ui::MsgAnswer::Cancel;  // a message box's button
  std::string text;  // input text, file or folder path, pop-up entry caption
  int32_t colour = 0;
  ui::Font font;
  int copies = 1;
  int fromPage = 0, toPage = 0;  // a print job's range; 0: every page
};

class DialogAnswerer {
 public:
  virtual ~DialogAnswerer() = default;
  virtual DialogReply Answer(const DialogRequest& request) = 0;
  // `form` was shown modal and its modal loop is running; whatever is done
  // here is done as the person at the window.
  virtual void ModalShown(ui::Form& form) = 0;
};

}  // namespace gui
