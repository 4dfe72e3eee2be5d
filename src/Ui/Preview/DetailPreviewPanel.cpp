// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Preview/DetailPreviewPanel.h"

#include <QAccessible>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWindow>

#include "Actions/RevealGate.h"
#include "Base/Clock.h"
#include "Base/CountText.h"
#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Diagnostics/LogText.h"
#include "Items/AppNotifications.h"
#include "Items/ThumbnailCache.h"
#include "Text/LineLists.h"
#include "Text/RtfReader.h"
#include "Text/RtfWriter.h"
#include "Ui/Dialogs/EditableRichTextView.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/TextHelpers.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Preview/MarkdownRenderer.h"
#include "Ui/Preview/PreviewImageView.h"
#include "Vault/HistoryGate.h"

namespace {

constexpr int kCopiedFeedbackMs = 1200;

// Where "Save as File" reads the item's file or picture and writes the file chosen.
DispatchQueue& saveQueue() {
  // Made at the first save and then shared by all panels of the process.
  static DispatchQueue queue(QStringLiteral("Detail panel saves"));
  return queue;
}

// Whether the symbol draws anything here (a bundled glyph or an icon of the theme).
bool symbolAvailable(const QString& symbol) {
  const QString theme = SymbolIcon::themeName(symbol);
  if (theme.isEmpty()) return false;
  return SymbolIcon::hasBundledGlyph(symbol) ||
         QIcon::hasThemeIcon(theme + QStringLiteral("-symbolic")) || QIcon::hasThemeIcon(theme);
}

// Builds a 24 point button that shows the symbol, or its name as text where the symbol cannot be
// drawn. The accessible name is set in both cases, since an icon alone tells a screen reader
// nothing.
QToolButton* symbolButton(const QString& symbol, const QString& name, const QColor& colour,
                          int size, QWidget* parent) {
  auto* button = new QToolButton(parent);
  const QPixmap pixmap = symbolAvailable(symbol)
                             ? SymbolIcon::pixmap(symbol, size, colour, parent->devicePixelRatioF())
                             : QPixmap();
  if (pixmap.isNull()) {
    button->setText(name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  } else {
    button->setIcon(QIcon(pixmap));
    button->setIconSize(QSize(size, size));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
  button->setAutoRaise(true);
  button->setAccessibleName(name);
  // A name may need more than 24 points, so the text form gets only a lower bound, while the icon
  // form is fixed to keep the row even.
  if (pixmap.isNull())
    button->setMinimumSize(24, 24);
  else
    button->setFixedSize(24, 24);
  // The button is reached with Tab but does not take the focus on a click, so a formatting button
  // leaves the focus in the editor.
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

QLabel* plainLabel(const QString& text, QWidget* parent, qreal pointSize = 12,
                   QFont::Weight weight = QFont::Normal) {
  auto* label = new QLabel(parent);
  // Set explicitly because QLabel otherwise guesses the format: a file name or clipboard value
  // containing tags would be drawn as markup instead of being shown literally.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setFont(MarkdownRenderer::systemFont(pointSize, weight));
  return label;
}

// Labels, text views and buttons read different palette roles for their text. Setting all three
// lets one helper serve each kind of widget.
void setTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  palette.setColor(QPalette::ButtonText, colour);
  widget->setPalette(palette);
}

QFrame* divider(QWidget* parent, const QColor& colour) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  // The line is nothing but its background: the Window role is filled over a height of 1 point.
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, colour);
  line->setPalette(palette);
  return line;
}

// A widget painting a rounded fill behind its children.
class CardFrame : public QWidget {
 public:
  CardFrame(const QColor& fill, qreal radius, QWidget* parent)
      : QWidget(parent), m_fill(fill), m_radius(radius) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(path, m_fill);
  }

 private:
  QColor m_fill;
  qreal m_radius;
};

// Multiplies the colour's own alpha instead of replacing it, so a colour already at 0.5 scaled by
// 0.4 ends at 0.2.
QColor withAlpha(QColor colour, qreal alpha) {
  colour.setAlphaF(colour.alphaF() * alpha);
  return colour;
}

}  // namespace

DetailPreviewPanel::DetailPreviewPanel(QWidget* parent)
    : QWidget(parent), m_preparation(new DetailPreparation(this)) {
  setAccessibleName(tr("Detail Preview"));
  setObjectName(QStringLiteral("DetailPreviewPanel"));
  // A locked history empties the panel (nothing of it stays on the accessibility bus).
  HistoryGate::shared().guard(this, [this] { setItem(nullptr); });
  // The stored width is a starting value. It holds until setPanelWidth() is called or
  // resizeEvent() measures the real width.
  m_panelWidth = Settings::detailPanelWidth.get();
  m_layout = new QVBoxLayout(this);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
  // start() emits this signal synchronously, so the slot also runs in the middle of setItem() and
  // setTextDisplayMode(), before their own rebuild.
  connect(m_preparation, &DetailPreparation::changed, this, [this] {
    // The shortened text and the count rows follow the preparation.
    bool pending = false;
    if (m_item && m_item->content())
      pending = DetailText::isPreparationPending(*m_item, *m_item->content(),
                                                 m_preparation->preparedItemId());
    // m_pendingShown is the state the content was last drawn in, so the text is redrawn only when
    // it goes from shortened to whole or back. During an edit it is left alone, because a rebuild
    // would replace the editor and lose its cursor.
    if (pending != m_pendingShown && !m_editing) rebuildContent();
    rebuildInfo();
  });
  NotificationCenter::defaultCenter().addObserver(
      AppNotifications::thumbnailCacheItemReady(), this, [this](const Notification& note) {
        if (!m_item || m_editing) return;
        // The notification may name the item in two ways: a QUuid under kItemId, or upper-case
        // text without braces under "itemId". Either match is enough.
        if (note.userInfo.value(QString::fromLatin1(AppNotifications::kItemId)).toUuid() ==
                m_item->id() ||
            note.userInfo.value(QStringLiteral("itemId")).toString() ==
                m_item->id().toString(QUuid::WithoutBraces).toUpper()) {
          // Only an image item draws the thumbnail, so for other kinds the notification changes
          // nothing here.
          if (m_item->isImage()) {
            rebuildContent();
            rebuildInfo();
          }
        }
      });
  if (ThemeManager* theme = ThemeManager::shared())
    connect(theme, &ThemeManager::themeChanged, this, &DetailPreviewPanel::rebuild);
  // The widgets are first built here, so the slots are filled before an item has been set.
  rebuild();
}

DetailPreviewPanel::~DetailPreviewPanel() = default;

ThemeColors DetailPreviewPanel::colors() const {
  // Without a theme manager the colours come from the widget's palette, so the panel can also be
  // drawn on its own.
  if (ThemeManager* theme = ThemeManager::shared()) return theme->colors();
  ThemeColors c;
  const QPalette p = palette();
  c.text = p.color(QPalette::WindowText);
  c.secondaryText = p.color(QPalette::PlaceholderText);
  c.background = p.color(QPalette::Window);
  c.secondaryBackground = p.color(QPalette::AlternateBase);
  c.accent = p.color(QPalette::Highlight);
  c.divider = p.color(QPalette::Mid);
  return c;
}

void DetailPreviewPanel::setServices(DetailPanelServices services) {
  // A callback may be left empty: the methods here test each one before they call it, and then
  // either do nothing or report a failure.
  m_services = std::move(services);
}

