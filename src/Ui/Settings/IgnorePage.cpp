// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/IgnorePage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include "Base/ImageBytes.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Capture/AppIconLookup.h"
#include "History/HistoryFeed.h"
#include "Platform/AppDirectory.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Settings/SettingsComponents.h"

namespace {

// Builds the settings page for ignored applications and the dialog that picks one to add. The page
// draws what its IgnoredAppList holds: a click changes that list, the list emits changed, and
// rebuild() throws the rows away and makes new ones, so no row is ever updated in place. The
// dialog merges the desktop's applications with those found in the history and hands back one
// choice, which the page adds to the list. Application icons come from the desktop entries first,
// then from bytes kept with copies, then from a placeholder symbol.
constexpr int kColumnWidth = 64;
constexpr int kIconSize = 32;

using Flag = IgnoredApp::Flag;

// Plain text format matters here: the text may be an application's path or identifier, which must
// not be read as markup. The palette role, not a fixed colour, keeps the label dimmed in light and
// dark themes alike.
QLabel* caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setForegroundRole(QPalette::PlaceholderText);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  label->setFont(font);
  return label;
}

// The applications the history has copies from: identifier to its newest icon bytes.
QList<QPair<QString, QByteArray>> historyApplications(HistoryFeed* history) {
  // The history is walked from its front and the first item met for an identifier wins, so the
  // icon kept is the newest one only as long as clipboardItems() runs from newest to oldest. A
  // null history gives an empty list.
  QList<QPair<QString, QByteArray>> found;
  if (!history) return found;
  QSet<QString> seen;
  for (const ClipboardItemPtr& item : history->clipboardItems()) {
    const std::optional<QString>& id = item->sourceAppBundleIdentifier();
    // Items with no source, or an empty one, are passed over. An empty identifier must not reach
    // the picker, where it marks the heading line.
    if (!id || id->isEmpty() || seen.contains(*id)) continue;
    seen.insert(*id);
    // An application without icon bytes is still listed, with an empty array; its picture then
    // falls back to the placeholder.
    found.append({*id, item->sourceAppIconData().value_or(QByteArray())});
  }
  return found;
}

// A null pixmap is the answer for bytes that give no image, and callers test for it to fall back.
// The aspect ratio is kept, so a 128 by 64 image becomes 32 by 16 rather than being stretched to
// the square.
QPixmap fromBytes(const QByteArray& bytes) {
  const QPixmap pixmap = QPixmap::fromImage(ImageBytes::decode(bytes));
  if (!pixmap.isNull())
    return pixmap.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return {};
}

// Both a missing directory and an icon that cannot be loaded end in a null pixmap, which callers
// take as the sign to try the next source. The theme name is asked for at each call, so a rebuilt
// row follows a changed icon theme.
QPixmap directoryIcon(const AppDirectory* applications, const AppDirectory::Application& app) {
  if (!applications) return {};
  const std::optional<QImage> image =
      applications->loadIcon(app, kIconSize, AppIconLookup::iconThemeName());
  return image ? QPixmap::fromImage(*image) : QPixmap();
}

// The symbol is drawn in the widget's placeholder colour of this moment; a pixmap made earlier
// does not follow a later palette change.
QPixmap placeholderIcon(const QWidget* widget) {
  return SymbolIcon::pixmap(QStringLiteral("app.badge.fill"), kIconSize,
                            widget->palette().color(QPalette::PlaceholderText));
}

}  // namespace

// ---- IgnoredAppPicker --------------------------------------------------------------------------

