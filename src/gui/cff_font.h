#pragma once
// A CID-keyed CFF font program made of glyph outlines: the embedded subset
// of a face in the PDF files the program writes. CID n draws glyph n of the
// list; CID 0 is the face's .notdef.

#include <QPainterPath>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace gui {

// A glyph's outline and advance as a charstring; `outline` and `advance` in
// units of 1/1000 em, y growing downwards as Qt draws. The advance is the one
// the PDF's width table gives, to the hundredth.
std::string CffCharString(const QPainterPath& outline, double advance);

// The font of the glyphs of `charStrings`, by CID.
std::string CidCffFont(const QString& name, const std::vector<std::string_view>& charStrings);

}  // namespace gui