// Does the least rebuilding the change allows. Another id resets everything, a change of
// concealment or content redraws all three parts, and anything else refreshes the header and the
// information rows.
void DetailPreviewPanel::setItem(const ClipboardItemPtr& given) {
  // Whatever hands the panel an item, a locked history shows nothing here.
  const ClipboardItemPtr item = HistoryGate::shared().isOpen() ? given : nullptr;
  const std::optional<QUuid> id = item ? std::optional<QUuid>(item->id()) : std::nullopt;
  const std::optional<QString> content = item ? item->content() : std::nullopt;
  // Ids are compared, not pointers, so a fresh object for the same item keeps the chosen mode and
  // an open edit.
  if (id != m_shownId) {
    m_item = item;
    m_shownId = id;
    m_shownContent = content;
    m_shownConcealed = item && item->isConcealed();
    // The order matters: m_item is set before handleItemChange() logs it, and the mode is chosen
    // before the preparation starts, because start() takes both and signals at once.
    handleItemChange();
    m_mode = DetailText::defaultDisplayMode(m_item.get());
    startPreparation();
    rebuild();
    return;
  }
  const bool concealed = item && item->isConcealed();
  // Compared with a remembered flag because the item object may have been altered in place, in
  // which case old and new pointer would show the same value.
  const bool concealedChanged = concealed != m_shownConcealed;
  m_shownConcealed = concealed;
  m_item = item;
  if (concealedChanged) {
    rebuild();
    return;
  }
  if (content != m_shownContent) {
    m_shownContent = content;
    // The item now carries new text of its own, so the copy kept since the last save gives way to
    // it. Left in place, it would hide later changes to the item.
    if (m_savedForDisplay) {
      DetailPanelLog::write(
          QStringLiteral("🖊️ [InlineEdit] item.content updated — clearing savedForDisplay"));
      m_savedForDisplay.reset();
    }
    // An open edit survives this: makeContent() fills the new editor from m_edited, not from the
    // item.
    rebuild();
    return;
  }
  // The header is rebuilt even if it will look the same. Its buttons hold the previous item
  // pointer and refuse to run once m_item is another object.
  rebuildHeader();
  rebuildInfo();
}

// Ends any edit without saving and drops the state that belonged to the previous item.
void DetailPreviewPanel::handleItemChange() {
  DetailPanelLog::latency(QStringLiteral("item changed id=") +
                          (m_item ? DetailText::id8(m_item->id()) : QStringLiteral("none")));
  const bool wasEditing = m_editing;
  m_editing = false;
  m_savePending = false;
  // An answer to a save that is still under way carries the old number, so answerInlineSave()
  // ignores it instead of applying it to the new item.
  ++m_editSession;
  m_editError.clear();
  m_savedForDisplay.reset();
  // Sent after the edit state is reset but before setItem() has rebuilt the widgets, so a receiver
  // sees the new state beside the old view.
  if (wasEditing) emit editingChanged(false);
}

void DetailPreviewPanel::startPreparation() { m_preparation->start(m_item, m_mode); }

void DetailPreviewPanel::setKeyboardNavigating(bool navigating) {
  if (m_keyboardNavigating == navigating) return;
  m_keyboardNavigating = navigating;
  // Rich text and Markdown are drawn plain while the keyboard moves through items, see
  // makeTextContent(). In plain mode both states look the same, and an edit must not be disturbed.
  if (!m_editing && m_mode != TextDisplayMode::plain) rebuildContent();
}

void DetailPreviewPanel::setRevealedConcealedItemIds(const QSet<QUuid>& ids) {
  if (m_revealed == ids) return;
  m_revealed = ids;
  // The set concerns concealed items alone, so for any other item the new ids are stored without a
  // redraw.
  if (m_item && m_item->isConcealed()) rebuild();
}

void DetailPreviewPanel::setPanelWidth(double width) {
  // Set before the comparison, so that even an unchanged width puts the owner in charge and stops
  // resizeEvent() from following the widget's size.
  m_widthSet = true;
  if (qFuzzyCompare(m_panelWidth, width)) return;
  m_panelWidth = width;
  // The width decides between compact and full mode buttons and how many actions fit, so the
  // header alone depends on it.
  rebuildHeader();
}

void DetailPreviewPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Until an owner has called setPanelWidth(), the panel measures itself. A width of 0 is ignored,
  // as it would choose a header for no room at all.
  if (!m_widthSet && width() > 0 && !qFuzzyCompare(m_panelWidth, double(width()))) {
    m_panelWidth = width();
    rebuildHeader();
  }
}

void DetailPreviewPanel::setTextDisplayMode(TextDisplayMode mode) {
  if (m_mode == mode) return;
  m_mode = mode;
  // Starts a new run for the same item. For a long text this makes the preparation pending again,
  // so the shortened plain text is shown until the counts are back.
  startPreparation();
  rebuild();
}

void DetailPreviewPanel::setInfoExpanded(bool expanded) {
  if (m_infoExpanded == expanded) return;
  m_infoExpanded = expanded;
  rebuildInfo();
}

// The counts are handed over together with the id they belong to, so a reader can tell whether
// they are this item's.
QList<InfoRow> DetailPreviewPanel::infoRows() const {
  if (!m_item) return {};
  return InfoRows::rows(*m_item, {m_preparation->preparedItemId(),
                                  m_preparation->preparedWordCount(),
                                  m_preparation->preparedLineCount()});
}

void DetailPreviewPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous events come from the window system, for example when a window is restored. They
  // leave the chosen mode alone; a show made by the program goes back to the item's default.
  if (!event->spontaneous()) {
    m_mode = DetailText::defaultDisplayMode(m_item.get());
    startPreparation();
    rebuild();
  }
}

void DetailPreviewPanel::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // This only clears the running flag. A count already on a worker still ends and is accepted,
  // unless a later start() has raised the request number.
  if (!event->spontaneous()) m_preparation->cancel();
}

// Concealed and not revealed. The set of revealed ids is handed in from outside, so the panel
// never marks an item as revealed by itself.
bool DetailPreviewPanel::isHiddenConcealed(const ClipboardItem& item) const {
  return item.isConcealed() && !m_revealed.contains(item.id());
}

QString DetailPreviewPanel::shownText() const {
  // Text saved in the panel comes first, because the item may still carry the text from before the
  // save.
  if (m_savedForDisplay) return m_savedForDisplay->text;
  if (!m_item || !m_item->content() || isHiddenConcealed(*m_item)) return {};
  const QString& content = *m_item->content();
  return DetailText::shownText(
      content,
      DetailText::isPreparationPending(*m_item, content, m_preparation->preparedItemId()));
}


// ---- building -----------------------------------------------------------------------------

void DetailPreviewPanel::rebuild() {
  // The first call fills the layout from the top: header at index 0 with the divider at 1, content
  // at 2, information at 3. The later calls of replaceIn() rely on these places.
  rebuildHeader();
  rebuildContent();
  rebuildInfo();
}

static void replaceIn(QVBoxLayout* layout, QWidget*& slot, QWidget* replacement, int index,
                      int stretch = 0) {
  // `slot` is a reference to the member, so the caller's pointer moves on to the new widget here.
  // Removing the old one first keeps the index right for the insertion below.
  if (slot) {
    layout->removeWidget(slot);
    slot->hide();
    // Out of the tree at once (a lookup no longer finds it), deleted once its signals are done.
    slot->setParent(nullptr);
    slot->deleteLater();
  }
  slot = replacement;
  if (slot) layout->insertWidget(index, slot, stretch);
}

void DetailPreviewPanel::rebuildHeader() {
  QWidget* header = m_editing ? makeEditingHeader() : makeReadingHeader();
  // The divider goes in with the first header only. Later headers return to index 0 and leave the
  // divider at 1, so the parts below keep their indexes.
  if (!m_header) {
    replaceIn(m_layout, m_header, header, 0);
    m_layout->insertWidget(1, divider(this, colors().divider));
  } else {
    replaceIn(m_layout, m_header, header, 0);
  }
}

void DetailPreviewPanel::rebuildContent() {
  QWidget* content = makeContent();
  // Stretch 1 gives the content the spare height; header and information section stay at stretch
  // 0.
  replaceIn(m_layout, m_content, content, 2, 1);
}

// Marks a widget as a handle for moving the window. Called without a child, it makes an empty
// widget, which the headers use to fill the gap between their two groups of controls.
QWidget* DetailPreviewPanel::dragArea(QWidget* child) {
  QWidget* target = child ? child : new QWidget(this);
  target->installEventFilter(this);
  // eventFilter() looks for this property, so the filter can be installed on a widget without
  // making it draggable.
  target->setProperty("zelkoraDragArea", true);
  return target;
}

