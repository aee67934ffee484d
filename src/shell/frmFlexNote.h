#pragma once
// The note of a sheet cell, shown beside the cell and edited in place. The
// edited text goes back into the cell when the popup loses activation; Esc
// closes it without writing.

#include <string>

#include "platform/forms.h"

class App;
namespace ui {
class Grid;
}

class frmFlexNote : public ui::Form {
 public:
  explicit frmFlexNote(App& app);

  ui::TextBox txtNote{*this, "txtNote"};
  ui::Label lblNote{*this, "lblNote"};

  ui::Grid* NoteGrid = nullptr;
  long NoteRow = -1;
  long NoteCol = -1;

  // The caller has put the note into txtNote. `left` and `top` are the
  // grid's place on the screen, in twips.
  void ShowNote(ui::Grid& grid, long row, long col, int left, int top);

  void Form_Resize();
  void Form_Deactivate();
  void txtNote_Change();
  void txtNote_KeyPress(int& keyAscii);

  // The note as a project file can keep it: no comma and no "|".
  static std::string StoredText(const std::string& typed);

 private:
  void Measure();

  App& app_;
  bool closing_ = false;
};
