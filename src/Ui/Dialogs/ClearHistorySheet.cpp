// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Dialogs/ClearHistorySheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Ui/Kit/SymbolIcon.h"

namespace ClearHistoryKeepPeriods {

// Asks whether to erase the clipboard history and passes the user's choices to the owner's
// callback. The keep periods supply the menu titles and turn a choice into the earliest moment to
// keep. Erase locks the dialog, calls the owner and waits for the answer, which either closes the
// dialog or shows the reason for failing. The clearing flag ties this together: it blocks a second
// erase, Cancel and closing until the answer arrives. The controller holds a guarded pointer to
// the current dialog, since a dialog deletes itself when closed.
const QList<ClearHistoryKeepPeriod>& all() {
  static const QList<ClearHistoryKeepPeriod> periods = {
      ClearHistoryKeepPeriod::today,       ClearHistoryKeepPeriod::thisWeek,
      ClearHistoryKeepPeriod::thisMonth,   ClearHistoryKeepPeriod::last3Months,
      ClearHistoryKeepPeriod::thisYear,    ClearHistoryKeepPeriod::nothing};
  return periods;
}

namespace {

// The English title, which is the raw value.
const char* rawValue(ClearHistoryKeepPeriod period) {
  // The strings are only marked for translation here, so callers get plain English. The marked
  // context has to match the one title() looks up, or translations are not found.
  switch (period) {
    case ClearHistoryKeepPeriod::today:
      return QT_TRANSLATE_NOOP("ClearHistoryKeepPeriods", "Today");
    case ClearHistoryKeepPeriod::thisWeek:
      return QT_TRANSLATE_NOOP("ClearHistoryKeepPeriods", "This Week");
    case ClearHistoryKeepPeriod::thisMonth:
      return QT_TRANSLATE_NOOP("ClearHistoryKeepPeriods", "This Month");
    case ClearHistoryKeepPeriod::last3Months:
      return QT_TRANSLATE_NOOP("ClearHistoryKeepPeriods", "Last 3 Months");
    case ClearHistoryKeepPeriod::thisYear:
      return QT_TRANSLATE_NOOP("ClearHistoryKeepPeriods", "This Year");
    case ClearHistoryKeepPeriod::nothing: break;
  }
  return QT_TRANSLATE_NOOP("ClearHistoryKeepPeriods", "Nothing");
}

}  // namespace

QString title(ClearHistoryKeepPeriod period) {
  // Looked up on each call, so the result follows the translator installed at that moment.
  return QCoreApplication::translate("ClearHistoryKeepPeriods", rawValue(period));
}

// Compares with the English text, not the translated title, so a stored value still matches after
// the interface language changes. "This Week" matches; "this week" does not.
std::optional<ClearHistoryKeepPeriod> fromRawValue(const QString& raw) {
  for (const ClearHistoryKeepPeriod period : all())
    if (raw == QLatin1String(rawValue(period))) return period;
  return std::nullopt;
}

std::optional<QDateTime> cutoffDate(ClearHistoryKeepPeriod period, const QDateTime& now,
                                    Qt::DayOfWeek firstDayOfWeek) {
  const QDate today = now.date();
  // Midnight is taken in the zone of `now`, not the system's zone, so the cutoff agrees with the
  // date `today` was read from.
  const auto startOf = [&now](const QDate& day) { return QDateTime(day, QTime(0, 0), now.timeZone()); };
  switch (period) {
    case ClearHistoryKeepPeriod::today: return startOf(today);
    case ClearHistoryKeepPeriod::thisWeek: {
      // Days since the week began; adding 7 keeps the remainder from going negative. On a
      // Wednesday (3) with weeks starting on Sunday (7), (3 - 7 + 7) % 7 gives 3 days back; with
      // Monday (1) it gives 2. On the first day itself it gives 0.
      const int back = (today.dayOfWeek() - int(firstDayOfWeek) + 7) % 7;
      return startOf(today.addDays(-back));
    }
    case ClearHistoryKeepPeriod::thisMonth: return startOf(QDate(today.year(), today.month(), 1));
    // A rolling span, unlike the calendar starts around it: 31 May 14:30 gives 28 February 14:30,
    // or the 29th in a leap year.
    case ClearHistoryKeepPeriod::last3Months: return now.addMonths(-3);
    case ClearHistoryKeepPeriod::thisYear: return startOf(QDate(today.year(), 1, 1));
    case ClearHistoryKeepPeriod::nothing: break;
  }
  return std::nullopt;
}

}  // namespace ClearHistoryKeepPeriods