bool DetailPreviewPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched->property("zelkoraDragArea").toBool()) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      // The signal is sent as well as the system move, so an owner can act on the position of the
      // press. windowHandle() is null while the window has no native one, and then only the signal
      // remains.
      emit windowDragRequested(mouse->globalPosition().toPoint());
      if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
      // The press is consumed here; other buttons and other events go on to the widget.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QWidget* DetailPreviewPanel::makeReadingHeader() {
  const ThemeColors c = colors();
  auto* row = dragArea(new QWidget(this));
  row->setAccessibleName(tr("Detail header"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(10, 7, 10, 7);
  layout->setSpacing(4);
  // Without an item there is nothing to act on, so the header is a title alone and the count of
  // action buttons is 0.
  if (!m_item) {
    auto* title = dragArea(plainLabel(tr("Detail Preview"), row, 13, QFont::DemiBold));
    setTextColour(title, c.text);
    layout->addWidget(title);
    layout->addStretch(1);
    m_headerActionCount = 0;
    return row;
  }
  const ClipboardItem& item = *m_item;
  // Mode buttons make sense only for text that may be seen. A file, an image or a hidden text gets
  // a title in their place, and the title of a hidden text gives nothing of its content away.
  if (!item.content() || isHiddenConcealed(item)) {
    QString title;
    if (item.fileURL())
      title = QFileInfo(item.fileURL()->path()).fileName();
    else if (item.isImage())
      title = item.fields().originalImageFormat()
                  ? tr("Image") + QLatin1Char('.') + *item.fields().originalImageFormat()
                  : tr("Image");
    else if (!item.content())
      title = tr("Clipboard Item");
    else
      title = QStringLiteral("••••••");
    auto* label = dragArea(plainLabel(title, row, 13, QFont::DemiBold));
    label->setObjectName(QStringLiteral("headerTitle"));
    setTextColour(label, c.text);
    layout->addWidget(label);
  } else {
    // Below 430 points the mode buttons shrink to icons: 429 is compact, 430 still shows the short
    // names.
    const bool compact = m_panelWidth < 430;
    struct ModeInfo {
      TextDisplayMode mode;
      const char* symbol;
      QString shortName;
    };
    const ModeInfo modes[] = {
        {TextDisplayMode::plain, "doc.plaintext", tr("Plain")},
        {TextDisplayMode::richText, "doc.richtext", tr("Rich")},
        {TextDisplayMode::markdown, "text.badge.checkmark", QStringLiteral("M↓")}};
    for (const ModeInfo& info : modes) {
      // Rich text needs RTF data on the item. The button stays in the row, disabled and faded, so
      // the row keeps its shape from item to item.
      const bool disabled = info.mode == TextDisplayMode::richText && !item.rtfData();
      const bool current = info.mode == m_mode;
      const QColor colour = disabled  ? withAlpha(c.secondaryText, 0.4)
                            : current ? c.accent
                                      : c.secondaryText;
      auto* button = new QToolButton(row);
      button->setObjectName(QStringLiteral("mode-") + DetailText::rawValue(info.mode));
      const QString symbol = QString::fromLatin1(info.symbol);
      const QPixmap pixmap =
          symbolAvailable(symbol)
              ? SymbolIcon::pixmap(symbol, compact ? 11 : 10, colour, devicePixelRatioF())
              : QPixmap();
      if (!pixmap.isNull()) button->setIcon(QIcon(pixmap));
      button->setText(info.shortName);
      // Going without the text needs an icon to take its place. If the symbol cannot be drawn, the
      // short name stays even in the compact form.
      button->setToolButtonStyle(compact && !pixmap.isNull() ? Qt::ToolButtonIconOnly
                                                             : Qt::ToolButtonTextBesideIcon);
      button->setToolTip(compact ? info.shortName : QString());
      button->setAccessibleName(DetailText::displayName(info.mode));
      button->setCheckable(true);
      button->setChecked(current);
      button->setEnabled(!disabled);
      button->setAutoRaise(true);
      button->setFont(MarkdownRenderer::systemFont(10, QFont::Medium));
      setTextColour(button, colour);
      // `info` refers to an array that ends with this function, so the click handler takes its own
      // copy of the mode.
      const TextDisplayMode mode = info.mode;
      connect(button, &QToolButton::clicked, this, [this, mode] { setTextDisplayMode(mode); });
      layout->addWidget(button);
    }
  }
  // The empty drag area takes the free width and thereby pushes the actions to the right edge.
  layout->addWidget(dragArea(), 1);
  QList<ToolbarAction> actions = toolbarActions();
  const int visible = DetailActions::maxVisibleToolbarActions(m_panelWidth);
  // Counts the actions shown as buttons, without the "More Actions" button.
  m_headerActionCount = int(std::min<qsizetype>(actions.size(), visible));
  for (int i = 0; i < actions.size() && i < visible; ++i) {
    const ToolbarAction& action = actions[i];
    auto* button = symbolButton(action.icon, action.label, action.tint.value_or(c.secondaryText),
                                13, row);
    button->setObjectName(QStringLiteral("action-") + action.key);
    button->setToolTip(action.label);
    connect(button, &QToolButton::clicked, this, action.action);
    layout->addWidget(button);
  }
  // The actions that do not fit go into a menu, in the same order. With 7 actions and room for 4,
  // indexes 0 to 3 are buttons and 4 to 6 are menu entries.
  if (actions.size() > visible) {
    auto* more = symbolButton(QStringLiteral("ellipsis.circle"), tr("More Actions"),
                              c.secondaryText, 13, row);
    more->setObjectName(QStringLiteral("moreActions"));
    more->setToolTip(tr("More Actions"));
    more->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(more);
    for (qsizetype i = visible; i < actions.size(); ++i) {
      const ToolbarAction& action = actions[i];
      QAction* entry = menu->addAction(
          QIcon(SymbolIcon::pixmap(action.icon, 16, c.text, devicePixelRatioF())), action.label);
      // An action has the same object name as a button and as a menu entry, so a lookup by name
      // does not depend on the width.
      entry->setObjectName(QStringLiteral("action-") + action.key);
      connect(entry, &QAction::triggered, this, action.action);
    }
    more->setMenu(menu);
    layout->addWidget(more);
  }
  return row;
}

QWidget* DetailPreviewPanel::makeEditingHeader() {
  const ThemeColors c = colors();
  auto* row = dragArea(new QWidget(this));
  row->setAccessibleName(tr("Edit toolbar"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(10, 7, 10, 7);
  layout->setSpacing(4);
  // The three helpers below append to the row as they are called, so the order of the calls is the
  // order of the controls. Their references to `row` and `layout` are used only while this
  // function runs.
  auto letter = [&](const QString& text, const QString& tip, auto&& run) {
    auto* button = new QToolButton(row);
    button->setText(text);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setObjectName(QStringLiteral("edit-") + tip);
    button->setFixedSize(24, 24);
    button->setAutoRaise(true);
    button->setFont(MarkdownRenderer::systemFont(12, QFont::Medium));
    setTextColour(button, c.secondaryText);
    // The handler is stored by value in the connection, so it outlasts this function; the handlers
    // passed in capture nothing but the panel.
    connect(button, &QToolButton::clicked, this, run);
    layout->addWidget(button);
  };
  auto symbol = [&](const QString& name, const QString& tip, auto&& run) {
    auto* button = symbolButton(name, tip, c.secondaryText, 11, row);
    button->setToolTip(tip);
    button->setObjectName(QStringLiteral("edit-") + tip);
    connect(button, &QToolButton::clicked, this, run);
    layout->addWidget(button);
    return button;
  };
  auto separator = [&] {
    auto* line = new QFrame(row);
    line->setFrameShape(QFrame::VLine);
    line->setFixedHeight(16);
    layout->addWidget(line);
  };
  letter(tr("B"), tr("Bold"), [this] { toggleFontTrait(EditFormatting::FontTrait::bold); });
  letter(tr("I"), tr("Italic"), [this] { toggleFontTrait(EditFormatting::FontTrait::italic); });
  letter(tr("U"), tr("Underline"), [this] { toggleUnderline(); });
  letter(tr("S"), tr("Strikethrough"), [this] { toggleStrikethrough(); });
  separator();
  symbol(QStringLiteral("list.bullet"), tr("Bullet List"), [this] { toggleBullets(); });
  symbol(QStringLiteral("list.number"), tr("Numbered List"), [this] { toggleNumbering(); });
  separator();
  symbol(QStringLiteral("minus"), tr("Smaller"), [this] { decreaseEditFontSize(); });
  // Kept in a member so that the two size steps can change the number in place, without rebuilding
  // the toolbar.
  m_fontSizeLabel = plainLabel(QString::number(m_editFontSize), row, 11, QFont::Medium);
  m_fontSizeLabel->setObjectName(QStringLiteral("editFontSize"));
  m_fontSizeLabel->setFixedWidth(20);
  m_fontSizeLabel->setAlignment(Qt::AlignCenter);
  m_fontSizeLabel->setAccessibleName(tr("Font size"));
  layout->addWidget(m_fontSizeLabel);
  symbol(QStringLiteral("plus"), tr("Larger"), [this] { increaseEditFontSize(); });
  separator();
  // The transformations' menu hangs from a symbol: the row has no room for a word beside the
  // other controls at the panel's usual width (the word was cut, its menu mark drawn over it).
  auto* transform = symbolButton(QStringLiteral("wand.and.rays"), tr("Transform Text"),
                                 c.secondaryText, 11, row);
  transform->setToolTip(tr("Transform Text"));
  transform->setObjectName(QStringLiteral("edit-Transform"));
  transform->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(transform);
  for (TextTransformOption option : EditFormatting::allTransforms()) {
    // `option` is captured by value, since the loop variable changes with each entry.
    menu->addAction(EditFormatting::transformLabel(option), this,
                    [this, option] { applyTransform(option); });
  }
  menu->addSeparator();
  menu->addAction(tr("Clear Formatting"), this, [this] { clearFormatting(); });
  transform->setMenu(menu);
  layout->addWidget(transform);
  layout->addWidget(dragArea(), 1);
  auto* save = symbolButton(QStringLiteral("checkmark.circle.fill"), tr("Save Changes"),
                            QColor(52, 199, 89), 16, row);
  save->setObjectName(QStringLiteral("edit-Save"));
  save->setToolTip(tr("Save Changes"));
  // While the store has not answered a save, pressing again does nothing.
  save->setEnabled(!m_savePending);
  connect(save, &QToolButton::clicked, this, [this] { saveInlineEdit(); });
  layout->addWidget(save);
  return row;
}

QWidget* DetailPreviewPanel::makeContent() {
  // Reset for every kind of content; only makeTextContent() sets it again. The slot for changed()
  // compares against it.
  m_pendingShown = false;
  if (!m_item) return makeEmptyState();
  const ClipboardItem& item = *m_item;
  // Images and files are settled before the edit test, so they are drawn as such even if they also
  // carry text.
  if (item.isImage() || item.isFile()) {
    // Several files without one file of their own are listed as files, not drawn as an image.
    const bool severalFiles = item.fileURLs() && item.fileURLs()->size() > 1;
    if (item.isImage() && !severalFiles) return makeImageContent(item);
    return makeFileContent(item);
  }
  // The editor is rebuilt from members (text, error and pending state), so a rebuild in the middle
  // of an edit keeps what was typed.
  if (m_editing) {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 8, 8, 8);
    m_editErrorLabel = plainLabel(m_editError, box, 11);
    m_editErrorLabel->setObjectName(QStringLiteral("editError"));
    m_editErrorLabel->setWordWrap(true);
    setTextColour(m_editErrorLabel, QColor(255, 59, 48));
    m_editErrorLabel->setVisible(!m_editError.isEmpty());
    m_editErrorLabel->setAccessibleName(tr("Edit error"));
    layout->addWidget(m_editErrorLabel);
    m_editor = new EditableRichTextView(box);
    // Filled before the signals are connected, so setting the first text does not come back as a
    // change by the user.
    m_editor->setAttributedText(m_edited);
    m_editor->setReadOnly(m_savePending);
    // Each change is copied to m_edited at once, which is what a rebuilt editor starts from.
    connect(m_editor, &EditableRichTextView::attributedTextChanged, this, [this] {
      if (m_editor) m_edited = m_editor->attributedText();
    });
    connect(m_editor, &EditableRichTextView::selectionRangeChanged, this,
            [this](EditRange range) {
              // Empty selections are not remembered, so the last real one stays available to
              // formattingRange() after the live selection has collapsed.
              if (range.length >= 1) m_lastSelection = range;
            });
    layout->addWidget(m_editor, 1);
    return box;
  }
  // The reading view.
  DetailPanelLog::write(QStringLiteral("🖊️ [InlineEdit] READ-VIEW render — item.id=") +
                        DetailText::id8(item.id()) + QStringLiteral(" content=") +
                        (!item.content()      ? QStringLiteral("none")
                         : item.isConcealed() ? QStringLiteral("<concealed>")
                                              : LogText::summary(*item.content())) +
                        QStringLiteral(" savedForDisplay=") +
                        (m_savedForDisplay ? QStringLiteral("true") : QStringLiteral("false")));
  // After a save the text just stored is shown until the item itself brings new content. Without
  // this the old text would come back for a moment.
  if (m_savedForDisplay) return makeSavedContent();
  // An item with neither text, image nor file still gets a widget, so the content's place in the
  // layout stays filled.
  if (!item.content()) return new QWidget(this);
  return makeTextContent(item);
}

QWidget* DetailPreviewPanel::makeEmptyState() {
  const ThemeColors c = colors();
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setSpacing(8);
  // This stretch and the equal one at the end keep the icon and its line of text in the vertical
  // middle.
  layout->addStretch(1);
  auto* icon = new QLabel(box);
  icon->setPixmap(SymbolIcon::pixmap(QStringLiteral("square.dashed"), 32,
                                     withAlpha(c.secondaryText, 0.5), devicePixelRatioF()));
  icon->setAlignment(Qt::AlignCenter);
  layout->addWidget(icon);
  auto* text = plainLabel(tr("Select an item to preview"), box, 12);
  text->setAlignment(Qt::AlignCenter);
  setTextColour(text, c.secondaryText);
  layout->addWidget(text);
  layout->addStretch(1);
  return box;
}

// Wraps a finished view in a padded, rounded card. The view was made as a child of the panel and
// moves to the card here, so it is deleted together with the outer widget.
QWidget* DetailPreviewPanel::makeTextCard(QWidget* body) {
  auto* outer = new QWidget(this);
  auto* outerLayout = new QVBoxLayout(outer);
  outerLayout->setContentsMargins(12, 12, 12, 12);
  auto* card = new CardFrame(withAlpha(colors().secondaryBackground, 0.5), 6, outer);
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(8, 8, 8, 8);
  body->setParent(card);
  cardLayout->addWidget(body);
  outerLayout->addWidget(card);
  return outer;
}

// In rich text mode the view is drawn from `rtf` and `text` serves only as the fallback, so a
// caller that shortens `text` must not ask for rich text.
QWidget* DetailPreviewPanel::makeTextView(const QString& text, TextDisplayMode mode,
                                          const std::optional<QByteArray>& rtf) {
  const ThemeColors c = colors();
  auto* view = new QTextBrowser(this);
  view->setObjectName(QStringLiteral("detailText"));
  view->setAccessibleName(tr("Item text"));
  view->setFrameShape(QFrame::NoFrame);
  // Keeps the browser from following links by itself; a click arrives only as anchorClicked,
  // handled below.
  view->setOpenLinks(false);
  view->setAttribute(Qt::WA_TranslucentBackground);
  view->viewport()->setAutoFillBackground(false);
  QPalette palette = view->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Text, c.text);
  view->setPalette(palette);
  view->setFont(MarkdownRenderer::systemFont(11));
  view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                                Qt::LinksAccessibleByMouse);
  connect(view, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // Clipboard text decides where a link points, so only web and mail addresses are passed on. A
    // click on a file: link, for instance, does nothing.
    if ((scheme == QStringLiteral("http") || scheme == QStringLiteral("https") ||
         scheme == QStringLiteral("mailto")) &&
        m_services.openUrl)
      m_services.openUrl(url);
  });
  // Stays false in plain mode and when the RTF is missing or cannot be read. The text is then set
  // as plain text at the end, so the view is not left empty.
  bool drawn = false;
  if (mode == TextDisplayMode::richText && rtf) {
    QTextDocument document;
    // Read into a local document, so a failed read leaves nothing half drawn in the view.
    if (RtfReader::read(*rtf, &document).ok()) {
      // Runs without a colour of their own take the theme's text colour.
      QTextCursor cursor(&document);
      for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
          const QTextFragment fragment = it.fragment();
          if (fragment.charFormat().hasProperty(QTextFormat::ForegroundBrush)) continue;
          QTextCharFormat format;
          format.setForeground(c.text);
          cursor.setPosition(fragment.position());
          cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
          cursor.mergeCharFormat(format);
        }
      }
      view->document()->setDefaultFont(MarkdownRenderer::systemFont(12));
      // The local document ends with this block, so the view gets a copy that has the view as its
      // parent.
      view->setDocument(document.clone(view));
      drawn = true;
    }
  } else if (mode == TextDisplayMode::markdown) {
    MarkdownRenderer::fillDocument(view->document(), MarkdownRenderer::render(text, c.text));
    drawn = true;
  }
  if (!drawn) view->setPlainText(text);
  view->setMinimumHeight(40);
  return view;
}

