#include "gui/pdf_file.h"

#include <QDateTime>
#include <QHash>
#include <QRawFont>
#include <QRectF>
#include <QSaveFile>
#include <QTransform>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>

#include "gui/cff_font.h"
#include "gui/print_render.h"

namespace gui {

namespace {

// A number as PDF writes it: at most two decimals, whatever the locale.
void Num(std::string& out, double v) {
  v = std::isfinite(v) ? std::clamp(v, -1e9, 1e9) : 0;
  char buf[32];
  const auto r =
      std::to_chars(buf, buf + sizeof buf, std::round(v * 100) / 100, std::chars_format::fixed, 2);
  const char* end = r.ptr;
  while (end > buf && end[-1] == '0') --end;
  if (end > buf && end[-1] == '.') --end;
  std::string_view s(buf, static_cast<size_t>(end - buf));
  if (s == "-0") s = "0";
  out += s;
}

// Numbers apart by blanks.
void Nums(std::string& out, std::initializer_list<double> values) {
  bool first = true;
  for (const double v : values) {
    if (!first) out += ' ';
    first = false;
    Num(out, v);
  }
}

void Hex4(std::string& out, unsigned v) {
  static const char digits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[(v >> shift) & 0xF];
}

// A code point as UTF-16BE hex digits.
void Utf16Hex(std::string& out, char32_t u) {
  if (u > 0xFFFF) {
    u -= 0x10000;
    Hex4(out, 0xD800 + (u >> 10));
    Hex4(out, 0xDC00 + (u & 0x3FF));
  } else {
    Hex4(out, u);
  }
}

// zlib's stream as the Flate filter reads it (qCompress puts the length first).
QByteArray Deflate(const char* data, qsizetype size) {
  QByteArray z = qCompress(reinterpret_cast<const uchar*>(data), size);
  return z.size() >= 4 ? z.mid(4) : QByteArray();
}

// A face as the files draw with it: what is learnt of its glyphs is kept
// for every later file, so that a file's cost is its own glyphs' only once
// the program has drawn them.
struct Face {
  QRawFont raw;  // at one pixel an em unit
  double toThousand = 1;
  struct Glyph {
    double advance = 0;  // thousandths of an em
    std::string charString;
    QRectF box;  // thousandths of an em, y downwards
  };
  QHash<char32_t, quint32> glyphOf;
  QHash<quint32, Glyph> glyphs;

  quint32 GlyphOf(char32_t u) {
    const auto it = glyphOf.constFind(u);
    if (it != glyphOf.constEnd()) return *it;
    const QList<quint32> g = raw.glyphIndexesForString(QString::fromUcs4(&u, 1));
    const quint32 glyph = g.isEmpty() ? 0 : g.front();
    glyphOf.insert(u, glyph);
    return glyph;
  }
  const Glyph& Of(quint32 glyph) {
    const auto it = glyphs.constFind(glyph);
    if (it != glyphs.constEnd()) return *it;
    Glyph g;
    const QList<QPointF> a =
        raw.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
    g.advance = a.isEmpty() ? 0 : a.front().x() * toThousand;
    const QPainterPath outline =
        QTransform::fromScale(toThousand, toThousand).map(raw.pathForGlyph(glyph));
    g.charString = CffCharString(outline, g.advance);
    g.box = outline.boundingRect();
    return *glyphs.insert(glyph, std::move(g));
  }
};

// The faces of one style: its own first, then those that stand in for the
// characters it lacks; whether bold or slant is made up for a face that has
// none.
struct StyleFaces {
  print::FontStyle style;
  QFont font;
  std::vector<int> faces;
  bool standInsAdded = false;
  double em = 200;  // twips
  bool fakeBold = false, fakeItalic = false;
  double underlineAt = 0, underlineWidth = 0;  // twips below the baseline
};

// The faces and styles met so far. Printing runs on the interface's
// thread only.
struct Faces {
  std::deque<Face> faces;
  QHash<QString, int> byKey;  // family, style and weight
  std::deque<StyleFaces> styles;

