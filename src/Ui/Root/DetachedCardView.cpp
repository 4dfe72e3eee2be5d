// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/HistoryCopy.h"
#include "Ui/Root/DetachedCardView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVariantAnimation>
#include <algorithm>

#include "Base/Clock.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "History/HistoryEditing.h"
#include "History/HistoryFeed.h"
#include "Media/TextToSpeechManager.h"
#include "Platform/FileManager.h"
#include "Text/LinkDetector.h"
#include "Ui/ContextMenu/CustomTagEditor.h"
#include "Ui/HistoryList/CardContextMenu.h"
#include "Ui/HistoryList/CardTextEditor.h"
#include "Ui/HistoryList/CardView.h"
#include "Ui/HistoryList/ItemDragGesture.h"
#include "Ui/HistoryList/RowActions.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"
#include "Ui/Kit/LinkOpener.h"
#include "Ui/Dialogs/EditTextWindow.h"
#include "Ui/Preview/QuickLookPreview.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Root/RootItemDialogs.h"

namespace {

constexpr int kDotSize = 12;
constexpr int kDotSpacing = 8;
constexpr double kPlateRadius = 20;

void paintDot(QPainter& painter, const QRectF& rect, QColor fill) {
  painter.setRenderHint(QPainter::Antialiasing);
  fill.setAlphaF(0.9);
  painter.setBrush(fill);
  painter.setPen(QPen(QColor(0, 0, 0, 51), 0.5));
  painter.drawEllipse(rect.adjusted(0.25, 0.25, -0.25, -0.25));
}

// A plain yellow or green dot of the chrome bar; it does nothing.
class ChromeDot : public QWidget {
 public:
  ChromeDot(QColor colour, QWidget* parent) : QWidget(parent), m_colour(colour) {
    setFixedSize(kDotSize, kDotSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void setOpacity(double opacity) {
    m_opacity = opacity;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    paintDot(painter, QRectF(rect()), m_colour);
  }

 private:
  QColor m_colour;
  double m_opacity = 0;
};

// Where the program's desktop parts of the item menu come from.
DetachedCardView::CompleteMenuActions& completeMenuActions() {
  static DetachedCardView::CompleteMenuActions complete;
  return complete;
}

}  // namespace

// ---- the close dot ----

StickyNoteCloseDot::StickyNoteCloseDot(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("stickyNoteClose"));
  setFixedSize(kDotSize, kDotSize);
  setCursor(Qt::ArrowCursor);
  setToolTip(tr("Close (Ctrl+W)"));
  setAccessibleName(tr("Close Sticky Note"));
  setFocusPolicy(Qt::NoFocus);
}

void StickyNoteCloseDot::enterEvent(QEnterEvent* event) {
  m_hovering = true;
  update();
  QAbstractButton::enterEvent(event);
}

void StickyNoteCloseDot::leaveEvent(QEvent* event) {
  m_hovering = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void StickyNoteCloseDot::setOpacity(double opacity) {
  m_opacity = opacity;
  update();
}

void StickyNoteCloseDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setOpacity(m_opacity);
  paintDot(painter, QRectF(rect()), QColor(0xff, 0x5f, 0x57));
  if (!m_hovering && !isDown()) return;
  // The cross is drawn as two strokes rather than a 7-pixel glyph, which came out as a grey
  // smudge on the plate.
  painter.setPen(QPen(QColor(0, 0, 0, 170), 1.6, Qt::SolidLine, Qt::RoundCap));
  const QPointF c = QRectF(rect()).center();
  const double arm = 2.6;
  painter.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
  painter.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
}

// ---- the view ----

DetachedCardView::DetachedCardView(const QUuid& itemId, HistoryFeed* manager, QSize cardSize,
                                   std::function<void()> closeAction, QWidget* parent)
    : QWidget(parent),
      m_itemId(itemId),
      m_manager(manager),
      m_initialCardSize(cardSize),
      m_closeAction(std::move(closeAction)) {
  setObjectName(QStringLiteral("detachedCardView"));
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
  setMinimumSize(minimumCardWidth + horizontalWindowPadding,
                 minimumCardHeight + verticalWindowPadding);

  m_card = new CardView(manager, manager ? &manager->editing() : nullptr,
                        manager ? &manager->categories() : nullptr, this);
  applySettings();
  // A note of a concealed item is only opened through the reveal gate: it shows its text.
  m_card->setRevealsConcealedText(true);
  m_card->editor()->textEdit()->setAccessibleName(tr("Sticky note text"));
  m_card->setAccessibleName(tr("Sticky note card"));
  connect(m_card->editor(), &CardTextEditor::editingChanged, this, [this](bool editing) {
    if (!editing) refreshItem();
  });
  // The buttons the note offers: Quick Look, the file's folder, reading aloud where the program
  // reads; pin, link and the copy time are always there.
  CardView::TitleBarOptions options;
  options.canPreview = true;
  options.canRevealFiles = true;
  if (TextToSpeechManager* speech = TextToSpeechManager::shared()) {
    options.canSpeak = true;
    QPointer<TextToSpeechManager> reader(speech);
    options.isSpeaking = [reader](const QUuid& id) {
      return reader && reader->isSpeaking() && reader->currentItemId() == id;
    };
    connect(speech, &TextToSpeechManager::changed, this, &DetachedCardView::refreshItem);
  }
  m_card->setTitleBarOptions(std::move(options));
  connect(m_card, &CardView::titleBarButtonClicked, this, &DetachedCardView::performTitleBarButton);
  // A drag of the note moves it; with Ctrl held the card drags its item out to other programs
  // (the window lets such a press through to the card).
  ItemDragGesture::Source drags;
  drags.itemsAt = [this](QPoint at) {
    const ClipboardItemPtr current = item();
    if (!current || m_card->isEditing() || !cardRect().contains(at)) return QList<ClipboardItemPtr>{};
    return QList<ClipboardItemPtr>{current};
  };
  drags.itemRectAt = [this](QPoint) { return cardRect(); };
  drags.previewAt = [this](QPoint) { return m_card->grab().toImage(); };
  drags.manager = m_manager;
  drags.onClick = [this](QPoint) {
    if (!m_card->isEditing()) copyWithFeedback();
  };
  drags.ctrlTearsOff = false;
  new ItemDragGesture(this, std::move(drags));
  m_editText = new EditTextWindowController(this);

  m_close = new StickyNoteCloseDot(this);
  connect(m_close, &QAbstractButton::clicked, this, [this] {
    if (m_closeAction) m_closeAction();
  });
  m_yellow = new ChromeDot(QColor(0xfe, 0xbc, 0x2e), this);
  m_green = new ChromeDot(QColor(0x28, 0xc8, 0x40), this);

  m_chromeFade = new QVariantAnimation(this);
  m_chromeFade->setDuration(chromeFadeMs);
  m_chromeFade->setEasingCurve(QEasingCurve::InOutQuad);
  connect(m_chromeFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_chromeOpacity = value.toDouble();
    m_close->setOpacity(m_chromeOpacity);
    static_cast<ChromeDot*>(m_yellow)->setOpacity(m_chromeOpacity);
    static_cast<ChromeDot*>(m_green)->setOpacity(m_chromeOpacity);
    update();
  });
  m_chromeOpacity = 0;

