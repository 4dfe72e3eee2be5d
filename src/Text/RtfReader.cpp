// SPDX-License-Identifier: GPL-3.0-or-later
#include "Text/RtfReader.h"
#include "Base/ImageBytes.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImageReader>
#include <QList>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace {

// Table sizes: real documents stay far below these; hostile ones cannot grow memory through them.
constexpr int kMaxFonts = 16384;
constexpr int kMaxFontNameLength = 256;
// A field instruction longer than this is no link worth keeping; at most this many links.
constexpr int kMaxFieldInstructionLength = 8192;
constexpr int kMaxLinks = 10000;
constexpr int kMaxColors = 65536;
constexpr int kMaxLists = 4096;
constexpr int kMaxListLevels = 9;
constexpr int kMaxUnicodeSkip = 32;
constexpr int kMaxItemsPerList = 500;
constexpr int kMaxListItemsInDocument = 10000;
constexpr int kMaxHalfPoints = 3276;  // 1638 pt, the largest size word processors accept
// Tables: each cell added makes Qt lay out its table again, so a document's cells are bounded;
// rows past the bounds keep their cells as tab-separated text.
constexpr int kMaxTableColumns = 64;
constexpr int kMaxTableCellsInDocument = 5000;
// Pictures (PNG and JPEG only): their hex data, their number and their decoded size.
constexpr qsizetype kMaxPictureHexDigits = 16 * 1024 * 1024;
constexpr int kMaxPicturesInDocument = 64;
constexpr int kMaxPictureSide = 8192;
constexpr qint64 kMaxPicturePixels = 4 * 1024 * 1024;  // 16 MB decoded

// Pseudo code pages for the symbol fonts that list bullets are written in.
constexpr int kSymbolCodePage = -2;
constexpr int kWingdingsCodePage = -3;

enum class Dest : quint8 {
  Text,           // document text
  Marker,         // \listtext / \pntext: the bullet or number written before a list paragraph
  Skip,           // anything that is not text
  FontTable,      // \fonttbl
  FontEntry,      // one {\fN ...;} group inside it
  ColorTable,     // \colortbl
  ListTable,      // \listtable
  ListDef,        // \list
  ListLevel,      // \listlevel
  OverrideTable,  // \listoverridetable
  Override,       // \listoverride
  Pn,             // \pn (the older paragraph numbering)
  FieldInstruction,  // \fldinst of a field in the text (a HYPERLINK's target)
  Picture,           // \pict in the text: its format words and hex data
};

struct CharState {
  int fontIndex = -1;  // -1: the document's default font
  bool fontExplicit = false;
  int halfPoints = 0;  // 0: not given
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool hidden = false;
  quint8 verticalAlignment = 0;  // 0 normal, 1 superscript, 2 subscript

  int link = -1;  // index into Tables::links; -1: no link

  bool operator==(const CharState&) const = default;
};

struct ParaState {
  quint8 alignment = 0;  // 0 left, 1 right, 2 centre, 3 justify
  int listOverride = 0;  // \ls; 0: not a list paragraph
  int listLevel = 0;     // \ilvl
  bool inTable = false;  // \intbl: the paragraph belongs to the table cell being read
};

struct Group {
  Dest dest = Dest::Text;
  bool ownsDest = false;  // this group (not an ancestor) entered `dest`
  int unicodeSkip = 1;    // \ucN
  CharState ch;
  ParaState para;
};

// The older \pn numbering of a paragraph.
struct PnState {
  bool active = false;
  int nfc = 23;  // same numbering codes as \levelnfc
  int level = 0;
};

struct FontEntry {
  QString name;
  int codePage = 0;  // 0: the document's code page
};

struct Tables {
  int codePage = 1252;
  int defaultFont = 0;
  QHash<int, FontEntry> fonts;
  QList<QColor> colors;
  QHash<int, QList<int>> listLevels;  // \listid -> \levelnfc of each level
  QHash<int, int> overrides;          // \ls -> \listid
  QStringList links;                  // the targets of the HYPERLINK fields read
};

struct ParagraphInfo {
  ParaState para;
  PnState pn;
};

// ---------------------------------------------------------------------------------------------
// Code pages

constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

char16_t cp1252(quint8 byte) {
  if (byte >= 0x80 && byte < 0xA0) return kCp1252High[byte - 0x80];
  return char16_t(byte);
}

const char* codecName(int codePage) {
  switch (codePage) {
    case 437:
      return "IBM437";
    case 850:
      return "IBM850";
    case 852:
      return "IBM852";
    case 866:
      return "IBM866";
    case 874:
      return "windows-874";
    case 932:
      return "windows-932";
    case 936:
      return "GBK";
    case 949:
      return "windows-949";
    case 950:
      return "Big5";
    case 1250:
      return "windows-1250";
    case 1251:
      return "windows-1251";
    case 1253:
      return "windows-1253";
    case 1254:
      return "windows-1254";
    case 1255:
      return "windows-1255";
    case 1256:
      return "windows-1256";
    case 1257:
      return "windows-1257";
    case 1258:
      return "windows-1258";
    case 10000:
      return "macintosh";
    case 20866:
      return "KOI8-R";
    case 21866:
      return "KOI8-U";
    case 28592:
      return "ISO-8859-2";
    case 28595:
      return "ISO-8859-5";
    case 28597:
      return "ISO-8859-7";
    case 28605:
      return "ISO-8859-15";
    default:
      return nullptr;
  }
}

int codePageForCharset(int charset) {
  switch (charset) {
    case 2:
      return kSymbolCodePage;
    case 77:
      return 10000;
    case 128:
      return 932;
    case 129:
      return 949;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 254:
    case 255:
      return 437;
    default:
      return 0;
  }
}

char16_t symbolChar(int codePage, quint8 byte) {
  if (codePage == kSymbolCodePage && byte == 0xB7) return 0x2022;  // bullet
  if (codePage == kWingdingsCodePage) {
    switch (byte) {
      case 0x6C:
        return 0x25CF;
      case 0x6E:
        return 0x25A0;
      case 0x71:
        return 0x2751;
      case 0x76:
        return 0x2756;
      case 0xA7:
        return 0x25AA;
      case 0xD8:
        return 0x27A2;
      case 0xFC:
        return 0x2713;
      default:
        break;
    }
  }
  return cp1252(byte);
}

class Decoders {
 public:
  void decode(const QByteArray& bytes, int codePage, QString& out) {
    if (codePage == kSymbolCodePage || codePage == kWingdingsCodePage) {
      for (char c : bytes) out.append(QChar(symbolChar(codePage, quint8(c))));
      return;
    }
    if (codePage == 65001) {
      out.append(QString::fromUtf8(bytes));
      return;
    }
    if (codePage != 1252) {
      if (QStringDecoder* decoder = decoderFor(codePage)) {
        decoder->resetState();
        out.append(decoder->decode(bytes));
        return;
      }
    }
    const qsizetype start = out.size();
    out.resize(start + bytes.size());
    QChar* dest = out.data() + start;
    for (char c : bytes) *dest++ = QChar(cp1252(quint8(c)));
  }

 private:
  QStringDecoder* decoderFor(int codePage) {
    const char* name = codecName(codePage);
    if (!name) return nullptr;
    auto it = m_decoders.find(codePage);
    if (it != m_decoders.end()) return it->second.get();
    auto decoder = std::make_unique<QStringDecoder>(name, QStringConverter::Flag::Stateless);
    if (!decoder->isValid()) decoder.reset();
    QStringDecoder* raw = decoder.get();
    m_decoders.emplace(codePage, std::move(decoder));
    return raw;
  }

  std::unordered_map<int, std::unique_ptr<QStringDecoder>> m_decoders;
};

// Removes what must never reach a QTextDocument or a caller's text: control characters, the
// document's own structure markers, and unpaired surrogates. Keeps tab and U+2028 (line break).
bool needsSanitizing(char16_t c) {
  return (c < 0x20 && c != '\t') || c == 0x7F || c == 0xFDD0 || c == 0xFDD1 || c == 0xFEFF ||
         c == 0x2029 || c == 0xFFFC || QChar::isSurrogate(c);
}