// The caller has made sure that the item has content, which is dereferenced below.
QWidget* DetailPreviewPanel::makeTextContent(const ClipboardItem& item) {
  // Comes before the content is touched, so no view ever holds a hidden text.
  if (isHiddenConcealed(item)) return makeConcealedCard();
  const QString& content = *item.content();
  const bool pending =
      DetailText::isPreparationPending(item, content, m_preparation->preparedItemId());
  m_pendingShown = pending;
  TextDisplayMode mode = m_mode;
  // A pending text is shown shortened, which works only in plain mode: the rich view would draw
  // the whole RTF. Moving by keyboard also stays plain, to spare the parsing for each item passed.
  if (pending || m_keyboardNavigating) mode = TextDisplayMode::plain;
  // The chosen mode can be rich text while the item has no RTF, for example after the item was
  // replaced by a version without it.
  if (mode == TextDisplayMode::richText && !item.rtfData()) mode = TextDisplayMode::plain;
  return makeTextCard(makeTextView(DetailText::shownText(content, pending), mode, item.rtfData()));
}

QWidget* DetailPreviewPanel::makeSavedContent() {
  const AttributedString& saved = *m_savedForDisplay;
  // The saved text exists only as an attributed string, whereas makeTextView() reads RTF bytes.
  // The formats therefore take a detour: into a document, out as RTF, and back in while drawing.
  std::optional<QByteArray> rtf;
  if (m_mode == TextDisplayMode::richText) {
    QTextDocument document;
    MarkdownRenderer::fillDocument(&document, saved);
    const QByteArray bytes = RtfWriter::write(document);
    if (!bytes.isEmpty()) rtf = bytes;
  }
  // The chosen mode is kept, except for rich text without any RTF bytes, which falls back to
  // plain.
  return makeTextCard(makeTextView(saved.text, rtf || m_mode != TextDisplayMode::richText
                                                   ? m_mode
                                                   : TextDisplayMode::plain,
                                   rtf));
}

