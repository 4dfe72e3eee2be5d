// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Shelves/PasteStackView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDrag>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "Base/CountText.h"
#include "Base/UserDefaults.h"
#include "History/HistoryPaste.h"
#include "Ui/HistoryList/ItemDragCoordinator.h"
#include "Ui/HistoryList/ItemDragData.h"
#include "Ui/Kit/BackgroundMaterial.h"
#include "Ui/Kit/OwnDrags.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"

// ---- rows -------------------------------------------------------------------------------------

namespace PasteStackRows {

namespace {

// The first `count` grapheme clusters of `text`.
QString firstGraphemes(const QString& text, int count) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int taken = 0;
  // Steps over cluster boundaries instead of QChars, so an emoji or a letter with a combining mark
  // is not cut in half. toNextBoundary gives -1 once the end has been reached: for "abc" and a
  // count of 100 the fourth step fails and the text comes back whole.
  while (taken < count) {
    if (finder.toNextBoundary() < 0) return text;
    ++taken;
  }
  return text.left(finder.position());
}

}  // namespace

// Falls through from non-empty content to the filename and then to a word for the kind, so empty
// content counts the same as none. The cut at 100 clusters bounds what a row has to lay out for
// its two lines.
QString previewText(const ClipboardItem& item) {
  const std::optional<QString>& content = item.content();
  if (content && !content->isEmpty()) {
    // A concealed text never stands on the panel in the clear.
    if (item.isConcealed()) return firstGraphemes(item.displayContent(), 100);
    return firstGraphemes(*content, 100);
  }
  if (item.filename()) return *item.filename();
  return item.isImage() ? QCoreApplication::translate("PasteStackView", "Image")
                        : QCoreApplication::translate("PasteStackView", "Clipboard item");
}

// The image test comes first, so an image that also has a file URL gets the photo symbol and not
// the document.
Icon iconFor(const ClipboardItem& item) {
  if (item.isImage()) return Icon::photo;
  if (item.fileURL()) return Icon::doc;
  return Icon::text;
}

// The result is an index into the queue's own order, where the newest item stands at 0. With three
// items it is 0 for newest first and 2 for oldest first. An empty queue gives -1, which equals no
// row's index.
int nextToPasteIndex(int count, bool newestFirst) {
  if (count <= 0) return -1;
  return newestFirst ? 0 : count - 1;
}

// Builds one row per item at the same index, a null item included, which keeps the default preview
// and icon. PasteStackView::reload pairs rows and items by index and depends on the equal length.
// The order setting moves the marker, not the rows.
QList<Row> rows(const QList<ClipboardItemPtr>& items, bool newestFirst) {
  QList<Row> result;
  const int next = nextToPasteIndex(int(items.size()), newestFirst);
  for (int i = 0; i < items.size(); ++i) {
    Row row;
    row.index = i;
    if (const ClipboardItemPtr& item = items.at(i)) {
      row.preview = previewText(*item);
      row.icon = iconFor(*item);
    }
    row.isNextToPaste = i == next;
    result.append(row);
  }
  return result;
}

QString footerText(int count) {
  return QCoreApplication::translate("PasteStackView", "%1 remaining")
      .arg(CountText::count(count, QCoreApplication::translate("PasteStackView", "item"),
                            QCoreApplication::translate("PasteStackView", "items")));
}

bool readNewestFirst() {
  const QVariant value = UserDefaults::standard().value(Settings::pasteStackNewestFirst.key());
  // A stored value counts only if its type is bool. A missing value, or one of another type such
  // as the text "false", reads as true instead of being converted.
  return value.typeId() == QMetaType::Bool ? value.toBool() : true;
}