void sanitize(QString& text) {
  if (std::none_of(text.cbegin(), text.cend(),
                   [](QChar c) { return needsSanitizing(c.unicode()); })) {
    return;
  }
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text.at(i).unicode();
    if (c < 0x20) {
      if (c == '\t') out.append(QChar(c));
      continue;
    }
    if (c == 0x7F || c == 0xFDD0 || c == 0xFDD1 || c == 0xFEFF) continue;
    if (c == 0x2029) {
      out.append(QChar(0x2028));
      continue;
    }
    if (c == 0xFFFC) {
      out.append(QChar(0xFFFD));
      continue;
    }
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
        out.append(text.at(i));
        out.append(text.at(i + 1));
        ++i;
      } else {
        out.append(QChar(0xFFFD));
      }
      continue;
    }
    if (QChar::isLowSurrogate(c)) {
      out.append(QChar(0xFFFD));
      continue;
    }
    out.append(QChar(c));
  }
  text = std::move(out);
}

// ---------------------------------------------------------------------------------------------
// Control words

// clang-format off
enum class Kw : quint8 {
  Unknown,
  // destinations
  FontTable, ColorTable, ListTable, List, ListLevel, OverrideTable, Override, ListText, Pn,
  Field, FieldInstruction, FieldResult, SkipDest, Picture, ShapePicture,
  // characters and breaks
  Par, Line, Tab, Cell, Row, Char, Unicode, UnicodeSkip, Bin,
  // character formatting
  Plain, Bold, Italic, Underline, UnderlineNone, Strike, FontSize, Font, Foreground, Background,
  Super, Sub, NoSuperSub, Hidden,
  // paragraph formatting
  Pard, AlignLeft, AlignRight, AlignCenter, AlignJustify, ListOverrideIndex, ListLevelIndex,
  InTable,
  // pictures
  PngBlip, JpegBlip, PictureWidthGoal, PictureHeightGoal,
  // document and tables
  DefaultFont, Ansi, Mac, Pc, Pca, AnsiCodePage, FontCharset, FontCodePage, Red, Green, Blue,
  ListId, LevelNfc, PnBullet, PnBody, PnLevel, PnNfc,
};

// Destinations whose content is not document text.
constexpr std::string_view kSkippedDestinations[] = {
    "stylesheet", "info", "object", "objdata", "objclass", "header",
    "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote",
    "annotation", "atnid", "atnauthor", "atndate", "atnref", "atnicn", "xe", "tc", "tcn",
    "txe", "rxe", "bkmkstart", "bkmkend", "themedata", "colorschememapping", "latentstyles",
    "datastore", "rsidtbl", "generator", "mmathPr", "pgdsctbl", "private", "pnseclvl",
    "pntxta", "pntxtb", "nonshppict", "shp", "shpinst", "shptxt", "sp", "sn", "sv",
    "do", "userprops", "docvar", "template", "revtbl", "comment", "title", "author",
    "operator", "keywords", "subject", "company", "doccomm", "hlinkbase", "buptim", "creatim",
    "printim", "revtim", "filetbl", "listpicture", "leveltext", "levelnumbers", "listname",
    "levelmarker", "lfolevel", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "ftncn", "aftncn",
    "fchars", "lchars", "falt", "panose", "fname", "fontemb", "fontfile", "xmlnstbl",
    "wgrffmtfilter", "passwordhash", "protusertbl", "expandedcolortbl", "NeXTGraphic", "upr",
    "gridtbl", "picprop", "blipuid", "result", "formfield", "ffname", "ffdeftext", "ffformat",
    "ffhelptext", "ffstattext", "ffentrymcr", "ffexitmcr", "ffl", "datafield", "htmltag",
    "mhtmltag", "background", "fldtype"};

constexpr std::string_view kUnderlineWords[] = {
    "ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
    "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"};
// clang-format on

struct KwInfo {
  Kw kw = Kw::Unknown;
  int value = 0;  // the character of Kw::Char, the numbering code of Kw::PnNfc
};

const std::unordered_map<std::string_view, KwInfo>& keywords() {
  static const std::unordered_map<std::string_view, KwInfo> table = [] {
    std::unordered_map<std::string_view, KwInfo> t;
    auto add = [&t](std::string_view word, Kw kw, int value = 0) { t[word] = KwInfo{kw, value}; };
    add("fonttbl", Kw::FontTable);
    add("colortbl", Kw::ColorTable);
    add("listtable", Kw::ListTable);
    add("list", Kw::List);
    add("listlevel", Kw::ListLevel);
    add("listoverridetable", Kw::OverrideTable);
    add("listoverride", Kw::Override);
    add("listtext", Kw::ListText);
    add("pntext", Kw::ListText);
    add("pn", Kw::Pn);
    add("field", Kw::Field);
    add("fldrslt", Kw::FieldResult);
    add("fldinst", Kw::FieldInstruction);
    for (std::string_view word : kSkippedDestinations) add(word, Kw::SkipDest);
    add("par", Kw::Par);
    add("sect", Kw::Par);
    add("page", Kw::Par);
    add("pict", Kw::Picture);
    add("shppict", Kw::ShapePicture);
    add("pngblip", Kw::PngBlip);
    add("jpegblip", Kw::JpegBlip);
    add("picwgoal", Kw::PictureWidthGoal);
    add("pichgoal", Kw::PictureHeightGoal);
    add("intbl", Kw::InTable);
    add("row", Kw::Row);
    // A table inside a cell stays text of the outer cell: its rows as paragraphs, its cells
    // separated by tabs.
    add("nestrow", Kw::Par);
    add("line", Kw::Line);
    add("lbr", Kw::Line);
    add("tab", Kw::Tab);
    add("cell", Kw::Cell);
    add("nestcell", Kw::Tab);
    add("emdash", Kw::Char, 0x2014);
    add("endash", Kw::Char, 0x2013);
    add("emspace", Kw::Char, 0x2003);
    add("enspace", Kw::Char, 0x2002);
    add("qmspace", Kw::Char, 0x2005);
    add("bullet", Kw::Char, 0x2022);
    add("lquote", Kw::Char, 0x2018);
    add("rquote", Kw::Char, 0x2019);
    add("ldblquote", Kw::Char, 0x201C);
    add("rdblquote", Kw::Char, 0x201D);
    add("zwj", Kw::Char, 0x200D);
    add("zwnj", Kw::Char, 0x200C);
    add("ltrmark", Kw::Char, 0x200E);
    add("rtlmark", Kw::Char, 0x200F);
    add("u", Kw::Unicode);
    add("uc", Kw::UnicodeSkip);
    add("bin", Kw::Bin);
    add("plain", Kw::Plain);
    add("b", Kw::Bold);
    add("i", Kw::Italic);
    for (std::string_view word : kUnderlineWords) add(word, Kw::Underline);
    add("ulnone", Kw::UnderlineNone);
    add("strike", Kw::Strike);
    add("striked", Kw::Strike);
    add("fs", Kw::FontSize);
    add("f", Kw::Font);
    add("cf", Kw::Foreground);
    add("cb", Kw::Background);
    add("highlight", Kw::Background);
    add("chcbpat", Kw::Background);
    add("super", Kw::Super);
    add("sub", Kw::Sub);
    add("nosupersub", Kw::NoSuperSub);
    add("v", Kw::Hidden);
    add("pard", Kw::Pard);
    add("ql", Kw::AlignLeft);
    add("qr", Kw::AlignRight);
    add("qc", Kw::AlignCenter);
    add("qj", Kw::AlignJustify);
    add("qd", Kw::AlignJustify);
    add("ls", Kw::ListOverrideIndex);
    add("ilvl", Kw::ListLevelIndex);
    add("deff", Kw::DefaultFont);
    add("ansi", Kw::Ansi);
    add("mac", Kw::Mac);
    add("pc", Kw::Pc);
    add("pca", Kw::Pca);
    add("ansicpg", Kw::AnsiCodePage);
    add("fcharset", Kw::FontCharset);
    add("cpg", Kw::FontCodePage);
    add("red", Kw::Red);
    add("green", Kw::Green);
    add("blue", Kw::Blue);
    add("listid", Kw::ListId);
    add("levelnfc", Kw::LevelNfc);
    add("levelnfcn", Kw::LevelNfc);
    add("pnlvlblt", Kw::PnBullet);
    add("pnlvlbody", Kw::PnBody);
    add("pnlvl", Kw::PnLevel);
    add("pndec", Kw::PnNfc, 0);
    add("pnucrm", Kw::PnNfc, 1);
    add("pnlcrm", Kw::PnNfc, 2);
    add("pnucltr", Kw::PnNfc, 3);
    add("pnlcltr", Kw::PnNfc, 4);
    return t;
  }();
  return table;
}