// Stands in for a hidden text. It holds nothing taken from the item, so neither the screen nor the
// accessibility tree gives away so much as its length.
QWidget* DetailPreviewPanel::makeConcealedCard() {
  auto* outer = new QWidget(this);
  auto* outerLayout = new QVBoxLayout(outer);
  outerLayout->setContentsMargins(12, 12, 12, 12);
  const QColor orange(255, 149, 0);
  auto* card = new CardFrame(withAlpha(orange, 0.1), 6, outer);
  auto* layout = new QHBoxLayout(card);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(6);
  auto* lock = new QLabel(card);
  lock->setPixmap(SymbolIcon::pixmap(QStringLiteral("lock.fill"), 11, orange, devicePixelRatioF()));
  layout->addWidget(lock);
  auto* title = plainLabel(tr("Concealed Content"), card, 11, QFont::Medium);
  setTextColour(title, orange);
  layout->addWidget(title);
  layout->addStretch(1);
  auto* reveal = new QPushButton(tr("Reveal"), card);
  reveal->setObjectName(QStringLiteral("revealButton"));
  reveal->setAccessibleName(tr("Reveal"));
  reveal->setFlat(true);
  reveal->setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("eye"), 11, orange, devicePixelRatioF())));
  setTextColour(reveal, orange);
  connect(reveal, &QPushButton::clicked, this, [this] { requestReveal(); });
  layout->addWidget(reveal);
  outerLayout->addWidget(card);
  outerLayout->addStretch(1);
  return outer;
}

void DetailPreviewPanel::requestReveal() {
  if (!m_item) return;
  // A reference of its own keeps the item alive until the request is answered, even if the panel
  // has moved on to another one.
  ClipboardItemPtr item = m_item;
  // A service set by the owner takes over the whole request, and neither the gate nor the
  // notification below is used.
  if (m_services.revealItem) {
    m_services.revealItem(item);
    return;
  }
  QPointer<DetailPreviewPanel> self(this);
  auto granted = [self, item](bool ok) {
    if (!ok) return;
    QVariantMap info;
    info.insert(QString::fromLatin1(AppNotifications::kItemId), QVariant::fromValue(item->id()));
    // The panel is not redrawn here. The text appears once setRevealedConcealedItemIds() brings a
    // set that contains this id.
    NotificationCenter::defaultCenter().post(AppNotifications::revealConcealedItem(), nullptr,
                                             info);
  };
  if (RevealGate::hasShared())
    RevealGate::shared().requestReveal(item, QStringLiteral("reveal"), granted);
  else
    granted(true);
}

QWidget* DetailPreviewPanel::makeImageContent(const ClipboardItem& item) {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(8, 8, 8, 8);
  const QImage thumbnail = ThumbnailCache::shared().cachedThumbnail(item.id());
  // The thumbnail is asked for and a placeholder is shown. When it arrives, the observer set up in
  // the constructor rebuilds the content, and this method then finds it in the cache.
  if (thumbnail.isNull()) {
    ThumbnailCache::shared().requestThumbnail(item);
    auto* waiting = plainLabel(tr("Loading…"), box, 11);
    waiting->setAlignment(Qt::AlignCenter);
    waiting->setAccessibleName(tr("Loading image"));
    layout->addWidget(waiting, 1);
    return box;
  }
  auto* view = new PreviewImageView(box);
  view->setImage(thumbnail);
  view->setCornerRadius(4);
  view->setAccessibleName(tr("Image"));
  layout->addWidget(view, 1);
  return box;
}

