// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/DebugTools/DebugLogWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "Diagnostics/DebugLog.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Ui/DebugTools/DebugChipFlowLayout.h"
#include "Ui/Kit/SavedWindowFrame.h"

namespace {

// Shows what DebugLogCapture::shared() has recorded and offers the controls to record, filter,
// copy and mail it. The capture holds the state and the window mirrors it: a control writes to the
// capture, whose change signals start a short timer, and refreshNow then rebuilds the list and has
// updateControls set the buttons. show keeps one current window in the QPointer returned here,
// which turns null by itself when the window is deleted. openSyncTrace sets up the capture first
// and then calls show; closing saves the window's frame and stops capturing.
QPointer<DebugLogWindow>& currentWindow() {
  static QPointer<DebugLogWindow> window;
  return window;
}

QFrame* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

// Categories without a case, such as startup, get an invalid colour; refreshNow tests for that and
// uses the palette's placeholder colour, which suits light and dark themes alike.
QColor DebugLogEntryRow::categoryColor(DebugConfig::LogType category) {
  using T = DebugConfig::LogType;
  switch (category) {
    case T::hotkey: return QColor(Qt::red);
    case T::statusBar: return QColor(88, 86, 214);
    case T::scrollPerformance: return QColor(0, 199, 190);
    case T::clipboard: return QColor(0, 122, 255);
    case T::sync: return QColor(50, 173, 230);
    case T::dragDrop: return QColor::fromRgbF(0.8f, 0.6f, 0.1f);
    case T::settings: return QColor(Qt::gray);
    case T::window: return QColor(175, 82, 222);
    case T::store: return QColor(48, 176, 199);
    case T::ui: return QColor(255, 45, 85);
    case T::linkDetection: return QColor::fromRgbF(0.2f, 0.7f, 0.4f);
    default: return QColor();
  }
}

DebugLogWindow::DebugLogWindow(SupportMail mail, QWidget* parent)
    : QWidget(parent, Qt::Window), m_mail(std::move(mail)) {
  setObjectName(QStringLiteral("debugLogWindow"));
  setWindowTitle(tr("Debug Log Capture"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(kDefaultSize);
  // Escape closes the window, wherever in it the focus is.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  DebugLogCapture& capture = DebugLogCapture::shared();

  auto* column = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  auto* titles = new QVBoxLayout;
  titles->setSpacing(4);
  auto* title = new QLabel(tr("Debug Log Capture"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* subtitle = new QLabel(tr("Record the program's debug log, to copy it into a bug report."));
  subtitle->setForegroundRole(QPalette::PlaceholderText);
  titles->addWidget(title);
  titles->addWidget(subtitle);
  header->addLayout(titles);
  header->addStretch();
  m_enabled = new QCheckBox(tr("Enabled"));
  m_recording =
      new QLabel(tr("<span style='color:red'>●</span> "
                    "<span style='color:red'>Recording</span>"));
  m_recording->setAccessibleName(tr("Recording"));
  m_enable = new QPushButton(QIcon::fromTheme(QStringLiteral("system-shutdown")), tr("Enable"));
  m_start = new QPushButton(QIcon::fromTheme(QStringLiteral("media-record")), tr("Start Capture"));
  m_stop = new QPushButton(QIcon::fromTheme(QStringLiteral("media-playback-stop")), tr("Stop"));
  // The casts give the braced list one element type, which the loop needs. All five go into the
  // row here, and updateControls decides which of them are visible.
  for (QWidget* widget : {static_cast<QWidget*>(m_enabled), static_cast<QWidget*>(m_recording),
                          static_cast<QWidget*>(m_enable), static_cast<QWidget*>(m_start),
                          static_cast<QWidget*>(m_stop)})
    header->addWidget(widget);
  column->addLayout(header);
  column->addWidget(divider(this));

  auto* filterRow = new QHBoxLayout;
  m_filter = new QLineEdit;
  m_filter->setObjectName(QStringLiteral("filterField"));
  m_filter->setPlaceholderText(tr("Filter by text..."));
  m_filter->setClearButtonEnabled(true);
  // Set before textChanged is connected further down, so showing the stored filter does not write
  // it back to the capture.
  m_filter->setText(capture.filterText());
  m_categoryButton = new QPushButton;
  m_categoryButton->setFlat(true);
  m_categoryButton->setCheckable(true);
  m_clearCategories = new QPushButton(tr("Clear"));
  m_clearCategories->setFlat(true);
  filterRow->addWidget(m_filter, 1);
  filterRow->addWidget(m_categoryButton);
  filterRow->addWidget(m_clearCategories);
  column->addLayout(filterRow);

  m_chips = new QWidget;
  auto* flow = new DebugChipFlowLayout(m_chips, 6);
  for (DebugConfig::LogType type : DebugConfig::allCases()) {
    auto* chip = new QPushButton(DebugConfig::displayName(type));
    chip->setCheckable(true);
    // Lets updateControls find out which category a chip stands for, since it meets the chips only
    // as plain buttons.
    chip->setProperty("category", static_cast<int>(type));
    flow->addWidget(chip);
    // Reads the current selection, changes the one category and writes the whole set back, so
    // chips add up: with sync chosen, pressing store gives both. The type is captured by value
    // because the loop variable is gone by the time of a click.
    connect(chip, &QPushButton::toggled, this, [type](bool on) {
      QSet<DebugConfig::LogType> selected = DebugLogCapture::shared().selectedCategories();
      if (on)
        selected.insert(type);
      else
        selected.remove(type);
      DebugLogCapture::shared().setSelectedCategories(selected);
    });
  }
  // The chips stay folded away until the category button is switched on; its toggled signal drives
  // their visibility directly.
  m_chips->setVisible(false);
  column->addWidget(m_chips);
  column->addWidget(divider(this));

  // Two pages share the space: a hint when no entry passes the filters, else the list.
  // updateControls picks the page.
  m_stack = new QStackedWidget;
  m_emptyState = new QLabel;
  m_emptyState->setAlignment(Qt::AlignCenter);
  m_emptyState->setForegroundRole(QPalette::PlaceholderText);
  m_list = new QTreeWidget;
  m_list->setObjectName(QStringLiteral("entryList"));
  m_list->setColumnCount(3);
  m_list->setHeaderHidden(true);
  m_list->setRootIsDecorated(false);
  m_list->setWordWrap(true);
  // Wrapped messages take different numbers of lines, so the view must measure each row instead of
  // reusing the height of the first.
  m_list->setUniformRowHeights(false);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The message column takes the width left by the time and category columns, which start at 96
  // and 92.
  m_list->header()->setStretchLastSection(true);
  m_list->setColumnWidth(0, 96);
  m_list->setColumnWidth(1, 92);
  m_stack->addWidget(m_emptyState);
  m_stack->addWidget(m_list);
  column->addWidget(m_stack, 1);
  column->addWidget(divider(this));

  auto* footer = new QHBoxLayout;
  footer->setSpacing(8);
  m_count = new QLabel;
  m_count->setForegroundRole(QPalette::PlaceholderText);
  m_copy = new QPushButton;
  m_email = new QPushButton(QIcon::fromTheme(QStringLiteral("mail-message-new")), tr("Email Logs"));
  m_email->setObjectName(QStringLiteral("emailLogs"));
  // Without a support address there is nobody to mail: Copy Logs stays.
  m_email->setVisible(!m_mail.address.isEmpty());
  m_clear = new QPushButton(QIcon::fromTheme(QStringLiteral("edit-clear")), tr("Clear"));
  auto* close = new QPushButton(tr("Close"));
  footer->addWidget(m_count);
  footer->addWidget(m_copy);
  footer->addWidget(m_email);
  footer->addWidget(m_clear);
  footer->addStretch();
  footer->addWidget(close);
  column->addLayout(footer);

  connect(m_enabled, &QCheckBox::toggled, this, [](bool on) {
    // The comparison keeps the box from sending the capture a value it already has.
    if (on != DebugLogCapture::shared().isEnabled()) DebugLogCapture::shared().setEnabled(on);
  });
  connect(m_enable, &QPushButton::clicked, this, [] { DebugLogCapture::shared().setEnabled(true); });
  connect(m_start, &QPushButton::clicked, this, [] {
    // Emptied first, so that a new capture holds nothing from the one before. Stop does not clear,
    // which leaves the entries there to copy or mail.
    DebugLogCapture::shared().clearEntries();
    DebugLogCapture::shared().startCapturing();
  });
  connect(m_stop, &QPushButton::clicked, this, [] { DebugLogCapture::shared().stopCapturing(); });
  connect(m_filter, &QLineEdit::textChanged, this,
          [](const QString& text) { DebugLogCapture::shared().setFilterText(text); });
  connect(m_categoryButton, &QPushButton::toggled, m_chips, &QWidget::setVisible);
  connect(m_clearCategories, &QPushButton::clicked, this,
          [] { DebugLogCapture::shared().setSelectedCategories({}); });
  connect(m_copy, &QPushButton::clicked, this, &DebugLogWindow::copyLogs);
  connect(m_email, &QPushButton::clicked, this, [this] { emailLogs(); });
  connect(m_clear, &QPushButton::clicked, this, [] { DebugLogCapture::shared().clearEntries(); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  // Whether the user sits at the newest entry; only then does the list follow new ones.
  connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    // When all rows fit, value and maximum are both 0, which counts as being at the end.
    m_atEnd = value >= m_list->verticalScrollBar()->maximum();
  });

  m_refresh = new QTimer(this);
  m_refresh->setSingleShot(true);
  m_refresh->setInterval(50);
  connect(m_refresh, &QTimer::timeout, this, &DebugLogWindow::refreshNow);
  // These two signals have the same type, as the braced list requires; the others are connected
  // one by one.
  for (auto signal : {&DebugLogCapture::entriesChanged, &DebugLogCapture::selectedCategoriesChanged})
    connect(&capture, signal, this, &DebugLogWindow::scheduleRefresh);
  connect(&capture, &DebugLogCapture::filterTextChanged, this, &DebugLogWindow::scheduleRefresh);
  connect(&capture, &DebugLogCapture::isEnabledChanged, this, &DebugLogWindow::scheduleRefresh);
  connect(&capture, &DebugLogCapture::isCapturingChanged, this, &DebugLogWindow::scheduleRefresh);
  // Drawn directly, so the window does not appear with blank buttons while the timer runs.
  refreshNow();
}

DebugLogWindow* DebugLogWindow::current() { return currentWindow().data(); }

DebugLogWindow* DebugLogWindow::show(SupportMail mail) {
  DebugLogWindow* window = currentWindow();
  // A hidden or minimized window is replaced by a new one; hidden includes one that was closed and
  // is still to be deleted. The pointer takes the new window at once, so the old one's later
  // deletion does not clear it. `mail` matters only when a window is built here.
  if (!window || !window->isVisible() || window->isMinimized()) {
    if (window) window->deleteLater();
    window = new DebugLogWindow(std::move(mail));
    currentWindow() = window;
    // Restored before the window is shown, so it does not first appear elsewhere and then jump.
    SavedWindowFrame::restore(*window, Settings::debugLogWindowFrame, kDefaultSize);
    // The static show hides the inherited one, so the base class has to be named; otherwise this
    // would call itself.
    window->QWidget::show();
  }
  window->raise();
  window->activateWindow();
  return window;
}

// Replaces the user's category choice and filter text with those for the sync trace. The capture
// is set up before show, since a new window's constructor reads the filter from it. The old
// entries are cleared before capturing starts, so the trace begins empty.
DebugLogWindow* DebugLogWindow::openSyncTrace(SupportMail mail) {
  using T = DebugConfig::LogType;
  DebugLogCapture& capture = DebugLogCapture::shared();
  capture.setEnabled(true);
  capture.setSelectedCategories({T::sync, T::store, T::clipboard, T::startup, T::appDelegate});
  capture.setFilterText(QStringLiteral("SYNC-CONSOLE"));
  capture.clearEntries();
  capture.startCapturing();
  return show(std::move(mail));
}

void DebugLogWindow::scheduleRefresh() {
  // A running timer is left alone: restarting it on each entry would put the refresh off for as
  // long as entries kept coming. Changes at 0, 20 and 40 ms thus lead to one rebuild at about 50
  // ms.
  if (!m_refresh->isActive()) m_refresh->start();
}

void DebugLogWindow::refreshNow() {
  // A direct call also covers any refresh still waiting, so that one is cancelled.
  m_refresh->stop();
  const DebugLogCapture& capture = DebugLogCapture::shared();
  const QList<DebugLogEntry> entries = capture.filteredEntries();
  // Read before the list is cleared: clearing moves the scroll bar, whose handler overwrites
  // m_atEnd.
  const bool follow = m_atEnd;
  // Painting is held back until all rows are in, so the emptied list does not flicker.
  m_list->setUpdatesEnabled(false);
  m_list->clear();
  const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Collected first and added in one call, which is cheaper than inserting row by row. From
  // addTopLevelItems on, the tree owns the rows and deletes them at the next clear.
  QList<QTreeWidgetItem*> rows;
  rows.reserve(entries.size());
  for (const DebugLogEntry& entry : entries) {
    auto* row = new QTreeWidgetItem({DebugLogCapture::formatTimestamp(entry.timestamp),
                                     DebugConfig::displayName(entry.category), entry.message});
    row->setFont(0, mono);
    row->setFont(2, mono);
    row->setToolTip(2, entry.message);
    row->setForeground(0, palette().color(QPalette::PlaceholderText));
    const QColor color = DebugLogEntryRow::categoryColor(entry.category);
    row->setForeground(1, color.isValid() ? color : palette().color(QPalette::PlaceholderText));
    QFont semibold = row->font(1);
    semibold.setWeight(QFont::DemiBold);
    row->setFont(1, semibold);
    rows.append(row);
  }
  m_list->addTopLevelItems(rows);
  m_list->setUpdatesEnabled(true);
  // Every change is followed, also once the log is full and its length no longer changes.
  if (follow && !rows.isEmpty()) {
    m_list->scrollToBottom();
    // Set by hand because the scroll bar sends no signal when its value does not change.
    m_atEnd = true;
  }
  updateControls();
}

// Brings the controls in line with the capture without touching the rows, so copyLogs can change
// its caption while selection and scroll position stay.
void DebugLogWindow::updateControls() {
  const DebugLogCapture& capture = DebugLogCapture::shared();
  const bool enabled = capture.isEnabled();
  const bool capturing = capture.isCapturing();
  const QList<DebugLogEntry> filtered = capture.filteredEntries();
  {
    // setChecked would otherwise fire toggled and send the value back to the capture. The braces
    // end the block right after, so real clicks still get through.
    const QSignalBlocker block(m_enabled);
    m_enabled->setChecked(enabled);
  }
  // One of the three buttons is visible at a time: Enable while disabled, Start when enabled but
  // idle, Stop while capturing, together with the recording sign.
  m_recording->setVisible(enabled && capturing);
  m_enable->setVisible(!enabled);
  m_start->setVisible(enabled && !capturing);
  m_stop->setVisible(enabled && capturing);
  const QSet<DebugConfig::LogType> selected = capture.selectedCategories();
  m_categoryButton->setText(selected.isEmpty() ? tr("All Categories")
                                               : tr("%1 selected").arg(selected.size()));
  m_clearCategories->setVisible(!selected.isEmpty());
  for (QPushButton* chip : m_chips->findChildren<QPushButton*>()) {
    // Blocked for the same reason: each chip that changed would otherwise write the selection
    // again and could set off another refresh.
    const QSignalBlocker block(chip);
    chip->setChecked(selected.contains(static_cast<DebugConfig::LogType>(chip->property("category").toInt())));
  }
  if (filtered.isEmpty()) {
    // Checked from the first step the user has to take to the last: enable, start, then wait for
    // entries.
    if (!enabled)
      m_emptyState->setText(
          tr("Debug log capture is disabled.\n"
             "Enable it to start recording support logs."));
    else if (!capturing)
      m_emptyState->setText(tr("Press Start Capture to begin recording logs."));
    else
      m_emptyState->setText(tr("Waiting for logs...\nReproduce the issue in the app."));
    m_stack->setCurrentWidget(m_emptyState);
  } else {
    m_stack->setCurrentWidget(m_list);
  }
  const qsizetype count = filtered.size();
  // Only 1 takes the singular; an empty list reads "0 entries".
  m_count->setText(count == 1 ? tr("%1 entry").arg(count) : tr("%1 entries").arg(count));
  m_copy->setIcon(QIcon::fromTheme(m_copied ? QStringLiteral("object-select") : QStringLiteral("edit-copy")));
  m_copy->setText(m_copied ? tr("Copied!") : tr("Copy Logs"));
  m_copy->setEnabled(!filtered.isEmpty());
  m_email->setEnabled(!filtered.isEmpty());
  // Goes by the capture's own count, while Copy and Email go by the filtered list: entries that
  // the filter hides can still be cleared.
  m_clear->setEnabled(capture.entryCount() > 0);
}

void DebugLogWindow::copyLogs() {
  QGuiApplication::clipboard()->setText(DebugLogCapture::shared().exportText());
  m_copied = true;
  updateControls();
  // The window is the timer's context, so closing and deleting it within two seconds drops the
  // call.
  QTimer::singleShot(2000, this, [this] {
    m_copied = false;
    updateControls();
  });
}

bool DebugLogWindow::emailLogs() {
  const QString text = DebugLogCapture::shared().exportText();
  // With no text to export, no attachment is written and no mail is started.
  if (text.isEmpty()) return false;
  const QString name = QStringLiteral("Zelkora_DebugLog_") +
                       QString::number(QDateTime::currentSecsSinceEpoch()) + QStringLiteral(".txt");
  QString error;
  const std::optional<QString> path = SupportMail::writeAttachment(name, text, &error);
  if (!path) {
    DebugLog::warning(DebugConfig::LogType::general,
                      QString::asprintf("[debug-log] Could not write the mail attachment: %s",
                                        qPrintable(error)));
    return false;
  }
  return m_mail.compose(QStringLiteral("Zelkora Debug Log"), *path);
}

void DebugLogWindow::closeEvent(QCloseEvent* event) {
  // The frame saved here is the one show restores for the next window. Capturing is then stopped,
  // so it does not run on unseen; the entries are not cleared here.
  SavedWindowFrame::save(*this, Settings::debugLogWindowFrame);
  DebugLogCapture::shared().stopCapturing();
  QWidget::closeEvent(event);
}