  if (manager)
    connect(manager, &HistoryFeed::clipboardItemsChanged, this, &DetachedCardView::refreshItem);
  connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this](const QString& key) {
    // Saving the notes' places is no setting of the card.
    if (key != Settings::stickyNotesState.key()) applySettings();
  });
  refreshItem();
  resize(cardSize + QSize(horizontalWindowPadding, verticalWindowPadding));
}

QSize DetachedCardView::cardSizeFor(QSize available) {
  return {std::max(available.width() - horizontalWindowPadding, minimumCardWidth),
          std::max(available.height() - verticalWindowPadding, minimumCardHeight)};
}

ClipboardItemPtr DetachedCardView::item() const {
  if (!m_manager) return m_card->item();
  for (const ClipboardItemPtr& item : m_manager->clipboardItems())
    if (item && item->id() == m_itemId) return item;
  return nullptr;
}

bool DetachedCardView::isInlineEditingText() const { return m_card->isEditing(); }

QToolButton* DetachedCardView::editButton() const { return m_card->editButton(); }

CardTextEditor* DetachedCardView::editor() const { return m_card->editor(); }

QString DetachedCardView::text() const { return m_card->editor()->textEdit()->toPlainText(); }

QRect DetachedCardView::cardRect() const {
  const QSize card = cardSizeFor(size());
  const QSize frame = card + QSize(horizontalWindowPadding, verticalWindowPadding);
  const QPoint frameOrigin((width() - frame.width()) / 2, (height() - frame.height()) / 2);
  return QRect(frameOrigin + QPoint((horizontalWindowPadding) / 2, chromeHeight), card);
}