  int FaceOf(const QFont& font) {
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) return -1;
    const QString key = raw.familyName() + '\n' + raw.styleName() + '\n' +
                        QString::number(raw.weight()) + '\n' + QString::number(raw.style());
    const auto it = byKey.constFind(key);
    if (it != byKey.constEnd()) return *it;
    Face face;
    const double upm = raw.unitsPerEm() > 0 ? raw.unitsPerEm() : 1000;
    raw.setPixelSize(upm);
    face.raw = raw;
    face.toThousand = 1000 / upm;
    faces.push_back(std::move(face));
    const int n = static_cast<int>(faces.size()) - 1;
    byKey.insert(key, n);
    return n;
  }

  StyleFaces& Style(const print::FontStyle& style) {
    for (StyleFaces& s : styles)
      if (s.style == style) return s;
    StyleFaces s;
    s.style = style;
    s.font = PrintFont(style);
    s.em = s.font.pixelSize();
    const int own = FaceOf(s.font);
    if (own >= 0) {
      s.faces.push_back(own);
      const QRawFont& raw = faces[static_cast<size_t>(own)].raw;
      s.fakeBold = style.bold && raw.weight() < QFont::DemiBold;
      s.fakeItalic = style.italic && raw.style() == QFont::StyleNormal;
      const double scale = s.em / raw.pixelSize();
      s.underlineAt = raw.underlinePosition() * scale;
      s.underlineWidth = std::max(raw.lineThickness() * scale, 1.0);
    }
    styles.push_back(std::move(s));
    return styles.back();
  }

  // The face of `s` that draws `u` and its glyph; the style's own .notdef
  // when none does.
  std::pair<int, quint32> Pick(StyleFaces& s, char32_t u) {
    for (size_t i = 0;; ++i) {
      if (i == s.faces.size()) {
        if (s.standInsAdded) break;
        AddStandIns(s);
        if (i == s.faces.size()) break;
      }
      const int f = s.faces[i];
      const quint32 g = faces[static_cast<size_t>(f)].GlyphOf(u);
      if (g != 0) return {f, g};
    }
    return {s.faces.empty() ? -1 : s.faces.front(), 0};
  }

 private:
  // The faces that stand in as Qt's own fallbacks would: the two of the
  // reports, the one for the rare ideographs, and Latin.
  void AddStandIns(StyleFaces& s) {
    s.standInsAdded = true;
    QStringList standIns = PrintFaces();
    standIns << QStringLiteral("HanaMinA") << QStringLiteral("HanaMinB")
             << QStringLiteral("DejaVu Sans");
    for (const QString& family : standIns) {
      QFont f(s.font);
      f.setFamily(family);
      const int face = FaceOf(f);
      if (face >= 0 && std::find(s.faces.begin(), s.faces.end(), face) == s.faces.end())
        s.faces.push_back(face);
    }
  }
};

// Never destroyed: its fonts must not outlive the application's font
// database at exit.
Faces& AllFaces() {
  static Faces& faces = *new Faces;
  return faces;
}

// The glyphs one file draws with a face: CID n for the n-th one met, and the
// character it was first drawn for.
struct Subset {
  std::vector<quint32> glyphs{0};  // by CID; CID 0 is .notdef
  std::vector<char32_t> chars{0};
  QHash<quint32, quint16> cidOf;
  bool used = false;  // a page names it

  quint16 Cid(quint32 glyph, char32_t u) {
    if (glyph == 0) return 0;
    const auto it = cidOf.constFind(glyph);
    if (it != cidOf.constEnd()) return *it;
    const auto cid = static_cast<quint16>(glyphs.size());
    glyphs.push_back(glyph);
    chars.push_back(u);
    cidOf.insert(glyph, cid);
    return cid;
  }
};

struct GraphicsState {
  QRgb fill = qRgb(0, 0, 0);
  bool textStroked = false;  // the line width is a made-up bold's
};

}  // namespace

struct PdfWriter {
  QSaveFile file;
  QString title;
  qint64 at = 0;
  bool failed = false;
  std::vector<qint64> offsets{0};  // by object number; 0: not yet written
  int pagesObject = 0, resourcesObject = 0;
  std::vector<int> pageObjects;
  Faces& faces = AllFaces();
  std::vector<Subset> subsets;  // by face