bool isDestination(Kw kw) {
  switch (kw) {
    case Kw::FontTable:
    case Kw::ColorTable:
    case Kw::ListTable:
    case Kw::List:
    case Kw::ListLevel:
    case Kw::OverrideTable:
    case Kw::Override:
    case Kw::ListText:
    case Kw::Pn:
    case Kw::Field:
    case Kw::FieldInstruction:
    case Kw::FieldResult:
    case Kw::SkipDest:
    case Kw::Picture:
    case Kw::ShapePicture:
      return true;
    default:
      return false;
  }
}

bool isPlainTextByte(char c) {
  return c != '{' && c != '}' && c != '\\' && c != '\r' && c != '\n' && c != 0;
}
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Output

class Sink {
 public:
  virtual ~Sink() = default;
  // A run of text in one character format. `marker` is the text of a \listtext/\pntext group.
  virtual void text(const QString& text, const CharState& ch, bool marker) = 0;
  virtual void endParagraph(const ParagraphInfo& info) = 0;
  // \cell ends the cell's last paragraph (`info`); \row ends the row of the cells before it.
  virtual void endCell(const ParagraphInfo& info) = 0;
  virtual void endRow(const ParagraphInfo& info) = 0;
  // A picture's bytes in `format` ("PNG" or "JPEG"), drawn `widthTwips` by `heightTwips` (0: its
  // own size).
  virtual void picture(const QByteArray& bytes, const char* format, int widthTwips,
                       int heightTwips, const CharState& ch) = 0;
  // The end of input: the paragraph after the last \par counts only when it has text.
  virtual void finish(const ParagraphInfo& info) = 0;
};

// ---------------------------------------------------------------------------------------------
// Parser

// The target of a HYPERLINK field instruction (`HYPERLINK "url"`, or its unquoted form); empty for
// other fields. A `\l` switch names a place in the document, which no link here can reach.
QString hyperlinkTarget(const QString& instruction) {
  const QString text = instruction.trimmed();
  if (!text.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) return QString();
  QString rest = text.mid(9).trimmed();
  if (rest.startsWith(QLatin1String("\\l"))) return QString();
  if (rest.startsWith(QLatin1Char('"'))) {
    const qsizetype end = rest.indexOf(QLatin1Char('"'), 1);
    return end < 0 ? QString() : rest.mid(1, end - 1).trimmed();
  }
  return rest.section(QLatin1Char(' '), 0, 0);
}

class Parser {
 public:
  Parser(const QByteArray& input, const RtfReader::Limits& limits, Sink& sink)
      : m_data(input.constData()), m_size(input.size()), m_limits(limits), m_sink(sink) {}

  RtfReader::Result run();
  const Tables& tables() const { return m_tables; }

 private:
  Group& top() { return m_stack.back(); }
  bool pushGroup();
  void popGroup();
  qsizetype controlSequence(qsizetype i);
  qsizetype controlWord(std::string_view word, bool hasParam, int param, qsizetype next);
  void controlSymbol(char c);
  void applyWord(const KwInfo& info, bool hasParam, int param);
  // The parts of applyWord; each is true when the word was one of its own.
  void enter(Dest dest);
  bool enterDestination(const KwInfo& info, Group& g, bool inText, int param);
  bool applyBreakOrCharacter(const KwInfo& info, Group& g, bool inText, bool hasParam, int param);
  bool applyCharacterFormat(const KwInfo& info, Group& g, bool hasParam, int param, bool on);
  bool applyParagraphFormat(const KwInfo& info, Group& g, bool hasParam, int param, bool on);
  void applyTableWord(const KwInfo& info, Group& g, bool hasParam, int param);
  void byte(char c);
  void appendChar(char16_t c);
  bool consumeSkippedChar();
  void flushBytes();
  void flushText();
  void endParagraph();
  ParagraphInfo paragraphInfo();
  void commitFont();
  void commitColor();
  int codePageForState();

  const char* m_data;
  qsizetype m_size;
  RtfReader::Limits m_limits;
  Sink& m_sink;
  Tables m_tables;
  Decoders m_decoders;

  std::vector<Group> m_stack;
  QByteArray m_pendingBytes;
  QString m_pendingText;
  int m_skipChars = 0;  // \uN fallback characters still to skip
  bool m_starPending = false;
  ParaState m_lastPara;  // paragraph state when the outermost group closed

  PnState m_pn;         // numbering of the current paragraph (\pn form)
  PnState m_pnPending;  // the \pn group being read

  bool m_fontActive = false;
  int m_fontIndex = -1;
  int m_fontCharset = -1;
  int m_fontCodePage = 0;
  QString m_fontName;
  QString m_fieldInstruction;  // of the field being read

  struct PictureState {
    const char* format = nullptr;  // PNG or JPEG; other pictures are not read
    int widthGoal = 0;
    int heightGoal = 0;
    QByteArray hex;
    bool tooLarge = false;
  } m_picture;
  int m_pictures = 0;

  bool m_colorGiven = false;
  int m_red = 0, m_green = 0, m_blue = 0;

  int m_listId = INT_MIN;
  QList<int> m_listNfcs;
  int m_levelNfc = 0;
  int m_overrideListId = INT_MIN;
  int m_overrideLs = INT_MIN;
};

RtfReader::Result Parser::run() {
  RtfReader::Result result;
  m_stack.reserve(size_t(std::max(1, std::min(m_limits.maxGroupDepth, 4096))) + 1);
  qsizetype i = 0;
  while (i < m_size &&
         (m_data[i] == ' ' || m_data[i] == '\t' || m_data[i] == '\r' || m_data[i] == '\n')) {
    ++i;
  }
  bool closed = false;
  while (i < m_size) {
    const char c = m_data[i];
    if (c == '{') {
      ++i;
      if (!pushGroup()) {
        result.error = RtfReader::Error::TooDeep;
        result.errorString =
            QStringLiteral("RTF groups are nested more than %1 deep").arg(m_limits.maxGroupDepth);
        return result;
      }
    } else if (c == '}') {
      ++i;
      popGroup();
      if (m_stack.empty()) {
        closed = true;
        break;
      }
    } else if (c == '\\') {
      i = controlSequence(i);
    } else if (c == '\r' || c == '\n' || c == 0) {
      ++i;
    } else if (m_skipChars == 0 && !m_starPending &&
               (top().dest == Dest::Text || top().dest == Dest::Marker)) {
      // A run of plain text bytes, taken in one piece.
      qsizetype j = i + 1;
      while (j < m_size && isPlainTextByte(m_data[j])) ++j;
      m_pendingBytes.append(m_data + i, j - i);
      i = j;
    } else {
      byte(c);
      ++i;
    }
  }
  if (!closed) {
    result.truncated = true;
    flushText();
  }
  ParagraphInfo info;
  info.para = m_stack.empty() ? m_lastPara : top().para;
  info.pn = m_pn;
  m_sink.finish(info);
  return result;
}

