// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Snippets/SnippetList.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVariantAnimation>

#include "Base/Clock.h"
#include "Base/ImageBytes.h"
#include "Base/LocalizedStrings.h"
#include "Snippets/SnippetRecords.h"
#include "Ui/Kit/FolderIcon.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Snippets/SnippetDrag.h"
#include "Vault/HistoryGate.h"

namespace SR = SnippetRecords;

// ---- the model ----

SnippetListModel::SnippetListModel(SnippetLibrary* library, Matching matching, QObject* parent)
    : QAbstractListModel(parent), m_library(library), m_matching(matching) {
  // Snippets are behind the history's gate: a locked history lists none, so that no title (a
  // private snippet's neither) is on the screen or the accessibility bus, the window hidden or not.
  connect(&HistoryGate::shared(), &HistoryGate::openChanged, this, [this] { refresh(); });
  // The constructor connects only the gate, so a change in the library reaches the rows the next
  // time refresh() is called.
  refresh();
}

// The text is kept as typed; compute() trims and lowers it. Going from "a" to "a " therefore runs
// a refresh, but that refresh finds the same rows.
void SnippetListModel::setSearchText(const QString& text) {
  if (m_search == text) return;
  m_search = text;
  refresh();
}

void SnippetListModel::setFolderId(const std::optional<QUuid>& folderId) {
  if (m_folderId == folderId) return;
  m_folderId = folderId;
  refresh();
}

// Expects a query already trimmed and lowered by compute(). Page matching compares
// case-sensitively, so it relies on searchableText() holding lower-case text; tab matching ignores
// case itself.
bool SnippetListModel::matches(const Snippet& snippet, const QString& query) const {
  if (query.isEmpty()) return true;
  if (m_matching == Matching::page) return SR::searchableText(snippet).contains(query);
  if (snippet.title.contains(query, Qt::CaseInsensitive)) return true;
  // Images and files are found by their titles; a private snippet's text is not searched.
  const bool textOnly = !snippet.imageData && !(snippet.fileURLs && !snippet.fileURLs->isEmpty());
  return textOnly && !snippet.isPrivate && snippet.content &&
         snippet.content->contains(query, Qt::CaseInsensitive);
}

// A missing library or a closed gate gives an empty list, and refresh() then resets the model to
// no rows. With a folder set, the tab asks the library for that folder's own list, while the page
// filters the full sorted list and so keeps its order.
QList<Snippet> SnippetListModel::compute() const {
  if (!m_library || !HistoryGate::shared().isOpen()) return {};
  QList<Snippet> source;
  if (m_matching == Matching::tab && m_folderId)
    source = m_library->snippetsInFolder(m_folderId);
  else
    source = m_library->sortedSnippets();
  const QString query = m_search.trimmed().toLower();
  const bool byFolder = m_matching == Matching::page && m_folderId;
  // A search of blanks alone trims to nothing and counts as no search, so the source list is
  // returned without a pass over it.
  if (query.isEmpty() && !byFolder) return source;
  QList<Snippet> result;
  for (const Snippet& snippet : source) {
    // m_folderId is set whenever byFolder is true, so a snippet without a folder compares unequal
    // and is left out.
    if (byFolder && snippet.folderId != m_folderId) continue;
    if (matches(snippet, query)) result << snippet;
  }
  return result;
}

// Chooses between two ways to tell the views. When the ids or their order differ, the model is
// reset; when only contents differ, dataChanged goes out for single rows. A reset makes a view
// drop its current index and lay everything out again, so it is kept for when the rows really
// differ.
void SnippetListModel::refresh() {
  QList<Snippet> shown = compute();
  QHash<QUuid, SnippetFolder> folders;
  if (m_library)
    for (const SnippetFolder& folder : m_library->folders()) folders.insert(folder.id, folder);
  // Ids are compared position by position, so a mere change of order counts as different rows: A,
  // B becoming B, A goes through the reset.
  bool sameRows = shown.size() == m_shown.size();
  for (qsizetype i = 0; sameRows && i < shown.size(); ++i)
    sameRows = shown.at(i).id == m_shown.at(i).id;
  if (!sameRows) {
    beginResetModel();
    // The rows, the folders and the id-to-row map are replaced together between the begin and end
    // calls, so a view that asks again after the reset finds all three in agreement. The second
    // path leaves m_rowOf alone, because there no id has moved.
    m_shown = std::move(shown);
    m_folders = std::move(folders);
    m_rowOf.clear();
    m_rowOf.reserve(m_shown.size());
    for (qsizetype i = 0; i < m_shown.size(); ++i) m_rowOf.insert(m_shown.at(i).id, int(i));
    endResetModel();
    return;
  }
  // The same rows in the same order: only the rows whose snippet or folder changed are told.
  const QHash<QUuid, SnippetFolder> before = std::exchange(m_folders, std::move(folders));
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const Snippet& now = shown.at(i);
    bool changed = !(now == m_shown.at(i));
    // Renaming or recolouring a folder leaves its snippets equal to what they were, yet their icon
    // or badge must be drawn anew. The folder's state before and after is therefore compared as
    // well.
    if (!changed && now.folderId) changed = before.value(*now.folderId) != m_folders.value(*now.folderId);
    if (!changed) continue;
    // The new snippet is stored before the signal, because a view may read the row from within it.
    m_shown[i] = now;
    const QModelIndex at = index(int(i));
    emit dataChanged(at, at);
  }
}

