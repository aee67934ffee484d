#include "gui/dialog_answerer.h"

namespace gui {

std::string Describe(const DialogRequest& r) {
  using Kind = DialogRequest::Kind;
  const std::string title = "\"" + r.title + "\"";
  switch (r.kind) {
    case Kind::Message:
      return "message box " + title + ": " + r.text;
    case Kind::Input:
      return "input box " + title + ": " + r.text;
    case Kind::OpenFile:
      return "open-file dialog " + title;
    case Kind::SaveFile:
      return "save-file dialog " + title;
    case Kind::Folder:
      return "folder dialog " + title;
    case Kind::Colour:
      return "colour dialog";
    case Kind::Font:
      return "font dialog";
    case Kind::PrinterSetup:
      return "printer set-up dialog";
    case Kind::Print:
      return "print dialog";
    case Kind::PopupMenu:
      return "pop-up menu " + title;
  }
  return "dialog";
}

}  // namespace gui