bool Parser::pushGroup() {
  m_skipChars = 0;
  flushText();
  if (int(m_stack.size()) >= m_limits.maxGroupDepth) {
    return false;
  }
  if (m_stack.empty()) {
    m_stack.push_back(Group{});
    return true;
  }
  if (m_starPending) {
    // "\*{": the group holding the star cannot name a destination any more
    m_starPending = false;
    top().dest = Dest::Skip;
  }
  Group child = top();
  child.ownsDest = false;
  // A group inside a picture (its properties, an id) is none of its data.
  if (child.dest == Dest::Picture) child.dest = Dest::Skip;
  if (child.dest == Dest::FontTable) {
    child.dest = Dest::FontEntry;
    child.ownsDest = true;
    m_fontActive = true;
    m_fontIndex = -1;
    m_fontCharset = -1;
    m_fontCodePage = 0;
    m_fontName.clear();
  }
  m_stack.push_back(child);
  return true;
}

void Parser::popGroup() {
  m_skipChars = 0;
  m_starPending = false;
  flushText();
  if (m_stack.empty()) return;
  const Group group = top();
  m_stack.pop_back();
  if (m_stack.empty()) m_lastPara = group.para;
  if (!group.ownsDest) return;
  switch (group.dest) {
    case Dest::FontEntry:
      commitFont();
      break;
    case Dest::ListLevel:
      if (m_listNfcs.size() < kMaxListLevels) m_listNfcs.append(m_levelNfc);
      break;
    case Dest::ListDef:
      if (m_listId != INT_MIN &&
          (m_tables.listLevels.size() < kMaxLists || m_tables.listLevels.contains(m_listId))) {
        m_tables.listLevels.insert(m_listId, m_listNfcs);
      }
      break;
    case Dest::Override:
      if (m_overrideLs != INT_MIN && m_overrideListId != INT_MIN &&
          (m_tables.overrides.size() < kMaxLists || m_tables.overrides.contains(m_overrideLs))) {
        m_tables.overrides.insert(m_overrideLs, m_overrideListId);
      }
      break;
    case Dest::Pn:
      m_pn = m_pnPending;
      m_pn.active = true;
      break;
    case Dest::Picture:
      if (m_picture.format && !m_picture.tooLarge && !m_picture.hex.isEmpty() &&
          m_pictures < kMaxPicturesInDocument && !m_stack.empty()) {
        ++m_pictures;
        m_sink.picture(QByteArray::fromHex(m_picture.hex), m_picture.format, m_picture.widthGoal,
                       m_picture.heightGoal, top().ch);
      }
      m_picture = PictureState{};
      break;
    default:
      break;
  }
}

qsizetype Parser::controlSequence(qsizetype i) {
  // m_data[i] is the backslash
  if (i + 1 >= m_size) return m_size;
  const char c = m_data[i + 1];
  if (isLetter(c)) {
    qsizetype j = i + 1;
    while (j < m_size && isLetter(m_data[j])) ++j;
    const std::string_view word(m_data + i + 1, size_t(j - i - 1));
    bool negative = false;
    bool hasParam = false;
    qint64 value = 0;
    if (j + 1 < m_size && m_data[j] == '-' && isDigit(m_data[j + 1])) {
      negative = true;
      ++j;
    }
    while (j < m_size && isDigit(m_data[j])) {
      hasParam = true;
      if (value <= qint64(INT_MAX)) value = value * 10 + (m_data[j] - '0');
      ++j;
    }
    if (j < m_size && m_data[j] == ' ') ++j;
    value = std::min<qint64>(value, INT_MAX);
    const int param = int(negative ? -value : value);
    return controlWord(word, hasParam, param, j);
  }
  if (c == '\'') {
    qsizetype j = i + 2;
    int byteValue = 0;
    int digits = 0;
    while (digits < 2 && j < m_size && hexValue(m_data[j]) >= 0) {
      byteValue = byteValue * 16 + hexValue(m_data[j]);
      ++digits;
      ++j;
    }
    if (m_starPending) {
      m_starPending = false;
      top().dest = Dest::Skip;
    }
    if (consumeSkippedChar()) return j;
    if (digits == 2 && top().dest != Dest::Skip) m_pendingBytes.append(char(byteValue));
    return j;
  }
  controlSymbol(c);
  return i + 2;
}

bool Parser::consumeSkippedChar() {
  if (m_skipChars <= 0) return false;
  --m_skipChars;
  return true;
}

qsizetype Parser::controlWord(std::string_view word, bool hasParam, int param, qsizetype next) {
  const auto& table = keywords();
  auto it = word.size() <= 32 ? table.find(word) : table.end();
  const KwInfo info = it == table.end() ? KwInfo{} : it->second;

  if (info.kw == Kw::Bin) {
    // The binary data is skipped whatever the state: it is never text, and reading it as RTF
    // would misparse the rest of the document.
    const qint64 count = hasParam ? std::max(param, 0) : 0;
    consumeSkippedChar();
    m_starPending = false;
    return next + qsizetype(std::min<qint64>(count, m_size - next));
  }
  if (m_starPending) {
    m_starPending = false;
    if (!isDestination(info.kw)) {
      flushText();
      top().dest = Dest::Skip;
      top().ownsDest = true;
      return next;
    }
  }
  if (consumeSkippedChar()) return next;
  if (top().dest == Dest::Skip) return next;
  applyWord(info, hasParam, param);
  return next;
}

void Parser::controlSymbol(char c) {
  if (c == '*') {
    m_starPending = true;
    return;
  }
  if (m_starPending) {
    m_starPending = false;
    top().dest = Dest::Skip;
  }
  if (consumeSkippedChar()) return;
  if (top().dest == Dest::Skip) return;
  switch (c) {
    case '\\':
    case '{':
    case '}':
      appendChar(char16_t(c));
      break;
    case '~':
      appendChar(0x00A0);
      break;
    case '_':
      appendChar(0x2011);
      break;
    case '\t':
      appendChar('\t');
      break;
    case '\r':
    case '\n':
      applyWord(KwInfo{Kw::Par, 0}, false, 0);
      break;
    default:  // \- (optional hyphen), \| and \: (index entries), unknown symbols
      break;
  }
}

void Parser::byte(char c) {
  if (m_stack.empty()) return;
  if (m_starPending) {
    m_starPending = false;
    top().dest = Dest::Skip;
  }
  if (consumeSkippedChar()) return;
  Group& g = top();
  switch (g.dest) {
    case Dest::Skip:
    case Dest::ListTable:
    case Dest::ListDef:
    case Dest::ListLevel:
    case Dest::OverrideTable:
    case Dest::Override:
    case Dest::Pn:
      return;
    case Dest::ColorTable:
      if (c == ';') commitColor();
      return;
    case Dest::Picture:
      if (hexValue(c) < 0) return;
      if (m_picture.hex.size() >= kMaxPictureHexDigits) {
        m_picture.tooLarge = true;
        return;
      }
      m_picture.hex.append(c);
      return;
    case Dest::FontTable:
    case Dest::FontEntry:
      if (c == ';') {
        flushText();
        commitFont();
        return;
      }
      break;
    case Dest::Text:
    case Dest::Marker:
    case Dest::FieldInstruction:
      break;
  }
  if (c == 0) return;
  m_pendingBytes.append(c);
}

void Parser::appendChar(char16_t c) {
  if (!m_pendingBytes.isEmpty()) flushBytes();
  m_pendingText.append(QChar(c));
}

int Parser::codePageForState() {
  const Group& g = top();
  if (g.dest == Dest::FontTable || g.dest == Dest::FontEntry) {
    const int cp = m_fontCodePage != 0 ? m_fontCodePage : codePageForCharset(m_fontCharset);
    return cp > 0 ? cp : m_tables.codePage;
  }
  const int index = g.ch.fontIndex >= 0 ? g.ch.fontIndex : m_tables.defaultFont;
  auto it = m_tables.fonts.constFind(index);
  if (it != m_tables.fonts.constEnd() && it->codePage != 0) return it->codePage;
  return m_tables.codePage;
}