QMimeData* dragData(const PasteboardOutlet::Pass& pass, const ClipboardItem& item) {
  std::unique_ptr<QMimeData> data = ItemDragData::mimeData(pass, item);
  // The row's own id: the history's views take no drop of it.
  data->removeFormat(ItemDragData::itemIdType());
  // Upper or lower case makes no difference to the reader, but the form without braces does: it
  // has the 36 characters that draggedId demands.
  data->setData(kDragType, item.id().toString(QUuid::WithoutBraces).toUpper().toUtf8());
  // Ownership passes to the caller. The row's drag code hands the pointer straight on to
  // QDrag::setMimeData, which takes it over.
  return data.release();
}

std::optional<QUuid> draggedId(const QMimeData* data) {
  if (!data || !data->hasFormat(kDragType)) return std::nullopt;
  const QByteArray bytes = data->data(kDragType);
  // With the stateless flag a UTF-8 sequence cut off at the end counts as an error, where a
  // stateful decoder would wait for the rest.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // decode returns a proxy that does its work when it is converted to QString, so hasError has to
  // be asked after this line.
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  // Only the plain textual form: 36 characters with hyphens.
  if (text.size() != 36) return std::nullopt;
  const QUuid id = QUuid::fromString(text);
  if (id.isNull()) return std::nullopt;
  return id;
}

std::optional<Move> moveOnEnter(const QList<ClipboardItemPtr>& items, const QUuid& dragged,
                                const QUuid& target) {
  // Finds the first item with the id, skipping null entries, and gives -1 when there is none.
  const auto position = [&items](const QUuid& id) {
    for (int i = 0; i < items.size(); ++i)
      if (items.at(i) && items.at(i)->id() == id) return i;
    return -1;
  };
  const int from = position(dragged);
  int to = position(target);
  // No move is needed when the drag enters the row of its own item, and none is possible when
  // either id is not in the list.
  if (from < 0 || to < 0 || from == to) return std::nullopt;
  // The destination is an insertion offset counted before the move: an item moved down lands
  // just after the row it entered.
  if (from < to) ++to;
  // For A B C D, dragging A onto C finds 0 and 2 and gives {0, 3}, which makes B C A D. Dragging D
  // onto B finds 3 and 1 and gives {3, 1}, which makes A D B C. In both directions the item ends
  // up at the place of the row it entered.
  return Move{from, to};
}

}  // namespace PasteStackRows

// ---- painting helpers ---------------------------------------------------------------------------

namespace {

const ThemeColors& themeColors() {
  // Static because the function returns a reference: the fallback palette has to outlive the call.
  static const ThemeColors fallback = ThemeColors::defaultPalette(ColorScheme::light);
  ThemeManager* themes = ThemeManager::shared();
  return themes ? themes->colors() : fallback;
}

QColor withAlpha(QColor colour, double opacity) {
  // Scales the alpha the colour already has instead of replacing it, so a colour at 0.5 with an
  // opacity of 0.6 ends at 0.3.
  colour.setAlphaF(colour.alphaF() * opacity);
  return colour;
}

// Taken from the widget's palette and not from the theme, so the rows' highlight can differ from
// the title symbol, which uses the theme's accent.
QColor systemAccent(const QWidget& widget) { return widget.palette().color(QPalette::Highlight); }

QColor primaryText() { return themeColors().text; }
QColor secondaryText() { return themeColors().secondaryText; }

QFont systemFont(double points, QFont::Weight weight = QFont::Normal) {
  QFont font = QApplication::font();
  font.setPointSizeF(points);
  font.setWeight(weight);
  return font;
}

// The stack symbol of the title: three layers seen from above.
void paintStackSymbol(QPainter& painter, const QRectF& box, const QColor& colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(colour, 1.4);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const double w = box.width(), h = box.height();
  for (int layer = 0; layer < 3; ++layer) {
    // The layers start at 0.12, 0.34 and 0.56 of the height and are 0.4 high each, so they overlap
    // and the lowest ends at 0.96, inside the box.
    const double top = box.top() + h * (0.12 + 0.22 * layer);
    QPolygonF diamond;
    diamond << QPointF(box.left() + w * 0.5, top) << QPointF(box.right() - w * 0.05, top + h * 0.2)
            << QPointF(box.left() + w * 0.5, top + h * 0.4)
            << QPointF(box.left() + w * 0.05, top + h * 0.2);
    if (layer == 0) {
      painter.drawPolygon(diamond);
    } else {
      // Left, bottom and right corner: the lower layers show just their front edges. The diamonds
      // are not filled, so full outlines would show through the layer above.
      painter.drawPolyline(QPolygonF{diamond.at(3), diamond.at(2), diamond.at(1)});
    }
  }
  painter.restore();
}

// The header: dragging its background moves the panel, its buttons work as buttons.
class PasteStackHeader : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    QWidget* hit = childAt(event->position().toPoint());
    // Climbs from the deepest child under the pointer to the header, so a press on something
    // inside a button counts as a press on the button and does not start a window move.
    for (QWidget* w = hit; w && w != this; w = w->parentWidget())
      if (qobject_cast<QAbstractButton*>(w)) return QWidget::mousePressEvent(event);
    QWindow* handle = window()->windowHandle();
    // Where the window system takes over the move, m_dragging stays false and the move handler
    // does nothing. Otherwise the pointer's offset from the window's corner is kept, and
    // mouseMoveEvent subtracts it, so the grabbed point stays under the pointer.
    if (handle && handle->startSystemMove()) return;
    m_dragFrom = event->globalPosition().toPoint() - window()->pos();
    m_dragging = true;
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (m_dragging) window()->move(event->globalPosition().toPoint() - m_dragFrom);
  }
  void mouseReleaseEvent(QMouseEvent*) override { m_dragging = false; }

 private:
  QPoint m_dragFrom;
  bool m_dragging = false;
};

