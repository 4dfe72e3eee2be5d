// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/ImportExportPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <vector>

#include "Actions/RevealGate.h"
#include "Actions/SnippetLibrary.h"
#include "Base/CopiedFile.h"
#include "Base/CountText.h"
#include "Base/Dispatch.h"
#include "Base/FreedMemory.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Capture/PasteboardCapture.h"
#include "Export/AutoExporter.h"
#include "Export/HistoryTransfer.h"
#include "Export/SettingsDocument.h"
#include "History/ClipboardManager.h"
#include "Store/HistoryStore.h"
#include "Store/StoreConnection.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Settings/SettingsComponents.h"
#include "Ui/Settings/SettingsGuards.h"
#include "Vault/AuthenticationManager.h"
#include "Vault/HistoryGate.h"

namespace {

// The worker of the history import's reading, decoding and storing.
DispatchQueue& transferQueue() {
  // Never destroyed: an import may still run when the program quits.
  static DispatchQueue* const queue = new DispatchQueue(QStringLiteral("ImportExport.transfer"));
  // The queue is made on the first call and shared by exports and imports. Work on it must not
  // touch widgets; outcomes return through Dispatch::mainAsync.
  return *queue;
}

// Why a chosen file is not read: "The file is a FIFO (named pipe)." and the like.
QString chosenFileRefusal(const CopiedFile::Status& status) {
  // Two wordings, because describe() yields a reason for an unreadable file and a kind of file in
  // the other cases. Callers deal with a file that is too large before they come here, as its
  // message needs the limit.
  if (status.refusal == CopiedFile::Refusal::unreadable)
    return QCoreApplication::translate("ImportExportPage", "The file cannot be read (%1).")
        .arg(CopiedFile::describe(status));
  return QCoreApplication::translate("ImportExportPage", "The file is %1.")
      .arg(CopiedFile::describe(status));
}

UserDefaults& defaults() { return UserDefaults::standard(); }

// Plain text keeps paths and file names from being read as markup, and selectable text lets the
// user copy them.
QLabel* caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setForegroundRole(QPalette::PlaceholderText);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  label->setFont(font);
  return label;
}

QLabel* warning(const QString& text, QWidget* parent) {
  QLabel* label = caption(text, parent);
  // The palette role set by caption() is taken back, so that the colour of the style sheet is what
  // decides.
  label->setForegroundRole(QPalette::NoRole);
  label->setStyleSheet(QStringLiteral("color: #e67e22;"));
  return label;
}

// A heading followed by lines of information.
QWidget* notes(const QString& heading, const QStringList& lines, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(8, 4, 8, 4);
  column->setSpacing(2);
  auto* title = new QLabel(heading, box);
  QFont font = title->font();
  font.setWeight(QFont::Medium);
  title->setFont(font);
  title->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(title);
  // Each line gets a label of its own, so a long one wraps by itself without disturbing the next.
  for (const QString& line : lines) column->addWidget(caption(line, box));
  return box;
}

QPushButton* button(const QString& title, bool prominent, QWidget* parent) {
  auto* b = new QPushButton(title, parent);
  // Without this, a push button in a dialog becomes the automatic default and Enter in one of the
  // page's text fields could press it. Prominence is therefore shown by the font's weight alone.
  b->setDefault(false);
  b->setAutoDefault(false);
  if (prominent) {
    QFont font = b->font();
    font.setWeight(QFont::DemiBold);
    b->setFont(font);
  }
  return b;
}

}  // namespace