void Parser::flushBytes() {
  if (m_pendingBytes.isEmpty()) return;
  m_decoders.decode(m_pendingBytes, codePageForState(), m_pendingText);
  m_pendingBytes.clear();
}

void Parser::flushText() {
  if (m_stack.empty()) {
    m_pendingBytes.clear();
    m_pendingText.clear();
    return;
  }
  flushBytes();
  if (m_pendingText.isEmpty()) return;
  sanitize(m_pendingText);
  const Group& g = top();
  switch (g.dest) {
    case Dest::Text:
    case Dest::Marker:
      if (!g.ch.hidden && !m_pendingText.isEmpty()) {
        m_sink.text(m_pendingText, g.ch, g.dest == Dest::Marker);
      }
      break;
    case Dest::FieldInstruction:
      if (m_fieldInstruction.size() < kMaxFieldInstructionLength)
        m_fieldInstruction.append(
            m_pendingText.left(kMaxFieldInstructionLength - m_fieldInstruction.size()));
      break;
    case Dest::FontTable:
    case Dest::FontEntry:
      if (m_fontName.size() < kMaxFontNameLength) {
        m_fontName.append(m_pendingText.left(kMaxFontNameLength - m_fontName.size()));
      }
      break;
    default:
      break;
  }
  m_pendingText.clear();
}

void Parser::commitFont() {
  if (m_fontActive && m_fontIndex >= 0 &&
      (m_tables.fonts.size() < kMaxFonts || m_tables.fonts.contains(m_fontIndex))) {
    FontEntry entry;
    entry.name = m_fontName.trimmed();
    entry.codePage = m_fontCodePage != 0 && codecName(m_fontCodePage)
                         ? m_fontCodePage
                         : codePageForCharset(m_fontCharset);
    if (entry.codePage == kSymbolCodePage &&
        entry.name.contains(QLatin1String("Wingdings"), Qt::CaseInsensitive)) {
      entry.codePage = kWingdingsCodePage;
    }
    m_tables.fonts.insert(m_fontIndex, entry);
  }
  m_fontIndex = -1;
  m_fontCharset = -1;
  m_fontCodePage = 0;
  m_fontName.clear();
  // In a table without inner groups the next \fN starts the next entry.
  if (!m_stack.empty() && top().dest == Dest::FontTable) m_fontActive = false;
}