// The title's stack symbol in the theme's accent.
class StackSymbol : public QWidget {
 public:
  explicit StackSymbol(QWidget* parent) : QWidget(parent) { setFixedSize(14, 14); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The inset of one pixel leaves room for the 1.4 wide pen, which reaches 0.7 beyond the path.
    paintStackSymbol(painter, QRectF(rect()).adjusted(1, 1, -1, -1), themeColors().accent);
  }
};

class Divider : public QWidget {
 public:
  explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), withAlpha(themeColors().divider.isValid() ? themeColors().divider
                                                                        : secondaryText(),
                                       0.3));
  }
};

QIcon tintedIcon(const QString& symbol, int size, const QColor& colour) {
  const QPixmap pixmap = SymbolIcon::pixmap(symbol, size, colour, qApp->devicePixelRatio());
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QString plainButtonStyle() {
  return QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }");
}

}  // namespace

// ---- the view -----------------------------------------------------------------------------------

PasteStackView::PasteStackView(HistoryPaste& paste, QObject* history,
                               std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), m_paste(&paste), m_history(history), m_onClose(std::move(onClose)) {
  setObjectName(QStringLiteral("PasteStackView"));
  setAccessibleName(tr("Paste Stack"));
  setMinimumSize(280, 120);
  // paintEvent fills a rounded shape, and the corners outside it can show what lies behind the
  // window only with this attribute.
  setAttribute(Qt::WA_TranslucentBackground);
  // Has to be read before the order buttons and the rows are made: the segment lambda checks the
  // button that matches it, and reload places the marker by it.
  m_newestFirst = PasteStackRows::readNewestFirst();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Header.
  auto* header = new PasteStackHeader(this);
  header->setObjectName(QStringLiteral("PasteStackHeader"));
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(12, 8, 12, 6);
  headerColumn->setSpacing(6);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(6);
  m_closeButton = new QToolButton(header);
  m_closeButton->setObjectName(QStringLiteral("PasteStackClose"));
  m_closeButton->setAccessibleName(tr("Close"));
  m_closeButton->setToolTip(tr("Close"));
  m_closeButton->setStyleSheet(plainButtonStyle());
  m_closeButton->setIconSize(QSize(14, 14));
  m_closeButton->setIcon(tintedIcon(QStringLiteral("xmark.circle.fill"), 14, secondaryText()));
  m_closeButton->setCursor(Qt::ArrowCursor);
  connect(m_closeButton, &QToolButton::clicked, this, [this] {
    if (m_onClose) m_onClose();
  });
  titleRow->addWidget(m_closeButton);
  titleRow->addWidget(new StackSymbol(header));
  auto* title = new QLabel(tr("Paste Stack"), header);
  title->setFont(systemFont(10, QFont::DemiBold));
  titleRow->addWidget(title);
  titleRow->addStretch(1);
  headerColumn->addLayout(titleRow);

  // The order switch, two segments.
  auto* segments = new QWidget(header);
  segments->setObjectName(QStringLiteral("PasteStackOrder"));
  segments->setAccessibleName(tr("Paste order"));
  auto* segmentRow = new QHBoxLayout(segments);
  segmentRow->setContentsMargins(0, 0, 0, 0);
  segmentRow->setSpacing(0);
  m_order = new QButtonGroup(this);
  m_order->setExclusive(true);
  const auto segment = [&](const QString& label, bool value, const char* corners) {
    auto* button = new QToolButton(segments);
    button->setText(label);
    button->setAccessibleName(label);
    button->setCheckable(true);
    button->setChecked(m_newestFirst == value);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFont(systemFont(8.5));
    button->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid palette(mid); %1 padding: 2px 6px;"
        " background: palette(button); color: palette(button-text); }"
        "QToolButton:checked { background: palette(highlight); color: palette(highlighted-text);"
        " border-color: palette(highlight); }").arg(QLatin1String(corners)));
    // Id 1 stands for newest first and 0 for oldest first. The idClicked handler and
    // setNewestFirst use the same mapping.
    m_order->addButton(button, value ? 1 : 0);
    segmentRow->addWidget(button);
  };
  // The left segment goes without a right border, so the edge it shares with the right one is not
  // drawn double.
  segment(tr("Newest first"), true,
          "border-top-left-radius: 5px; border-bottom-left-radius: 5px; border-right: none;");
  segment(tr("Oldest first"), false,
          "border-top-right-radius: 5px; border-bottom-right-radius: 5px;");
  // idClicked comes from clicks and not from setChecked, so the setChecked in setNewestFirst does
  // not lead back here.
  connect(m_order, &QButtonGroup::idClicked, this, [this](int id) { setNewestFirst(id == 1); });
  headerColumn->addWidget(segments);
  column->addWidget(header);
  column->addWidget(new Divider(this));

  // The list, or the hint while the stack is empty.
  m_body = new QStackedWidget(this);
  auto* empty = new QWidget(m_body);
  empty->setObjectName(QStringLiteral("PasteStackEmpty"));
  auto* emptyColumn = new QVBoxLayout(empty);
  emptyColumn->setContentsMargins(0, 20, 0, 20);
  emptyColumn->setSpacing(8);
  emptyColumn->addStretch(1);
  auto* emptyIcon = new QLabel(empty);
  emptyIcon->setAlignment(Qt::AlignCenter);
  emptyIcon->setPixmap(SymbolIcon::pixmap(QStringLiteral("doc.on.clipboard"), 24,
                                          withAlpha(secondaryText(), 0.6),
                                          qApp->devicePixelRatio()));
  emptyColumn->addWidget(emptyIcon);
  auto* emptyText = new QLabel(tr("Copy items to add them to the stack"), empty);
  emptyText->setAlignment(Qt::AlignCenter);
  emptyText->setWordWrap(true);
  emptyText->setFont(systemFont(8.5));
  emptyText->setStyleSheet(QStringLiteral("color: %1;").arg(secondaryText().name(QColor::HexArgb)));
  emptyColumn->addWidget(emptyText);
  emptyColumn->addStretch(1);
  // The hint becomes page 0 and the scroll area, added later, page 1. reload and
  // isShowingEmptyState address the pages by these numbers.
  m_body->addWidget(empty);

  auto* scroll = new QScrollArea(m_body);
  scroll->setObjectName(QStringLiteral("PasteStackScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  // The list takes the width of the viewport, so the rows follow the panel's width and wrap or
  // elide their text instead of needing a horizontal bar.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->viewport()->setAutoFillBackground(false);
  m_list = new QWidget(scroll);
  m_list->setObjectName(QStringLiteral("PasteStackList"));
  m_list->setAccessibleName(tr("Paste stack items"));
  m_list->setAutoFillBackground(false);
  m_listLayout = new QVBoxLayout(m_list);
  m_listLayout->setContentsMargins(6, 4, 6, 4);
  m_listLayout->setSpacing(2);
  // This stretch has to stay the last entry of the layout: reload inserts the rows in front of it,
  // and it pushes a short list to the top.
  m_listLayout->addStretch(1);
  scroll->setWidget(m_list);
  m_body->addWidget(scroll);
  column->addWidget(m_body, 1);

  // Footer.
  m_footerDivider = new Divider(this);
  column->addWidget(m_footerDivider);
  m_footer = new QWidget(this);
  auto* footerRow = new QHBoxLayout(m_footer);
  footerRow->setContentsMargins(12, 6, 12, 6);
  m_count = new QLabel(m_footer);
  m_count->setFont(systemFont(7.5));
  m_count->setStyleSheet(QStringLiteral("color: %1;").arg(secondaryText().name(QColor::HexArgb)));
  footerRow->addWidget(m_count);
  footerRow->addStretch(1);
  auto* hint = new QLabel(tr("Paste to pop"), m_footer);
  hint->setFont(systemFont(7.5));
  // HexArgb writes the alpha into the style sheet; the default form of name() would drop the 0.7.
  hint->setStyleSheet(
      QStringLiteral("color: %1;").arg(withAlpha(secondaryText(), 0.7).name(QColor::HexArgb)));
  footerRow->addWidget(hint);
  column->addWidget(m_footer);

  if (ThemeManager* themes = ThemeManager::shared())
    connect(themes, &ThemeManager::themeChanged, this, qOverload<>(&QWidget::update));
  // Comes last because it fills the pages, divider, footer and count label built above.
  reload();
}

PasteStackView::~PasteStackView() = default;

// Gives the queue's owner only while m_history is set, so callers fetch it anew for each use and
// test for null instead of using m_paste directly.
HistoryPaste* PasteStackView::paste() const { return m_history ? m_paste : nullptr; }

bool PasteStackView::isShowingEmptyState() const { return m_body->currentIndex() == 0; }

// isHidden reports the footer's own hidden flag. isVisible would also be false while the panel
// itself is not on screen, and the text would be lost then.
QString PasteStackView::footerText() const { return m_footer->isHidden() ? QString() : m_count->text(); }

void PasteStackView::setNewestFirst(bool newestFirst) {
  // Sets the switch for calls that did not start with a click; after a click the button is checked
  // already.
  if (QAbstractButton* button = m_order->button(newestFirst ? 1 : 0)) button->setChecked(true);
  // Compares the stored setting as well as the member, so a setting changed elsewhere is written
  // again even if this view already shows the wanted order.
  if (newestFirst == m_newestFirst && PasteStackRows::readNewestFirst() == newestFirst) return;
  m_newestFirst = newestFirst;
  Settings::pasteStackNewestFirst.set(newestFirst);
  reload();
  if (HistoryPaste* stack = paste()) stack->refreshPasteStackNextItem();
}

// Takes a snapshot of the queue and leaves m_items, m_rows and m_rowWidgets at the same length,
// with one index meaning the same item in all three. The rows report back by that index. Without a
// queue the snapshot is empty and the hint appears.
void PasteStackView::reload() {
  const HistoryPaste* stack = paste();
  m_items = stack ? stack->pasteStack().items() : QList<ClipboardItemPtr>{};
  m_rows = PasteStackRows::rows(m_items, m_newestFirst);
  // The row widgets are kept and refilled: a row being dragged stays while the queue reorders
  // under it.
  while (m_rowWidgets.size() < m_rows.size()) {
    auto* row = new PasteStackItemRow(*this, m_list);
    m_listLayout->insertWidget(int(m_rowWidgets.size()), row);
    m_rowWidgets.append(row);
  }
  // Surplus widgets go from the end, whichever item left the queue. When the first of three items
  // goes, the third widget is dropped and the other two are refilled below.
  while (m_rowWidgets.size() > m_rows.size()) {
    PasteStackItemRow* row = m_rowWidgets.takeLast();
    row->hide();
    m_listLayout->removeWidget(row);
    // Deletion is deferred so that a handler still running in this row, such as the click on its
    // Remove button, can finish first.
    row->deleteLater();
  }
  for (int i = 0; i < m_rows.size(); ++i) m_rowWidgets.at(i)->setRow(m_rows.at(i), m_items.at(i));
  const bool empty = m_rows.isEmpty();
  m_body->setCurrentIndex(empty ? 0 : 1);
  m_footerDivider->setVisible(!empty);
  m_footer->setVisible(!empty);
  m_count->setText(PasteStackRows::footerText(int(m_rows.size())));
}

// The result says whether the drag carries a stack id, not whether something moved. A drag over
// its own row, or over a position that is out of range, is still accepted. The dragged item is
// looked up by id each time, since its index changes as the queue reorders under the drag.
bool PasteStackView::dragEnteredRow(int position, const QMimeData* data) {
  const std::optional<QUuid> dragged = PasteStackRows::draggedId(data);
  if (!dragged) return false;
  if (position < 0 || position >= m_items.size() || !m_items.at(position)) return true;
  const std::optional<PasteStackRows::Move> move =
      PasteStackRows::moveOnEnter(m_items, *dragged, m_items.at(position)->id());
  if (HistoryPaste* stack = paste(); move && stack) stack->reorderPasteStack({move->from}, move->to);
  return true;
}

void PasteStackView::removeRow(int position) {
  if (HistoryPaste* stack = paste()) stack->removeFromPasteStack(position);
}

void PasteStackView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), 12, 12);
  painter.setClipPath(clip);
  // Without a theme manager the palette's window colour is the ground; a translucent window with
  // no fill would show what is behind it.
  if (ThemeManager* themes = ThemeManager::shared())
    BackgroundMaterial::paint(painter, QRectF(rect()), *themes);
  else
    painter.fillRect(rect(), palette().window());
}