// Gives nothing both for a snippet without a folder and for one whose folder id is not among the
// library's folders; the delegate draws the two alike.
std::optional<SnippetFolder> SnippetListModel::folderOf(const Snippet& snippet) const {
  if (!snippet.folderId) return std::nullopt;
  const auto it = m_folders.constFind(*snippet.folderId);
  if (it == m_folders.constEnd()) return std::nullopt;
  return *it;
}

int SnippetListModel::rowCount(const QModelIndex& parent) const {
  // A flat list has no children, so a valid parent must report zero rows.
  return parent.isValid() ? 0 : int(m_shown.size());
}

// The delegate takes whole snippets from snippets() by row number, so what it draws does not pass
// through these roles. They give the accessible title and description, and the id or the snippet
// to whoever asks by role.
QVariant SnippetListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_shown.size()) return {};
  const Snippet& snippet = m_shown.at(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return snippet.title;
    case Qt::AccessibleDescriptionRole: return SR::previewText(snippet);
    case IdRole: return snippet.id;
    case SnippetRole: return QVariant::fromValue(snippet);
    default: return {};
  }
}

Qt::ItemFlags SnippetListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Rows are not selectable, in line with the view's NoSelection mode. They must stay enabled,
  // though: setCurrentIndex(), which setHighlightedId() uses, ignores a disabled row.
  return Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

// ---- painting ----

namespace {

// These heights are used both by sizeHint(), which reserves the space, and by the two paint
// methods, which fill it. A change to the layout in one place has to be made in the other, or the
// text runs out of its row.
constexpr int kTitleHeight = 18;
constexpr int kLineHeight = 15;
constexpr int kTagsHeight = 16;
constexpr int kHoverButton = 24;

QFont pixelFont(const QFont& base, int size, QFont::Weight weight = QFont::Normal) {
  QFont font = base;
  font.setPixelSize(size);
  font.setWeight(weight);
  return font;
}

QColor kindColor(SR::ContentKind kind) {
  switch (kind) {
    case SR::ContentKind::image: return QColor(52, 199, 89);
    case SR::ContentKind::files: return QColor(255, 149, 0);
    case SR::ContentKind::text: break;
  }
  return QColor(0, 122, 255);
}

QString kindSymbol(SR::ContentKind kind) {
  switch (kind) {
    case SR::ContentKind::image: return QStringLiteral("photo");
    case SR::ContentKind::files: return QStringLiteral("doc");
    case SR::ContentKind::text: break;
  }
  return QStringLiteral("doc.text");
}

QColor folderColor(const SnippetFolder& folder) {
  const QColor color(folder.color);
  // A colour string that QColor cannot read falls back to the same blue that text snippets use.
  return color.isValid() ? color : QColor(0, 122, 255);
}

QColor withAlpha(QColor color, qreal alpha) {
  color.setAlphaF(alpha);
  return color;
}

void drawSymbol(QPainter* p, const QString& name, int size, const QColor& color,
                const QRectF& box) {
  const QPixmap glyph = SymbolIcon::pixmap(name, size, color, p->device()->devicePixelRatioF());
  // The pixmap is measured in device pixels and the box in logical ones, so the size is divided by
  // the ratio before centring. A glyph 32 pixels wide at a ratio of 2 counts as 16 and starts 4 in
  // from the left of a 24-wide box.
  const QSizeF s = QSizeF(glyph.size()) / glyph.devicePixelRatio();
  p->drawPixmap(QPointF(box.center().x() - s.width() / 2, box.center().y() - s.height() / 2), glyph);
}

void drawDisabledMark(QPainter* p, const QRectF& box) {
  p->setPen(Qt::NoPen);
  p->setBrush(QColor(0, 0, 0, 102));
  p->drawEllipse(box);
  drawSymbol(p, QStringLiteral("pause.fill"), 10, Qt::white, box);
}

// The preview of a tab row laid out on at most two lines; the second ends in "…" when the
// text goes on.
QStringList twoLines(const QString& preview, const QFont& font, int width) {
  QString text = preview;
  // QTextLayout breaks a line at the line separator, not at a newline character, so the newlines
  // are changed first.
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine first = layout.createLine();
  QStringList lines;
  if (!first.isValid()) {
    layout.endLayout();
    return lines;
  }
  // Setting the width is what breaks the line; textLength() below tells how much fitted only after
  // this call.
  first.setLineWidth(width);
  lines << text.mid(first.textStart(), first.textLength()).remove(QChar::LineSeparator).trimmed();
  layout.endLayout();
  const qsizetype rest = first.textStart() + first.textLength();
  if (rest < text.size()) {
    // Only the first line is laid out. The remainder is joined into one string and cut with an
    // ellipsis, so "a", "b" and "c" on three lines come out as "a" and "b c".
    QString second = text.mid(rest);
    second.replace(QChar::LineSeparator, QLatin1Char(' '));
    lines << QFontMetrics(font).elidedText(second.trimmed(), Qt::ElideRight, width);
  }
  return lines;
}

// Spares the text layout for the common short preview. sizeHint() applies the same test through
// its cache of widths, and the two must agree, or a row is given the height of one line and
// painted with two.
bool needsTwoLines(const QString& preview, const QFontMetrics& metrics, int width) {
  return preview.contains(QLatin1Char('\n')) || metrics.horizontalAdvance(preview) > width;
}

// drawText() would start a new line at a newline, pushing part of a title out of its single-line
// box. Each character is replaced separately, so a carriage return with a newline leaves two
// spaces.
QString oneLine(QString text) {
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return text;
}

// How long ago a date was: "3d ago", "2h ago", "5m ago" or "now".
QString relativeAge(const QDateTime& date) {
  // The divisions below drop the remainder: 7199 seconds read as "1h ago" and 90000 as "1d ago". A
  // date in the future gives a negative number, passes every test and reads as "now".
  const qint64 seconds = date.secsTo(Clock::shared().now());
  if (seconds >= 86400)
    return QCoreApplication::translate("SnippetList", "%1d ago").arg(seconds / 86400);
  if (seconds >= 3600)
    return QCoreApplication::translate("SnippetList", "%1h ago").arg(seconds / 3600);
  if (seconds >= 60) return QCoreApplication::translate("SnippetList", "%1m ago").arg(seconds / 60);
  return QCoreApplication::translate("SnippetList", "now");
}

struct TabColors {
  QColor text, secondaryText, secondaryBackground, accent, primary, fill;
};

TabColors tabColors(ThemeManager* theme) {
  // Without a theme manager the light palette stands in; it is built once, on the first call, and
  // kept.
  static const ThemeColors fallback = ThemeColors::defaultPalette(ColorScheme::light);
  const ThemeColors& colors = theme ? theme->colors() : fallback;
  TabColors out{colors.text, colors.secondaryText, colors.secondaryBackground, colors.accent,
                colors.primary, {}};
  switch (theme ? theme->currentTheme() : AppTheme::system) {
    case AppTheme::light: out.fill = QColor::fromRgbF(0.95, 0.95, 0.95); break;
    case AppTheme::dark: out.fill = QColor::fromRgbF(0.18, 0.18, 0.18); break;
    case AppTheme::system:
      // The system theme does not say here whether it is light or dark, so the text colour
      // decides: light text means a dark background, hence the dark fill.
      out.fill = colors.text.lightnessF() > 0.5 ? QColor::fromRgbF(0.18, 0.18, 0.18)
                                                : QColor::fromRgbF(0.95, 0.95, 0.95);
      break;
    default: out.fill = withAlpha(colors.cardBackground, 0.8); break;
  }
  return out;
}

}  // namespace