void DetachedCardView::applySettings() {
  EnhancedClipboardCardSettings settings =
      EnhancedClipboardCardSettings::forDetachedCard(UserDefaults::standard());
  if (m_settings && *m_settings == settings) return;
  m_settings = settings;
  m_card->setSettings(settings);
}

void DetachedCardView::refreshItem() {
  const ClipboardItemPtr current = item();
  // Also an item changed in place (its text, pin or category) is drawn again. While the text is
  // being edited the card keeps what is typed; finishing looks again.
  if (current) m_card->setItem(current);
  if (!current && !m_card->isEditing()) m_card->setItem(nullptr);
  m_card->setVisible(current != nullptr || m_card->isEditing());
  // The card draws its text: a screen reader reads it from the card (a concealed item's stays
  // unread).
  m_card->setAccessibleDescription(current && !current->isConcealed()
                                       ? current->content().value_or(QString())
                                       : QString());
  update();
}

void DetachedCardView::copyWithFeedback() {
  const ClipboardItemPtr current = item();
  if (!current || !m_manager) return;
  m_manager->copyBack().copyItemToPasteboard(current);
  m_manager->playCopySound(current->id(), QStringLiteral("DetachedCardView"));
  m_wasRecentlyCopied = true;
  m_card->setRecentlyCopied(true);
  const int generation = ++m_copyGeneration;
  QPointer<DetachedCardView> self(this);
  Clock::shared().callAfter(copiedFeedbackMs, this, [self, generation] {
    if (!self || generation != self->m_copyGeneration) return;
    self->m_wasRecentlyCopied = false;
    self->m_card->setRecentlyCopied(false);
  });
}

void DetachedCardView::togglePin() {
  const ClipboardItemPtr current = item();
  if (current && m_manager) m_manager->togglePin(current->id());
}

void DetachedCardView::deleteItem() {
  const ClipboardItemPtr current = item();
  if (!current || !m_manager) return;
  m_manager->editing().deleteItem(current->id());
  if (m_closeAction) m_closeAction();
}

QuickLookHelper* DetachedCardView::quickLookHelper() const { return m_quickLook; }

void DetachedCardView::showQuickLook() {
  const ClipboardItemPtr current = item();
  if (!current) return;
  QWidget* from = QApplication::activeWindow();
  if (!from) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
      if (w->isWindow() && !qobject_cast<QMenu*>(w)) {
        from = w;
        break;
      }
  }
  if (!from) return;
  if (!m_quickLook) {
    m_quickLook = new QuickLookHelper(this);
    // A concealed item's note was opened through the reveal gate: its preview asks no more.
    m_quickLook->isRevealed = [](const ClipboardItem&) { return true; };
  }
  m_quickLook->showPreview(current, from);
}

void DetachedCardView::showEditDialog() {
  const ClipboardItemPtr current = item();
  if (!current || !m_manager) return;
  CategoryManager& categories = m_manager->categoryManager();
  std::optional<Category> category;
  if (current->categoryId()) category = categories.findCategory(*current->categoryId());
  // Beside the history window when the program has one.
  QWidget* anchor = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->findChild<ClipboardRootView*>()) {
      anchor = top;
      break;
    }
  const QUuid id = m_itemId;
  QPointer<HistoryFeed> history(m_manager);
  m_editText->show(
      current->content().value_or(QString()), current->rtfData(), category, current->isPinned(),
      [history, id](const QString& text, const std::optional<QByteArray>& rtf,
                    const std::optional<Category>& chosen, bool pinned,
                    const EditTextDialog::Answer& answer) {
        // An item that left the history while the dialog was open is not touched.
        RootItemDialogs::applyTextEdit(history, id, text, rtf, chosen, pinned, answer);
      },
      [] {}, anchor, &categories);
}

