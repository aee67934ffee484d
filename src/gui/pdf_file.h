#pragma once
// The PDF files the program prints to, written by the program itself.
//
// Qt's PDF printer looks up every character of the basic plane in each face
// a file uses, to name its glyphs: over half the time of a one-page report.
// The file written here knows the character each glyph was drawn for, so its
// text also copies and searches as the page reads (Qt names a glyph by the
// lowest character that draws it: 工 by the radical ⼯). The fonts are
// subsets of the faces the pages use, their outlines embedded as CFF.

#include <QString>
#include <memory>
#include <vector>

#include "platform/print_document.h"

namespace gui {

struct PdfWriter;

class PdfFile {
 public:
  // A file at `path`, replaced only when Finish succeeds; `title` is the
  // document's.
  PdfFile(const QString& path, const QString& title);
  ~PdfFile();
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  // Appends the pages; false when the file cannot be written.
  bool Add(const std::vector<print::Page>& pages);
  // Writes the fonts and the page tree and puts the file in place; false
  // when it could not be written, and then no file is left.
  bool Finish();

 private:
  std::unique_ptr<PdfWriter> d_;
};

}  // namespace gui
