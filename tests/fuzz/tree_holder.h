#pragma once
// A tree view of its own for the fuzz targets of the files shown as trees:
// a bare form model, no window, made once and emptied by each fill.

#include "platform/forms.h"

namespace fuzz {

class TreeHolder : public ui::Form {
 public:
  TreeHolder() : Form("holder") {}
  ui::TreeView tree{*this, "TreeView1"};
};

inline ui::TreeView& SharedTree() {
  static TreeHolder holder;
  return holder.tree;
}

}  // namespace fuzz