IgnoredAppPicker::IgnoredAppPicker(const AppDirectory* applications, HistoryFeed* history,
                                   const QStringList& listed, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ignoredAppPicker"));
  setWindowTitle(tr("Select Application to Ignore"));
  resize(460, 520);
  auto* column = new QVBoxLayout(this);
  column->addWidget(
      new QLabel(tr("Choose an application to exclude from clipboard monitoring"), this));
  m_filter = new QLineEdit(this);
  m_filter->setPlaceholderText(tr("Search applications"));
  m_filter->setAccessibleName(tr("Search applications"));
  m_filter->setClearButtonEnabled(true);
  column->addWidget(m_filter);
  m_list = new QListWidget(this);
  m_list->setAccessibleName(tr("Applications"));
  m_list->setIconSize(QSize(kIconSize, kIconSize));
  m_list->setUniformItemSizes(true);
  column->addWidget(m_list, 1);

  QSet<QString> installed;
  // Adds one selectable line. The identifier, path and bare name go into three user roles, because
  // the visible text may carry a suffix and so cannot be read back as the name. `listed` is
  // captured by reference, which holds because the lambda is not used after the constructor.
  const auto addItem = [this, &listed](const QString& id, const QString& name, const QString& path,
                                       const QPixmap& icon, const QString& detail) {
    auto* item = new QListWidgetItem(icon.isNull() ? QIcon(placeholderIcon(this)) : QIcon(icon),
                                     name, m_list);
    item->setData(Qt::UserRole, id);
    item->setData(Qt::UserRole + 1, path);
    item->setData(Qt::UserRole + 2, name);
    item->setToolTip(detail);
    // An application on the list already stays visible, so that a search for it finds an
    // explanation, but loses the enabled and selectable flags. choice() and the activation handler
    // both rely on the selectable flag being gone.
    if (listed.contains(id)) {
      item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
      item->setText(tr("%1 (ignored already)").arg(name));
    }
  };
  if (applications) {
    QList<AppDirectory::Application> apps = applications->applications();
    // Sorted by the user's locale rather than by character code, and stable, so entries with equal
    // names keep the directory's order.
    std::stable_sort(apps.begin(), apps.end(), [](const auto& a, const auto& b) {
      return a.localizedName.localeAwareCompare(b.localizedName) < 0;
    });
    for (const AppDirectory::Application& app : apps) {
      // Recorded before the noDisplay test on purpose: an entry hidden from menus is not offered
      // here, and it must not turn up again below as an application known only from the history.
      installed.insert(app.id);
      if (app.noDisplay) continue;
      addItem(app.id, app.localizedName.isEmpty() ? app.name : app.localizedName, app.path,
              directoryIcon(applications, app), app.id);
    }
  }
  // The heading is made when the first history-only application is met, so it never stands above
  // an empty section.
  bool headed = false;
  for (const auto& [id, icon] : historyApplications(history)) {
    if (installed.contains(id)) continue;
    if (!headed) {
      auto* heading = new QListWidgetItem(tr("Seen in your history"), m_list);
      // With no flags the heading can be neither selected nor activated. It also has no identifier
      // stored, which is how applyFilter() tells it from an application.
      heading->setFlags(Qt::NoItemFlags);
      QFont bold = heading->font();
      bold.setBold(true);
      heading->setFont(bold);
      headed = true;
    }
    // The history knows no name or path for such an application: the identifier serves as its name
    // and the path stays empty, which makes the page's row show the identifier in the path's
    // place.
    addItem(id, id, QString(), fromBytes(icon), tr("Copied from %1").arg(id));
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  m_add = buttons->addButton(tr("Add"), QDialogButtonBox::AcceptRole);
  m_add->setEnabled(false);
  column->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Add follows choice() instead of the bare selection, so the button is enabled exactly when
  // accepting would yield an application.
  connect(m_list, &QListWidget::itemSelectionChanged, this,
          [this] { m_add->setEnabled(choice().has_value()); });
  // Activating a line, by a double click or Enter for instance, accepts the dialog at once. The
  // flag is tested so that the heading and applications listed already do not close it.
  connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (item && (item->flags() & Qt::ItemIsSelectable)) accept();
  });
  connect(m_filter, &QLineEdit::textChanged, this, &IgnoredAppPicker::applyFilter);
}

// Reads the stored roles of the selected line, not its text. The page calls this after the dialog
// has been accepted, so it must work from the list widget alone, while the dialog still exists.
std::optional<IgnoredAppPicker::Choice> IgnoredAppPicker::choice() const {
  const QList<QListWidgetItem*> selected = m_list->selectedItems();
  if (selected.isEmpty() || !(selected.first()->flags() & Qt::ItemIsSelectable)) return std::nullopt;
  const QListWidgetItem* item = selected.first();
  return Choice{item->data(Qt::UserRole).toString(), item->data(Qt::UserRole + 2).toString(),
                item->data(Qt::UserRole + 1).toString()};
}

// Hides lines instead of removing them, so clearing the field brings back the full list in its
// order. The heading goes as soon as anything but blanks is typed, since matches from both
// sections then form one result. Typing matches the shown text or the identifier, in any letter
// case.
void IgnoredAppPicker::applyFilter(const QString& typed) {
  const QString text = typed.trimmed();
  for (int i = 0; i < m_list->count(); ++i) {
    QListWidgetItem* item = m_list->item(i);
    const bool isHeading = item->data(Qt::UserRole).toString().isEmpty();
    item->setHidden(!text.isEmpty() &&
                    (isHeading || !(item->text().contains(text, Qt::CaseInsensitive) ||
                                    item->data(Qt::UserRole).toString().contains(text, Qt::CaseInsensitive))));
  }
}

