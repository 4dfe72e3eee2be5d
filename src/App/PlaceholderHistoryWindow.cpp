/*
 * Shows the newest clipboard items in a simple top-level window and copies the activated one back.
 * showWindow fills the list through reload, which gives each row its text from rowText and the id
 * of its item. Activating a row looks that id up in the manager again instead of trusting the
 * row's position, since the history may have changed meanwhile. Changes of the history refill the
 * list only while the window is visible; a hidden one catches up at the next showWindow.
 */
#include "App/PlaceholderHistoryWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

#include "History/ClipboardManager.h"

namespace {
// Roles from Qt::UserRole upwards are free for the program's own data; those below belong to Qt.
constexpr int kRoleItemId = Qt::UserRole + 1;
// Counted in QChars, without the ellipsis: a text of 200 is cut to 120 and shown as 121.
constexpr int kRowCharacters = 120;
}  // namespace

PlaceholderHistoryWindow::PlaceholderHistoryWindow(ClipboardManager& manager)
    : m_manager(&manager) {
  // Without a parent, the window belongs to the unique_ptr alone; the layout, labels, list and
  // shortcut are its children and go with it.
  m_window = std::make_unique<QWidget>(nullptr, Qt::Window);
  m_window->setWindowTitle(QStringLiteral("Zelkora"));
  m_window->setObjectName(QStringLiteral("ClipboardHistoryWindow"));
  m_window->setAccessibleName(QStringLiteral("Clipboard history"));
  m_window->resize(420, 520);
  auto* layout = new QVBoxLayout(m_window.get());
  auto* heading = new QLabel(QStringLiteral("Clipboard history"), m_window.get());
  layout->addWidget(heading);
  m_list = new QListWidget(m_window.get());
  m_list->setAccessibleName(QStringLiteral("History items"));
  // Lets the view measure one row for all. That fits because rowText yields a single line.
  m_list->setUniformItemSizes(true);
  layout->addWidget(m_list);

  // The window is the context object of these connections, so they end with it and the captured
  // `this` is not used afterwards.
  QObject::connect(m_list, &QListWidget::itemActivated, m_window.get(),
                   [this](QListWidgetItem* row) {
                     if (!m_manager || !row) return;
                     const QUuid id(row->data(kRoleItemId).toString());
                     const int index = m_manager->indexOfItem(id);
                     // The item has left the history since the row was made: nothing is copied.
                     if (index < 0) return;
                     m_manager->copyItemToPasteboard(m_manager->clipboardItems().at(index));
                   });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_window.get());
  QObject::connect(escape, &QShortcut::activated, m_window.get(), [this] { animatedHide(); });
  QObject::connect(&manager, &ClipboardManager::clipboardItemsChanged, m_window.get(), [this] {
    if (m_window->isVisible()) reload();
  });
}

PlaceholderHistoryWindow::~PlaceholderHistoryWindow() = default;

QWidget* PlaceholderHistoryWindow::window() { return m_window.get(); }

// The concealed test comes first, so no part of such an item reaches the list. Otherwise the first
// non-empty text wins: display content, content, first file name, single file name, then "Image".
// simplified() turns line breaks into spaces, which keeps a row on one line.
QString PlaceholderHistoryWindow::rowText(const ClipboardItem& item) {
  if (item.isConcealed()) return QStringLiteral("••••••••");
  QString text = item.displayContent().simplified();
  if (text.isEmpty() && item.content()) text = item.content()->simplified();
  if (text.isEmpty() && item.fileURLs() && !item.fileURLs()->isEmpty())
    text = item.fileURLs()->first().fileName();
  if (text.isEmpty() && item.fileURL()) text = item.fileURL()->fileName();
  if (text.isEmpty()) text = QStringLiteral("Image");
  if (text.size() > kRowCharacters) text = text.left(kRowCharacters) + QChar(0x2026);
  return text;
}

// Rebuilds every row, so a refill while the window is open moves the selection back to the top.
void PlaceholderHistoryWindow::reload() {
  m_list->clear();
  if (!m_manager) return;
  int shown = 0;
  for (const ClipboardItemPtr& item : m_manager->clipboardItems()) {
    // The count is compared before it grows: items 0 to 99 get a row and the next one ends the
    // loop.
    if (shown++ >= kShownItems) break;
    // Passing the list as parent appends the row and gives the list its ownership; clear() deletes
    // it.
    auto* row = new QListWidgetItem(rowText(*item), m_list);
    row->setData(kRoleItemId, item->id().toString());
  }
  // With the first row current, Enter works on the newest item at once.
  if (m_list->count() > 0) m_list->setCurrentRow(0);
}

void PlaceholderHistoryWindow::showWindow() {
  reload();
  // Only a hidden window is centred; an open one stays where the user moved it. On an available
  // area of 1920 by 1040 at the origin, the centre is (959, 519), and a window of 420 by 520 goes
  // to (749, 259).
  if (QScreen* screen = QGuiApplication::primaryScreen(); screen && !m_window->isVisible()) {
    const QRect area = screen->availableGeometry();
    m_window->move(area.center() - QPoint(m_window->width() / 2, m_window->height() / 2));
  }
  bringToFront();
  m_list->setFocus();
}

void PlaceholderHistoryWindow::animatedHide() { m_window->hide(); }