QWidget* DetailPreviewPanel::makeFileContent(const ClipboardItem& item) {
  const ThemeColors c = colors();
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(8);
  QList<QUrl> urls;
  // A list counts only from two files on; otherwise the single address is used. With neither, the
  // area stays empty.
  if (item.fileURLs() && item.fileURLs()->size() >= 2)
    urls = *item.fileURLs();
  else if (item.fileURL())
    urls = {*item.fileURL()};
  QFileIconProvider icons;
  // At most five files are drawn, so a large selection neither fills the panel nor loads an icon
  // for each file.
  for (qsizetype i = 0; i < urls.size() && i < 5; ++i) {
    auto* tile = new QWidget(box);
    auto* tileLayout = new QVBoxLayout(tile);
    tileLayout->setSpacing(4);
    auto* icon = new QLabel(tile);
    icon->setPixmap(icons.icon(QFileInfo(urls[i].toLocalFile())).pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    tileLayout->addWidget(icon);
    // Taken from the path of the URL, so an address that is not a local file has a name too.
    const QString name = QFileInfo(urls[i].path()).fileName();
    auto* label = plainLabel(name, tile, 11, QFont::Medium);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    setTextColour(label, c.text);
    tileLayout->addWidget(label);
    tile->setAccessibleName(name);
    layout->addWidget(tile);
  }
  // With 8 files there are 5 tiles, and the line below counts the remaining 3.
  if (urls.size() > 5) {
    auto* more = plainLabel(QStringLiteral("+ ") + CountText::count(urls.size() - 5, tr("more file"), tr("more files")), box, 10);
    more->setAlignment(Qt::AlignCenter);
    setTextColour(more, c.secondaryText);
    layout->addWidget(more);
  }
  layout->addStretch(1);
  return box;
}

// Builds the whole section anew each time. Without an item it is an empty widget, which still
// holds its place at index 3.
void DetailPreviewPanel::rebuildInfo() {
  const ThemeColors c = colors();
  auto* section = new QWidget(this);
  section->setObjectName(QStringLiteral("infoSection"));
  section->setAccessibleName(tr("Information"));
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (m_item) {
    auto* header = new QToolButton(section);
    header->setObjectName(QStringLiteral("infoHeader"));
    header->setAutoRaise(true);
    header->setText(tr("Information") + QStringLiteral("    ") +
                    (m_infoExpanded ? tr("Hide") : tr("Show")));
    header->setIcon(QIcon(SymbolIcon::pixmap(
        m_infoExpanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"), 10,
        c.secondaryText, devicePixelRatioF())));
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setFont(MarkdownRenderer::systemFont(12, QFont::Bold));
    header->setAccessibleName(tr("Information"));
    header->setAccessibleDescription(m_infoExpanded ? tr("Expanded") : tr("Collapsed"));
    setTextColour(header, c.text);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The click replaces the section that contains this very button, which works because
    // replaceIn() deletes the old widgets later, not at once.
    connect(header, &QToolButton::clicked, this, [this] { setInfoExpanded(!m_infoExpanded); });
    auto* headerBox = new QWidget(section);
    auto* headerLayout = new QHBoxLayout(headerBox);
    headerLayout->setContentsMargins(16, 6, 16, 6);
    headerLayout->addWidget(header);
    layout->addWidget(headerBox);
    auto* line = new QWidget(section);
    auto* lineLayout = new QHBoxLayout(line);
    lineLayout->setContentsMargins(12, 0, 12, 0);
    lineLayout->addWidget(divider(line, c.divider));
    layout->addWidget(line);
    if (m_infoExpanded) {
      auto* rowsBox = new QWidget(section);
      auto* rowsLayout = new QVBoxLayout(rowsBox);
      rowsLayout->setContentsMargins(0, 4, 0, 4);
      rowsLayout->setSpacing(0);
      bool first = true;
      for (const InfoRow& row : infoRows()) {
        // A line goes in front of every row but the first, so 4 rows have 3 lines between them.
        if (!first) {
          auto* sep = new QWidget(rowsBox);
          auto* sepLayout = new QHBoxLayout(sep);
          sepLayout->setContentsMargins(12, 0, 12, 0);
          sepLayout->addWidget(divider(sep, c.divider));
          rowsLayout->addWidget(sep);
        }
        first = false;
        auto* rowWidget = new QWidget(rowsBox);
        rowWidget->setObjectName(QStringLiteral("infoRow-") + row.label);
        auto* rowLayout = new QHBoxLayout(rowWidget);
        rowLayout->setContentsMargins(16, 5, 16, 5);
        rowLayout->setSpacing(8);
        auto* label = plainLabel(row.label, rowWidget, 12);
        setTextColour(label, c.secondaryText);
        rowLayout->addWidget(label, 0, Qt::AlignTop);
        rowLayout->addStretch(1);
        if (!row.icon.isNull()) {
          auto* icon = new QLabel(rowWidget);
          // Scaled to exactly 16 by 16 without regard to the proportions, so the values beside the
          // icons line up.
          icon->setPixmap(QPixmap::fromImage(row.icon.scaled(16, 16, Qt::IgnoreAspectRatio,
                                                             Qt::SmoothTransformation)));
          rowLayout->addWidget(icon, 0, Qt::AlignVCenter);
        }
        auto* value = plainLabel(row.value, rowWidget, 12);
        value->setObjectName(QStringLiteral("infoValue"));
        setTextColour(value, c.text);
        value->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // A value with an icon stays on one line beside it. Other values can be long, such as a
        // path, so they wrap and can be selected.
        if (row.icon.isNull()) {
          value->setWordWrap(true);
          value->setTextInteractionFlags(Qt::TextSelectableByMouse);
          // Caps the value at three lines with 2 points to spare: a line spacing of 15 gives 47.
          // The label's font must be set before this, and plainLabel() has done so.
          value->setMaximumHeight(value->fontMetrics().lineSpacing() * 3 + 2);
        }
        value->setAccessibleName(row.label + QStringLiteral(": ") + row.value);
        rowLayout->addWidget(value, 0, Qt::AlignTop);
        rowsLayout->addWidget(rowWidget);
      }
      layout->addWidget(rowsBox);
    }
  }
  replaceIn(m_layout, m_info, section, 3);
}

// ---- actions ----------------------------------------------------------------------------

QList<ToolbarAction> DetailPreviewPanel::toolbarActions() {
  // Gives each action a handler that leads to runAction(), for use by a button or a menu entry.
  if (!m_item) return {};
  QList<ToolbarAction> actions = DetailActions::toolbarActions(*m_item, m_showCopiedFeedback);
  ClipboardItemPtr item = m_item;
  QPointer<DetailPreviewPanel> self(this);
  for (ToolbarAction& action : actions) {
    // The handler keeps the key and not the action, because the list it sits in is copied and then
    // discarded.
    const QString key = action.key;
    action.action = [self, item, key] {
      // A handler belongs to the item it was built for. If the panel is gone or shows another
      // object, the click is dropped rather than applied to the wrong item.
      if (!self || self->m_item != item) return;
      self->runAction(key);
    };
  }
  return actions;
}

// The result tells whether the item offers this key, not whether the action succeeded; failures
// are reported separately.
bool DetailPreviewPanel::runAction(const QString& key) {
  if (!m_item) return false;
  bool listed = false;
  // The list is worked out again from the item as it is now, so a caller cannot run an action that
  // the toolbar would not offer.
  for (const ToolbarAction& action : DetailActions::toolbarActions(*m_item, false))
    listed = listed || action.key == key;
  if (!listed) return false;
  // Held for the rest of the call, because a service such as deleteItem may lead to setItem() and
  // so replace m_item.
  const ClipboardItemPtr item = m_item;
  if (key == QStringLiteral("copy")) {
    copyWithFeedback();
  } else if (key == QStringLiteral("paste")) {
    if (m_services.pasteItem) m_services.pasteItem(item);
  } else if (key == QStringLiteral("delete")) {
    if (m_services.deleteItem) m_services.deleteItem(item->id());
  } else if (key == QStringLiteral("edit")) {
    beginInlineEdit();
  } else if (key == QStringLiteral("open")) {
    openItem();
  } else if (key == QStringLiteral("reveal")) {
    if (m_services.revealInFileManager && item->fileURL())
      m_services.revealInFileManager(*item->fileURL());
  } else if (key == QStringLiteral("copyPlain")) {
    // A missing service counts as a failure, so the user gets a message instead of a copy that
    // silently did not happen.
    const bool ok = m_services.copyPlainText && m_services.copyPlainText(item);
    if (ok && m_services.playCopySound) m_services.playCopySound();
    if (!ok) reportError(tr("The text could not be put on the clipboard."));
  } else if (key == QStringLiteral("save")) {
    saveItemToFile();
  } else if (key == QStringLiteral("share")) {
    shareItem();
  }
  return true;
}

void DetailPreviewPanel::reportError(const QString& message) {
  if (m_services.showError) m_services.showError(message);
}

void DetailPreviewPanel::copyWithFeedback() {
  // As with the plain copy, a missing service is treated as a failed one. Sound and feedback
  // follow only after a copy that worked.
  const bool ok = m_services.copyItem && m_services.copyItem(m_item);
  if (!ok) {
    reportError(tr("The item could not be put on the clipboard."));
    return;
  }
  if (m_services.playCopySound) m_services.playCopySound();
  m_showCopiedFeedback = true;
  // Replaces the button whose click may have led here; its deletion is put off until the click is
  // done.
  rebuildHeader();
  Clock::shared().callAfter(kCopiedFeedbackMs, this, [this] {
    // The feedback may already have ended, and then there is no need to build the header again.
    if (!m_showCopiedFeedback) return;
    m_showCopiedFeedback = false;
    rebuildHeader();
  });
}

// Tries the item's forms in a fixed order: a single link, its file, its list of files, then its
// picture written to a file. A text without a link ends with nothing opened.
void DetailPreviewPanel::openItem() {
  const ClipboardItemPtr item = m_item;
  QPointer<DetailPreviewPanel> self(this);
  auto open = [self, item] {
    if (!self) return;
    auto& s = self->m_services;
    if (!s.openUrl) return;
    // If the link cannot be opened, the search goes on with the file forms instead of reporting an
    // error at once.
    if (const auto link = DetailActions::singleLinkOf(*item)) {
      if (s.openUrl(*link)) return;
    }
    if (item->fileURL()) {
      if (!s.openUrl(*item->fileURL()))
        self->reportError(tr("The file could not be opened."));
      return;
    }
    if (item->fileURLs() && !item->fileURLs()->isEmpty()) {
      for (const QUrl& url : *item->fileURLs()) s.openUrl(url);
      return;
    }
    if (!item->isImage()) return;
    QString error;
    // A picture has no address of its own, so it is written to a file for the program that opens
    // it. An empty path means the writing failed, with the reason in `error`.
    const QString path = DetailActions::writePreviewImageFile(
        *item, self, DetailActions::kPreviewFileKeepMs, &error);
    if (path.isEmpty()) {
      self->reportError(tr("The image could not be opened: %1").arg(error));
      return;
    }
    if (!s.openUrl(QUrl::fromLocalFile(path)))
      self->reportError(tr("The image could not be opened."));
  };
  if (item->isConcealed() && RevealGate::hasShared()) {
    RevealGate::shared().requestReveal(item, QStringLiteral("open"),
                                       [open](bool granted) { if (granted) open(); });
    return;
  }
  open();
}

void DetailPreviewPanel::saveItemToFile() {
  const ClipboardItemPtr item = m_item;
  QPointer<DetailPreviewPanel> self(this);
  auto present = [self, item] {
    if (!self || !self->m_services.chooseSaveFile) return;
    const QString path = self->m_services.chooseSaveFile(DetailActions::suggestedSaveName(*item),
                                                         DetailActions::saveFilter(*item));
    // An empty path is a cancelled choice. The panel is tested again because it may have been
    // deleted while the user was choosing.
    if (path.isEmpty() || !self) return;
    // The item's file or picture is read, and the file written, on a worker.
    saveQueue().async([self, path, source = DetailActions::saveSourceOf(*item)] {
      QString error;
      const bool saved = DetailActions::writeToFile(source, path, &error);
      // The error belongs on the main thread, where the panel can be tested and used. A successful
      // save says nothing.
      Dispatch::mainAsync([self, saved, error] {
        if (self && !saved) self->reportError(tr("The file could not be saved: %1").arg(error));
      });
    });
  };
  if (item->isConcealed()) {
    // A concealed item leaves the program only after the gate has agreed; without a gate nothing
    // is saved.
    if (!RevealGate::hasShared()) return;
    RevealGate::shared().requestReveal(item, QStringLiteral("save-as-file"),
                                       [present](bool granted) { if (granted) present(); });
    return;
  }
  present();
}

void DetailPreviewPanel::shareItem() {
  const ClipboardItemPtr item = m_item;
  if (!item) return;
  QPointer<DetailPreviewPanel> self(this);
  // The program's share menu where there is one; else the item goes to the mail program as a
  // message body (its text, or the address of its file).
  auto share = [self, item] {
    if (!self) return;
    if (self->m_services.shareItem) {
      self->m_services.shareItem(item);
      return;
    }
    if (!self->m_services.openUrl) return;
    QString body;
    // Text goes before the file address. An item with neither, such as a bare picture, leaves the
    // body empty and no mail is started.
    if (item->content())
      body = *item->content();
    else if (item->fileURL())
      body = item->fileURL()->toString();
    if (body.isEmpty()) return;
    QUrl mail(QStringLiteral("mailto:"));
    QUrlQuery query;
    // The body is encoded first, so that characters with a meaning in a query do not cut it short:
    // "a&b" goes in as "a%26b".
    query.addQueryItem(QStringLiteral("body"), QString::fromUtf8(QUrl::toPercentEncoding(body)));
    mail.setQuery(query);
    if (!self->m_services.openUrl(mail)) self->reportError(tr("No mail program took the item."));
  };
  if (item->isConcealed()) {
    // The same rule as for saving: without a gate a concealed item is not shared.
    if (!RevealGate::hasShared()) return;
    RevealGate::shared().requestReveal(item, QStringLiteral("share"),
                                       [share](bool granted) { if (granted) share(); });
    return;
  }
  share();
}

// ---- inline editing ---------------------------------------------------------------------

void DetailPreviewPanel::beginInlineEdit() {
  // Concealed text cannot be edited here, not even after it has been revealed.
  if (!m_item || !m_item->content() || m_item->isConcealed()) return;
  AttributedString start;
  bool fromRtf = false;
  if (const auto& rtf = m_item->rtfData()) {
    QTextDocument document;
    if (RtfReader::read(*rtf, &document).ok() && !document.isEmpty()) {
      // The RTF's formats over the stored text (so that its line endings stay as stored).
      const QString stored = *m_item->content();
      // One format for each UTF-16 unit of the document, plus one at each block's end for the line
      // feed that toPlainText() puts between blocks. An index into the plain text is thus an index
      // into this list, with one entry left over at the end.
      QList<QTextCharFormat> formats;
      for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
          for (int k = 0; k < it.fragment().length(); ++k)
            formats.append(it.fragment().charFormat());
        formats.append(block.charFormat());
      }
      const QString docText = document.toPlainText();
      // The formats can be carried over only if both texts agree apart from their line endings,
      // since the mapping goes purely by position.
      if (docText == QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))) {
        QList<QTextCharFormat> mapped;
        qsizetype at = 0;
        // CR LF takes two places in the stored text but one in the document, so `at` waits on the
        // CR. For "a\r\nb" the units take formats 0, 1, 1 and 2.
        for (qsizetype i = 0; i < stored.size(); ++i) {
          mapped.append(formats.value(at));
          if (!(stored[i] == QLatin1Char('\r') && i + 1 < stored.size() &&
                stored[i + 1] == QLatin1Char('\n')))
            ++at;
        }
        start = EditFormatting::fromFormats(stored, mapped);
      } else {
        // The texts differ, so the document's own text is edited instead. The cut drops the last
        // block's extra format.
        start = EditFormatting::fromFormats(docText, formats.mid(0, docText.size()));
      }
      fromRtf = true;
    }
  }
  // Used when the item has no RTF, or when its RTF cannot be read or is empty.
  if (!fromRtf) start = EditFormatting::plain(*m_item->content());
  m_originalEdit = start;
  m_edited = start;
  m_editFontSize = EditFormatting::kDefaultFontSize;
  m_lastSelection.reset();
  m_editError.clear();
  m_editing = true;
  m_savePending = false;
  // A new number for this edit, so an answer meant for an earlier one cannot close it.
  ++m_editSession;
  rebuildHeader();
  rebuildContent();
  emit editingChanged(true);
  // Comes after rebuildContent(), which makes the editor that is to get the focus.
  if (m_editor) m_editor->setFocus();
}