void DetachedCardView::readAloud(const ClipboardItemPtr& current) {
  TextToSpeechManager* speech = TextToSpeechManager::shared();
  if (!speech || !current) return;
  if (speech->currentItemId() == current->id() && speech->currentText()) {
    speech->togglePause(current->id());
    return;
  }
  const std::optional<QString> text = current->content();
  if (text && !text->trimmed().isEmpty()) speech->speak(*text, current->id());
}

void DetachedCardView::performTitleBarButton(const CardLayout::TitleBarHit& hit) {
  const ClipboardItemPtr current = item();
  if (!current) return;
  if (hit.kind == CardLayout::TitleBarHit::Kind::tag) {
    QPointer<HistoryFeed> history(m_manager);
    CustomTagEditor::shared().show(current->customTag(),
                                   [history, current](const std::optional<QString>& tag) {
                                     if (history) RowActionRouting::updateTag(*history, current, tag);
                                   },
                                   window());
    return;
  }
  if (hit.kind != CardLayout::TitleBarHit::Kind::button) return;
  switch (hit.id) {
    case TitleBarItemId::copyTime: {
      UserDefaults& defaults = UserDefaults::standard();
      Settings::showItemNumberInsteadOfCopyTime.set(
          !Settings::showItemNumberInsteadOfCopyTime.get(defaults), defaults);
      break;
    }
    case TitleBarItemId::fileManager: {
      std::optional<QUrl> url = current->fileURL();
      if (!url && current->fileURLs() && !current->fileURLs()->isEmpty())
        url = current->fileURLs()->first();
      if (url) FileManager::reveal({*url});
      break;
    }
    case TitleBarItemId::analyze: break;  // not offered on a note
    case TitleBarItemId::quickLook: showQuickLook(); break;
    case TitleBarItemId::link: {
      const std::optional<QString> text = current->content();
      if (!text) break;
      const QList<LinkDetector::Match> links = LinkDetector::shared()->detectLinks(*text);
      if (!links.isEmpty() && links.first().url.isValid())
        LinkOpener::desktop(window()).open(links.first().url);
      break;
    }
    case TitleBarItemId::tts: readAloud(current); break;
    case TitleBarItemId::trash: deleteItem(); break;
    case TitleBarItemId::pin: togglePin(); break;
  }
}

void DetachedCardView::setCompleteMenuActions(CompleteMenuActions complete) {
  completeMenuActions() = std::move(complete);
}

QMenu* DetachedCardView::buildContextMenu(QWidget* parent) {
  const ClipboardItemPtr current = item();
  if (!current || !m_manager) return nullptr;
  QPointer<DetachedCardView> self(this);
  // The card's own actions: copying with the note's feedback, Quick Look, the edit dialog.
  // Selecting, snippets, files, splitting and translating are no note's business: their
  // entries are left out rather than shown doing nothing.
  RowActions actions;
  actions.copyItemToPasteboard = [self](const ClipboardItemPtr&) {
    if (self) self->copyWithFeedback();
  };
  actions.onPreview = [self](const ClipboardItemPtr&) {
    if (self) self->showQuickLook();
  };
  actions.onEditText = [self](const ClipboardItemPtr&) {
    if (self) self->showEditDialog();
  };
  CardContextMenu::Inputs inputs;
  inputs.item = current;
  const std::optional<CardContextMenu::Content> content = CardContextMenu::build(
      inputs, actions, m_manager, m_manager ? &m_manager->copyBack() : nullptr,
      UserDefaults::standard(), LinkOpener::desktop(this));
  if (!content) return nullptr;
  UnifiedContextMenu::Inputs in;
  in.item = current;
  in.manager = m_manager;
  in.switches = ContextMenuSwitches::read(UserDefaults::standard());
  in.cachedExtractedText = content->cachedExtractedText;
  in.cachedHasPersistedImageData = content->cachedHasPersistedImageData;
  UnifiedContextMenu::Actions& a = in.actions;
  const auto run = [](std::function<void()> action) {
    return [action](const ClipboardItemPtr&) {
      if (action) action();
    };
  };
  a.copyItemToPasteboard = run(content->copy);
  a.onPaste = run(content->paste);
  a.onPasteAsPlainText = run(content->pasteAsPlainText);
  a.onCopyAsPlainText = run(content->copyAsPlainText);
  a.onPasteExtractedText = content->pasteExtractedText;
  a.onPreview = run(content->preview);
  a.onEditText = run(content->editText);
  // Deleting from the note's menu closes the note too.
  a.onDelete = [self](const ClipboardItemPtr&) {
    if (self) self->deleteItem();
  };
  if (const CompleteMenuActions& complete = completeMenuActions()) complete(a, window());
  a.onTranslate = nullptr;
  // Opening follows the card's own rule (the item's file, else its text as a URL).
  a.onOpen = run(content->open);
  QMenu* menu = UnifiedContextMenu(std::move(in)).buildMenu(parent);
  menu->setObjectName(QStringLiteral("stickyNoteMenu"));
  return menu;
}