namespace {

const QColor kRed(255, 59, 48);

// Works on a copy, so family and other traits of the base font carry over.
QFont sizedFont(const QFont& base, qreal points, QFont::Weight weight) {
  QFont font = base;
  font.setPointSizeF(points);
  font.setWeight(weight);
  return font;
}

// A check box whose square reads clearly on the dialog's own background, light or dark: a firm
// outline in the text colour, filled with the highlight and a white tick when checked. The
// style still lays it out and draws its label and focus.
class ClearCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The indicator is measured while option.rect still covers the whole widget. The next line
    // narrows that rectangle to the label's area, which is where the style draws the text, so the
    // order matters.
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    option.rect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    style()->drawControl(QStyle::CE_CheckBoxLabel, &option, &painter, this);
    if (hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // The largest centred square that fits, less one pixel a side: an 18 by 16 indicator gives a
    // 16 pixel square, then 14.
    const int side = std::min(indicator.width(), indicator.height());
    QRectF box(0, 0, side, side);
    box.moveCenter(QRectF(indicator).center());
    box.adjust(1, 1, -1, -1);
    const QPalette& colours = palette();
    QColor outline = colours.color(QPalette::WindowText);
    if (!isEnabled()) outline.setAlphaF(0.4);
    if (isChecked()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colours.color(QPalette::Highlight));
      painter.drawRoundedRect(box, 3, 3);
      QPainterPath tick;
      // The tick's points are fractions of the box, so it scales with the style's indicator size.
      // In a 14 pixel box it runs from (3.08, 7.28) down to (5.88, 10.08) and up to (10.92, 4.2).
      tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
      tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
      tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
      painter.setPen(QPen(colours.color(QPalette::HighlightedText), 2, Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(tick);
    } else {
      painter.setPen(QPen(outline, 1.5));
      painter.setBrush(colours.color(QPalette::Base));
      // The inset is half the 1.5 pen width, so the stroke's outer edge lines up with the filled
      // box of the checked state.
      painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
    }
  }
};

}  // namespace