void PasteStackView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

// ---- one row ------------------------------------------------------------------------------------

PasteStackItemRow::PasteStackItemRow(PasteStackView& view, QWidget* parent)
    : QWidget(parent), m_view(view) {
  setAcceptDrops(true);
  setAttribute(Qt::WA_Hover);
  auto* layout = new QHBoxLayout(this);
  // The marker, icon and text are painted; the layout keeps room for them left of the button.
  layout->setContentsMargins(8 + 16 + 8 + 14 + 8, 6, 8, 6);
  layout->addStretch(1);
  m_remove = new QToolButton(this);
  m_remove->setAccessibleName(tr("Remove"));
  m_remove->setToolTip(tr("Remove from the stack"));
  m_remove->setStyleSheet(plainButtonStyle());
  m_remove->setIconSize(QSize(8, 8));
  m_remove->setIcon(tintedIcon(QStringLiteral("xmark"), 8, withAlpha(secondaryText(), 0.5)));
  m_remove->setCursor(Qt::ArrowCursor);
  // Reads the index at the time of the click, so a widget that was refilled removes the item it
  // shows now and not the one it was made for.
  connect(m_remove, &QToolButton::clicked, this, [this] { m_view.removeRow(m_row.index); });
  layout->addWidget(m_remove, 0, Qt::AlignVCenter);
  const QFontMetrics metrics(systemFont(8.5, QFont::Medium));
  // Room for two lines and the layout's margins of 6 above and below: a line spacing of 14 gives
  // 40. One-line rows get the same minimum, so the list keeps an even rhythm.
  setMinimumHeight(metrics.lineSpacing() * 2 + 12);
}

