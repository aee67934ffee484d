#pragma once
// The text layer of the PDF files that Qt's printer writes.
//
// Qt maps each glyph of a PDF's fonts back to a character by looking it up
// in its face's character map, and keeps the lowest character that draws
// it. The CJK faces draw many characters with a glyph they share with a
// lower one (工 with the radical ⼯, 青 with ⻘, ～ with 〜): text copied from
// or searched in the PDF then reads characters the page never showed.

#include <QHash>
#include <QSet>
#include <QString>
#include <utility>
#include <vector>

#include "platform/print_document.h"

namespace gui {

// What a print job drew: its characters and the faces that drew them.
class DrawnText {
 public:
  void Add(const std::vector<print::Page>& pages);
  void Clear();
  // For each character that a written PDF names in place of a drawn one
  // (the lowest sharing its glyph in a face of the job, when the job drew
  // none of it), the drawn one.
  QHash<char16_t, char16_t> Corrections() const;

 private:
  void AddText(const std::string& text, const print::FontStyle& font);
  QSet<char16_t> chars_;
  QSet<QString> faces_;
  std::vector<std::pair<print::FontStyle, QString>> styleFaces_;  // the face of each style met
};

// Rewrites the characters the maps of a PDF name by `corrections`. The
// entries keep their length, so the file keeps its layout. The count of
// entries changed.
int MendPdfTextMapBytes(QByteArray& pdf, const QHash<char16_t, char16_t>& corrections);

// The same on the file at `path`, replaced whole or not at all; false when it
// cannot be read or written.
bool MendPdfTextMap(const QString& path, const QHash<char16_t, char16_t>& corrections);

}  // namespace gui
