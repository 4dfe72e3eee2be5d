// SPDX-License-Identifier: GPL-3.0-or-later
// The sample items and the test items.

#include "History/HistorySamples.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cstdio>
#include <vector>

#include "Base/Clock.h"
#include "Base/ImageBytes.h"
#include "Base/TemporaryFileArea.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "History/HistoryDisplay.h"
#include "History/HistoryErase.h"
#include "History/HistoryItemIntake.h"
#include "History/HistoryItemList.h"
#include "History/HistoryLimits.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

// Q_INIT_RESOURCE declares a function at the place where it is used, so it cannot stand inside a
// namespace: this wrapper stays outside the unnamed one below. The explicit call keeps the
// resources available when they are linked in from a static library, where the linker could
// otherwise drop them.
static void initSampleResources() { Q_INIT_RESOURCE(ClipboardManagerSamples); }

namespace {

const QString kMeetingNote = QStringLiteral(
    "Project Kickoff Notes\n---------------------\nDate: Today at 2 PM\nTeam: Design, Eng\nNext: "
    "Review specs");
const QString kCodeText = QStringLiteral(
    "// TODO: Fix this hack\nfunc getAnswer() -> Int {\n    // Works don't touch!\n    return 42  "
    "\n}\n// Added by intern");
// The wording repeats kCodeText, so change both together. Colour numbers count from the empty
// entry before the first semicolon of the colour table: cf1 is red 108, green 113, blue 196, and
// cf4 is red 224, green 108, blue 117. Braces that belong to the code are escaped, since bare ones
// open and close RTF groups.
const QString kCodeRtf = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 Menlo;}}"
    "{\\colortbl;\\red108\\green113\\blue196;\\red209\\green154\\blue102;"
    "\\red152\\green195\\blue121;"
    "\\red224\\green108\\blue117;\\red86\\green182\\blue194;}\\f0\\fs22 "
    "{\\cf1 // TODO: Fix this hack}\\par\n"
    "{\\cf4 func} {\\cf5 getAnswer}() -> {\\cf4 Int} \\{\\par\n"
    "    {\\cf1 // Works don't touch!}\\par\n"
    "    {\\cf4 return} {\\cf2 42}\\par\n"
    "\\}\\par\n"
    "{\\cf1 // Added by intern}}");
const QString kWebLink = QStringLiteral("https://www.gnu.org/software/");
const QString kMapLink = QStringLiteral("https://www.openstreetmap.org/#map=17/48.85837/2.29448");
// Both the name the sound is written under and one of the names a forced load looks for.
const QString kAudioFileName = QStringLiteral("Forever-yours.wav");
const QString kUITestText = QStringLiteral("UITest clickable text item");

enum class SampleKind { text, audio, code, image };
// Only text rows use `text` and `link`; the other kinds take their content from a constant or a
// resource. An empty `link` means the text is added without a URL.
struct SampleEntry {
  SampleKind kind;
  QString text;
  QString source;
  QString link;
};

// Rows stand newest first, and load() derives each date from the row's position. A new text row
// must also be named in load()'s `texts`, or a forced load leaves its earlier copy in place.
const std::vector<SampleEntry>& sampleTable() {
  static const std::vector<SampleEntry> table = {
      {SampleKind::text, kWebLink, QStringLiteral("firefox-esr"), kWebLink},
      {SampleKind::audio, QString(), QStringLiteral("org.gnome.Rhythmbox3"), QString()},
      {SampleKind::code, QString(), QStringLiteral("org.gnome.TextEditor"), QString()},
      {SampleKind::image, QString(), QStringLiteral("org.gnome.Nautilus"), QString()},
      {SampleKind::text, kMapLink, QStringLiteral("org.gnome.Maps"), kMapLink},
      {SampleKind::text, kMeetingNote, QStringLiteral("org.gnome.Gnote"), QString()},
      {SampleKind::text, QStringLiteral("Hey, are we still on for lunch today? 🍕"),
       QStringLiteral("org.gnome.Polari"), QString()},
      {SampleKind::text, QStringLiteral("Re: Welcome to Zelkora – thanks for trying us out!"),
       QStringLiteral("thunderbird"), QString()},
      {SampleKind::text, QStringLiteral("git status -s"), QStringLiteral("org.gnome.Terminal"),
       QString()},
  };
  return table;
}