bool DetailPreviewPanel::saveInlineEdit() {
  // Leaves the edit without storing anything, and the view goes back to the item's text.
  auto close = [this] {
    m_editing = false;
    m_savePending = false;
    ++m_editSession;
    m_editError.clear();
    rebuild();
    emit editingChanged(false);
  };
  // A second call while the store still owes an answer is refused, so one edit is not stored
  // twice.
  if (!m_editing || m_savePending) return false;
  if (m_editor) m_edited = m_editor->attributedText();
  if (!m_item) {
    close();
    return false;
  }
  const QString text = m_edited.text;
  // A text of nothing but white space is not stored. The edit closes and the item keeps what it
  // had.
  if (text.trimmed().isEmpty()) {
    close();
    return false;
  }
  std::optional<QByteArray> rtf;
  // RTF is written only for an item that had some. An item that was plain is stored as plain text,
  // and formats applied during the edit are then not passed to the store.
  if (m_item->rtfData()) {
    QTextDocument document;
    MarkdownRenderer::fillDocument(&document, m_edited);
    const QByteArray bytes = RtfWriter::write(document);
    if (!bytes.isEmpty()) rtf = bytes;
  }
  DetailPanelLog::write(QStringLiteral("🖊️ [InlineEdit] SAVE — item.id=") +
                        DetailText::id8(m_item->id()) + QStringLiteral(" text=") +
                        LogText::summary(text) + QStringLiteral(" hasRTF=") +
                        (rtf ? QStringLiteral("true") : QStringLiteral("false")));
  if (!m_services.editItem) {
    // Takes the same way as a refusal by the store: the editor stays open with its text and shows
    // the reason.
    answerInlineSave(m_editSession, m_edited, false, tr("the history is not open"));
    return false;
  }
  // The editor stays, read only, until the store answers; its answer closes it or says why not.
  m_savePending = true;
  m_editError.clear();
  if (m_editErrorLabel) m_editErrorLabel->setVisible(false);
  if (m_editor) m_editor->setReadOnly(true);
  rebuildHeader();
  // The session and the text are captured as handed over, so the answer is matched to this edit
  // and shows exactly what was stored.
  const quint64 session = m_editSession;
  const AttributedString saved = m_edited;
  QPointer<DetailPreviewPanel> self(this);
  m_services.editItem(m_item, text, rtf,
                      [self, session, saved](bool stored, const QString& reason) {
                        if (self) self->answerInlineSave(session, saved, stored, reason);
                      });
  // True only if the store accepted the text within the call. With an answer still to come the
  // result is false, although the save may yet succeed.
  return !m_editing;
}