void PasteStackItemRow::setRow(const PasteStackRows::Row& row, const ClipboardItemPtr& item) {
  m_row = row;
  // The row keeps a weak reference and does not hold the item alive; a drag has to lock it first.
  m_item = item;
  setAccessibleName(row.preview);
  setAccessibleDescription(row.isNextToPaste ? tr("Next to paste")
                                             : tr("Item %1").arg(row.index + 1));
  // Every Remove button has the same name, so the description tells a screen reader which item it
  // belongs to.
  m_remove->setAccessibleDescription(row.preview);
  update();
}

void PasteStackItemRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor accent = systemAccent(*this);
  // The half-pixel inset puts the one-pixel outline on pixel centres and keeps it inside the
  // widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (m_row.isNextToPaste) {
    painter.setPen(QPen(withAlpha(accent, 0.25), 1));
    painter.setBrush(withAlpha(accent, 0.12));
    painter.drawRoundedRect(box, 6, 6);
  }
  const double middle = height() / 2.0;
  // The marker slot: the arrow on the next row, the row's number elsewhere.
  const QRectF slot(8, 0, 16, height());
  if (m_row.isNextToPaste) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    const double cx = slot.center().x();
    painter.drawPolygon(QPolygonF{QPointF(cx - 2.5, middle - 3.5), QPointF(cx + 3.5, middle),
                                  QPointF(cx - 2.5, middle + 3.5)});
  } else {
    painter.setFont(systemFont(7, QFont::Medium));
    painter.setPen(withAlpha(secondaryText(), 0.6));
    painter.drawText(slot, Qt::AlignCenter, QString::number(m_row.index + 1));
  }
  // The kind.
  const QColor iconColour = m_row.isNextToPaste ? accent : secondaryText();
  const QRectF iconBox(8 + 16 + 8, middle - 7, 14, 14);
  if (m_row.icon == PasteStackRows::Icon::text) {
    painter.setPen(QPen(iconColour, 1.3, Qt::SolidLine, Qt::RoundCap));
    const double widths[] = {11, 8, 11, 6};
    for (int i = 0; i < 4; ++i) {
      // The four strokes lie 3, 5.8, 8.6 and 11.4 below the top of the 14 high box, and the uneven
      // widths make them look like a paragraph.
      const double y = iconBox.top() + 3 + i * 2.8;
      painter.drawLine(QPointF(iconBox.left() + 1.5, y), QPointF(iconBox.left() + 1.5 + widths[i], y));
    }
  } else {
    const QString symbol =
        m_row.icon == PasteStackRows::Icon::photo ? QStringLiteral("photo") : QStringLiteral("doc");
    painter.drawPixmap(iconBox.topLeft(),
                       SymbolIcon::pixmap(symbol, 13, iconColour, devicePixelRatioF()));
  }
  // The text, at most two lines.
  const QFont font = systemFont(8.5, m_row.isNextToPaste ? QFont::Medium : QFont::Normal);
  painter.setFont(font);
  painter.setPen(m_row.isNextToPaste ? primaryText() : withAlpha(primaryText(), 0.8));
  // The icon box ends at 8 + 16 + 8 + 14 = 46, so the text starts at 54. That is the left margin
  // the constructor reserves, and the two must change together.
  const double left = iconBox.right() + 8;
  const double right = m_remove->geometry().left() - 8;
  const QFontMetricsF metrics(font);
  QTextLayout text(m_row.preview, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  text.setTextOption(option);
  // The floor of 10 keeps the line width positive when the panel is so narrow that the button
  // reaches the text's start.
  const double width = std::max(10.0, right - left);
  QList<QString> lines;
  text.beginLayout();
  for (int i = 0; i < 2; ++i) {
    QTextLine line = text.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    QString piece = m_row.preview.mid(line.textStart(), line.textLength());
    // If text remains after the second line, the piece is taken from that line's start to the end
    // of the preview, so elidedText has something to cut and adds the ellipsis. With 60 characters
    // and lines of 25, line two ends at 50, and characters 25 to 59 are elided to the width.
    if (i == 1 && line.textStart() + line.textLength() < m_row.preview.size())
      piece = metrics.elidedText(m_row.preview.mid(line.textStart()).simplified(), Qt::ElideRight,
                                 width);
    // Each piece is drawn as a single line, so a line break left inside it becomes a space.
    lines.append(piece.trimmed().replace(QLatin1Char('\n'), QLatin1Char(' ')));
  }
  text.endLayout();
  const double lineHeight = metrics.lineSpacing();
  // Centres the block of lines: in a row 40 high with a line height of 14, two lines start at 6
  // and a single one at 13.
  double y = middle - lineHeight * lines.size() / 2.0;
  for (const QString& line : lines) {
    painter.drawText(QRectF(left, y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(line, Qt::ElideRight, width));
    y += lineHeight;
  }
}

void PasteStackItemRow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    m_pressed = true;
    m_pressAt = event->position().toPoint();
  }
  QWidget::mousePressEvent(event);
}