  Subset& SubsetOf(int face) {
    if (subsets.size() <= static_cast<size_t>(face)) subsets.resize(static_cast<size_t>(face) + 1);
    return subsets[static_cast<size_t>(face)];
  }

  explicit PdfWriter(const QString& path) : file(path) {}

  void Write(std::string_view s) {
    if (failed) return;
    if (file.write(s.data(), static_cast<qint64>(s.size())) != static_cast<qint64>(s.size()))
      failed = true;
    at += static_cast<qint64>(s.size());
  }
  int NewObject() {
    offsets.push_back(0);
    return static_cast<int>(offsets.size()) - 1;
  }
  void BeginObject(int n) {
    offsets[static_cast<size_t>(n)] = at;
    Write(std::to_string(n) + " 0 obj\n");
  }
  void Object(int n, std::string_view body) {
    BeginObject(n);
    Write(body);
    Write("\nendobj\n");
  }
  void Stream(int n, std::string_view dict, const QByteArray& deflated) {
    BeginObject(n);
    Write("<<");
    Write(dict);
    Write(" /Filter /FlateDecode /Length " + std::to_string(deflated.size()) + " >>\nstream\n");
    Write(std::string_view(deflated.constData(), static_cast<size_t>(deflated.size())));
    Write("\nendstream\nendobj\n");
  }

  void WriteFonts(std::string& resources);
  void WriteFace(int face, int type0);
};

namespace {

// One page's drawing, as PDF operators in twips from the top left corner.
class PdfCanvas : public PageCanvas {
 public:
  explicit PdfCanvas(PdfWriter& file) : f_(file) { states_.emplace_back(); }
  const std::string& Ops() const { return ops_; }

  double Advance(const print::FontStyle& style, const QString& text) override {
    StyleFaces& s = f_.faces.Style(style);
    double w = 0;
    for (const char32_t u : text.toUcs4()) {
      const auto [face, glyph] = f_.faces.Pick(s, u);
      if (face >= 0) w += f_.faces.faces[static_cast<size_t>(face)].Of(glyph).advance;
    }
    return w * s.em / 1000;
  }
  void Fill(const QRectF& box, const QColor& colour) override {
    SetFill(colour.rgb());
    Rect(box);
    ops_ += " re f\n";
  }
  void Stroke(const std::vector<QLineF>& lines) override {
    if (lines.empty()) return;
    if (State().textStroked) {
      Num(ops_, kLineWidth);
      ops_ += " w\n";
      State().textStroked = false;
    }
    for (const QLineF& l : lines) {
      Nums(ops_, {l.x1(), l.y1()});
      ops_ += " m ";
      Nums(ops_, {l.x2(), l.y2()});
      ops_ += " l\n";
    }
    ops_ += "S\n";
  }
  void Clip(const QRectF& box) override {
    ops_ += "q ";
    Rect(box);
    ops_ += " re W n\n";
    states_.push_back(State());
  }
  void Unclip() override {
    ops_ += "Q\n";
    if (states_.size() > 1) states_.pop_back();
  }
  void Text(const print::FontStyle& style, const QPointF& origin, const QString& text,
            double scale) override {
    if (text.isEmpty()) return;
    StyleFaces& s = f_.faces.Style(style);
    SetFill(qRgb(0, 0, 0));
    ops_ += "BT\n";
    if (s.fakeBold) {
      Num(ops_, s.em / 30);
      ops_ += " w 2 Tr\n";
      State().textStroked = true;
    }
    Nums(ops_, {scale, 0, s.fakeItalic ? 0.2 : 0, -1, origin.x(), origin.y()});
    ops_ += " Tm\n";
    int current = -2;
    double width = 0;
    for (const char32_t u : text.toUcs4()) {
      const auto [face, glyph] = f_.faces.Pick(s, u);
      if (face < 0) continue;
      Subset& subset = f_.SubsetOf(face);
      if (face != current) {
        if (current != -2) ops_ += "> Tj\n";
        subset.used = true;
        ops_ += "/F" + std::to_string(face + 1) + ' ';
        Num(ops_, s.em);
        ops_ += " Tf <";
        current = face;
      }
      Hex4(ops_, subset.Cid(glyph, u));
      width += f_.faces.faces[static_cast<size_t>(face)].Of(glyph).advance;
    }
    if (current != -2) ops_ += "> Tj\n";
    if (s.fakeBold) ops_ += "0 Tr\n";
    ops_ += "ET\n";
    if (style.underline && width > 0) {
      Rect(QRectF(origin.x(), origin.y() + s.underlineAt - s.underlineWidth / 2,
                  width * s.em / 1000 * scale, s.underlineWidth));
      ops_ += " re f\n";
    }
  }