void DetailPreviewPanel::answerInlineSave(quint64 session, const AttributedString& saved,
                                          bool stored, const QString& reason) {
  // The number changes when an edit begins or ends or another item is shown, so a late or repeated
  // answer stops here.
  if (session != m_editSession || !m_editing) return;
  // False when the call comes from saveInlineEdit() without a store. The Save button was never
  // switched off then, and the header needs no rebuild.
  const bool wasPending = m_savePending;
  m_savePending = false;
  if (!stored) {
    // The editor stays open with the text as typed; nothing is shown as saved.
    m_editError = reason.isEmpty() ? tr("Not saved.") : tr("Not saved: %1").arg(reason);
    if (m_editErrorLabel) {
      m_editErrorLabel->setText(m_editError);
      m_editErrorLabel->setVisible(true);
    }
    if (m_editor) m_editor->setReadOnly(false);
    if (wasPending) rebuildHeader();
    DetailPanelLog::write(QStringLiteral("🖊️ [InlineEdit] ⚠️ save refused: ") +
                          (reason.isEmpty() ? QStringLiteral("no reason given") : reason));
    return;
  }
  // makeContent() shows this text from the rebuild below on, until setItem() brings changed
  // content or another item.
  m_savedForDisplay = saved;
  m_editing = false;
  ++m_editSession;
  m_editError.clear();
  DetailPanelLog::write(
      QStringLiteral("🖊️ [InlineEdit] savedForDisplay set, isEditingInPanel=false"));
  // Looked up only for the log lines that follow; what the panel shows does not depend on it.
  const ClipboardItemPtr shown =
      m_item && m_services.displayedItem ? m_services.displayedItem(m_item->id()) : nullptr;
  if (shown) {
    DetailPanelLog::write(
        QStringLiteral("🖊️ [InlineEdit] displayItems updated: content=") +
        (shown->content() ? LogText::summary(*shown->content()) : QStringLiteral("none")));
  } else {
    DetailPanelLog::write(
        QStringLiteral("🖊️ [InlineEdit] ⚠️ item NOT found in displayItems after save"));
  }
  rebuild();
  emit editingChanged(false);
}

void DetailPreviewPanel::applyEdited(const AttributedString& text) {
  if (m_savePending) return;  // the text handed to the history stays as it was handed
  m_edited = text;
  // Pushes the new text into the editor, so the view and m_edited stay the same after a formatting
  // command.
  if (m_editor) m_editor->setAttributedText(text);
}

void DetailPreviewPanel::setEditedText(const AttributedString& text) { applyEdited(text); }

// The live selection of the editor, else the remembered one, when it fits the text.
static std::optional<EditRange> formattingRange(EditableRichTextView* editor,
                                                const AttributedString& text,
                                                const std::optional<EditRange>& remembered) {
  // A live selection of at least one character wins. Otherwise the remembered one is offered, and
  // usableRange() checks it against the text, which may have become shorter since.
  if (editor) {
    const EditRange live = editor->selectionRange();
    if (live.length >= 1) return EditFormatting::usableRange(text, live);
  }
  return EditFormatting::usableRange(text, remembered);
}

void DetailPreviewPanel::toggleFontTrait(EditFormatting::FontTrait trait) {
  // The editor's text is fetched first, here and in the commands below. A command that started
  // from an older m_edited would undo the latest typing when its result is written back.
  if (m_editor) m_edited = m_editor->attributedText();
  applyEdited(EditFormatting::toggleFontTrait(
      m_edited, formattingRange(m_editor, m_edited, m_lastSelection), trait));
}

void DetailPreviewPanel::toggleUnderline() {
  if (m_editor) m_edited = m_editor->attributedText();
  applyEdited(EditFormatting::toggleUnderline(
      m_edited, formattingRange(m_editor, m_edited, m_lastSelection)));
}

void DetailPreviewPanel::toggleStrikethrough() {
  if (m_editor) m_edited = m_editor->attributedText();
  applyEdited(EditFormatting::toggleStrikethrough(
      m_edited, formattingRange(m_editor, m_edited, m_lastSelection)));
}

void DetailPreviewPanel::toggleBullets() {
  if (m_editor) m_edited = m_editor->attributedText();
  // The list commands share one routine that works on lines; only the function that turns the
  // lines into a list and back differs.
  applyEdited(EditFormatting::applyLineTransform(
      m_edited, formattingRange(m_editor, m_edited, m_lastSelection), LineLists::toggleBullets));
}

void DetailPreviewPanel::toggleNumbering() {
  if (m_editor) m_edited = m_editor->attributedText();
  applyEdited(EditFormatting::applyLineTransform(
      m_edited, formattingRange(m_editor, m_edited, m_lastSelection),
      LineLists::toggleNumbering));
}

void DetailPreviewPanel::decreaseEditFontSize() {
  // At the smallest size the command ends before it touches the text. Each step is 1, so the size
  // cannot pass the limit.
  if (m_editFontSize <= EditFormatting::kMinFontSize) return;
  if (m_editor) m_edited = m_editor->attributedText();
  m_editFontSize -= 1;
  applyEdited(EditFormatting::applyFontSize(
      m_edited, formattingRange(m_editor, m_edited, m_lastSelection), m_editFontSize));
  // The range above covers text that exists already; this sets the size for what is typed next.
  if (m_editor) m_editor->setTypingFontSize(m_editFontSize);
  if (m_fontSizeLabel) m_fontSizeLabel->setText(QString::number(m_editFontSize));
}

void DetailPreviewPanel::increaseEditFontSize() {
  // The counterpart at the upper limit: once the largest size is reached, text and label stay as
  // they are.
  if (m_editFontSize >= EditFormatting::kMaxFontSize) return;
  if (m_editor) m_edited = m_editor->attributedText();
  m_editFontSize += 1;
  applyEdited(EditFormatting::applyFontSize(
      m_edited, formattingRange(m_editor, m_edited, m_lastSelection), m_editFontSize));
  if (m_editor) m_editor->setTypingFontSize(m_editFontSize);
  if (m_fontSizeLabel) m_fontSizeLabel->setText(QString::number(m_editFontSize));
}

void DetailPreviewPanel::applyTransform(TextTransformOption option) {
  if (m_editor) m_edited = m_editor->attributedText();
  // Takes no range: a transformation is given the whole text, whatever is selected.
  applyEdited(EditFormatting::applyTransform(m_edited, option));
}

void DetailPreviewPanel::clearFormatting() {
  if (m_editor) m_edited = m_editor->attributedText();
  // Like the transformations, this is handed the whole text and does not look at the selection.
  applyEdited(EditFormatting::clearFormatting(m_edited));
}