// Gives an empty array when the resource cannot be opened, which the callers take as "skip this
// sample".
QByteArray resourceBytes(const QString& path) {
  initSampleResources();
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes `data` as `name` in the samples folder, replacing an earlier regular file; never
// through a link. The path, or empty on failure.
QString writeSampleFile(const QString& name, const QByteArray& data) {
  const QString folder = HistorySamples::folderPath();
  if (folder.isEmpty()) return QString();
  const QString path = QDir(folder).filePath(name);
  struct stat info;
  // lstat looks at the name itself, so a link is seen as a link and refused, as is a folder; only
  // a regular file is removed.
  if (::lstat(QFile::encodeName(path).constData(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return QString();
    ::unlink(QFile::encodeName(path).constData());
  }
  QFile file(path);
  // NewOnly fails if the name exists, so a file or link that appears after the removal, or one
  // that could not be removed, is not written to.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return QString();
  // Narrowed to the owner before any content goes in.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (file.write(data) != data.size()) return QString();
  return path;
}

}  // namespace

QString HistorySamples::folderPath() {
  // Makes the private "Zelkora_Temp" root through the area, then our folder inside it.
  if (TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::pasteboardCopy).isEmpty())
    return QString();
  const QString path =
      QDir(TemporaryFileArea::rootPath()).filePath(QStringLiteral("ZelkoraSamples"));
  const QByteArray native = QFile::encodeName(path);
  ::mkdir(native.constData(), 0700);
  struct stat info;
  // The result of mkdir is not looked at, because the folder usually exists from an earlier call.
  // This check decides instead: it must be a real folder, not a link to one, and belong to this
  // user.
  if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      info.st_uid != ::getuid())
    return QString();
  // An existing folder may have wider rights: 0755, for example, is brought back to 0700.
  if ((info.st_mode & 0777) != 0700) ::chmod(native.constData(), 0700);
  return path;
}

