#pragma once
// Menus: a tree of named entries. A top-level menu sits on the form (the menu
// bar, or a pop-up menu when hidden); its entries are menus held by it.

#include <string>
#include <vector>

#include "platform/controls.h"

namespace ui {

class Menu : public Control {
 public:
  // `caption` "-" makes a separator; "&" marks the access key.
  Menu(Control& container, std::string name, int index = -1, std::string caption = {},
       std::string shortcut = {});
  Menu(Control& container, std::string name, std::string caption, std::string shortcut = {})
      : Menu(container, std::move(name), -1, std::move(caption), std::move(shortcut)) {}
  Kind kind() const override { return Kind::Menu; }
  bool IsContainer() const override { return true; }

  bool Checked() const { return checked_; }
  void SetChecked(bool v) { Assign(checked_, v, Property::Checked); }
  // Shortcut text as shown: "Ctrl+N", "F5", "Shift+Del"; empty for none.
  const std::string& Shortcut() const { return shortcut_; }
  void SetShortcut(std::string v) { Assign(shortcut_, std::move(v), Property::Shortcut); }
  bool IsSeparator() const { return Caption() == "-"; }
  // The access key after "&" ("文件(&F)" -> "F"); empty when none.
  std::string AccessKey() const;

  // Entries held by this menu, in order.
  std::vector<Menu*> Items() const;
  Menu* Parent() const;
  // Whether the user can choose it: no separator, no entries of its own,
  // enabled with every menu above it, and visible with every menu below the
  // top one (a hidden top-level menu is a pop-up; its entries still work).
  bool Choosable() const;

  // A choice by the user: raises Click when choosable.
  bool UserClick() override;

 private:
  std::string shortcut_;
  bool checked_ = false;
};

// Top-level menus of the form, in order (the visible ones make the menu bar).
std::vector<Menu*> MenuBar(const Form& form);
// Chooses the entry with this shortcut text when it is choosable; returns
// whether one ran.
bool RunShortcut(Form& form, const std::string& shortcut);

}  // namespace ui