SnippetRowDelegate::SnippetRowDelegate(SnippetListView* view)
    : QStyledItemDelegate(view), m_view(view) {}

int SnippetRowDelegate::previewAdvance(const QString& preview) const {
  // A row's height asks whether its preview fits one line: measured once for each preview, not
  // for every row at every layout (a library of a thousand laid out again at each resize).
  const auto known = m_previewAdvances.constFind(preview);
  if (known != m_previewAdvances.cend()) return *known;
  // A full cache is emptied whole instead of dropping single entries, which bounds its memory. The
  // previews still in use are simply measured again as their rows are laid out.
  if (m_previewAdvances.size() >= kMeasuredPreviews) m_previewAdvances.clear();
  const int advance = QFontMetrics(pixelFont(m_view->font(), 12)).horizontalAdvance(preview);
  m_previewAdvances.insert(preview, advance);
  return advance;
}

QSize SnippetRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  const Snippet& snippet = m_view->snippetModel()->snippets().at(index.row());
  // The list's spacing lies on both sides of a row, so it is taken off twice: a viewport 400 wide
  // with a spacing of 4 leaves rows 392 wide.
  const int width = m_view->viewport()->width() - 2 * m_view->spacing();
  // The sum starts with the padding and the title, 34 in all. A one-line preview brings it to 53,
  // a second line to 68, and a row of tags adds 20 more.
  int height = 8 + kTitleHeight + 8;
  // This style() is the list view's own tab or page choice, which hides the QStyle getter of
  // QWidget.
  if (m_view->style() == SnippetListView::Style::tab) {
    const QString preview = SR::previewText(snippet);
    if (!preview.isEmpty()) {
      // Has to match the text width that paintTabRow() arrives at: padding, icon, gap, padding. A
      // row 392 wide leaves 336 for the text, and a hotkey whose label measures 30 takes another
      // 50, leaving 286.
      int textWidth = width - 12 - 24 - 8 - 12;
      if (snippet.hotkey) textWidth -= 8 + QFontMetrics(pixelFont(m_view->font(), 10, QFont::Medium)).horizontalAdvance(*snippet.hotkey) + 12;
      const bool twoLines =
          preview.contains(QLatin1Char('\n')) || previewAdvance(preview) > textWidth;
      height += 4 + kLineHeight * (twoLines ? 2 : 1);
    }
  } else {
    // A page row reserves its second line even when the preview is empty, because the age of the
    // last use is drawn there too.
    height += 4 + kLineHeight;
  }
  if (!snippet.tags.isEmpty()) height += 4 + kTagsHeight;
  return {width, height};
}

void SnippetRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const Snippet& snippet = m_view->snippetModel()->snippets().at(index.row());
  const std::optional<SnippetFolder> folder = m_view->snippetModel()->folderOf(snippet);
  // The view paints its rows with one painter, and the methods below leave pens, fonts and, in the
  // tab style, an opacity behind. The save and restore here keep them out of the next row.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (m_view->style() == SnippetListView::Style::tab)
    paintTabRow(painter, option.rect, snippet, folder);
  else
    paintPageRow(painter, option.rect, snippet, folder);
  painter->restore();
}