void Parser::commitColor() {
  if (m_tables.colors.size() < kMaxColors) {
    m_tables.colors.append(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
  }
  m_colorGiven = false;
  m_red = m_green = m_blue = 0;
}

ParagraphInfo Parser::paragraphInfo() {
  ParagraphInfo info;
  info.para = top().para;
  info.pn = m_pn;
  return info;
}

void Parser::endParagraph() {
  flushText();
  m_sink.endParagraph(paragraphInfo());
}

// A control word: the destination it opens, the break or character it stands for, or the
// character, paragraph, table or document state it sets (the text read so far goes out before
// the state changes).
void Parser::applyWord(const KwInfo& info, bool hasParam, int param) {
  if (info.kw == Kw::Unknown || info.kw == Kw::Bin) return;  // \bin: handled in controlWord
  Group& g = top();
  const bool inText = g.dest == Dest::Text || g.dest == Dest::Marker;
  if (enterDestination(info, g, inText, param) ||
      applyBreakOrCharacter(info, g, inText, hasParam, param))
    return;
  flushText();
  const bool on = !hasParam || param != 0;
  if (applyCharacterFormat(info, g, hasParam, param, on) ||
      applyParagraphFormat(info, g, hasParam, param, on))
    return;
  applyTableWord(info, g, hasParam, param);
}

void Parser::enter(Dest dest) {
  flushText();
  top().dest = dest;
  top().ownsDest = true;
}

// The destinations (tables, lists, fields, pictures) and the words of a picture.
bool Parser::enterDestination(const KwInfo& info, Group& g, bool inText, int param) {
  switch (info.kw) {
    case Kw::FontTable:
      enter(Dest::FontTable);
      m_fontActive = false;
      return true;
    case Kw::ColorTable:
      enter(Dest::ColorTable);
      m_colorGiven = false;
      m_red = m_green = m_blue = 0;
      return true;
    case Kw::ListTable:
      enter(Dest::ListTable);
      return true;
    case Kw::List:
      if (g.dest == Dest::ListTable) {
        enter(Dest::ListDef);
        m_listId = INT_MIN;
        m_listNfcs.clear();
      } else {
        enter(Dest::Skip);
      }
      return true;
    case Kw::ListLevel:
      if (g.dest == Dest::ListDef) {
        enter(Dest::ListLevel);
        m_levelNfc = 0;
      } else {
        enter(Dest::Skip);
      }
      return true;
    case Kw::OverrideTable:
      enter(Dest::OverrideTable);
      return true;
    case Kw::Override:
      if (g.dest == Dest::OverrideTable) {
        enter(Dest::Override);
        m_overrideListId = INT_MIN;
        m_overrideLs = INT_MIN;
      } else {
        enter(Dest::Skip);
      }
      return true;
    case Kw::ListText:
      enter(inText ? Dest::Marker : Dest::Skip);
      return true;
    case Kw::Pn:
      enter(inText ? Dest::Pn : Dest::Skip);
      m_pnPending = PnState{};
      return true;
    case Kw::Field:
      if (!inText) enter(Dest::Skip);
      m_fieldInstruction.clear();
      return true;
    case Kw::FieldInstruction:
      enter(inText ? Dest::FieldInstruction : Dest::Skip);
      return true;
    case Kw::FieldResult:
      if (!inText) {
        enter(Dest::Skip);
        return true;
      }
      // The result of a HYPERLINK field is the link's text.
      if (const QString target = hyperlinkTarget(m_fieldInstruction); !target.isEmpty()) {
        flushText();
        qsizetype index = m_tables.links.indexOf(target);
        if (index < 0 && m_tables.links.size() < kMaxLinks) {
          m_tables.links.append(target);
          index = m_tables.links.size() - 1;
        }
        top().ch.link = int(index);
      }
      m_fieldInstruction.clear();
      return true;
    case Kw::SkipDest:
      enter(Dest::Skip);
      return true;
    case Kw::Picture:
      enter(g.dest == Dest::Text ? Dest::Picture : Dest::Skip);
      m_picture = PictureState{};
      return true;
    case Kw::ShapePicture:
      // {\*\shppict{\pict ...}}: the picture inside is read; its \nonshppict twin is skipped.
      if (g.dest != Dest::Text) enter(Dest::Skip);
      return true;
    case Kw::PngBlip:
    case Kw::JpegBlip:
      if (g.dest == Dest::Picture) m_picture.format = info.kw == Kw::PngBlip ? "PNG" : "JPEG";
      return true;
    case Kw::PictureWidthGoal:
    case Kw::PictureHeightGoal:
      if (g.dest == Dest::Picture)
        (info.kw == Kw::PictureWidthGoal ? m_picture.widthGoal : m_picture.heightGoal) =
            std::clamp(param, 0, kMaxPictureSide * 15);
      return true;
    default:
      return false;
  }
}

// Paragraph, row, line and cell breaks, tabs, named characters and \u characters.
bool Parser::applyBreakOrCharacter(const KwInfo& info, Group& g, bool inText, bool hasParam,
                                   int param) {
  switch (info.kw) {
    case Kw::Par:
      if (inText) endParagraph();
      return true;
    case Kw::Row:
      if (inText) {
        flushText();
        m_sink.endRow(paragraphInfo());
      }
      return true;
    case Kw::Line:
      if (inText) appendChar(0x2028);
      return true;
    case Kw::Tab:
      if (inText) appendChar('\t');
      return true;
    case Kw::Cell:
      if (inText) {
        flushText();
        m_sink.endCell(paragraphInfo());
      }
      return true;
    case Kw::Char:
      appendChar(char16_t(info.value));
      return true;
    case Kw::Unicode: {
      if (!hasParam) return true;
      int code = param;
      if (code < 0 && code >= -32768) code += 65536;
      if (code > 0 && code <= 0xFFFF) appendChar(char16_t(code));
      m_skipChars = g.unicodeSkip;
      return true;
    }
    case Kw::UnicodeSkip:
      g.unicodeSkip = std::clamp(param, 0, kMaxUnicodeSkip);
      return true;
    default:
      return false;
  }
}

bool Parser::applyCharacterFormat(const KwInfo& info, Group& g, bool hasParam, int param,
                                  bool on) {
  switch (info.kw) {
    case Kw::Plain:
      g.ch = CharState{};
      return true;
    case Kw::Bold:
      g.ch.bold = on;
      return true;
    case Kw::Italic:
      g.ch.italic = on;
      return true;
    case Kw::Underline:
      g.ch.underline = on;
      return true;
    case Kw::UnderlineNone:
      g.ch.underline = false;
      return true;
    case Kw::Strike:
      g.ch.strike = on;
      return true;
    case Kw::FontSize:
      g.ch.halfPoints = hasParam && param > 0 ? std::min(param, kMaxHalfPoints) : 0;
      return true;
    case Kw::Font:
      if (!hasParam || param < 0) return true;
      if (g.dest == Dest::FontTable || g.dest == Dest::FontEntry) {
        if (g.dest == Dest::FontTable && m_fontActive) commitFont();
        m_fontActive = true;
        m_fontIndex = param;
      } else {
        g.ch.fontIndex = param;
        g.ch.fontExplicit = true;
      }
      return true;
    case Kw::Foreground:
      g.ch.foreground = hasParam ? std::clamp(param, -1, kMaxColors) : -1;
      return true;
    case Kw::Background:
      g.ch.background = hasParam ? std::clamp(param, -1, kMaxColors) : -1;
      return true;
    case Kw::Super:
      g.ch.verticalAlignment = on ? 1 : 0;
      return true;
    case Kw::Sub:
      g.ch.verticalAlignment = on ? 2 : 0;
      return true;
    case Kw::NoSuperSub:
      g.ch.verticalAlignment = 0;
      return true;
    case Kw::Hidden:
      g.ch.hidden = on;
      return true;
    default:
      return false;
  }
}

bool Parser::applyParagraphFormat(const KwInfo& info, Group& g, bool hasParam, int param,
                                  bool on) {
  switch (info.kw) {
    case Kw::Pard:
      g.para = ParaState{};
      // Word repeats \pard inside its \pntext groups; only the paragraph's own one ends \pn.
      if (g.dest == Dest::Text) m_pn = PnState{};
      return true;
    case Kw::AlignLeft:
      g.para.alignment = 0;
      return true;
    case Kw::AlignRight:
      g.para.alignment = 1;
      return true;
    case Kw::AlignCenter:
      g.para.alignment = 2;
      return true;
    case Kw::AlignJustify:
      g.para.alignment = 3;
      return true;
    case Kw::ListOverrideIndex:
      if (g.dest == Dest::Override) {
        m_overrideLs = param;
      } else {
        g.para.listOverride = hasParam ? std::max(param, 0) : 0;
      }
      return true;
    case Kw::ListLevelIndex:
      g.para.listLevel = std::clamp(param, 0, kMaxListLevels - 1);
      return true;
    case Kw::InTable:
      g.para.inTable = on;
      return true;
    default:
      return false;
  }
}

// The document's code page and default font, and the words inside the font, colour and list
// tables and \pn groups.
void Parser::applyTableWord(const KwInfo& info, Group& g, bool hasParam, int param) {
  switch (info.kw) {
    case Kw::DefaultFont:
      if (hasParam && param >= 0) m_tables.defaultFont = param;
      return;
    case Kw::Ansi:
      m_tables.codePage = 1252;
      return;
    case Kw::Mac:
      m_tables.codePage = 10000;
      return;
    case Kw::Pc:
      m_tables.codePage = 437;
      return;
    case Kw::Pca:
      m_tables.codePage = 850;
      return;
    case Kw::AnsiCodePage:
      if (param == 65001 || (param != 1252 && codecName(param))) {
        m_tables.codePage = param;
      } else {
        m_tables.codePage = 1252;
      }
      return;
    case Kw::FontCharset:
      if (g.dest == Dest::FontTable || g.dest == Dest::FontEntry) m_fontCharset = param;
      return;
    case Kw::FontCodePage:
      if (g.dest == Dest::FontTable || g.dest == Dest::FontEntry) m_fontCodePage = param;
      return;
    case Kw::Red:
    case Kw::Green:
    case Kw::Blue:
      if (g.dest != Dest::ColorTable) return;
      m_colorGiven = true;
      (info.kw == Kw::Red     ? m_red
       : info.kw == Kw::Green ? m_green
                              : m_blue) = std::clamp(param, 0, 255);
      return;
    case Kw::ListId:
      if (g.dest == Dest::ListDef) m_listId = param;
      if (g.dest == Dest::Override) m_overrideListId = param;
      return;
    case Kw::LevelNfc:
      if (g.dest == Dest::ListLevel) m_levelNfc = std::clamp(param, 0, 255);
      return;
    case Kw::PnBullet:
      if (g.dest == Dest::Pn) m_pnPending.nfc = 23;
      return;
    case Kw::PnBody:
      if (g.dest == Dest::Pn && m_pnPending.nfc == 23) m_pnPending.nfc = 0;
      return;
    case Kw::PnLevel:
      if (g.dest == Dest::Pn) m_pnPending.level = std::clamp(param - 1, 0, kMaxListLevels - 1);
      return;
    case Kw::PnNfc:
      if (g.dest == Dest::Pn) m_pnPending.nfc = info.value;
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------------------------------------
// Sinks

class PlainTextSink : public Sink {
 public:
  void text(const QString& text, const CharState&, bool) override {
    m_current.append(text);
    m_hasContent = true;
  }
  void endParagraph(const ParagraphInfo&) override {
    if (m_paragraphs > 0) m_out.append(QLatin1Char('\n'));
    m_out.append(m_current);
    m_current.clear();
    m_hasContent = false;
    ++m_paragraphs;
  }
  void endCell(const ParagraphInfo&) override {
    m_current.append(QLatin1Char('\t'));
    m_hasContent = true;
  }
  void endRow(const ParagraphInfo& info) override { endParagraph(info); }
  void picture(const QByteArray&, const char*, int, int, const CharState&) override {}
  void finish(const ParagraphInfo& info) override {
    if (m_hasContent) endParagraph(info);
    m_out.replace(QChar(0x2028), QLatin1Char('\n'));
  }
  QString takeText() { return std::move(m_out); }

 private:
  QString m_out;
  QString m_current;
  bool m_hasContent = false;
  int m_paragraphs = 0;
};

QTextListFormat::Style styleForMarker(QString marker) {
  marker.remove(QLatin1Char('\t'));
  marker = marker.trimmed();
  if (marker.isEmpty()) return QTextListFormat::ListDisc;
  const QChar first = marker.at(0);
  if (first.isDigit()) return QTextListFormat::ListDecimal;
  if (first.isLetter() && first.unicode() < 0x80 && marker.size() > 1) {
    QString letters = marker;
    while (!letters.isEmpty() && !letters.back().isLetter()) letters.chop(1);
    const bool roman =
        !letters.isEmpty() &&
        std::all_of(letters.begin(), letters.end(),
                    [](QChar c) { return QStringLiteral("ivxlcdmIVXLCDM").contains(c); }) &&
        (letters.size() > 1 || letters == QLatin1String("i") || letters == QLatin1String("I"));
    if (roman) {
      return first.isUpper() ? QTextListFormat::ListUpperRoman : QTextListFormat::ListLowerRoman;
    }
    return first.isUpper() ? QTextListFormat::ListUpperAlpha : QTextListFormat::ListLowerAlpha;
  }
  switch (first.unicode()) {
    case 'o':
    case 0x25E6:  // ◦
    case 0x25CB:  // ○
      return QTextListFormat::ListCircle;
    case 0x25AA:  // ▪
    case 0x25A0:  // ■
    case 0x00A7:  // § (a Wingdings square read without its font)
      return QTextListFormat::ListSquare;
    default:
      return QTextListFormat::ListDisc;
  }
}

class DocumentSink : public Sink {
 public:
  DocumentSink(QTextDocument* document, const Tables& tables)
      : m_cursor(document), m_tables(tables) {}

  void text(const QString& text, const CharState& ch, bool marker) override {
    if (!m_runs.isEmpty() && m_runs.back().state == ch && m_runs.back().marker == marker &&
        m_runs.back().picture < 0) {
      m_runs.back().text.append(text);
      return;
    }
    m_runs.append(Run{text, ch, marker, -1});
  }

  void endParagraph(const ParagraphInfo& info) override {
    if (info.para.inTable) {
      m_cell.append(Paragraph{std::move(m_runs), info});
      m_runs.clear();
      return;
    }
    commit(info);
  }

  void endCell(const ParagraphInfo& info) override {
    m_cell.append(Paragraph{std::move(m_runs), info});
    m_runs.clear();
    m_row.append(std::move(m_cell));
    m_cell.clear();
  }

  void endRow(const ParagraphInfo& info) override {
    if (m_row.isEmpty() && m_cell.isEmpty()) {
      commit(info);  // a \row without cells ends a paragraph
      return;
    }
    // Text after the last \cell of a row is a cell of its own.
    if (!m_runs.isEmpty() || !m_cell.isEmpty()) endCell(info);
    writeRow();
  }

  void picture(const QByteArray& bytes, const char* format, int widthTwips, int heightTwips,
               const CharState& ch) override {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    ImageBytes::readAsSignatureSays(reader);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
        qint64(size.width()) * size.height() > kMaxPicturePixels)
      return;
    const QImage image = reader.read();
    if (image.isNull()) return;
    const QString name = QStringLiteral("rtf-picture:%1").arg(m_pictureNames.size() + 1);
    m_cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    // Twips at 96 pixels to the inch.
    const QSizeF shown(widthTwips > 0 ? widthTwips / 15.0 : image.width(),
                       heightTwips > 0 ? heightTwips / 15.0 : image.height());
    m_pictureNames.append(Picture{name, shown});
    m_runs.append(Run{QString(QChar::ObjectReplacementCharacter), ch, false,
                      int(m_pictureNames.size() - 1)});
  }

  void finish(const ParagraphInfo& info) override {
    if (!m_row.isEmpty() || !m_cell.isEmpty()) endRow(info);
    if (!m_runs.isEmpty()) commit(info);
  }

 private:
  struct Run {
    QString text;
    CharState state;
    bool marker;
    int picture;  // index into m_pictureNames; -1: text
  };
  struct Paragraph {
    QList<Run> runs;
    ParagraphInfo info;
  };
  struct Picture {
    QString name;
    QSizeF size;
  };

  QTextBlockFormat blockFormatFor(const ParagraphInfo& info) const {
    QTextBlockFormat blockFormat;
    switch (info.para.alignment) {
      case 1:
        blockFormat.setAlignment(Qt::AlignRight);
        break;
      case 2:
        blockFormat.setAlignment(Qt::AlignHCenter);
        break;
      case 3:
        blockFormat.setAlignment(Qt::AlignJustify);
        break;
      default:
        break;
    }
    return blockFormat;
  }

  void insertRuns(QTextCursor& cursor, const QList<Run>& runs, bool skipMarkers) const {
    for (const Run& run : runs) {
      if (run.marker && skipMarkers) continue;
      if (run.picture >= 0) {
        const Picture& picture = m_pictureNames.at(run.picture);
        QTextImageFormat format;
        format.merge(charFormat(run.state));
        format.setName(picture.name);
        format.setWidth(picture.size.width());
        format.setHeight(picture.size.height());
        cursor.insertImage(format);
        continue;
      }
      cursor.insertText(run.text, charFormat(run.state));
    }
  }

  // The row read (m_row) as a row of the table being written, or as a paragraph of
  // tab-separated cells once the document has as many cells as it may have.
  void writeRow() {
    QList<QList<Paragraph>> row = std::move(m_row);
    m_row.clear();
    const int columns = int(std::min<qsizetype>(row.size(), kMaxTableColumns));
    if (m_tableCells + columns > kMaxTableCellsInDocument || row.size() > kMaxTableColumns) {
      m_table = nullptr;
      QList<Run> runs;
      ParagraphInfo info;
      for (qsizetype c = 0; c < row.size(); ++c) {
        for (qsizetype p = 0; p < row[c].size(); ++p) {
          if (p > 0) runs.append(Run{QStringLiteral(" "), CharState{}, false, -1});
          runs.append(row[c][p].runs);
          info.para.alignment = row[c][p].info.para.alignment;
        }
        if (c + 1 < row.size()) runs.append(Run{QStringLiteral("\t"), CharState{}, false, -1});
      }
      m_runs = std::move(runs);
      commit(info);
      return;
    }
    m_tableCells += columns;
    if (!m_table) {
      // The table goes after the paragraph before it (Qt keeps a block of its own before a table
      // that starts the document, and after every table).
      if (m_paragraphs == 0 || m_afterTable) startBlock(QTextBlockFormat());
      m_lists.clear();
      QTextTableFormat format;
      format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
      format.setBorder(1);
      format.setCellPadding(2);
      format.setCellSpacing(0);
      m_table = m_cursor.insertTable(1, columns, format);
    } else {
      if (m_table->columns() < columns) m_table->appendColumns(columns - m_table->columns());
      m_table->appendRows(1);
    }
    const int r = m_table->rows() - 1;
    for (int c = 0; c < columns; ++c) {
      QTextCursor cell = m_table->cellAt(r, c).firstCursorPosition();
      const QList<Paragraph>& paragraphs = row.at(c);
      for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QTextBlockFormat blockFormat = blockFormatFor(paragraphs[p].info);
        if (p > 0) {
          cell.insertBlock(blockFormat, QTextCharFormat());
        } else {
          cell.setBlockFormat(blockFormat);
        }
        insertRuns(cell, paragraphs[p].runs, false);
      }
    }
    // The next paragraph goes into the empty block Qt keeps after a table.
    m_cursor.movePosition(QTextCursor::End);
    m_afterTable = true;
  }

  // Places the cursor in a new block for the next paragraph (or in the document's first,
  // or the one after a table, which are there already).
  void startBlock(const QTextBlockFormat& blockFormat) {
    if (m_paragraphs > 0 && !m_afterTable) {
      m_cursor.insertBlock(blockFormat, QTextCharFormat());
    } else {
      m_cursor.setBlockFormat(blockFormat);
      m_cursor.setBlockCharFormat(QTextCharFormat());
    }
    m_afterTable = false;
    ++m_paragraphs;
  }

  QTextCharFormat charFormat(const CharState& ch) const {
    QTextCharFormat format;
    if (ch.bold) format.setFontWeight(QFont::Bold);
    if (ch.italic) format.setFontItalic(true);
    if (ch.underline) format.setFontUnderline(true);
    if (ch.strike) format.setFontStrikeOut(true);
    if (ch.halfPoints > 0) format.setFontPointSize(ch.halfPoints / 2.0);
    if (ch.fontExplicit) {
      auto it = m_tables.fonts.constFind(ch.fontIndex);
      if (it != m_tables.fonts.constEnd() && !it->name.isEmpty()) {
        format.setFontFamilies(QStringList{it->name});
      }
    }
    if (ch.foreground >= 0 && ch.foreground < m_tables.colors.size() &&
        m_tables.colors.at(ch.foreground).isValid()) {
      format.setForeground(m_tables.colors.at(ch.foreground));
    }
    if (ch.background >= 0 && ch.background < m_tables.colors.size() &&
        m_tables.colors.at(ch.background).isValid()) {
      format.setBackground(m_tables.colors.at(ch.background));
    }
    if (ch.verticalAlignment == 1) format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (ch.verticalAlignment == 2) format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (ch.link >= 0 && ch.link < m_tables.links.size()) {
      format.setAnchor(true);
      format.setAnchorHref(m_tables.links.at(ch.link));
    }
    return format;
  }

  // The list a paragraph belongs to: a key telling lists apart, its level and its style.
  bool listFor(const ParagraphInfo& info, const QString& marker, qint64& key, int& level,
               QTextListFormat::Style& style) const {
    int nfc = -1;
    if (info.para.listOverride > 0) {
      key = info.para.listOverride;
      level = info.para.listLevel;
      auto override = m_tables.overrides.constFind(info.para.listOverride);
      if (override != m_tables.overrides.constEnd()) {
        auto levels = m_tables.listLevels.constFind(*override);
        if (levels != m_tables.listLevels.constEnd() && level < levels->size()) {
          nfc = levels->at(level);
        }
      }
    } else if (info.pn.active) {
      key = -1;
      level = info.pn.level;
      nfc = info.pn.nfc;
    } else {
      return false;
    }
    switch (nfc) {
      case 255:
        return false;  // a list level without any number or bullet
      case 0:
        style = QTextListFormat::ListDecimal;
        break;
      case 1:
        style = QTextListFormat::ListUpperRoman;
        break;
      case 2:
        style = QTextListFormat::ListLowerRoman;
        break;
      case 3:
        style = QTextListFormat::ListUpperAlpha;
        break;
      case 4:
        style = QTextListFormat::ListLowerAlpha;
        break;
      case 23: {
        const QTextListFormat::Style fromMarker = styleForMarker(marker);
        style =
            fromMarker == QTextListFormat::ListCircle || fromMarker == QTextListFormat::ListSquare
                ? fromMarker
                : QTextListFormat::ListDisc;
        break;
      }
      case -1:
        style = styleForMarker(marker);
        break;
      default:
        style = QTextListFormat::ListDecimal;
        break;
    }
    return true;
  }

  void commit(const ParagraphInfo& info) {
    // A paragraph outside the table ends it.
    if (!m_row.isEmpty() || !m_cell.isEmpty()) {
      QList<Run> runs = std::move(m_runs);
      m_runs.clear();
      endRow(ParagraphInfo{});
      m_runs = std::move(runs);
    }
    m_table = nullptr;
    QString marker;
    for (const Run& run : m_runs) {
      if (run.marker) marker.append(run.text);
    }
    qint64 key = 0;
    int level = 0;
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    bool isList = listFor(info, marker, key, level, style);

    // Every block added to a QTextList makes Qt revisit all the list's blocks, so list sizes are
    // bounded; past the bounds a list paragraph keeps its written bullet or number as text.
    const qint64 listKey = key * 16 + level;
    QTextList* list = nullptr;
    bool overflow = false;
    if (isList) {
      auto it = m_lists.constFind(listKey);
      if (it != m_lists.constEnd() && it.value()->format().style() == style) list = it.value();
      if (m_listItems >= kMaxListItemsInDocument || (list && list->count() >= kMaxItemsPerList)) {
        isList = false;
        overflow = true;
      }
    }

    QTextBlockFormat blockFormat = blockFormatFor(info);
    if (overflow) blockFormat.setIndent(level + 1);
    startBlock(blockFormat);
    insertRuns(m_cursor, m_runs, isList);
    m_runs.clear();

    if (!isList) {
      if (!overflow) m_lists.clear();
      return;
    }
    ++m_listItems;
    if (list) {
      list->add(m_cursor.block());
    } else {
      QTextListFormat format;
      format.setStyle(style);
      format.setIndent(level + 1);
      m_lists.insert(listKey, m_cursor.createList(format));
    }
  }

  QTextCursor m_cursor;
  const Tables& m_tables;
  QList<Run> m_runs;
  QHash<qint64, QTextList*> m_lists;
  int m_paragraphs = 0;
  int m_listItems = 0;
  QList<Paragraph> m_cell;        // the paragraphs of the cell being read
  QList<QList<Paragraph>> m_row;  // the cells of the row being read
  QTextTable* m_table = nullptr;  // the table the rows read go into
  bool m_afterTable = false;
  int m_tableCells = 0;
  QList<Picture> m_pictureNames;
};

class ForwardingSink : public Sink {
 public:
  Sink* target = nullptr;
  void text(const QString& text, const CharState& ch, bool marker) override {
    target->text(text, ch, marker);
  }
  void endParagraph(const ParagraphInfo& info) override { target->endParagraph(info); }
  void endCell(const ParagraphInfo& info) override { target->endCell(info); }
  void endRow(const ParagraphInfo& info) override { target->endRow(info); }
  void picture(const QByteArray& bytes, const char* format, int widthTwips, int heightTwips,
               const CharState& ch) override {
    target->picture(bytes, format, widthTwips, heightTwips, ch);
  }
  void finish(const ParagraphInfo& info) override { target->finish(info); }
};

RtfReader::Result checkInput(const QByteArray& rtf, const RtfReader::Limits& limits) {
  RtfReader::Result result;
  if (rtf.size() > limits.maxInputBytes) {
    result.error = RtfReader::Error::TooLarge;
    result.errorString = QStringLiteral("RTF data of %1 bytes is larger than the limit of %2")
                             .arg(rtf.size())
                             .arg(limits.maxInputBytes);
  } else if (!RtfReader::looksLikeRtf(rtf)) {
    result.error = RtfReader::Error::NotRtf;
    result.errorString = QStringLiteral("The data is not RTF");
  } else if (limits.maxGroupDepth < 1) {
    result.error = RtfReader::Error::TooDeep;
    result.errorString = QStringLiteral("RTF group depth limit is below one");
  }
  return result;
}

}  // namespace