// Builds the whole window in code. It has no parent, so its lifetime rests on delete-on-close and
// on whoever holds a pointer to it.
ClearHistoryDialog::ClearHistoryDialog(OnClear onClear)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_onClear(std::move(onClear)) {
  setObjectName(QStringLiteral("clearHistoryDialog"));
  setWindowTitle(tr("Clear History"));
  setAccessibleName(tr("Clear History"));
  // Leaves the area outside the rounded shape transparent; paintEvent has to fill the visible
  // background itself.
  setAttribute(Qt::WA_TranslucentBackground);
  // Closing destroys the object, so pointers that outlive the window must be guarded, as in
  // erase() and the controller.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedWidth(kWidth);
  resize(kWidth, kHeight);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 28, 0, 24);
  column->setSpacing(0);

  auto* icon = new QLabel(this);
  icon->setFixedSize(72, 72);
  icon->setAlignment(Qt::AlignCenter);
  icon->setPixmap(SymbolIcon::pixmap(QStringLiteral("trash"), 32, kRed, devicePixelRatioF()));
  // The radius is half of the 72 pixel side, which makes the background a circle. Change both
  // together.
  icon->setStyleSheet(QStringLiteral("background: rgba(255, 59, 48, 38); border-radius: 36px;"));
  icon->setAccessibleName(tr("Trash"));
  column->addWidget(icon, 0, Qt::AlignHCenter);
  column->addSpacing(20);

  auto* question = new QLabel(tr("Are you sure you want to erase your Clipboard History?"), this);
  question->setObjectName(QStringLiteral("clearHistoryQuestion"));
  question->setTextFormat(Qt::PlainText);
  question->setWordWrap(true);
  question->setAlignment(Qt::AlignCenter);
  question->setFont(sizedFont(font(), 16, QFont::DemiBold));
  question->setContentsMargins(32, 0, 32, 0);
  column->addWidget(question);
  column->addSpacing(20);

  m_pinned = new ClearCheckBox(tr("Delete Pinned items too"), this);
  m_pinned->setAccessibleName(m_pinned->text());
  m_pinned->setFont(sizedFont(font(), 13, QFont::Normal));
  column->addWidget(m_pinned, 0, Qt::AlignHCenter);
  column->addSpacing(12);

  // "Clearing…" while the erase is under way, and why it did not get to disk when it did not.
  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("clearHistoryStatus"));
  m_status->setTextFormat(Qt::PlainText);
  m_status->setWordWrap(true);
  m_status->setAlignment(Qt::AlignCenter);
  m_status->setContentsMargins(32, 0, 32, 0);
  m_status->setFont(sizedFont(font(), 12, QFont::Normal));
  column->addWidget(m_status);
  column->addSpacing(12);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(24, 0, 24, 0);
  row->setSpacing(0);
  m_cancel = new QPushButton(tr("Cancel"), this);
  m_cancel->setAccessibleName(tr("Cancel"));
  m_cancel->setFixedSize(108, 36);
  // Buttons in a dialog are auto-default, so a focused Cancel would take Return away from Erase.
  // Turned off, Return stays with Erase.
  m_cancel->setAutoDefault(false);
  m_cancel->setFont(sizedFont(font(), 13, QFont::Medium));
  m_cancel->setStyleSheet(QStringLiteral(
      "QPushButton { border: none; border-radius: 18px; background: rgba(128, 128, 128, 51); }"));
  row->addWidget(m_cancel);
  row->addStretch(1);

  auto* keepLabel = new QLabel(tr("Keep..."), this);
  keepLabel->setFont(sizedFont(font(), 13, QFont::Normal));
  QPalette secondary = keepLabel->palette();
  secondary.setColor(QPalette::WindowText, secondary.color(QPalette::PlaceholderText));
  keepLabel->setPalette(secondary);
  m_keep = new QToolButton(this);
  m_keep->setObjectName(QStringLiteral("keepPeriodButton"));
  m_keep->setPopupMode(QToolButton::InstantPopup);
  m_keep->setToolButtonStyle(Qt::ToolButtonTextOnly);
  m_keep->setAutoRaise(true);
  m_keep->setFont(sizedFont(font(), 13, QFont::Medium));
  m_keep->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
  // The button is made the menu's parent because setMenu() does not take ownership.
  m_keepMenu = new QMenu(m_keep);
  m_keepMenu->setAccessibleName(tr("Keep"));
  for (const ClearHistoryKeepPeriod period : ClearHistoryKeepPeriods::all()) {
    QAction* action = m_keepMenu->addAction(ClearHistoryKeepPeriods::title(period));
    // The period is captured by value, as the loop variable is gone when the action fires.
    connect(action, &QAction::triggered, this, [this, period] { setKeepPeriod(period); });
  }
  m_keep->setMenu(m_keepMenu);
  keepLabel->setBuddy(m_keep);
  auto* keepGroup = new QHBoxLayout;
  keepGroup->setSpacing(6);
  keepGroup->addWidget(keepLabel);
  keepGroup->addWidget(m_keep);
  row->addLayout(keepGroup);
  row->addStretch(1);

  m_erase = new QPushButton(tr("Erase"), this);
  m_erase->setAccessibleName(tr("Erase"));
  m_erase->setFixedSize(108, 36);
  m_erase->setDefault(true);
  m_erase->setFont(sizedFont(font(), 13, QFont::DemiBold));
  m_erase->setStyleSheet(QStringLiteral(
      "QPushButton { border: none; border-radius: 18px; color: white; background: rgb(255, 59, 48); }"));
  row->addWidget(m_erase);
  column->addLayout(row);

  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_erase, &QPushButton::clicked, this, &ClearHistoryDialog::erase);
  // Needs both the button and the filled menu, and runs before the final sizing so that the
  // button's text is counted.
  refreshKeepButton();
  // Fits the height to the finished layout, replacing the initial one; the width stays fixed.
  adjustSize();
}

bool ClearHistoryDialog::includePinnedItems() const { return m_pinned->isChecked(); }

void ClearHistoryDialog::setKeepPeriod(ClearHistoryKeepPeriod period) {
  m_keepPeriod = period;
  refreshKeepButton();
}

// Brings the button's text, accessible name and colour in line with m_keepPeriod. It has to run
// after each change of that field.
void ClearHistoryDialog::refreshKeepButton() {
  const QString name = ClearHistoryKeepPeriods::title(m_keepPeriod);
  m_keep->setText(QStringLiteral("⌄ ") + name);
  m_keep->setAccessibleName(tr("Keep: %1").arg(name));
  const QColor colour = m_keepPeriod == ClearHistoryKeepPeriod::nothing
                            ? kRed
                            : palette().color(QPalette::WindowText);
  QPalette p = m_keep->palette();
  p.setColor(QPalette::ButtonText, colour);
  m_keep->setPalette(p);
  // "Nothing" reads red in the menu too.
  for (QAction* action : m_keepMenu->actions())
    if (action->text() == ClearHistoryKeepPeriods::title(ClearHistoryKeepPeriod::nothing))
      action->setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("trash"), 12, kRed)));
}