 private:
  GraphicsState& State() { return states_.back(); }
  void SetFill(QRgb c) {
    if (State().fill == c) return;
    State().fill = c;
    Nums(ops_, {qRed(c) / 255.0, qGreen(c) / 255.0, qBlue(c) / 255.0});
    ops_ += " rg\n";
  }
  void Rect(const QRectF& r) { Nums(ops_, {r.x(), r.y(), r.width(), r.height()}); }

  PdfWriter& f_;
  std::string ops_;
  std::vector<GraphicsState> states_;
};

std::string PdfName(const QString& s) {
  std::string out;
  for (const QChar c : s) {
    const char16_t u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-')
      out += static_cast<char>(u);
  }
  return out.empty() ? std::string("Face") : out;
}

std::string Utf16String(const QString& s) {
  std::string out = "<FEFF";
  for (const QChar c : s) Hex4(out, c.unicode());
  return out + ">";
}

std::string ToUnicodeMap(const Subset& face) {
  std::string m =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  const size_t n = face.glyphs.size();
  for (size_t from = 1; from < n; from += 100) {
    const size_t to = std::min(n, from + 100);
    m += std::to_string(to - from) + " beginbfchar\n";
    for (size_t cid = from; cid < to; ++cid) {
      m += '<';
      Hex4(m, static_cast<unsigned>(cid));
      m += "> <";
      Utf16Hex(m, face.chars[cid]);
      m += ">\n";
    }
    m += "endbfchar\n";
  }
  m += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return m;
}

}  // namespace

void PdfWriter::WriteFace(int index, int type0) {
  Face& face = faces.faces[static_cast<size_t>(index)];
  const Subset& subset = subsets[static_cast<size_t>(index)];
  // A subset's name carries a tag of six capitals, one for each subset.
  std::string tag;
  for (int i = 0, n = index; i < 6; ++i, n /= 26) tag.insert(tag.begin(), char('A' + n % 26));
  const std::string name =
      tag + "+" + PdfName(face.raw.familyName()) + "-" + PdfName(face.raw.styleName());
  std::vector<std::string_view> charStrings;
  std::vector<double> widths;
  charStrings.reserve(subset.glyphs.size());
  widths.reserve(subset.glyphs.size());
  // Every glyph learnt first: learning one moves those the views below see.
  for (const quint32 g : subset.glyphs) face.Of(g);
  QRectF box;
  for (const quint32 g : subset.glyphs) {
    const Face::Glyph& glyph = face.Of(g);
    charStrings.push_back(glyph.charString);
    widths.push_back(glyph.advance);
    box |= glyph.box;
  }
  const std::string cff = CidCffFont(QString::fromLatin1(name.c_str()), charStrings);
  const int program = NewObject(), descriptor = NewObject(), cidFont = NewObject(),
            toUnicode = NewObject();
  Stream(program, " /Subtype /CIDFontType0C",
         Deflate(cff.data(), static_cast<qsizetype>(cff.size())));
  std::string d = "<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [";
  Nums(d, {box.left(), -box.bottom(), box.right(), -box.top()});
  d += "] /ItalicAngle 0 /Ascent ";
  Num(d, face.raw.ascent() * face.toThousand);
  d += " /Descent ";
  Num(d, -face.raw.descent() * face.toThousand);
  d += " /CapHeight ";
  Num(d, face.raw.capHeight() * face.toThousand);
  d += " /StemV 80 /FontFile3 " + std::to_string(program) + " 0 R >>";
  Object(descriptor, d);
  std::string c = "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /" + name +
                  " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                  " /FontDescriptor " +
                  std::to_string(descriptor) + " 0 R /DW 1000 /W [0 [";
  for (size_t cid = 0; cid < widths.size(); ++cid) {
    if (cid) c += ' ';
    Num(c, widths[cid]);
  }
  c += "]] >>";
  Object(cidFont, c);
  const std::string map = ToUnicodeMap(subset);
  Stream(toUnicode, "", Deflate(map.data(), static_cast<qsizetype>(map.size())));
  Object(type0, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                    " /Encoding /Identity-H /DescendantFonts [" + std::to_string(cidFont) +
                    " 0 R] /ToUnicode " + std::to_string(toUnicode) + " 0 R >>");
}