bool RtfReader::looksLikeRtf(const QByteArray& data) {
  qsizetype i = 0;
  while (i < data.size() &&
         (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) {
    ++i;
  }
  return QByteArrayView(data).sliced(i).startsWith("{\\rtf");
}

RtfReader::Result RtfReader::read(const QByteArray& rtf, QTextDocument* document) {
  return read(rtf, document, Limits{});
}

RtfReader::Result RtfReader::read(const QByteArray& rtf, QTextDocument* document,
                                  const Limits& limits) {
  Result result = checkInput(rtf, limits);
  if (!document) return result;
  const bool undo = document->isUndoRedoEnabled();
  document->setUndoRedoEnabled(false);
  document->clear();
  if (result.ok()) {
    // One edit block: the document reports its change (and lays itself out) once, not for
    // every run of text.
    QTextCursor edit(document);
    edit.beginEditBlock();
    // The document sink reads the parser's tables, so it is made once the parser exists.
    ForwardingSink forward;
    Parser parser(rtf, limits, forward);
    DocumentSink sink(document, parser.tables());
    forward.target = &sink;
    result = parser.run();
    edit.endEditBlock();
    if (!result.ok()) document->clear();
  }
  document->setUndoRedoEnabled(undo);
  return result;
}

RtfReader::TextResult RtfReader::toPlainText(const QByteArray& rtf) {
  return toPlainText(rtf, Limits{});
}

RtfReader::TextResult RtfReader::toPlainText(const QByteArray& rtf, const Limits& limits) {
  TextResult result;
  static_cast<Result&>(result) = checkInput(rtf, limits);
  if (!result.ok()) return result;
  PlainTextSink sink;
  Parser parser(rtf, limits, sink);
  static_cast<Result&>(result) = parser.run();
  if (result.ok()) result.text = sink.takeText();
  return result;
}