void HistorySamples::load(const Destination& history, bool force) {
  HistoryItemList& list = history.list;
  if (force) {
    const QSet<QString> texts = {
        kWebLink,
        kMapLink,
        kMeetingNote,
        QStringLiteral("Hey, are we still on for lunch today? 🍕"),
        QStringLiteral("Re: Welcome to Zelkora – thanks for trying us out!"),
        QStringLiteral("git status -s"),
        QStringLiteral("FaceTime call recap: project kickoff notes"),
        QStringLiteral("// TODO: Fix this \"temporary\" hack")};
    const QSet<QString> names = {QStringLiteral("Forever-yours.mp3"), kAudioFileName,
                                 QStringLiteral("archive.zip")};
    ClipboardItemList selected, kept;
    for (const ClipboardItemPtr& item : list.clipboardItems()) {
      // The length is tested first, so a long text is passed over before its content is compared.
      // The match goes by text or file name alone, wherever the item came from.
      const bool match = (item->hasText() && item->contentLength() < 200 &&
                          item->content() && texts.contains(*item->content())) ||
                         (item->filename() && names.contains(*item->filename()));
      (match ? selected : kept).append(item);
    }
    if (!selected.isEmpty()) {
      // The items leave the list before they are erased, so the list no longer holds them while
      // the erase runs.
      list.setClipboardItems(kept);
      history.erase.eraseItems(selected);
    }
  }
  // Counted after the removal and raised before the first add. With 95 items left and a limit of
  // 100, the limit becomes 106; a limit of 500 stays. The table's nine rows fit within the 11.
  if (history.limits.maxItems() < list.clipboardItems().size() + 11)
    history.limits.setMaxItems(list.clipboardItems().size() + 11);
  const QDateTime now = Clock::shared().now();
  // Called only to make the folder; the path is not needed here.
  folderPath();

  ClipboardItemList items;
  for (size_t p = 0; p < sampleTable().size(); ++p) {
    const SampleEntry& entry = sampleTable()[p];
    ClipboardItem::Basics basics;
    // Row 0 is dated now and row 8 480 seconds earlier. The cast keeps the product signed, as `p`
    // is unsigned.
    basics.date = now.addSecs(-60 * qint64(p));
    basics.sourceAppBundleIdentifier = entry.source;
    switch (entry.kind) {
      case SampleKind::text: {
        if (entry.text.isEmpty()) break;
        std::optional<QUrl> url;
        if (!entry.link.isEmpty()) {
          const QUrl parsed(entry.link, QUrl::StrictMode);
          // A link that does not parse strictly still goes in as plain text, without a URL.
          if (parsed.isValid()) url = parsed;
          DebugLog::console(QStringLiteral("[sample link] Seeding ") + LogText::link(entry.link) +
                            QStringLiteral(" for preview"));
        }
        items.append(ClipboardItem::initWithText(basics, entry.text, std::nullopt, url));
        break;
      }
      case SampleKind::image: {
        const QImage image = ImageBytes::decode(
            resourceBytes(QStringLiteral(":/ZelkoraSamples/up_close_shot_of_a_lion_in_the.png")));
        // A missing picture costs only this row; the others are still added.
        if (image.isNull()) {
          Log::debug(LogType::clipboard, [] {
            return QStringLiteral("Warning: Could not load lion image for sample.");
          });
          break;
        }
        items.append(ClipboardItem::initWithImage(basics, image));
        break;
      }
      case SampleKind::code:
        items.append(ClipboardItem::initWithText(basics, kCodeText, kCodeRtf.toUtf8()));
        break;
      case SampleKind::audio: {
        const QByteArray audio =
            resourceBytes(QStringLiteral(":/ZelkoraSamples/Forever-yours.wav"));
        if (audio.isEmpty()) break;
        QString path = writeSampleFile(kAudioFileName, audio);
        if (path.isEmpty())
          path =
              QDir(QDir(TemporaryFileArea::rootPath()).filePath(QStringLiteral("ZelkoraSamples")))
                  .filePath(kAudioFileName);
        items.append(ClipboardItem::initWithFile(basics, QUrl::fromLocalFile(path), audio));
        break;
      }
    }
  }
  DebugLog::console(
      QStringLiteral("[SAMPLE DEBUG] About to add %1 sample items").arg(items.size()));
  int k = 0;
  // Added from the last row to the first, so that the items arrive oldest first, as real copies
  // would, and row 0 comes last.
  for (auto it = items.crbegin(); it != items.crend(); ++it) {
    DebugLog::console(QStringLiteral("[SAMPLE DEBUG] Adding item %1: %2")
                          .arg(++k)
                          .arg(DebugLog::shortId((*it)->id())));
    history.intake.addClipboardItem(*it);
    DebugLog::console(
        QStringLiteral("[SAMPLE DEBUG] After add - clipboardItems: %1, displayItems: %2")
            .arg(list.clipboardItems().size())
            .arg(history.display.displayItems().size()));
  }
  DebugLog::console(
      QStringLiteral(
          "[SAMPLE DEBUG] Done adding. Final counts - clipboardItems: %1, displayItems: %2")
          .arg(list.clipboardItems().size())
          .arg(history.display.displayItems().size()));
  // Goes through a copy, so the loop stays valid if a fetch changes the list. It covers the whole
  // history, so links that were there before the samples are asked for too.
  const ClipboardItemList all = list.clipboardItems();
  for (const ClipboardItemPtr& item : all) {
    if (!item->cachedIsSingleURL()) continue;
    DebugLog::console(QStringLiteral("[sample link] Triggering preview fetch for item ") +
                      DebugLog::shortId(item->id()));
    history.intake.fetchLinkPreviewIfNeeded(item);
  }
  std::fflush(stdout);
}

// Puts the item straight into the list, without the add path that load() uses. If the resource or
// the file cannot be had, the list stays as it was.
void HistorySamples::seedTestAudioItem(HistoryItemList& list) {
  const QByteArray sound = resourceBytes(QStringLiteral(":/ZelkoraSamples/Ping.wav"));
  if (sound.isEmpty()) return;
  const QString path = writeSampleFile(QStringLiteral("Ping.wav"), sound);
  if (path.isEmpty() || !QFileInfo::exists(path)) return;
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now();
  basics.sourceAppBundleIdentifier = QStringLiteral("pcmanfm");
  ClipboardItemList items = list.clipboardItems();
  items.prepend(ClipboardItem::initWithFile(basics, QUrl::fromLocalFile(path)));
  list.setClipboardItems(items);
  // Comes after the list is set, because it works on the list itself and not on the local copy.
  list.applyPinnedOrdering();
}

void HistorySamples::seedTestTextItem(HistoryItemList& list) {
  ClipboardItemList items = list.clipboardItems();
  // Earlier copies go first, so repeated calls leave a single test item. Items without text do not
  // compare equal and are kept.
  items.removeIf([](const ClipboardItemPtr& item) { return item->content() == kUITestText; });
  list.setClipboardItems(items);
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now();
  basics.sourceAppBundleIdentifier = QStringLiteral("org.xfce.mousepad");
  items.prepend(ClipboardItem::initWithText(basics, kUITestText));
  list.setClipboardItems(items);
  list.applyPinnedOrdering();
}