void DetachedCardView::contextMenuEvent(QContextMenuEvent* event) {
  if (!cardRect().contains(event->pos()) || m_card->isEditing()) return;
  QMenu* menu = buildContextMenu(this);
  if (!menu) return;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  emit menuShown(menu);
  menu->popup(event->globalPos());
  event->accept();
}

void DetachedCardView::setShowChrome(bool show) {
  if (show == m_showChrome) return;
  m_showChrome = show;
  m_chromeFade->stop();
  m_chromeFade->setStartValue(m_chromeOpacity);
  m_chromeFade->setEndValue(show ? 1.0 : 0.0);
  m_chromeFade->start();
}

void DetachedCardView::pointerMoved(QPoint at) {
  setShowChrome(at.y() < chromeHeight + 30);
}

void DetachedCardView::pointerLeft() {
  QPointer<DetachedCardView> self(this);
  Clock::shared().callAfter(chromeHideDelayMs, this, [self] {
    if (self) self->setShowChrome(false);
  });
}

void DetachedCardView::mousePressEvent(QMouseEvent* event) {
  m_pressOnCard = event->button() == Qt::LeftButton && cardRect().contains(event->position().toPoint());
  event->accept();
}

void DetachedCardView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first click of a double click copied; the second does nothing more.
  m_pressOnCard = false;
  event->accept();
}

void DetachedCardView::mouseReleaseEvent(QMouseEvent* event) {
  // A click on the card (not on one of its buttons, which take their own clicks) copies it.
  const bool click = m_pressOnCard && event->button() == Qt::LeftButton &&
                     cardRect().contains(event->position().toPoint());
  m_pressOnCard = false;
  event->accept();
  if (click && !m_card->isEditing()) copyWithFeedback();
}

void DetachedCardView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

void DetachedCardView::layoutChildren() {
  const QRect card = cardRect();
  m_card->setGeometry(card);
  const QSize frame = card.size() + QSize(horizontalWindowPadding, verticalWindowPadding);
  const QPoint frameOrigin((width() - frame.width()) / 2, (height() - frame.height()) / 2);
  // The bar: 24 in from the plate's left, 14 down from its top, the three dots 8 apart.
  int x = frameOrigin.x() + chromePadding + chromeBezelSize;
  const int y = frameOrigin.y() + 14 + (chromeHeight - 14 - 10 - kDotSize) / 2;
  for (QWidget* dot : {static_cast<QWidget*>(m_close), m_yellow, m_green}) {
    dot->move(x, y);
    x += kDotSize + kDotSpacing;
  }
}

void DetachedCardView::paintEvent(QPaintEvent*) {
  // The plate and the dots fade with the chrome; the card is drawn by its own widget.
  if (!item() && !m_card->isEditing()) return;
  if (m_chromeOpacity <= 0.001) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(m_chromeOpacity);
  const QSize card = cardSizeFor(size());
  const QSize frame = card + QSize(horizontalWindowPadding, verticalWindowPadding);
  const QRectF plate(QPointF((width() - frame.width()) / 2.0, (height() - frame.height()) / 2.0),
                     QSizeF(frame));
  const bool dark = palette().color(QPalette::Window).lightness() < 128;
  QColor fill = dark ? QColor(40, 40, 44, 215) : QColor(246, 246, 248, 215);
  QColor edge = dark ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 38);
  painter.setPen(QPen(edge, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), kPlateRadius, kPlateRadius);
}