// ---- IgnorePage --------------------------------------------------------------------------------

IgnorePage::IgnorePage(HistoryFeed* history, IgnoredAppList::Push pushIgnored,
                       const AppDirectory* applications, QWidget* parent)
    : SettingsPage(parent),
      m_history(history),
      m_applications(applications),
      m_list(UserDefaults::standard(), std::move(pushIgnored)) {
  setObjectName(QStringLiteral("settingsIgnorePage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(20);
  m_group = new SettingsGroupBox(tr("Ignored Applications"), this);
  column->addWidget(m_group);
  column->addStretch(1);

  // The header: the label, add and remove all.
  auto* header = new QWidget(m_group);
  auto* line = new QHBoxLayout(header);
  line->setContentsMargins(0, 0, 0, 0);
  auto* add = new QToolButton(header);
  add->setText(QStringLiteral("+"));
  add->setAccessibleName(tr("Add Application"));
  add->setToolTip(tr("Add an application to ignore"));
  line->addWidget(add);
  m_removeAll = new QToolButton(header);
  m_removeAll->setText(QStringLiteral("\u2212"));
  m_removeAll->setAccessibleName(tr("Remove All Applications"));
  m_removeAll->setToolTip(tr("Remove every application from the list"));
  line->addWidget(m_removeAll);
  auto* headerRow =
      new SettingsRow(Settings::ignoredApps.key(), tr("Ignore copies from these applications"),
                      QString(), header, m_group);
  m_group->addRow(headerRow);
  // Registered under the setting's key, the same one the row was made with, so the page can find
  // the row by that key.
  registerRow(Settings::ignoredApps.key(), headerRow);
  m_group->addDivider();

  m_problem = new QLabel(m_group);
  m_problem->setObjectName(QStringLiteral("ignoredAppsProblem"));
  m_problem->setTextFormat(Qt::PlainText);
  m_problem->setWordWrap(true);
  QPalette warning = m_problem->palette();
  warning.setColor(QPalette::WindowText, QColor(0xD0, 0x3A, 0x2F));
  m_problem->setPalette(warning);
  m_problem->hide();
  m_group->addRow(m_problem);

  // The empty-state text and the column captions are both built once and kept; rebuild() shows one
  // and hides the other, depending on whether the list has entries.
  m_empty = new QWidget(m_group);
  auto* emptyColumn = new QVBoxLayout(m_empty);
  emptyColumn->setContentsMargins(8, 8, 8, 8);
  emptyColumn->setSpacing(8);
  auto* emptyTitle = new QLabel(tr("No applications are ignored"), m_empty);
  emptyTitle->setForegroundRole(QPalette::PlaceholderText);
  emptyColumn->addWidget(emptyTitle);
  emptyColumn->addWidget(caption(tr("Add an application with + to keep its copies out of "
                                    "the history, or to silence its copy sound and "
                                    "preview."),
                                 m_empty));
  m_group->addRow(m_empty);

  m_columns = new QWidget(m_group);
  auto* captions = new QHBoxLayout(m_columns);
  captions->setContentsMargins(8, 0, 8, 0);
  captions->setSpacing(12);
  // The stretch pushes the captions to the right, where each row has its check boxes. Both use
  // kColumnWidth and a spacing of 12, and the space of 24 at the end stands where a row has its
  // remove button. Change one side and the captions no longer sit over their boxes.
  captions->addStretch(1);
  for (const char* text : {"History", "Sound", "Preview"}) {
    QLabel* c = caption(QLatin1String(text), m_columns);
    c->setAlignment(Qt::AlignCenter);
    c->setFixedWidth(kColumnWidth);
    captions->addWidget(c);
  }
  captions->addSpacing(24);
  m_group->addRow(m_columns);

  m_rows = new QWidget(m_group);
  m_rowLayout = new QVBoxLayout(m_rows);
  m_rowLayout->setContentsMargins(0, 0, 0, 0);
  m_rowLayout->setSpacing(0);
  m_group->addRow(m_rows);

  connect(add, &QToolButton::clicked, this, &IgnorePage::addIgnoredApp);
  connect(m_removeAll, &QToolButton::clicked, this, [this] { m_list.removeAll(); });
  // Connected before the first rebuild() below, and the one route by which changes reach the
  // screen: handlers elsewhere change m_list and leave the drawing to this signal.
  connect(&m_list, &IgnoredAppList::changed, this, &IgnorePage::rebuild);
  rebuild();
}

// Reading the list again here picks up changes made to the stored setting while the page was
// hidden.
void IgnorePage::showEvent(QShowEvent* event) {
  SettingsPage::showEvent(event);
  m_list.reload();
}

void IgnorePage::addIgnoredApp() {
  // One picker at a time: a second request brings the open one to the front. The QPointer turns
  // null when the closed dialog deletes itself, which allows the next one to be opened.
  if (m_picker) {
    m_picker->raise();
    return;
  }
  QStringList listed;
  for (const IgnoredApp& app : m_list.apps()) listed.append(app.bundleIdentifier);
  m_picker = new IgnoredAppPicker(m_applications, m_history, listed, window());
  m_picker->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once, so the choice can be fetched only from this signal. It is read from
  // the dialog before its deletion on close is carried out.
  connect(m_picker, &QDialog::accepted, this, [this] {
    if (!m_picker) return;
    if (const std::optional<IgnoredAppPicker::Choice> chosen = m_picker->choice())
      m_list.add(chosen->bundleIdentifier, chosen->name, chosen->path);
  });
  m_picker->open();
}

// Counts the lines between rows, by design one fewer than the rows: three entries have two. Labels
// are frames too, but those inside a row are not direct children of m_rows, and the shape test
// excludes other frames.
int IgnorePage::dividerCount() const {
  int count = 0;
  for (QFrame* frame : m_rows->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
    if (frame->frameShape() == QFrame::HLine) ++count;
  return count;
}

// isHidden() tells whether the widget itself was hidden, so the answer is right even while the
// page is not on screen; isVisible() would be false then. problem() uses the same test.
bool IgnorePage::isShowingEmptyState() const { return !m_empty->isHidden(); }

QString IgnorePage::problem() const { return m_problem->isHidden() ? QString() : m_problem->text(); }

// Makes the rows anew from m_list. Old widgets are released with deleteLater(), since one of them
// may still be handling an event, while their layout items are deleted right away so that the new
// rows start in an empty layout.
void IgnorePage::rebuild() {
  for (QWidget* child : m_rows->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->deleteLater();
  while (m_rowLayout->count()) delete m_rowLayout->takeAt(0);
  m_rowWidgets.clear();
  const QList<IgnoredApp>& apps = m_list.apps();
  for (int i = 0; i < apps.size(); ++i) {
    // The divider goes before each row but the first, so none trails after the last one.
    if (i > 0) {
      auto* divider = new QFrame(m_rows);
      divider->setFrameShape(QFrame::HLine);
      divider->setFrameShadow(QFrame::Plain);
      divider->setForegroundRole(QPalette::Mid);
      m_rowLayout->addWidget(divider);
    }
    QWidget* row = makeRow(i, apps[i]);
    m_rowLayout->addWidget(row);
    m_rowWidgets.append(row);
  }
  m_empty->setVisible(apps.isEmpty());
  m_columns->setVisible(!apps.isEmpty());
  m_removeAll->setEnabled(!apps.isEmpty());
  // A list that could not be read is shown as a message besides whatever entries m_list holds. A
  // later rebuild without a load error takes the message away.
  if (!m_list.loadError().isEmpty()) {
    m_problem->setText(tr("The saved list of ignored applications could not be read "
                          "(%1). Ignoring goes on as it was read at start; the first "
                          "change here replaces the list and keeps the old one aside.")
                           .arg(m_list.loadError()));
    m_problem->show();
  } else {
    m_problem->hide();
  }
}

// Tries the installed application's icon, then the bytes kept with a copy, then the placeholder. A
// null pixmap from one source leads to the next, so an installed application whose icon cannot be
// loaded may still show the one from the history.
QPixmap IgnorePage::iconOf(const IgnoredApp& app) const {
  if (m_applications)
    if (const std::optional<AppDirectory::Application> installed =
            m_applications->findById(app.bundleIdentifier)) {
      const QPixmap icon = directoryIcon(m_applications, *installed);
      if (!icon.isNull()) return icon;
    }
  for (const auto& [id, bytes] : historyApplications(m_history))
    if (id == app.bundleIdentifier) {
      const QPixmap icon = fromBytes(bytes);
      if (!icon.isNull()) return icon;
    }
  return placeholderIcon(this);
}

// Builds one row for the entry at `index`. The widgets keep no reference to `app`: what a handler
// needs later is copied into it, because the entry may have moved or gone by the time of a click.
QWidget* IgnorePage::makeRow(int index, const IgnoredApp& app) {
  auto* row = new QWidget(m_rows);
  row->setObjectName(QStringLiteral("ignoredAppRow.") + app.bundleIdentifier);
  row->setAccessibleName(app.name);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(8, 6, 8, 6);
  line->setSpacing(12);
  auto* icon = new QLabel(row);
  icon->setPixmap(iconOf(app));
  icon->setFixedSize(kIconSize, kIconSize);
  line->addWidget(icon);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* name = new QLabel(app.name, row);
  name->setTextFormat(Qt::PlainText);
  QFont medium = name->font();
  medium.setWeight(QFont::Medium);
  name->setFont(medium);
  texts->addWidget(name);
  // An entry chosen from the history has no path, so its identifier is shown instead. The tooltip
  // carries the text in full, as the label is elided to 280 pixels.
  const QString where = app.path.isEmpty() ? app.bundleIdentifier : app.path;
  QLabel* path = caption(where, row);
  path->setObjectName(QStringLiteral("ignoredAppPath"));
  path->setToolTip(where);
  path->setMinimumWidth(60);
  // Shortened in the middle, keeping the folder's beginning and the file's name.
  path->setText(path->fontMetrics().elidedText(where, Qt::ElideMiddle, 280));
  texts->addWidget(path);
  line->addLayout(texts, 1);
  // The tips are marked here for the translation tools and translated further down by tr(b.tip),
  // because tr() needs the literal to have been collected under the class's context.
  const struct {
    Flag flag;
    const char* tip;
  } boxes[] = {
      {Flag::copies,
       QT_TRANSLATE_NOOP("IgnorePage", "Keep copies from this application out of the history")},
      {Flag::sound, QT_TRANSLATE_NOOP("IgnorePage", "No copy sound for this application")},
      {Flag::preview, QT_TRANSLATE_NOOP("IgnorePage", "No copy preview for this application")}};
  for (const auto& b : boxes) {
    auto* holder = new QWidget(row);
    holder->setFixedWidth(kColumnWidth);
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* box = new QCheckBox(holder);
    // Set before the signal is connected, so that filling in the stored state does not count as a
    // change and write the list again.
    box->setChecked(app.flag(b.flag));
    box->setToolTip(tr(b.tip));
    box->setAccessibleName(tr("%1: %2").arg(app.name, tr(b.tip)));
    box->setObjectName(b.flag == Flag::copies  ? QStringLiteral("ignoresCopies")
                       : b.flag == Flag::sound ? QStringLiteral("ignoresSound")
                                               : QStringLiteral("ignoresPreview"));
    centre->addWidget(box, 0, Qt::AlignCenter);
    // Copied out of the loop's table, which is gone when the box is toggled.
    const Flag flag = b.flag;
    connect(box, &QCheckBox::toggled, this, [this, index, flag](bool on) {
      // Later: the change rebuilds the rows, this box among them.
      QMetaObject::invokeMethod(this, [this, index, flag, on] { m_list.setFlag(index, flag, on); },
                                Qt::QueuedConnection);
    });
    line->addWidget(holder);
  }
  auto* remove = new QToolButton(row);
  remove->setObjectName(QStringLiteral("removeIgnoredApp"));
  remove->setAutoRaise(true);
  remove->setIcon(SymbolIcon::pixmap(QStringLiteral("xmark.circle.fill"), 16, QColor(0xD0, 0x3A, 0x2F)));
  remove->setToolTip(tr("Remove %1 from ignore list").arg(app.name));
  remove->setAccessibleName(remove->toolTip());
  // The entry is removed by its identifier, not by its position, so the queued call finds the
  // right one even if the order has changed since the click. It is queued because the removal
  // rebuilds the rows, including the button being clicked.
  const QUuid id = app.id;
  connect(remove, &QToolButton::clicked, this, [this, id] {
    QMetaObject::invokeMethod(this, [this, id] { m_list.remove(id); }, Qt::QueuedConnection);
  });
  line->addWidget(remove);
  return row;
}
