#include "gui/pdf_text_map.h"

#include <QByteArrayView>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QList>
#include <QRawFont>
#include <QSaveFile>

#include "gui/convert.h"
#include "gui/print_render.h"

namespace gui {

namespace {

QString Run(char16_t first, char16_t last) {
  QString s;
  for (char32_t u = first; u <= last; ++u) s += QChar(static_cast<char16_t>(u));
  return s;
}

bool Hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The <XXXX> token at `at`; -1 when there is none of four digits.
int FourDigits(const QByteArray& b, qsizetype at) {
  if (at + 6 > b.size() || b[at] != '<' || b[at + 5] != '>') return -1;
  for (int i = 1; i <= 4; ++i)
    if (!Hex(b[at + i])) return -1;
  return QByteArray(b.constData() + at + 1, 4).toInt(nullptr, 16);
}

// Rewrites the four digits of the <XXXX> at `at` when they name a character
// that `corrections` replaces.
int Mend(QByteArray& b, qsizetype at, const QHash<char16_t, char16_t>& corrections) {
  const int code = FourDigits(b, at);
  if (code < 0) return 0;
  const auto it = corrections.constFind(static_cast<char16_t>(code));
  if (it == corrections.constEnd()) return 0;
  const QByteArray digits = QByteArray::number(*it, 16).toUpper().rightJustified(4, '0');
  for (int i = 0; i < 4; ++i) b[at + 1 + i] = digits[i];
  return 1;
}

qsizetype SkipBlanks(const QByteArray& b, qsizetype at, qsizetype end) {
  while (at < end && (b[at] == ' ' || b[at] == '\n' || b[at] == '\r' || b[at] == '\t')) ++at;
  return at;
}

// The entries of one character map stream, b[from, to): in "beginbfrange"
// a source range and either one destination (a range of one glyph only; a
// longer one counts up from it) or an array of them; in "beginbfchar" a
// source and its destination.
int MendMap(QByteArray& b, qsizetype from, qsizetype to,
            const QHash<char16_t, char16_t>& corrections) {
  int changed = 0;
  for (const bool ranges : {true, false}) {
    const QByteArray begin = ranges ? "beginbfrange" : "beginbfchar";
    const QByteArray end = ranges ? "endbfrange" : "endbfchar";
    for (qsizetype at = b.indexOf(begin, from); at >= 0 && at < to; at = b.indexOf(begin, at)) {
      const qsizetype stop = b.indexOf(end, at);
      if (stop < 0 || stop > to) break;
      qsizetype p = SkipBlanks(b, at + begin.size(), stop);
      while (p < stop) {
        const int first = FourDigits(b, p);
        if (first < 0) break;
        p = SkipBlanks(b, p + 6, stop);
        int last = first;
        if (ranges) {
          last = FourDigits(b, p);
          if (last < 0) break;
          p = SkipBlanks(b, p + 6, stop);
        }
        if (p < stop && b[p] == '[') {
          p = SkipBlanks(b, p + 1, stop);
          while (p < stop && b[p] == '<') {
            changed += Mend(b, p, corrections);
            p = SkipBlanks(b, p + 6, stop);
          }
          if (p < stop && b[p] == ']') p = SkipBlanks(b, p + 1, stop);
        } else {
          if (last == first) changed += Mend(b, p, corrections);
          p = SkipBlanks(b, p + 6, stop);
        }
      }
      at = stop;
    }
  }
  return changed;
}

// The lowest character of the basic plane that draws each glyph of `face`.
const std::vector<char16_t>& LowestOfGlyph(const QString& face) {
  static QHash<QString, std::vector<char16_t>> cache;
  auto it = cache.find(face);
  if (it != cache.end()) return *it;
  std::vector<char16_t> lowest;
  QFont font(face);
  font.setPixelSize(100);
  const QRawFont raw = QRawFont::fromFont(font);
  if (raw.isValid()) {
    const QString all = Run(0x20, 0xD7FF) + Run(0xE000, 0xFFFD);
    const QList<quint32> glyphs = raw.glyphIndexesForString(all);
    for (qsizetype i = glyphs.size() - 1; i >= 0; --i) {
      if (glyphs[i] == 0 || i >= all.size()) continue;
      if (glyphs[i] >= lowest.size()) lowest.resize(glyphs[i] + 1, 0);
      lowest[glyphs[i]] = all[i].unicode();
    }
  }
  return *cache.insert(face, std::move(lowest));
}

}  // namespace

void DrawnText::AddText(const std::string& text, const print::FontStyle& font) {
  for (const QChar ch : Q(text))
    if (!ch.isSurrogate()) chars_.insert(ch.unicode());
  // Resolving a face is a font lookup; a job draws in few styles and many cells.
  for (const auto& [style, face] : styleFaces_)
    if (style == font) return;
  const QString face = QFontInfo(PrintFont(font)).family();
  styleFaces_.emplace_back(font, face);
  faces_.insert(face);
}

void DrawnText::Add(const std::vector<print::Page>& pages) {
  for (const print::Page& page : pages) {
    for (const print::PlacedLine& line : page.lines)
      for (const print::PlacedPart& part : line.parts)
        for (const print::PlacedRun& run : part.runs) AddText(run.text, run.font);
    for (const print::PlacedCell& cell : page.cells)
      for (const std::string& line : cell.lines) AddText(line, cell.font);
  }
}

void DrawnText::Clear() {
  chars_.clear();
  faces_.clear();
  styleFaces_.clear();
}

QHash<char16_t, char16_t> DrawnText::Corrections() const {
  QHash<char16_t, char16_t> out;
  QStringList faces = PrintFaces();
  for (const QString& f : faces_)
    if (!faces.contains(f)) faces << f;
  for (const QString& face : faces) {
    QFont font(face);
    font.setPixelSize(100);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) continue;
    const std::vector<char16_t>& lowest = LowestOfGlyph(face);
    // One glyph for each: the characters are of the basic plane, none a surrogate.
    QString drawn;
    drawn.reserve(chars_.size());
    for (const char16_t ch : chars_) drawn += QChar(ch);
    const QList<quint32> glyphs = raw.glyphIndexesForString(drawn);
    for (qsizetype i = 0; i < drawn.size() && i < glyphs.size(); ++i) {
      const char16_t ch = drawn[i].unicode();
      const quint32 glyph = glyphs[i];
      if (glyph == 0 || glyph >= lowest.size()) continue;
      const char16_t named = lowest[glyph];
      if (named != 0 && named != ch && !chars_.contains(named) && !out.contains(named))
        out.insert(named, ch);
    }
  }
  return out;
}