void SnippetRowDelegate::paintTabRow(QPainter* p, const QRect& rect, const Snippet& snippet,
                                     const std::optional<SnippetFolder>& folder) const {
  const TabColors colors = tabColors(m_view->themeManager());
  const bool copied = m_view->recentlyCopiedId() == snippet.id;
  // Only the background shrinks; icon and text stay in place. The factor 0.475 is half of 0.95,
  // which keeps the smaller box on the same centre: 200 by 60 becomes 190 by 57.
  const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
  // The feedback of a use: the row shrinks a little for its moment.
  const QRectF shown =
      copied ? QRectF(box.center() - QPointF(box.width(), box.height()) * 0.475, box.size() * 0.95)
             : box;
  p->setPen(Qt::NoPen);
  p->setBrush(colors.fill);
  p->drawRoundedRect(shown, 6, 6);
  if (m_view->highlightedId() == snippet.id || copied) {
    p->setBrush(withAlpha(colors.accent, copied ? 0.35 : 0.22));
    p->drawRoundedRect(shown, 6, 6);
  }

  const QRect inner = rect.adjusted(12, 8, -12, -8);
  const SR::ContentKind kind = SR::contentKind(snippet);
  const QRectF iconBox(inner.left(), inner.top(), 24, 24);
  // Bounds the rotation to the icon and its pause mark; the hotkey badge and the text after the
  // restore are drawn upright.
  p->save();
  if (const qreal turn = m_view->iconTurn(snippet.id); turn != 0) {
    // A painter turns about its origin, so the origin is moved to the icon's centre for the turn
    // and moved back afterwards.
    p->translate(iconBox.center());
    p->rotate(turn);
    p->translate(-iconBox.center());
  }
  // The lock takes precedence over the folder, so a private snippet in a folder shows no folder
  // icon in the tab. It still carries the colour of its content kind.
  if (snippet.isPrivate) {
    drawSymbol(p, QStringLiteral("lock.fill"), 16, kindColor(kind), iconBox);
  } else if (folder) {
    const QColor tint = folderColor(*folder);
    p->setPen(Qt::NoPen);
    // Circle and glyph trade colours: when the folder's colour fills the circle the symbol is
    // white, otherwise the symbol has the colour and the circle is faint. An emoji is drawn as
    // text and keeps its own look.
    p->setBrush(folder->colorFillsCircle ? tint : withAlpha(colors.primary, 0.1));
    p->drawEllipse(iconBox);
    if (SR::isEmojiIcon(folder->icon)) {
      p->setFont(pixelFont(m_view->font(), 12));
      p->setPen(colors.text);
      p->drawText(iconBox, Qt::AlignCenter, folder->icon);
    } else {
      drawSymbol(p, FolderIcon::shownSymbol(folder->icon), 12, folder->colorFillsCircle ? QColor(Qt::white) : tint, iconBox);
    }
  } else {
    drawSymbol(p, kindSymbol(kind), 16, kindColor(kind), iconBox);
  }
  if (!snippet.isEnabled) drawDisabledMark(p, iconBox);
  p->restore();

  // The last pixel column still free for text, counted inclusively as QRect::right() does, hence
  // the ones added below. With right at 387 and a badge 42 wide, the badge starts at 346 and the
  // text may run to 337.
  int right = inner.right();
  if (snippet.hotkey) {
    const QFont font = pixelFont(m_view->font(), 10, QFont::Medium);
    const int w = QFontMetrics(font).horizontalAdvance(*snippet.hotkey) + 12;
    const QRectF badge(right - w + 1, inner.top(), w, 16);
    p->setPen(Qt::NoPen);
    p->setBrush(colors.accent);
    p->drawRoundedRect(badge, 4, 4);
    p->setFont(font);
    p->setPen(Qt::white);
    p->drawText(badge, Qt::AlignCenter, *snippet.hotkey);
    right -= w + 8;
  }
  const int left = inner.left() + 24 + 8;
  const int width = right - left + 1;
  const qreal textOpacity = snippet.isEnabled ? 1.0 : 0.55;
  // Set only after the icon and the hotkey badge are drawn, so these keep full strength on a
  // disabled snippet. It stays in force for the rest of the row, until paint() restores the
  // painter.
  p->setOpacity(textOpacity);
  const QFont titleFont = pixelFont(m_view->font(), 14, QFont::Medium);
  p->setFont(titleFont);
  p->setPen(colors.text);
  const QFontMetrics titleMetrics(titleFont);
  // A private title gives up 16 pixels for the small lock behind it: a gap of 4 and a box of 12.
  // The lock is placed after the elided title's measured width, so it follows a short title
  // closely.
  int titleWidth = width - (snippet.isPrivate ? 16 : 0);
  const QString title = titleMetrics.elidedText(oneLine(snippet.title), Qt::ElideRight, titleWidth);
  const QRect titleRect(left, inner.top(), titleWidth, kTitleHeight);
  p->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, title);
  if (snippet.isPrivate)
    drawSymbol(p, QStringLiteral("lock.fill"), 10, colors.secondaryText,
               QRectF(left + titleMetrics.horizontalAdvance(title) + 4, inner.top(), 12, kTitleHeight));
  int y = inner.top() + kTitleHeight;
  const QString preview = SR::previewText(snippet);
  if (!preview.isEmpty()) {
    const QFont font = pixelFont(m_view->font(), 12);
    p->setFont(font);
    p->setPen(colors.secondaryText);
    const QStringList lines = needsTwoLines(preview, QFontMetrics(font), width)
                                  ? twoLines(preview, font, width)
                                  : QStringList{preview};
    y += 4;
    for (const QString& line : lines) {
      p->drawText(QRect(left, y, width, kLineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
      y += kLineHeight;
    }
  }
  if (!snippet.tags.isEmpty()) {
    y += 4;
    const QFont font = pixelFont(m_view->font(), 10);
    const QFontMetrics metrics(font);
    p->setFont(font);
    int x = left;
    for (const QString& tag : snippet.tags.mid(0, 3)) {
      const int w = metrics.horizontalAdvance(tag) + 8;
      // The first chip that does not fit ends the row of tags. The limit is already reduced by the
      // hotkey badge, so the chips stay to its left.
      if (x + w > right) break;
      const QRectF chip(x, y + 1, w, kTagsHeight - 2);
      p->setPen(Qt::NoPen);
      p->setBrush(colors.secondaryBackground);
      p->drawRoundedRect(chip, 3, 3);
      p->setPen(colors.secondaryText);
      p->drawText(chip, Qt::AlignCenter, tag);
      x += w + 4;
    }
  }
}

void SnippetRowDelegate::paintPageRow(QPainter* p, const QRect& rect, const Snippet& snippet,
                                      const std::optional<SnippetFolder>& folder) const {
  const QPalette& palette = m_view->palette();
  const QColor text = palette.color(QPalette::Text);
  const QColor secondary = palette.color(QPalette::PlaceholderText);
  const bool hovered = m_view->hoveredId() == snippet.id;
  const bool copied = m_view->recentlyCopiedId() == snippet.id;
  const bool highlighted = m_view->highlightedId() == snippet.id;
  p->save();
  // Unlike the tab, the page scales the painter itself, so the whole row shrinks about its centre.
  // The divider is drawn after the matching restore and keeps its place.
  if (copied) {
    p->translate(QRectF(rect).center());
    p->scale(0.97, 0.97);
    p->translate(-QRectF(rect).center());
  }
  p->setPen(Qt::NoPen);
  if (hovered || highlighted) {
    p->setBrush(withAlpha(secondary, 0.1));
    p->drawRect(rect);
  }
  const QRect inner = rect.adjusted(12, 8, -12, -8);
  const SR::ContentKind kind = SR::contentKind(snippet);
  const QColor tint = kindColor(kind);
  // Centres the circle in the row whatever its height. A row 53 high with its top at 0 has its
  // centre at 26, so the circle starts at 11 and leaves 10 below.
  const QRectF iconBox(inner.left(), rect.center().y() - 16 + 1, 32, 32);
  p->save();
  if (const qreal turn = m_view->iconTurn(snippet.id); turn != 0) {
    p->translate(iconBox.center());
    p->rotate(turn);
    p->translate(-iconBox.center());
  }
  p->setBrush(withAlpha(tint, 0.15));
  p->drawEllipse(iconBox);
  QImage image;
  // A private image is never decoded here, so its thumbnail cannot appear. It shares the symbol
  // branch below with data that gives no image, where it gets the lock instead of the kind's
  // symbol.
  if (!snippet.isPrivate && snippet.imageData)
    image = ImageBytes::decode(*snippet.imageData);
  if (!image.isNull()) {
    QPainterPath circle;
    const QRectF imageBox = iconBox.adjusted(2, 2, -2, -2);
    circle.addEllipse(imageBox);
    p->save();
    p->setClipPath(circle);
    // Expanding fills the circle completely and lets the longer side run over, where the clip cuts
    // it. The box is 28 square, so an image of 400 by 200 is drawn at 56 by 28, centred.
    const QSize target = image.size().scaled(imageBox.size().toSize(), Qt::KeepAspectRatioByExpanding);
    const QRectF drawn(imageBox.center().x() - target.width() / 2.0,
                       imageBox.center().y() - target.height() / 2.0, target.width(), target.height());
    p->drawImage(drawn, image);
    p->restore();
  } else {
    drawSymbol(p, snippet.isPrivate ? QStringLiteral("lock.fill") : kindSymbol(kind), 16, tint,
               iconBox);
  }
  if (!snippet.isEnabled) drawDisabledMark(p, iconBox);
  p->restore();

  int right = inner.right();
  // These buttons are only painted, not widgets. mouseReleaseEvent() finds the one clicked through
  // the same hoverButtonRect(), so picture and hit area stay together.
  if (hovered) {
    using HB = SnippetListView::HoverButton;
    for (HB button : {HB::privacy, HB::edit, HB::remove}) {
      const QRectF b = SnippetListView::hoverButtonRect(rect, button);
      QColor fg = text, bg = withAlpha(secondary, 0.15);
      QString symbol;
      switch (button) {
        case HB::privacy:
          symbol = snippet.isPrivate ? QStringLiteral("lock.fill") : QStringLiteral("lock.open");
          if (snippet.isPrivate) {
            fg = QColor(255, 149, 0);
            bg = withAlpha(fg, 0.15);
          }
          break;
        case HB::edit: symbol = QStringLiteral("pencil"); break;
        case HB::remove:
          symbol = QStringLiteral("trash");
          fg = QColor(255, 59, 48);
          bg = withAlpha(fg, 0.15);
          break;
      }
      p->setPen(Qt::NoPen);
      p->setBrush(bg);
      p->drawEllipse(b);
      drawSymbol(p, symbol, 12, fg, b);
    }
    // While the buttons show, title, badge and age all end 12 pixels before the first of them, so
    // the text is elided anew on hover.
    right = int(SnippetListView::hoverButtonRect(rect, HB::privacy).left()) - 12;
  }
  const int left = inner.left() + 32 + 12;
  const int width = right - left + 1;
  const QFont titleFont = pixelFont(m_view->font(), 14, QFont::DemiBold);
  const QFontMetrics titleMetrics(titleFont);
  p->setFont(titleFont);
  p->setPen(text);
  const int titleWidth = width - (snippet.isPrivate ? 16 : 0);
  const QString title = titleMetrics.elidedText(oneLine(snippet.title), Qt::ElideRight, titleWidth);
  p->drawText(QRect(left, inner.top(), titleWidth, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
              title);
  if (snippet.isPrivate)
    drawSymbol(p, QStringLiteral("lock.fill"), 10, secondary,
               QRectF(left + titleMetrics.horizontalAdvance(title) + 4, inner.top(), 12, kTitleHeight));

  // The second line: the preview, then the folder badge and the age of the last use.
  const int y = inner.top() + kTitleHeight + 4;
  const QFont small = pixelFont(m_view->font(), 10);
  const QFontMetrics smallMetrics(small);
  const QString age = relativeAge(snippet.lastUsedAt);
  // The tail, folder badge plus age, is measured before anything is drawn, because it is aligned
  // to the right and the preview gets what is left.
  int tail = smallMetrics.horizontalAdvance(age);
  QString folderName;
  if (folder) {
    // The cap keeps a long folder name from taking the preview's room.
    folderName = smallMetrics.elidedText(oneLine(folder->name), Qt::ElideRight, 120);
    tail += 8 + 12 + 2 + smallMetrics.horizontalAdvance(folderName);
  }
  int x = right - tail + 1;
  p->setFont(small);
  if (folder) {
    const QRectF iconRect(x, y, 12, kLineHeight);
    if (SR::isEmojiIcon(folder->icon)) {
      p->setPen(text);
      p->drawText(iconRect, Qt::AlignCenter, folder->icon);
    } else {
      drawSymbol(p, FolderIcon::shownSymbol(folder->icon), 10, folderColor(*folder), iconRect);
    }
    p->setPen(secondary);
    p->drawText(QRect(x + 14, y, smallMetrics.horizontalAdvance(folderName) + 1, kLineHeight),
                Qt::AlignLeft | Qt::AlignVCenter, folderName);
    // Icon, gaps and name add up to the same 22 plus the name's width that went into tail, so the
    // age ends at the right edge with or without a folder.
    x += 14 + smallMetrics.horizontalAdvance(folderName) + 8;
  }
  p->setPen(secondary);
  p->drawText(QRect(x, y, smallMetrics.horizontalAdvance(age) + 1, kLineHeight),
              Qt::AlignLeft | Qt::AlignVCenter, age);
  const QFont previewFont = pixelFont(m_view->font(), 12);
  p->setFont(previewFont);
  // In a narrow row the tail can be wider than the text area; the width is then held at zero
  // instead of going negative.
  const int previewWidth = std::max(0, width - tail - 8);
  p->drawText(QRect(left, y, previewWidth, kLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
              QFontMetrics(previewFont).elidedText(oneLine(SR::previewText(snippet)),
                                                   Qt::ElideRight, previewWidth));

  if (!snippet.tags.isEmpty()) {
    int tx = left;
    const int ty = y + kLineHeight + 4;
    for (const QString& tag : snippet.tags.mid(0, 3)) {
      const int w = smallMetrics.horizontalAdvance(tag) + 8;
      const QRectF chip(tx, ty + 1, w, kTagsHeight - 2);
      p->setPen(Qt::NoPen);
      p->setBrush(withAlpha(secondary, 0.15));
      p->drawRoundedRect(chip, 3, 3);
      p->setPen(secondary);
      p->drawText(chip, Qt::AlignCenter, tag);
      tx += w + 4;
    }
    // Three tags are drawn and the others only counted: five tags show three chips and "+2".
    if (snippet.tags.size() > 3) {
      p->setPen(secondary);
      p->drawText(QRect(tx, ty, 40, kTagsHeight), Qt::AlignLeft | Qt::AlignVCenter,
                  QStringLiteral("+%1").arg(snippet.tags.size() - 3));
    }
  }
  p->restore();
  // A divider below every row but the last.
  if (m_view->snippetModel()->rowOf(snippet.id) < m_view->snippetModel()->rowCount() - 1) {
    p->setPen(withAlpha(secondary, 0.25));
    p->drawLine(QPointF(rect.left() + 12, rect.bottom() + 0.5), QPointF(rect.right(), rect.bottom() + 0.5));
  }
}

// ---- the view ----

SnippetListView::SnippetListView(SnippetListModel* model, Style style, ThemeManager* themeManager,
                                 QWidget* parent)
    : QListView(parent), m_model(model), m_style(style), m_themeManager(themeManager) {
  setModel(model);
  // The view does not take ownership of a delegate set on it; the delegate lives and dies with the
  // view because its constructor makes the view its parent.
  setItemDelegate(new SnippetRowDelegate(this));
  setObjectName(style == Style::tab ? QStringLiteral("snippetRows") : QStringLiteral("snippetPageRows"));
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setResizeMode(QListView::Adjust);
  setFrameShape(QFrame::NoFrame);
  // Without tracking, move events arrive only while a button is held, and the hover in
  // mouseMoveEvent() would not follow the pointer.
  setMouseTracking(true);
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  setSpacing(style == Style::tab ? 4 : 0);
  // Rows are measured a batch at a time between turns of the event loop: the list shows its
  // first rows at once and lays out the rest of a large library after.
  setLayoutMode(QListView::Batched);
  setBatchSize(kLayoutBatch);
  // The Snippets tab's rows take the keyboard (the arrows move the highlight); the settings
  // page's list is worked with the pointer and its buttons.
  setFocusPolicy(style == Style::tab ? Qt::StrongFocus : Qt::NoFocus);
  viewport()->setCursor(Qt::PointingHandCursor);
  if (style == Style::tab) {
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
  }
  // One animation serves the whole list. m_turning names the row it belongs to, and each step
  // repaints that row alone.
  m_turn = new QVariantAnimation(this);
  m_turn->setDuration(400);
  m_turn->setEasingCurve(QEasingCurve::InOutQuad);
  connect(m_turn, &QVariantAnimation::valueChanged, this, [this] { updateRow(m_turning); });
  if (m_themeManager)
    connect(m_themeManager, &ThemeManager::themeChanged, viewport(), qOverload<>(&QWidget::update));
}

ThemeManager* SnippetListView::themeManager() const { return m_themeManager; }

// Returns a copy, so a handler may change the library and cause a model reset while it still holds
// the snippet. The index written to out has no such protection and may be invalid when no row is
// hit.
std::optional<Snippet> SnippetListView::snippetAt(const QPoint& point, QModelIndex* out) const {
  const QModelIndex index = indexAt(point);
  if (out) *out = index;
  if (!index.isValid()) return std::nullopt;
  return m_model->snippets().at(index.row());
}

// The rectangle is empty for an id that is not shown, and updateRow() then repaints nothing.
QRect SnippetListView::rowRect(const QUuid& snippetId) const {
  const int row = m_model->rowOf(snippetId);
  return row < 0 ? QRect() : visualRect(m_model->index(row));
}

void SnippetListView::updateRow(const std::optional<QUuid>& id) {
  if (!id) return;
  const QRect r = rowRect(*id);
  if (r.isValid()) viewport()->update(r);
}

void SnippetListView::scrollToSnippet(const QUuid& snippetId) {
  const int row = m_model->rowOf(snippetId);
  if (row < 0) return;
  const QModelIndex index = m_model->index(row);
  // A row past the batches laid out so far has no place yet: the rest are laid out now.
  if (!visualRect(index).isValid() && isVisible()) {
    setLayoutMode(SinglePass);
    // Runs the layout at once instead of on a later turn of the event loop, so scrollTo() below
    // finds the row in its place. Batched mode is then put back for later layouts.
    doItemsLayout();
    setLayoutMode(Batched);
  }
  scrollTo(index);
}

void SnippetListView::setHighlightedId(const std::optional<QUuid>& id) {
  if (m_highlighted == id) return;
  const std::optional<QUuid> old = std::exchange(m_highlighted, id);
  updateRow(old);
  updateRow(id);
  // The highlighted row is the current one, the row a screen reader says.
  if (const int row = id ? m_model->rowOf(*id) : -1; row >= 0 && m_style == Style::tab)
    setCurrentIndex(m_model->index(row));
}

void SnippetListView::setRecentlyCopiedId(const std::optional<QUuid>& id) {
  const std::optional<QUuid> old = std::exchange(m_recentlyCopied, id);
  if (old == id) return;
  updateRow(old);
  updateRow(id);
  // The icon turns forward on a use and back when the moment is over.
  m_turn->stop();
  // On clearing, the row to animate is the one just left, so the old id is taken. When a second
  // snippet is used before the first one's moment is over, the first stops turning at once and the
  // new one starts.
  m_turning = id ? id : old;
  m_turn->setStartValue(id ? 0.0 : 360.0);
  m_turn->setEndValue(id ? 360.0 : 0.0);
  m_turn->start();
}

qreal SnippetListView::iconTurn(const QUuid& snippetId) const {
  // Outside a run the angle is 0, which looks the same as 360, so the icon does not jump when the
  // forward turn ends or the backward one starts.
  if (m_turning != snippetId || m_turn->state() != QAbstractAnimation::Running) return 0;
  return m_turn->currentValue().toReal();
}

QRect SnippetListView::hoverButtonRect(const QRect& row, HoverButton button) {
  const int index = button == HoverButton::privacy ? 0 : button == HoverButton::edit ? 1 : 2;
  const int right = row.right() - 12;
  // Three buttons of 24 with gaps of 8, set against the right padding. For a row whose right() is
  // 399 they start at 300, 332 and 364, and the last one ends at 387.
  const int left = right - 3 * kHoverButton - 2 * 8 + 1 + index * (kHoverButton + 8);
  return {left, row.center().y() - kHoverButton / 2, kHoverButton, kHoverButton};
}

void SnippetListView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const std::optional<Snippet> snippet = snippetAt(at);
  // Both the click in mouseReleaseEvent() and the drag in mouseMoveEvent() start from this point.
  // The base class is not called, so QListView's own pressing and dragging stay out of it.
  if (event->button() == Qt::LeftButton && snippet) m_pressAt = at;
  // A press on a row is the row's, so the window behind opens no menu of its own; a right
  // press beside the rows is the window's.
  if (snippet) event->accept();
  else event->ignore();
}

void SnippetListView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Below the system's drag distance the press remains a click, so a slight movement of the hand
  // does not start a drag; the hover is still updated meanwhile.
  if (m_pressAt && (event->buttons() & Qt::LeftButton) &&
      (at - *m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
    QModelIndex index;
    const std::optional<Snippet> snippet = snippetAt(*m_pressAt, &index);
    // Cleared before exec(), which runs its own event loop until the drop: no second drag can
    // start from this press, and a later release does not count as a click.
    m_pressAt.reset();
    if (!snippet) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(SnippetDrag::makeMimeData(SnippetDrag::Kind::snippetReorder, snippet->id));
    const QRect r = visualRect(index);
    // The image is sized in device pixels to stay sharp on dense screens: a row of 400 by 53 at a
    // ratio of 2 needs 800 by 106.
    QPixmap image(r.size() * devicePixelRatioF());
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(Qt::transparent);
    {
      // The braces end the painter before the image is scaled below; a pixmap should not be used
      // while one is still active on it.
      QPainter p(&image);
      QStyleOptionViewItem option;
      initViewItemOption(&option);
      // The row is painted at the image's corner, not where it stands in the viewport; the
      // delegate takes its position from this rectangle alone.
      option.rect = QRect(QPoint(0, 0), r.size());
      itemDelegate()->paint(&p, option, index);
    }
    drag->setPixmap(image.scaledToWidth(std::min(r.width(), 240), Qt::SmoothTransformation));
    drag->exec(Qt::MoveAction);
    return;
  }
  const std::optional<Snippet> snippet = snippetAt(at);
  const std::optional<QUuid> hovered = snippet ? std::optional<QUuid>(snippet->id) : std::nullopt;
  // Only a change of row repaints, and then just the row left and the row entered, not the list at
  // every move.
  if (hovered != m_hovered) {
    const std::optional<QUuid> old = std::exchange(m_hovered, hovered);
    updateRow(old);
    updateRow(hovered);
  }
}

void SnippetListView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // A press that became a drag has already lost its point, so the release after it is no click.
  const bool click = m_pressAt && event->button() == Qt::LeftButton;
  m_pressAt.reset();
  QModelIndex index;
  const std::optional<Snippet> snippet = snippetAt(at, &index);
  if (!click || !snippet) return;
  // The buttons count only on the hovered row, where they are visible. A hit returns even without
  // a handler, so pressing a button never uses the snippet as well.
  if (m_style == Style::page && m_hovered == snippet->id) {
    for (HoverButton button : {HoverButton::privacy, HoverButton::edit, HoverButton::remove})
      if (hoverButtonRect(visualRect(index), button).contains(at)) {
        if (onHoverButton) onHoverButton(*snippet, button);
        return;
      }
  }
  if (onUse) onUse(*snippet);
}

// Qt sends this event in place of the second press. Treated as a press, it sets the point that the
// second release needs to count as a click.
void SnippetListView::mouseDoubleClickEvent(QMouseEvent* event) {
  // A second click is a click again (each one uses the snippet).
  mousePressEvent(event);
}

void SnippetListView::leaveEvent(QEvent* event) {
  // No move event follows once the pointer is outside, so the hover is cleared here or the buttons
  // would remain on the last row.
  const std::optional<QUuid> old = std::exchange(m_hovered, std::nullopt);
  updateRow(old);
  QListView::leaveEvent(event);
}

void SnippetListView::contextMenuEvent(QContextMenuEvent* event) {
  const std::optional<Snippet> snippet = snippetAt(event->pos());
  if (!snippet) {
    event->ignore();
    return;
  }
  event->accept();
  if (onMenu) onMenu(*snippet, event->globalPos());
}

void SnippetListView::dragEnterEvent(QDragEnterEvent* event) {
  const std::optional<SnippetDrag::Payload> payload = SnippetDrag::payloadOf(event);
  // Accepted anywhere over the list, even beside the rows, because Qt sends move events only after
  // an accepted enter. dragMoveEvent() then decides point by point whether a row is there to drop
  // on.
  if (payload && payload->kind != SnippetDrag::Kind::folder) event->acceptProposedAction();
  else event->ignore();
}

void SnippetListView::dragMoveEvent(QDragMoveEvent* event) {
  const std::optional<SnippetDrag::Payload> payload = SnippetDrag::payloadOf(event);
  if (payload && payload->kind != SnippetDrag::Kind::folder &&
      snippetAt(event->position().toPoint()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void SnippetListView::dropEvent(QDropEvent* event) {
  const std::optional<SnippetDrag::Payload> payload = SnippetDrag::payloadOf(event);
  const std::optional<Snippet> target = snippetAt(event->position().toPoint());
  // The handler receives the dragged item as text in the form SnippetDrag::parse() reads, along
  // with the row dropped on. It has the last word: when it returns false the drop is ignored.
  if (payload && target && onDrop && onDrop(SnippetDrag::text(payload->kind, payload->id), target->id))
    event->acceptProposedAction();
  else
    event->ignore();
}

void SnippetListView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // Row heights follow the width (the tab's previews take one or two lines).
  scheduleDelayedItemsLayout();
}