void PdfWriter::WriteFonts(std::string& resources) {
  resources = "<< /ProcSet [/PDF /Text] /Font <<";
  for (size_t i = 0; i < subsets.size(); ++i) {
    if (!subsets[i].used) continue;
    const int type0 = NewObject();
    WriteFace(static_cast<int>(i), type0);
    resources += " /F" + std::to_string(i + 1) + ' ' + std::to_string(type0) + " 0 R";
  }
  resources += " >> >>";
}

PdfFile::PdfFile(const QString& path, const QString& title)
    : d_(std::make_unique<PdfWriter>(path)) {
  d_->title = title;
  if (!d_->file.open(QIODevice::WriteOnly)) {
    d_->failed = true;
    return;
  }
  d_->Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  d_->pagesObject = d_->NewObject();
  d_->resourcesObject = d_->NewObject();
}

PdfFile::~PdfFile() = default;

bool PdfFile::Add(const std::vector<print::Page>& pages) {
  InstallPrintFontSubstitutes();
  for (const print::Page& page : pages) {
    if (d_->failed) return false;
    PdfCanvas canvas(*d_);
    PaintPage(canvas, page);
    // Twips, the top left corner first, as the pages are laid out.
    std::string ops = "0.05 0 0 -0.05 0 ";
    Num(ops, page.height / 20);
    ops += " cm ";
    Num(ops, kLineWidth);
    ops += " w 2 J 2 j 0 G 0 g\n";
    ops += canvas.Ops();
    const int contents = d_->NewObject(), object = d_->NewObject();
    d_->Stream(contents, "", Deflate(ops.data(), static_cast<qsizetype>(ops.size())));
    std::string p =
        "<< /Type /Page /Parent " + std::to_string(d_->pagesObject) + " 0 R /MediaBox [0 0 ";
    Nums(p, {page.width / 20, page.height / 20});
    p += "] /Resources " + std::to_string(d_->resourcesObject) + " 0 R /Contents " +
         std::to_string(contents) + " 0 R >>";
    d_->Object(object, p);
    d_->pageObjects.push_back(object);
  }
  return !d_->failed;
}

bool PdfFile::Finish() {
  PdfWriter& d = *d_;
  if (d.failed) return false;
  std::string resources;
  d.WriteFonts(resources);
  d.Object(d.resourcesObject, resources);
  std::string kids = "<< /Type /Pages /Kids [";
  for (size_t i = 0; i < d.pageObjects.size(); ++i) {
    if (i) kids += ' ';
    kids += std::to_string(d.pageObjects[i]) + " 0 R";
  }
  kids += "] /Count " + std::to_string(d.pageObjects.size()) + " >>";
  d.Object(d.pagesObject, kids);
  const int catalog = d.NewObject(), info = d.NewObject();
  d.Object(catalog, "<< /Type /Catalog /Pages " + std::to_string(d.pagesObject) + " 0 R >>");
  d.Object(
      info,
      "<< /Title " + Utf16String(d.title) + " /Producer " +
          Utf16String(QStringLiteral("橡岭土地整理")) + " /CreationDate (D:" +
          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() +
          "Z) >>");
  const qint64 xref = d.at;
  std::string x = "xref\n0 " + std::to_string(d.offsets.size()) + "\n0000000000 65535 f \n";
  char line[32];
  for (size_t n = 1; n < d.offsets.size(); ++n) {
    std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(d.offsets[n]));
    x += line;
  }
  x += "trailer\n<< /Size " + std::to_string(d.offsets.size()) + " /Root " +
       std::to_string(catalog) + " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" +
       std::to_string(xref) + "\n%%EOF\n";
  d.Write(x);
  if (d.failed) return false;
  return d.file.commit();
}

}  // namespace gui