int MendPdfTextMapBytes(QByteArray& pdf, const QHash<char16_t, char16_t>& corrections) {
  int changed = 0;
  const QByteArray key = "/ToUnicode ";
  for (qsizetype at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + 1)) {
    qsizetype p = at + key.size();
    qsizetype digits = p;
    while (digits < pdf.size() && pdf[digits] >= '0' && pdf[digits] <= '9') ++digits;
    if (digits == p) continue;
    const QByteArray object = "\n" + pdf.mid(p, digits - p) + " 0 obj";
    const qsizetype start = pdf.indexOf(object);
    if (start < 0) continue;
    const qsizetype stream = pdf.indexOf("stream", start);
    const qsizetype end = pdf.indexOf("endstream", stream);
    if (stream < 0 || end < 0) continue;
    // A compressed map would need inflating first; the printer writes them plain.
    if (QByteArrayView(pdf.constData() + start, stream - start).contains("/Filter")) continue;
    changed += MendMap(pdf, stream, end, corrections);
  }
  return changed;
}

bool MendPdfTextMap(const QString& path, const QHash<char16_t, char16_t>& corrections) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QByteArray pdf = in.readAll();
  in.close();
  if (MendPdfTextMapBytes(pdf, corrections) == 0) return true;
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(pdf);
  return out.commit();
}

}  // namespace gui