// The build calls append to the page's layout, so their order is the order on screen, and the
// stretch has to come last to keep the boxes at the top. The layout must exist before the first of
// them, which reaches it through layout().
ImportExportPage::ImportExportPage(const SettingsPageServices& services, QWidget* parent)
    : SettingsPage(parent), m_services(services), m_history(services.history) {
  setObjectName(QStringLiteral("settingsImportExportPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(20);
  buildAutoExport();
  buildHistoryBoxes();
  buildSettingsBox();
  column->addStretch(1);
}

QStringList ImportExportPage::settingsExportKeys() {
  return SettingsDocument::exportKeys();
}

// ---- automatic export --------------------------------------------------------------------------

void ImportExportPage::buildAutoExport() {
  auto* group = new SettingsGroupBox(tr("Automatic Export"), this);
  layout()->addWidget(group);
  auto* enable =
      SettingsControls::makeSwitch(Settings::autoExportEnabled, tr("Export Automatically"), group);
  addRow(group, Settings::autoExportEnabled.key(), tr("Export Automatically"),
         tr("Save every copied image and file into a folder as soon as it is copied"), enable);
  // Turning the switch on with no folder stored asks for one straight away, since an export has
  // nowhere to go without it. A folder chosen earlier is kept and nothing is asked.
  connect(enable, &QCheckBox::toggled, this, [](bool on) {
    if (on && Settings::autoExportFolderPath.get().isEmpty())
      AutoExporter::shared().selectExportFolder({});
  });

  // Everything but the main switch lives in this container, so that one setVisible() in showRows
  // hides or shows the details together.
  m_autoExportRows = new QWidget(group);
  auto* rows = new QVBoxLayout(m_autoExportRows);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  group->addRow(m_autoExportRows);
  auto* inner = new SettingsGroupBox(QString(), m_autoExportRows);
  inner->setFrameShape(QFrame::NoFrame);
  rows->addWidget(inner);

  // Folder.
  m_folderButton = button(QString(), true, inner);
  m_folderButton->setAccessibleName(tr("Choose Export Folder"));
  SettingsRow* folderRow = addRow(inner, Settings::autoExportFolderPath.key(), tr("Export Folder"),
                                  QString(), m_folderButton);
  m_folderRequired = warning(tr("Required"), folderRow);
  m_folderPath = caption(QString(), folderRow);
  m_folderPath->setWordWrap(false);
  // The two labels go under the row's title, inside the text column SettingsRow builds. This
  // counts on that row having a horizontal layout whose first entry is a vertical one; the casts
  // skip the step if its structure changes, and the labels are then left without a place in the
  // layout.
  if (auto* line = qobject_cast<QHBoxLayout*>(folderRow->layout())) {
    if (auto* text = qobject_cast<QVBoxLayout*>(line->itemAt(0)->layout())) {
      text->addWidget(m_folderRequired);
      text->addWidget(m_folderPath);
    }
  }
  // Draws the folder row from the stored setting, whoever changed it. It is run once by hand for
  // the first display and afterwards by valueChanged, so the handlers that choose a folder need
  // not refresh anything.
  const auto showFolder = [this] {
    const QString path = Settings::autoExportFolderPath.get();
    m_folderRequired->setVisible(path.isEmpty());
    if (path.isEmpty()) {
      m_folderPath->setText(tr("Select a folder to save exported files"));
      m_folderPath->setStyleSheet(QStringLiteral("color: #e67e22;"));
    } else {
      // Elided in the middle, which keeps the start of the path and the folder's own name
      // readable; the tooltip has the full path.
      m_folderPath->setText(
          m_folderPath->fontMetrics().elidedText(path, Qt::ElideMiddle, 360));
      m_folderPath->setToolTip(path);
      m_folderPath->setStyleSheet(QString());
    }
    m_folderButton->setText(path.isEmpty() ? tr("Select Folder…") : tr("Change…"));
  };
  showFolder();
  connect(&defaults(), &UserDefaults::valueChanged, this, [showFolder](const QString& key) {
    if (key == Settings::autoExportFolderPath.key()) showFolder();
  });
  connect(m_folderButton, &QPushButton::clicked, this,
          [] { AutoExporter::shared().selectExportFolder({}); });
  inner->addDivider();

  // Prefix: every edit is stored.
  auto* prefix = new QLineEdit(inner);
  prefix->setFixedWidth(150);
  prefix->setPlaceholderText(AutoExporter::kDefaultPrefix);
  prefix->setText(Settings::autoExportFilenamePrefix.get());
  prefix->setAccessibleName(tr("File Name Prefix"));
  // textEdited reports the user's typing but not setText(), so filling the field from the setting
  // does not write it back.
  connect(prefix, &QLineEdit::textEdited, this,
          [](const QString& text) { Settings::autoExportFilenamePrefix.set(text); });
  addRow(inner, Settings::autoExportFilenamePrefix.key(), tr("File Name Prefix"), QString(),
         prefix);
  inner->addDivider();

  // Content types.
  auto* kinds = new QWidget(inner);
  auto* kindColumn = new QVBoxLayout(kinds);
  kindColumn->setContentsMargins(0, 0, 0, 0);
  auto* images =
      SettingsControls::makeSwitch(Settings::autoExportClipboardImages, tr("Copied Images"), kinds);
  images->setText(tr("Copied images"));
  auto* files = SettingsControls::makeSwitch(Settings::autoExportFiles, tr("Copied Files"), kinds);
  files->setText(tr("Copied files"));
  kindColumn->addWidget(images);
  kindColumn->addWidget(files);
  // This row covers two settings, so it is registered under a key of its own rather than under
  // either setting's.
  addRow(inner, QStringLiteral("autoExportContentTypes"), tr("Content to Export"), QString(),
         kinds);
  inner->addDivider();

  auto* dedup = SettingsControls::makeSwitch(Settings::autoExportEnableDeduplication,
                                             tr("Skip Duplicates"), inner);
  addRow(inner, QStringLiteral("autoExportDeduplication"), tr("Skip Duplicates"),
         tr("Content already exported is not saved again"), dedup);
  inner->addDivider();

  // The file limit: the switch, and while it is on the number field and its stepper.
  auto* limit = new QWidget(inner);
  auto* limitLine = new QHBoxLayout(limit);
  limitLine->setContentsMargins(0, 0, 0, 0);
  m_limitControls = new QWidget(limit);
  auto* controlsLine = new QHBoxLayout(m_limitControls);
  controlsLine->setContentsMargins(0, 0, 0, 0);
  controlsLine->setSpacing(2);
  m_limitField = new QLineEdit(m_limitControls);
  m_limitField->setFixedWidth(60);
  m_limitField->setAlignment(Qt::AlignRight);
  m_limitField->setPlaceholderText(QStringLiteral("100"));
  m_limitField->setAccessibleName(tr("Maximum Number of Files"));
  auto* down = new QToolButton(m_limitControls);
  down->setText(QStringLiteral("−"));
  down->setAccessibleName(tr("Fewer Files"));
  auto* up = new QToolButton(m_limitControls);
  up->setText(QStringLiteral("+"));
  up->setAccessibleName(tr("More Files"));
  controlsLine->addWidget(m_limitField);
  controlsLine->addWidget(down);
  controlsLine->addWidget(up);
  m_limitSwitch = new QCheckBox(limit);
  m_limitSwitch->setAccessibleName(tr("Limit Number of Files"));
  limitLine->addWidget(m_limitControls);
  limitLine->addWidget(m_limitSwitch);
  addRow(inner, Settings::autoExportMaxFiles.key(), tr("Limit Number of Files"),
         tr("The oldest exported files are deleted when the folder holds more"), limit);
  const qint64 stored = Settings::autoExportMaxFiles.get();
  // A stored 0 stands for no limit: the switch is off and the field waits with 100. The widgets
  // are filled before their signals are connected below, so opening the page stores nothing.
  m_limitSwitch->setChecked(stored != 0);
  m_limitField->setText(stored != 0 ? QString::number(stored) : QStringLiteral("100"));
  m_limitControls->setVisible(stored != 0);
  // Typing is stored after a pause of 500 ms, each change starting the wait again. Someone typing
  // 250 quickly stores 250 once and not 2 and 25 on the way, which matters because the limit
  // decides how many exported files are kept.
  m_limitCommit = new QTimer(this);
  m_limitCommit->setSingleShot(true);
  m_limitCommit->setInterval(500);
  connect(m_limitCommit, &QTimer::timeout, this, &ImportExportPage::commitAutoExportMaxFiles);
  connect(m_limitField, &QLineEdit::textChanged, this, [this](const QString& text) {
    const QString filtered = filterLimitText(text);
    // setText() emits textChanged again, with the filtered text this time. Filtering that a second
    // time changes nothing, so the recursion ends after one step and it is the inner call that
    // starts the timer.
    if (filtered != text) {
      m_limitField->setText(filtered);  // runs this again
      return;
    }
    m_limitCommit->start();
  });
  // Enter stores the limit without waiting for the pause; the commit stops the timer, so the same
  // value is not stored twice.
  connect(m_limitField, &QLineEdit::returnPressed, this,
          &ImportExportPage::commitAutoExportMaxFiles);
  connect(down, &QToolButton::clicked, this, [this] { stepLimit(-1); });
  connect(up, &QToolButton::clicked, this, [this] { stepLimit(1); });
  connect(m_limitSwitch, &QCheckBox::toggled, this, &ImportExportPage::setLimiting);

  // The visibility follows the stored setting and not the switch, so it is also right when the
  // setting is changed from elsewhere, by a settings import for example.
  const auto showRows = [this] { m_autoExportRows->setVisible(Settings::autoExportEnabled.get()); };
  showRows();
  connect(&defaults(), &UserDefaults::valueChanged, this, [showRows](const QString& key) {
    if (key == Settings::autoExportEnabled.key()) showRows();
  });
}

// Keeps the ASCII digits and drops leading zeros, so "007a" becomes "7" and "-5" becomes "5". The
// last digit is never dropped: "00" ends as "0". An empty text stays empty, so the field can be
// cleared while typing; the commit deals with both of these.
QString ImportExportPage::filterLimitText(const QString& text) {
  QString digits;
  for (const QChar c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
  while (digits.size() >= 2 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
  return digits;
}

// Stores what the switch and the field say together. Off stores 0; a number from 1 up is stored as
// typed; an empty field, a 0 or a number too large for 64 bits falls back to 100, in the field and
// in the setting. A waiting timer is stopped first, as this call does its work.
void ImportExportPage::commitAutoExportMaxFiles() {
  m_limitCommit->stop();
  if (!m_limitSwitch->isChecked()) {
    Settings::autoExportMaxFiles.set(qint64(0));
    return;
  }
  bool ok = false;
  const qint64 value = m_limitField->text().toLongLong(&ok);
  if (ok && value >= 1) {
    if (!Settings::autoExportMaxFiles.set(value)) {
      // More files than the setting keeps: the field shows the stored limit again.
      const qint64 stored = Settings::autoExportMaxFiles.get();
      // The blocker keeps the correction from emitting textChanged, which would start the timer
      // and commit once more.
      const QSignalBlocker quiet(m_limitField);
      m_limitField->setText(QString::number(stored != 0 ? stored : 100));
    }
    return;
  }
  {
    const QSignalBlocker quiet(m_limitField);
    m_limitField->setText(QStringLiteral("100"));
  }
  Settings::autoExportMaxFiles.set(qint64(100));
}

// Switching off puts the field back to 100, so the next switching on begins there and not at a
// forgotten number. The commit reads the switch, which already has its new state when toggled
// arrives: off stores 0, on stores the field's value at once.
void ImportExportPage::setLimiting(bool on) {
  if (!on) {
    const QSignalBlocker quiet(m_limitField);
    m_limitField->setText(QStringLiteral("100"));
  }
  m_limitControls->setVisible(on);
  commitAutoExportMaxFiles();
}

// Counts from the text in the field, which may not be stored yet, so quick clicks add up. An empty
// field counts as 100, so a step up gives 101. The result is held between 1 and 9999: a step down
// from 1 stays at 1, and a typed 20000 steps down to 9999.
void ImportExportPage::stepLimit(int delta) {
  bool ok = false;
  qint64 value = m_limitField->text().toLongLong(&ok);
  if (!ok) value = 100;
  value = std::clamp<qint64>(value + delta, 1, 9999);
  m_limitField->setText(QString::number(value));
  // Several clicks in a row are stored as one change, like typing. The explicit start covers a
  // step at either end of the range, where the text stays the same and textChanged is not emitted.
  m_limitCommit->start();
}

// ---- history -----------------------------------------------------------------------------------

void ImportExportPage::buildHistoryBoxes() {
  auto* exportBox = new SettingsGroupBox(tr("Export"), this);
  layout()->addWidget(exportBox);
  QPushButton* exportButton = button(tr("Export…"), true, exportBox);
  exportButton->setAccessibleName(tr("Export Clipboard History"));
  addRow(exportBox, QStringLiteral("exportHistory"), tr("Export Clipboard History"),
         tr("Save your clipboard history and snippets to a JSON file"), exportButton);
  exportBox->addDivider();
  exportBox->addRow(notes(tr("What is exported"),
                          {tr("• Every history item, pinned ones included, with its "
                              "text, images and file locations"),
                           tr("• Your snippets and snippet folders"),
                           tr("• Concealed items only when you choose to include them "
                              "(the file is not encrypted)")},
                          exportBox));
  // Put off to the next turn of the event loop, so the button's click is finished before the
  // export opens dialogs that run loops of their own.
  connect(exportButton, &QPushButton::clicked, this, [this] {
    QTimer::singleShot(0, this, &ImportExportPage::exportClipboardHistory);
  });

  auto* importBox = new SettingsGroupBox(tr("Import"), this);
  layout()->addWidget(importBox);
  QPushButton* importButton = button(tr("Import…"), false, importBox);
  importButton->setAccessibleName(tr("Import Clipboard History"));
  addRow(importBox, QStringLiteral("importHistory"), tr("Import Clipboard History"),
         tr("Add the items and snippets of a history export file"), importButton);
  importBox->addDivider();
  importBox->addRow(notes(tr("How importing works"),
                          {tr("• Items are merged into your history; nothing is "
                              "deleted"),
                           tr("• An item that is here already is replaced by the "
                              "file's, unless yours is newer"),
                           tr("• A file that cannot be read changes nothing")},
                          importBox));
  connect(importButton, &QPushButton::clicked, this, &ImportExportPage::showHistoryImportPanel);
}

// An empty path means the user cancelled the choice, and nothing happens.
void ImportExportPage::showHistoryImportPanel() {
  const QString path = chooseOpenFile(tr("Import Clipboard History"));
  if (!path.isEmpty()) importClipboardHistory(path);
}

void ImportExportPage::exportClipboardHistory() {
  // The export hands out the whole history: while it is locked the password comes first.
  if (!HistoryGate::shared().isOpen()) {
    // The request is repeated from the beginning once the history is open. The page may be closed
    // while the password is asked for, hence the guarded pointer.
    QPointer<ImportExportPage> self(this);
    HistoryGate::shared().whenOpen(this, [self] {
      if (self) self->exportClipboardHistory();
    });
    return;
  }
  const QString path =
      chooseSaveFile(tr("Export Clipboard History"),
                     SettingsDocument::fileName(QStringLiteral("clipboard_history_")));
  if (path.isEmpty()) return;
  // Concealed items are counted first, so that the question appears only when there is something
  // to decide. Without any, the file is written directly.
  qsizetype concealed = 0;
  if (m_history)
    for (const ClipboardItemPtr& item : m_history->clipboardItems())
      if (item && item->isConcealed()) ++concealed;
  if (concealed == 0) {
    writeHistoryExport(path, false);
    return;
  }
  // The answer is an index into the button list: 1 is Include, and any other value writes the
  // export without the concealed items.
  const int choice = ask(
      tr("Include Concealed Items?"),
      (concealed == 1 ? tr("%1 of your history is concealed (a password or another secret). It "
                           "is left out of the export unless you include it; the export file is "
                           "not encrypted.")
                      : tr("%1 of your history are concealed (passwords and other secrets). They "
                           "are left out of the export unless you include them; the export file "
                           "is not encrypted."))
          .arg(CountText::count(concealed, tr("item"), tr("items"))),
      {tr("Leave Out"), tr("Include…")});
  if (choice != 1) {
    writeHistoryExport(path, false);
    return;
  }
  // With no reveal gate there is no one to approve handing out concealed items, so they are left
  // out rather than included unasked.
  if (!RevealGate::hasShared()) {
    writeHistoryExport(path, false);
    return;
  }
  QPointer<ImportExportPage> self(this);
  // A refusal does not stop the export: `granted` is passed on as includeConcealed, so the file is
  // still written, without the concealed items. The answer may come after the page has gone, in
  // which case nothing is written.
  RevealGate::shared().requestReveal(nullptr, QStringLiteral("export"), [self, path](bool granted) {
    if (self) self->writeHistoryExport(path, granted);
  });
}

// State of one running export, shared by the page, the progress window's handlers and the worker;
// the last of them to let go frees it. Only the two atomics are used by both threads at the same
// time. The result is written by the worker before it posts the outcome, and read on the main
// thread after that.
struct ImportExportPage::HistoryExport {
  QString fileName;
  qsizetype total = 0;
  // Written by the worker, read by the progress window.
  std::atomic<qsizetype> done{0};
  // Set by the window's Cancel. It stops nothing by itself; the worker notices it at its next
  // progress report.
  std::atomic<bool> cancelled{false};
  HistoryTransfer::ExportResult result;
};

// Starts the export on the worker and returns at once. The path was chosen in a dialog and a
// reveal may have been asked for since, so the history can have been locked meanwhile, or another
// transfer begun; either one ends the call here without a message.
void ImportExportPage::writeHistoryExport(const QString& path, bool includeConcealed) {
  if (!HistoryGate::shared().isOpen() || m_transferProgress) return;
  // The items as they are now; the export reads each one's record on this thread as it reaches
  // it.
  ClipboardItemList items = m_history ? m_history->clipboardItems() : ClipboardItemList();
  // The snippets and folders are copied on this thread, so the worker encodes a fixed state and
  // does not reach into the library while the user may be editing it.
  SnippetLibrary* library = m_services.transfer.snippets;
  const QList<Snippet> snippets = library ? library->snippets() : QList<Snippet>();
  const QList<SnippetFolder> folders = library ? library->folders() : QList<SnippetFolder>();
  HistoryStore* store = m_services.transfer.store;
  // A store that is not loaded yet counts as none. The worker then gets no connection and
  // exportHistory() is called with a null one.
  if (store && !store->isStoreLoaded()) store = nullptr;

  auto job = std::make_shared<HistoryExport>();
  job->fileName = QFileInfo(path).fileName();
  job->total = items.size();
  const auto label = [job](qsizetype done) {
    return tr("Exporting clipboard history to %1…\n%2 of %3")
        .arg(job->fileName, QLocale().toString(done),
             CountText::count(job->total, tr("item"), tr("items")));
  };
  QProgressDialog* progress =
      showTransferProgress(tr("Export Clipboard History"), label(0), int(job->total));
  // The handler holds the job and not the page, so it stays valid for as long as the dialog does.
  connect(progress, &QProgressDialog::canceled, this, [job] { job->cancelled = true; });
  // The worker only raises a counter and this timer reads it ten times a second, so the export
  // does not post an event per item. As a child of the dialog, the timer ends with it.
  auto* ticker = new QTimer(progress);
  ticker->setInterval(100);
  connect(ticker, &QTimer::timeout, progress, [progress, job, label] {
    // The dialog hides itself when cancelled; setting its value after that could bring it back
    // while the worker is still winding down.
    if (job->cancelled) return;
    // Held one below the total, since reaching the maximum would look finished while the file is
    // still being completed. With 10 items all done, the bar stands at 9 until the outcome arrives
    // and the window is closed.
    const qsizetype done = std::min(job->done.load(), job->total - 1);
    progress->setLabelText(label(done));
    progress->setValue(int(done));
  });
  ticker->start();

  // Read, encoded and written off the main thread, into a file that gets its name only when
  // complete; the outcome comes back to the window.
  QPointer<ImportExportPage> self(this);
  // The items are moved into the worker's closure and moved on again inside it, which is why the
  // lambda is mutable. The page is reached only through the guarded pointer, and that is tested on
  // the main thread.
  transferQueue().async([self, job, path, items = std::move(items), snippets, folders, store,
                         includeConcealed]() mutable {
    // The connection is made on the worker that uses it, so reading for the export does not go
    // through a connection belonging to the main thread.
    std::unique_ptr<StoreConnection> context =
        store ? store->newBackgroundConnection(QStringLiteral("export")) : nullptr;
    HistoryTransfer::ExportOptions options;
    options.includeConcealed = includeConcealed;
    // Called by the export as it advances. Its return value says whether to go on, so a cancel
    // takes effect at the next report and not in the middle of an item.
    options.progress = [job](qsizetype done, qsizetype) {
      job->done = done;
      return !job->cancelled;
    };
    job->result = HistoryTransfer::exportHistory(path, items, context.get(), snippets, folders,
                                                 options);
    // Closed here, on the thread that used it and before the outcome is announced, so that no
    // connection of the export is still open when the page reports the end.
    context.reset();
    // The items go back to the main thread with the outcome: an item erased meanwhile ends
    // there, where items are changed and dropped.
    Dispatch::mainAsync([self, job, items = std::move(items)] {
      if (self) self->finishHistoryExport(job);
    });
  });
}

// Runs on the main thread. The progress window has to go before any message is shown, and hiding
// it also allows the next transfer to start. A cancelled export ends without a message, because
// the user asked for it.
void ImportExportPage::finishHistoryExport(const std::shared_ptr<HistoryExport>& job) {
  hideTransferProgress();
  // The rows read for the export and the text encoded from them go back to the system.
  FreedMemory::releaseSoon();
  const HistoryTransfer::ExportResult& result = job->result;
  if (result.cancelled) return;
  if (!result.ok) {
    tell(tr("Export Failed"), tr("Failed to export clipboard history: %1").arg(result.error));
    return;
  }
  QString text = tr("Your clipboard history has been exported to %1").arg(job->fileName);
  // The count comes from the export itself, so the message tells how many concealed items were
  // left out of this file. With none, the sentence is omitted.
  if (result.concealedLeftOut)
    text += QStringLiteral("\n\n") +
            (result.concealedLeftOut == 1 ? tr("%1 was left out.") : tr("%1 were left out."))
                .arg(CountText::count(result.concealedLeftOut, tr("concealed item"),
                                      tr("concealed items")));
  tell(tr("Export Successful"), text);
}

// State of one import, handed back and forth: the worker reads the file, the main thread asks
// about the limit, the worker stores, the main thread finishes. The plain fields need no lock
// because just one side works on them in each stage, and the next begins by a posted call. What
// the progress window follows during the work is atomic.
struct ImportExportPage::HistoryImport {
  QString fileName;
  // Open from the choice to the end: read once to check it whole, once more to store it.
  std::shared_ptr<QFile> file;
  // What the first reading keeps of each item, for the question about the history's limit.
  struct Arrival {
    QUuid id;
    QDateTime date;
    bool isPinned = false;
  };
  QList<Arrival> arrivals;
  // The document without its items (its snippet library).
  std::optional<HistoryDocument::Document> document;
  // Positions in the file's order of items, not identifiers. They are filled in by
  // fitHistoryLimit() and passed to the second reading, which has to count the items in the same
  // way.
  QSet<qsizetype> leftOut;
  QString error;
  bool ok = false;
  HistoryTransfer::ImportCounts counts;
  // The history items made from the stored rows on the worker. They stay empty unless storing
  // succeeded, and are released as soon as the history has taken them.
  std::shared_ptr<StoredHistoryItems> written;
  // The progress, written by the worker and read by the progress window: the bytes read in the
  // two readings (the file's size each), and whether the window's Cancel was pressed.
  qint64 size = 0;
  std::atomic<qint64> read{0};
  // Turned on when the second reading is about to start; it changes the window's text from reading
  // to importing.
  std::atomic<bool> storing{false};
  std::atomic<bool> cancelled{false};
};

void ImportExportPage::importClipboardHistory(const QString& path) {
  if (m_transferProgress) return;  // one transfer at a time
  const auto failed = [this](const QString& why) {
    tell(tr("Import Failed"), tr("Failed to import clipboard history: %1").arg(why));
  };
  CopiedFile::Status status;
  // The size limit is given to the opening, so an oversized or unsuitable file is refused before
  // any of it is parsed, and `status` carries the reason for the message.
  std::unique_ptr<QFile> file =
      CopiedFile::openChosen(path, HistoryTransfer::kLargestImportBytes, &status);
  if (!file) {
    failed(status.refusal == CopiedFile::Refusal::tooLarge
               ? tr("The file is larger than %1 MB, the most Zelkora imports.")
                     .arg(HistoryTransfer::kLargestImportBytes / (1024 * 1024))
               : chosenFileRefusal(status));
    return;
  }
  // Read, checked, converted and stored off the main thread, a piece at a time, the window
  // showing progress; only the question about the history's limit and the outcome come back
  // to it. Nothing is stored before the whole file has been read and found readable.
  auto import = std::make_shared<HistoryImport>();
  import->fileName = QFileInfo(path).fileName();
  import->file = std::shared_ptr<QFile>(file.release());
  import->size = std::max<qint64>(1, import->file->size());
  // Its progress is the share of the file read, once to check it, once more to store it.
  constexpr int kSteps = 1000;
  QProgressDialog* progress = showTransferProgress(tr("Import Clipboard History"),
                                                   tr("Reading %1…").arg(import->fileName), kSteps);
  connect(progress, &QProgressDialog::canceled, this, [import] { import->cancelled = true; });
  auto* ticker = new QTimer(progress);
  ticker->setInterval(100);
  connect(ticker, &QTimer::timeout, progress, [progress, import] {
    if (import->cancelled) return;
    // The two readings count as one way of twice the file's size. For a file of 500 bytes, 250
    // read in the first pass gives 250 of 1000 steps, and 250 in the second gives 750. The value
    // is capped at both ends of the sum, so the bar stops at 999 until the import has ended.
    const qint64 read = std::min(import->read.load(), 2 * import->size);
    progress->setLabelText(import->storing
                               ? tr("Importing clipboard history from %1…").arg(import->fileName)
                               : tr("Reading %1…").arg(import->fileName));
    progress->setValue(int(std::min<qint64>(kSteps - 1, read * kSteps / (2 * import->size))));
  });
  ticker->start();
  QPointer<ImportExportPage> self(this);
  transferQueue().async([self, import] {
    HistoryDocument::StreamReader reader(*import->file);
    // Only as much of each text as an item keeps is read.
    reader.setTextLimit(PasteboardCapture::kTextLimit);
    HistoryDocument::Item item;
    // This pass keeps just the identifier, date and pin of each item, so memory does not grow with
    // the texts and images of a large file. next() returns false both at the end and on an error;
    // finish() below tells the two apart.
    while (!import->cancelled && reader.next(&item)) {
      import->arrivals.append({item.id, item.date, item.isPinned});
      import->read = import->file->pos();
    }
    // After a cancel the document stays unset, with no error text. continueHistoryImport()
    // therefore has to look at the cancel before it looks at the document.
    if (!import->cancelled) {
      import->document = reader.finish();
      if (!import->document) import->error = reader.error();
    }
    Dispatch::mainAsync([self, import] {
      if (self) self->continueHistoryImport(import);
    });
  });
}

// The middle stage, on the main thread: the whole file has been read but nothing is stored. Every
// way out before the second job must close the progress window, since an open one blocks further
// transfers. A cancel ends silently, a failure with a message.
void ImportExportPage::continueHistoryImport(const std::shared_ptr<HistoryImport>& import) {
  const auto failed = [this](const QString& why) {
    hideTransferProgress();
    tell(tr("Import Failed"), tr("Failed to import clipboard history: %1").arg(why));
  };
  if (import->cancelled) return hideTransferProgress();
  if (!import->document) return failed(import->error);
  HistoryStore* store = m_services.transfer.store;
  if (!store)
    return failed(tr("Clipboard database is still loading. Please try again in a moment."));
  // False means the user declined at the question about the limit. If only the newest items are
  // wanted, the others are in import->leftOut when this returns.
  if (!fitHistoryLimit(*import)) return hideTransferProgress();
  import->storing = true;
  // The store is passed to the worker as a plain pointer, so it has to outlive the import. The
  // page does not have to: if it is closed, the worker still finishes and the outcome is dropped.
  QPointer<ImportExportPage> self(this);
  // The arrivals are let go by the worker, not here.
  transferQueue().async([self, import, store, arrivals = std::move(import->arrivals)]() mutable {
    arrivals = {};
    // The file read again from its start, each item stored as it is reached (a file changed
    // since it was checked fails as a whole, storing nothing, and so does a cancel).
    if (!import->file->seek(0)) {
      import->error = tr("The file could not be read again (%1).").arg(import->file->errorString());
    } else {
      // A fresh reader, because the first has consumed its input. It gets the same text limit, so
      // both passes read the items alike.
      HistoryDocument::StreamReader reader(*import->file);
      reader.setTextLimit(PasteboardCapture::kTextLimit);
      const HistoryTransfer::ItemSupply items =
          HistoryTransfer::streamedItems(reader, import->leftOut, &import->counts);
      // Wraps the reader's supply to check for a cancel before each item and to report progress
      // after it. A cancel returns false with an error text, so that storing is abandoned as a
      // failure and not taken as the end of the items.
      const auto supply = [import, &items](HistoryDocument::ImportedItem* next, QString* error) {
        if (import->cancelled) {
          if (error) *error = tr("The import was cancelled.");
          return false;
        }
        const bool more = items(next, error);
        import->read = import->size + import->file->pos();
        return more;
      };
      import->ok =
          HistoryTransfer::storeItems(supply, *store, &import->counts, &import->error);
    }
    import->file->close();
    // The written rows become history items here too: the history takes them without a reload.
    if (import->ok) import->written = HistoryTransfer::buildWrittenItems(import->counts, *store);
    // Posted on success, failure and cancel alike, as finishHistoryImport() is what closes the
    // progress window.
    Dispatch::mainAsync([self, import] {
      if (self) self->finishHistoryImport(import);
    });
  });
}

// The last stage, back on the main thread. A cancel that arrives after the items were stored is
// too late: `ok` decides, and the import is completed and reported as successful, so that the
// history on screen agrees with the store.
void ImportExportPage::finishHistoryImport(const std::shared_ptr<HistoryImport>& import) {
  if (import->cancelled && !import->ok) return hideTransferProgress();  // nothing was stored
  if (!import->ok) {
    hideTransferProgress();
    tell(tr("Import Failed"), tr("Failed to import clipboard history: %1").arg(import->error));
    return;
  }
  // The stored items join the live history on this thread, because that is where the history is
  // changed. The snippet library follows separately, beginning at its first snippet.
  HistoryTransfer::finishImport(*import->document, import->written, m_history, nullptr,
                                &import->counts);
  import->written.reset();
  mergeImportedLibrary(import, 0);
}

// Adds the file's snippets in turns of 50 and goes back to the event loop between them. With 120
// snippets the turns start at 0, 50 and 100, and the last one ends the import. The closure shares
// ownership of `import`, which keeps the document alive from turn to turn.
void ImportExportPage::mergeImportedLibrary(const std::shared_ptr<HistoryImport>& import,
                                            qsizetype from) {
  // The library writes each turn in one save on this thread, some 10 ms for a turn: a thousand
  // snippets one save each held the window for a second, in one save for some 150 ms.
  constexpr qsizetype kTurn = 50;
  SnippetLibrary* library = m_services.transfer.snippets;
  const HistoryDocument::Document& document = *import->document;
  const qsizetype total = document.snippets ? document.snippets->size() : 0;
  if (library && (document.snippetFolders || document.snippets)) {
    // Folders are handed over with the first turn only, so they are there before later snippets
    // that belong to them and are not counted again. mid() returns fewer than 50 snippets at the
    // end of the list, and none past it.
    const SnippetLibrary::Added added = library->addMissing(
        from == 0 ? document.snippetFolders.value_or(QList<SnippetFolder>())
                  : QList<SnippetFolder>(),
        document.snippets ? document.snippets->mid(from, kTurn) : QList<Snippet>());
    import->counts.addedFolders += added.folders;
    import->counts.addedSnippets += added.snippets;
    if (from + kTurn < total) {
      QTimer::singleShot(0, this, [this, import, from] { mergeImportedLibrary(import, from + kTurn); });
      return;
    }
  }
  // Reached after the last turn, or at once when there is no library or the file brings no
  // snippets. Until then the progress window stays registered, which keeps a second transfer from
  // starting.
  hideTransferProgress();
  import->document.reset();
  // What the reading and the writing held goes back to the system.
  FreedMemory::releaseSoon();
  tell(tr("Import Successful"), HistoryTransfer::importSummary(import->counts, import->fileName));
}

QProgressDialog* ImportExportPage::showTransferProgress(const QString& title, const QString& label,
                                                       int total) {
  // A window left from before is closed first, so that m_transferProgress always refers to the one
  // being shown.
  hideTransferProgress();
  auto* progress = new QProgressDialog(label, tr("Cancel"), 0, total, window());
  progress->setWindowTitle(title);
  // A small window of its own: no maximize or minimize; closing it cancels.
  progress->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
  // Wide enough for a file's name, and tall enough for the two lines of its label.
  progress->setMinimumWidth(420);
  progress->setWindowModality(Qt::WindowModal);
  // Without these two the dialog would reset and hide itself on reaching its maximum; here the
  // page alone decides when it goes.
  progress->setAutoClose(false);
  progress->setAutoReset(false);
  // A transfer finished within 400 ms shows no window at all, which spares the user a flash on
  // small files.
  progress->setMinimumDuration(400);
  progress->setValue(0);  // shows it once the minimum duration has passed
  m_transferProgress = progress;
  return progress;
}

// May be called with no window open, so each way out of a transfer can call it without asking. The
// member is cleared before the dialog is touched, and from then on a new transfer is allowed.
void ImportExportPage::hideTransferProgress() {
  QProgressDialog* progress = m_transferProgress;
  m_transferProgress = nullptr;
  if (!progress) return;
  // Gone from the screen now: the outcome's message that follows runs a loop of its own, in
  // which a deferred delete is not carried out, and neither the ticker nor the dialog's own
  // timer may show the window again meanwhile.
  for (QTimer* timer : progress->findChildren<QTimer*>()) timer->stop();
  progress->hide();
  progress->deleteLater();
}

// Decides whether an import may go on and how much of it. True means go on, after raising the
// limit or filling `leftOut` where needed; false means the user gave up. A history limited by
// time, or not limited at all, needs no question.
bool ImportExportPage::fitHistoryLimit(HistoryImport& import) {
  if (!m_history || m_history->useTimeLimitInsteadOfCount()) return true;
  const qint64 limit = m_history->maxItems();
  if (limit == ClipboardManager::kUnlimited) return true;
  // The unpinned items the history would hold after the import; pinned ones are never trimmed.
  // (The history's identifiers are gathered once: a look-up of each of 100,000 arriving items
  // through a history of 100,000 held the window for minutes. They are kept sorted in one
  // block, as their 16 bytes: a set of 100,000 nodes built and freed here, or a sort by the
  // identifiers' own order, held the window for some 100 ms.)
  using Key = std::pair<quint64, quint64>;
  static_assert(sizeof(QUuid) == sizeof(Key));
  const auto keyOf = [](const QUuid& id) {
    quint64 halves[2];
    // Copying the bytes gives an order without meaning for identifiers, which is enough: it is
    // used for sorting and searching in this function alone, and equal identifiers give equal
    // keys.
    std::memcpy(halves, &id, sizeof halves);
    return Key{halves[0], halves[1]};
  };
  qint64 unpinned = 0;
  std::vector<Key> present;
  present.reserve(size_t(m_history->clipboardItems().size()));
  for (const ClipboardItemPtr& item : m_history->clipboardItems()) {
    if (!item) continue;
    present.push_back(keyOf(item->id()));
    if (!item->isPinned()) ++unpinned;
  }
  // The binary search below needs this order; unsorted, it would miss items that are present and
  // count them as new.
  std::sort(present.begin(), present.end());
  QList<qsizetype> arriving;  // the document's new unpinned items
  for (qsizetype i = 0; i < import.arrivals.size(); ++i) {
    const HistoryImport::Arrival& item = import.arrivals.at(i);
    // An item that is in the history already replaces the one there and takes no further place,
    // and pinned items do not count against the limit. What remains are the items that make the
    // history grow.
    if (!item.isPinned && !std::binary_search(present.begin(), present.end(), keyOf(item.id)))
      arriving.append(i);
  }
  // With a limit of 200, 150 unpinned items here and 80 arriving, the total is 230. There is room
  // for 50, so the choices are to raise the limit to 230 or to import the newest 50 and leave out
  // 30.
  const qint64 total = unpinned + arriving.size();
  if (total <= limit) return true;
  // Asked, never trimmed silently: raise the limit, or import only what fits.
  const qint64 room = std::max<qint64>(0, limit - unpinned);
  QStringList buttons{tr("Raise the Limit to %1").arg(total)};
  // Offered only when something fits. Without it Cancel moves from index 2 to index 1, which the
  // evaluation of the answer has to allow for.
  if (room > 0) buttons << tr("Import the Newest %1").arg(room);
  buttons << tr("Cancel");
  const int choice = ask(
      tr("Import More Items Than Your History Keeps?"),
      tr("The file holds %1, and your history keeps at most %2 (it holds %3 "
         "now). The next copy would remove the oldest items to stay within the "
         "limit.\n\nRaise the limit to %4 to keep them all%5.")
          .arg(CountText::count(arriving.size(), tr("new item"), tr("new items")))
          .arg(QLocale().toString(limit))
          .arg(QLocale().toString(unpinned))
          .arg(QLocale().toString(total))
          .arg(room > 0 ? tr(", or import only the newest %1 of the file").arg(room) : QString()),
      buttons);
  if (choice == 0) {
    m_history->updateMaxItems(total);
    return true;
  }
  // With no room, index 1 is Cancel and not the newest items, so `room` is tested before the index
  // is given its other meaning.
  if (room == 0 || choice != 1) return false;
  // The newest `room` of the arriving items; the others of the file are left out.
  std::stable_sort(arriving.begin(), arriving.end(), [&](qsizetype a, qsizetype b) {
    // Newest first; the sort is stable, so items of the same date keep the file's order. The
    // positions after the first `room` are then the ones left out.
    return import.arrivals.at(a).date > import.arrivals.at(b).date;
  });
  import.leftOut = QSet<qsizetype>(arriving.cbegin() + room, arriving.cend());
  return true;
}

// ---- settings ----------------------------------------------------------------------------------

void ImportExportPage::buildSettingsBox() {
  auto* group = new SettingsGroupBox(tr("App Settings"), this);
  layout()->addWidget(group);
  QPushButton* exportButton = button(tr("Export…"), true, group);
  exportButton->setAccessibleName(tr("Export Settings"));
  addRow(group, QStringLiteral("exportSettings"), tr("Export Settings"),
         tr("Save your preferences to a JSON file"), exportButton);
  group->addDivider();
  QPushButton* importButton = button(tr("Import…"), false, group);
  importButton->setAccessibleName(tr("Import Settings"));
  addRow(group, QStringLiteral("importSettings"), tr("Import Settings"),
         tr("Load preferences from a settings export file"), importButton);
  group->addDivider();
  group->addRow(notes(tr("What is included"),
                      {tr("• Appearance and themes"), tr("• Behavior, hotkeys and sync choices"),
                       tr("• Window and list settings"), tr("• Preview settings")},
                      group));
  // Put off by one turn of the event loop like the history export, so that the click has ended
  // before dialogs open.
  connect(exportButton, &QPushButton::clicked, this,
          [this] { QTimer::singleShot(0, this, &ImportExportPage::exportSettings); });
  connect(importButton, &QPushButton::clicked, this, &ImportExportPage::showSettingsImportPanel);
}

void ImportExportPage::showSettingsImportPanel() {
  const QString path = chooseOpenFile(tr("Import Settings"));
  if (!path.isEmpty()) importSettings(path);
}

void ImportExportPage::exportSettings() {
  const QString path = chooseSaveFile(
      tr("Export Settings"), SettingsDocument::fileName(QStringLiteral("zelkora_settings_")));
  if (path.isEmpty()) return;
  const QString version = m_services.transfer.appVersion;
  // An empty version is passed as no value, so the document does not carry an empty text as its
  // version.
  const SettingsDocument::Document document = SettingsDocument::makeExport(
      defaults(), settingsExportKeys(),
      version.isEmpty() ? std::nullopt : std::optional<QString>(version));
  QString error;
  // The message of success is given only after the write has reported no error; otherwise the
  // reason from `error` is shown.
  if (!SettingsDocument::writePrivateFile(path, SettingsDocument::encode(document), &error)) {
    tell(tr("Export Failed"), tr("Failed to export settings: %1").arg(error));
    return;
  }
  tell(tr("Export Successful"),
       tr("Your settings have been exported to %1\n\n%2.")
           .arg(QFileInfo(path).fileName(),
                CountText::count(document.settings.size(), tr("setting saved"),
                                 tr("settings saved"))));
}

// Goes in steps that write nothing until the last: open, decode, ask, plan, ask for the password
// where needed, then write. Leaving at any earlier step keeps the current settings as they are.
void ImportExportPage::importSettings(const QString& path) {
  const auto failed = [this](const QString& why) {
    tell(tr("Import Failed"), tr("Failed to import settings: %1").arg(why));
  };
  // A settings export is a few kilobytes; a file far larger is not one and is never read.
  constexpr qint64 kLargestSettingsFile = 16 * 1024 * 1024;
  CopiedFile::Status status;
  const std::unique_ptr<QFile> file = CopiedFile::openChosen(path, kLargestSettingsFile, &status);
  if (!file) {
    failed(status.refusal == CopiedFile::Refusal::tooLarge
               ? tr("The file is larger than 16 MB, which no settings export is.")
               : chosenFileRefusal(status));
    return;
  }
  QString error;
  const std::optional<SettingsDocument::Document> document =
      SettingsDocument::decode(file->readAll(), &error);
  if (!document) {
    failed(error);
    return;
  }
  QString text =
      tr("This will replace your current settings with the imported ones.\n\nFile: %1\nExported: "
         "%2\nSettings count: %3")
          .arg(QFileInfo(path).fileName(),
               QLocale().toString(document->exportDate.toLocalTime(), QLocale::ShortFormat),
               QString::number(document->settings.size()));
  if (document->appVersion) text += tr("\nApp version: %1").arg(*document->appVersion);
  // Import is the first button, so any answer but 0 declines.
  if (ask(tr("Import Settings?"), text, {tr("Import"), tr("Cancel")}) != 0) return;
  // The plan separates what can be written from what was refused or brought into range. Keys are
  // checked against settingsExportKeys(), the same list the export uses, so both directions cover
  // the same settings.
  SettingsDocument::Plan plan = SettingsDocument::plan(document->settings, settingsExportKeys());
  // Values that lower the history's protection ask the password the settings window asks.
  QList<SettingsDocument::Write> guarded;
  // Run from the end so that removeAt(i) does not shift entries still to be visited; prepending
  // restores the order. With writes A, B, C where A and C are guarded, C is taken first, then A,
  // giving guarded A, C and leaving B.
  for (qsizetype i = plan.writes.size() - 1; i >= 0; --i) {
    const SettingsDocument::Write& entry = plan.writes.at(i);
    // Tested before the password question: a gate that could not ask for its password here would
    // lock the user out, so it is refused outright and no password is requested for it.
    if (SettingsGuards::cannotTurnOnGate(entry.key, entry.value)) {
      plan.refused.prepend(tr("\"%1\" would turn on a password that Zelkora cannot "
                              "ask for on this system")
                               .arg(entry.key));
      plan.writes.removeAt(i);
    } else if (SettingsGuards::needsPassword(defaults(), entry.key, entry.value)) {
      guarded.prepend(entry);
      plan.writes.removeAt(i);
    }
  }
  // The common end of all paths that import something. It takes its own copy of the plan, since it
  // may run later from the authentication's callback, and reports the settings written, those
  // adjusted and those refused with their reasons.
  const auto finish = [this](SettingsDocument::Plan plan) {
    SettingsDocument::write(defaults(), plan.writes);
    QString text =
        tr("%1 been imported.")
            .arg(CountText::count(plan.writes.size(), tr("setting has"), tr("settings have")));
    if (!plan.clamped.isEmpty())
      text += tr("\n\nBrought into their range: %1").arg(plan.clamped.join(QStringLiteral(", ")));
    if (!plan.refused.isEmpty())
      text += tr("\n\n%1 not imported:\n• ").arg(QLocale().toString(plan.refused.size())) +
              plan.refused.join(QStringLiteral("\n• "));
    text += tr("\n\nSome settings may require restarting the app to take effect.");
    tell(tr("Import Successful"), text);
  };
  // With nothing guarded, the settings are written at once and no password is asked for.
  if (guarded.isEmpty()) return finish(std::move(plan));
  // Moves the guarded entries to the refused ones with a reason, so the final message names each
  // of them. The list is captured by value because the callback below may outlive this function.
  const auto refuseGuarded = [guarded](SettingsDocument::Plan& plan, const QString& why) {
    for (const SettingsDocument::Write& entry : guarded)
      plan.refused.append(tr("\"%1\" %2").arg(entry.key, why));
  };
  // With no one to ask for the password, the guarded values are refused and the rest is still
  // imported.
  if (!AuthenticationManager::hasShared()) {
    refuseGuarded(plan, tr("needs your password, which Zelkora cannot ask for on this "
                           "system"));
    return finish(std::move(plan));
  }
  QPointer<ImportExportPage> self(this);
  // Nothing is written until the answer is there. A granted password adds the guarded values to
  // the others; a refused one drops just those, and the remaining settings are imported all the
  // same.
  AuthenticationManager::shared().authenticate(
      tr("import settings that lower the protection of your history"),
      [self, plan, guarded, finish, refuseGuarded](bool authenticated) mutable {
        // Tested first, because `finish` uses the page through its captured `this`, and the page
        // may have been closed while the password was asked for.
        if (!self) return;
        if (authenticated)
          plan.writes += guarded;
        else
          refuseGuarded(plan, tr("needs your password"));
        finish(std::move(plan));
      });
}

// ---- prompts -----------------------------------------------------------------------------------

QString ImportExportPage::chooseSaveFile(const QString& title, const QString& suggestedName) {
  // A chooser given with the services takes the dialog's place, which lets the page run without
  // showing one. An empty answer means cancelled in both cases.
  if (m_services.transfer.chooseSaveFile)
    return m_services.transfer.chooseSaveFile(title, suggestedName);
  return QFileDialog::getSaveFileName(window(), title, QDir::home().filePath(suggestedName),
                                      tr("JSON (*.json)"));
}

QString ImportExportPage::chooseOpenFile(const QString& title) {
  if (m_services.transfer.chooseOpenFile) return m_services.transfer.chooseOpenFile(title);
  return QFileDialog::getOpenFileName(window(), title, QString(), tr("JSON (*.json)"));
}

// Shows a question or message and returns the index of the chosen button, counted in the order of
// `buttons`. A function given with the services answers instead if there is one.
int ImportExportPage::ask(const QString& title, const QString& text, const QStringList& buttons) {
  if (m_services.transfer.ask) return m_services.transfer.ask(title, text, buttons);
  // The icon depends on the title: the two failure titles are compared in their translated form,
  // so callers must pass the same tr() texts. Otherwise more than one button makes it a warning,
  // and a single one plain information.
  const bool failure = title == tr("Export Failed") || title == tr("Import Failed");
  QMessageBox box(failure ? QMessageBox::Critical
                  : buttons.size() > 1 ? QMessageBox::Warning
                                       : QMessageBox::Information,
                  title, title, QMessageBox::NoButton, window());
  box.setInformativeText(text);
  QList<QAbstractButton*> added;
  for (qsizetype i = 0; i < buttons.size(); ++i)
    added.append(box.addButton(buttons.at(i), i == 0 ? QMessageBox::AcceptRole
                                                     : QMessageBox::RejectRole));
  // The first button is the default, so Enter picks it; callers should put the answer they want
  // there in first place.
  if (!added.isEmpty()) box.setDefaultButton(qobject_cast<QPushButton*>(added.first()));
  box.exec();
  const qsizetype index = added.indexOf(box.clickedButton());
  // When the clicked button is none of those added, the last index is returned. In the questions
  // that end with Cancel this counts as declining, so the order of the buttons matters.
  return index < 0 ? int(buttons.size()) - 1 : int(index);
}
