#include "platform/menu.h"

#include "platform/forms.h"
#include "platform/vb.h"

namespace ui {

Menu::Menu(Control& container, std::string name, int index, std::string caption,
           std::string shortcut)
    : Control(container, std::move(name), index), shortcut_(std::move(shortcut)) {
  SetCaption(std::move(caption));
}

std::string Menu::AccessKey() const {
  const std::string& c = Caption();
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    if (c[i] != '&') continue;
    if (c[i + 1] == '&') {  // "&&" is a literal ampersand
      ++i;
      continue;
    }
    return vb::UCase(vb::Left(c.substr(i + 1), 1));
  }
  return {};
}

std::vector<Menu*> Menu::Items() const {
  std::vector<Menu*> items;
  for (Control* c : form().Controls())
    if (c->Container() == this)
      if (auto* m = dynamic_cast<Menu*>(c)) items.push_back(m);
  return items;
}

Menu* Menu::Parent() const {
  return dynamic_cast<Menu*>(Container());
}

bool Menu::Choosable() const {
  if (IsSeparator() || !Items().empty()) return false;
  for (const Menu* m = this; m; m = m->Parent()) {
    if (!m->Enabled()) return false;
    if (m->Parent() && !m->Visible()) return false;
  }
  return true;
}

bool Menu::UserClick() {
  if (!Choosable()) return false;
  if (TakesOpenEdit() && !form().TakeOpenEdits()) return false;
  Click();
  return true;
}

std::vector<Menu*> MenuBar(const Form& form) {
  std::vector<Menu*> bar;
  for (Control* c : form.Controls())
    if (c->Container() == &form)
      if (auto* m = dynamic_cast<Menu*>(c)) bar.push_back(m);
  return bar;
}

bool RunShortcut(Form& form, const std::string& shortcut) {
  if (shortcut.empty()) return false;
  for (Control* c : form.Controls())
    if (auto* m = dynamic_cast<Menu*>(c); m && m->Shortcut() == shortcut && m->Choosable()) {
      m->UserClick();
      return true;
    }
  return false;
}

}  // namespace ui