void PasteStackItemRow::mouseMoveEvent(QMouseEvent* event) {
  // The button test keeps an m_pressed left over from an earlier press from starting a drag once
  // the button is up.
  if (!m_pressed || !(event->buttons() & Qt::LeftButton)) return;
  // Counts the horizontal and vertical way together: with a start distance of 10, a move of 6
  // across and 4 down is enough.
  if ((event->position().toPoint() - m_pressAt).manhattanLength() <
      QApplication::startDragDistance())
    return;
  // Cleared before the drag is tried, so one press starts at most one attempt, even if the item is
  // gone or the pass is refused.
  m_pressed = false;
  // The local strong pointer keeps the item alive while exec runs its own event loop, in which the
  // queue may let go of it.
  const ClipboardItemPtr item = m_item.lock();
  if (!item) return;
  // Out through the history's gates, as every drag of an item.
  const std::optional<PasteboardOutlet::Pass> pass = ItemDragCoordinator::shared().dragPass({item});
  if (!pass) return;
  // Qt deletes the drag object itself when the drag is over. Nothing after exec touches the row,
  // which reload may have dropped in the meantime.
  auto* drag = new QDrag(this);
  drag->setMimeData(PasteStackRows::dragData(*pass, *item));
  drag->setPixmap(grab());
  // The picture is the whole row, so the press position in row coordinates is also the right spot
  // in the picture, and it appears under the pointer just where it was grabbed.
  drag->setHotSpot(m_pressAt);
  // Copy only: a move would let a file manager move the user's own file away; the rows reorder
  // the queue themselves while the drag passes over them.
  drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void PasteStackItemRow::dragEnterEvent(QDragEnterEvent* event) {
  // The item id acts only in a drag of this program.
  if (OwnDrags::isOwn(event->mimeData()) && m_view.dragEnteredRow(m_row.index, event->mimeData())) {
    // Copy is the one action the drag offers, so the answer is copy even though the queue is
    // reordered.
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void PasteStackItemRow::dragMoveEvent(QDragMoveEvent* event) {
  // Checks the drag but moves nothing. The reordering belongs to dragEnterEvent, which comes once
  // on entering a row, while this event repeats as the pointer moves.
  if (OwnDrags::isOwn(event->mimeData()) && PasteStackRows::draggedId(event->mimeData())) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

// Qt delivers a drop only where the drag was last accepted, so the origin is not tested again.
// Accepting reports success to the drag's source.
void PasteStackItemRow::dropEvent(QDropEvent* event) {
  // The queue was reordered while the drag moved over the rows.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}
