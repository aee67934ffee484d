#pragma once
// What the tests of the report windows in Qt do as the person would: click
// a button, choose from a list, and read the PDF a print job wrote.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gui/form_view.h"

namespace gui::reportgui {

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The pages of a PDF file's text.
inline int PdfPages(const std::string& pdf) {
  int n = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++n;
  return n;
}

inline void Click(FormView& view, const ui::Control& c) {
  auto* button = qobject_cast<QPushButton*>(view.WidgetOf(c));
  ASSERT_NE(button, nullptr) << c.Name();
  QTest::mouseClick(button, Qt::LeftButton);
}

// Chooses the entry as a person does in the drop-down list.
inline void Choose(FormView& v, const ui::Control& c, const QString& text) {
  auto* box = qobject_cast<QComboBox*>(v.WidgetOf(c));
  ASSERT_NE(box, nullptr) << c.Name();
  const int at = box->findText(text);
  ASSERT_GE(at, 0) << text.toStdString();
  box->setCurrentIndex(at);
  emit box->activated(at);
  QApplication::processEvents();
}

}  // namespace gui::reportgui