void ClearHistoryDialog::erase() {
  // A second call while waiting must not reach the owner again.
  if (m_clearing) return;
  const bool pinned = includePinnedItems();
  const ClearHistoryKeepPeriod period = m_keepPeriod;
  // Without an owner callback the dialog just closes as accepted, and nothing is erased.
  if (!m_onClear) return accept();
  // Must come before the callback: the owner may answer at once, and finishErase ignores an answer
  // while m_clearing is false. Set afterwards, the window would stay locked.
  setClearing(true);
  // The window goes only once the owner says the erase is on disk.
  QPointer<ClearHistoryDialog> self(this);
  // The answer may come after the window is destroyed; the guarded pointer is null then and the
  // answer is dropped.
  m_onClear(pinned, period, [self](bool cleared, const QString& reason) {
    if (self) self->finishErase(cleared, reason);
  });
}

void ClearHistoryDialog::finishErase(bool cleared, const QString& reason) {
  // Only the first answer counts; a repeated one finds the flag already cleared.
  if (!m_clearing) return;
  setClearing(false);
  if (cleared) return accept();
  // Set after setClearing(false), which empties the status line and would wipe the reason. The
  // controls are enabled again, so the user can retry or cancel.
  m_status->setText(tr("Not cleared: %1").arg(reason));
}

// Keeps flag, controls and status text in step, so m_clearing should be changed only through here.
void ClearHistoryDialog::setClearing(bool clearing) {
  m_clearing = clearing;
  for (QWidget* control : {static_cast<QWidget*>(m_pinned), static_cast<QWidget*>(m_keep),
                           static_cast<QWidget*>(m_cancel), static_cast<QWidget*>(m_erase)})
    control->setEnabled(!clearing);
  m_status->setText(clearing ? tr("Clearing…") : QString());
}

void ClearHistoryDialog::reject() {
  // QDialog sends a close request for a visible window through reject() as well, so this also
  // holds the window open against close().
  if (m_clearing) return;
  QDialog::reject();
}

void ClearHistoryDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The half pixel inset centres the one pixel border on whole pixels and keeps it inside the
  // widget.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
  painter.fillPath(shape, palette().color(QPalette::Window));
  painter.setPen(QPen(palette().color(QPalette::Mid), 1));
  painter.drawPath(shape);
}

// The window moves by dragging its background.
void ClearHistoryDialog::mousePressEvent(QMouseEvent* event) {
  // Remembers where inside the window it was grabbed. With the window at (400, 200), a press at
  // (500, 300) stores (100, 100); dragging to (520, 310) then moves the window to (420, 210).
  if (event->button() == Qt::LeftButton) m_dragOffset = event->globalPosition().toPoint() - pos();
  QDialog::mousePressEvent(event);
}

void ClearHistoryDialog::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - m_dragOffset);
  QDialog::mouseMoveEvent(event);
}

ClearHistoryWindowController::ClearHistoryWindowController(QObject* parent) : QObject(parent) {}

ClearHistoryWindowController::~ClearHistoryWindowController() {
  // A window still waiting for its erase goes too: its answer has no one left to tell.
  if (m_window) m_window->close();
  // close() is refused while an erase is under way, so such a window is deleted directly. The
  // guarded pointer in erase() makes a late answer harmless.
  if (m_window && m_window->isClearing()) delete m_window.data();
}

void ClearHistoryWindowController::show(ClearHistoryDialog::OnClear onClear, QWidget* near) {
  // The window of an erase under way stays until its answer.
  if (m_window && m_window->isClearing()) {
    // The new callback is dropped here; the erase already running keeps its own.
    m_window->raise();
    m_window->activateWindow();
    return;
  }
  if (m_window) m_window->close();
  auto* window = new ClearHistoryDialog(std::move(onClear));
  // Prefers the screen of the given widget, then the primary one. With no screen at all the window
  // is shown unplaced.
  QScreen* screen = near ? near->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    QRect frame(QPoint(), window->size());
    // Centres within the area left free by panels. In a free area of 1920 by 1040 at the origin, a
    // 450 by 310 window lands at (735, 365).
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
  }
  // Not an owning pointer: it turns null by itself once the window has closed and been deleted.
  m_window = window;
  window->show();
  window->raise();
  window->activateWindow();
}
