// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a small store file with the store code of an older release: built against that
// release's sources (see build.sh), it leaves ClipboardModel.sqlite in $XDG_DATA_HOME/Zelkora.
#include <QCborArray>
#include <QCborValue>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>
#include <cstdio>

#include "Managers/ConcealedContentCipher.h"
#include "Managers/CoreDataStack.h"
#include "Platform/Memory/MemoryDefaultsStorage.h"
#include "Platform/Memory/SecretStoreMemory.h"
#include "Platform/SecretStore.h"
#include "Platform/UserDefaults.h"

namespace {
// Fills a store with one row or more of each kind it holds, with fixed ids and UTC times, so that
// a reader can compare every value with a known one whatever the time zone. Settings and secrets
// live in memory and are installed before the stack is created. Then main waits for the content
// key and for the store to load, inserts the rows into the view context and writes them with a
// single save. A failed step ends the run with its own exit code: 2 for the key, 3 for loading, 4
// for saving.
QDateTime at(qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC); }
// Text that isn't a well-formed UUID gives a null id without any error, so a mistyped literal
// shows up only in the stored row.
QUuid uuid(const char* text) { return QUuid::fromString(QLatin1String(text)); }

// Tests the condition before anything else, so one that already holds returns at once. Otherwise
// it handles events between tests, since key and store may become ready through them, and gives up
// after 10 seconds.
bool waitUntil(const std::function<bool()>& condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// A 2x2 PNG (red, green, blue, white).
QByteArray smallPng() {
  return QByteArray::fromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEklEQVR4nGP4z8DAAMIM/4EAAB/uBfsL2WiLAAAAAElFTkSuQmCC");
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  SecretStoreMemory secrets;
  // The fixed content key of the test data (32 bytes), so the test can open the concealed row.
  secrets.write(QString::fromLatin1(ConcealedContentCipher::kSecretService),
                QString::fromLatin1(ConcealedContentCipher::kSecretAccount),
                QByteArray("zelkora-store-test-data-key-0032"));
  // The key is already in the store at this point, so nobody who asks the shared store can find it
  // empty.
  SecretStore::setShared(&secrets);

  // Declared after the settings and the secrets, and so destroyed before them: the stack can still
  // use both while it shuts down.
  CoreDataStack stack;
  CoreDataStack::setShared(&stack);
  if (!waitUntil([] { return !ConcealedContentCipher::shared().isKeyPending(); })) return 2;
  // Called for its effect, not its result: the wait below needs the container to have been asked
  // for. The key comes first, so the store is not opened while the key is still pending.
  stack.persistentContainer();
  if (!waitUntil([&] { return stack.isStoreLoaded(); })) return 3;
  ManagedObjectContext& context = stack.viewContext();

  // These two ids are named because two rows share each: the category and the text item, the
  // snippet folder and the snippet. The links hold only while both sides use the same constant.
  const QUuid work = uuid("{1d7c7b3e-0d61-4c1e-9f0e-3a1c2b4d5e6f}");
  const QUuid replies = uuid("{2e8d8c4f-1e72-4d2f-8a1f-4b2d3c5e6f70}");

  CDCategory category;
  category.id = work;
  category.name = QStringLiteral("Arbeit · 仕事");
  category.color = QStringLiteral("blue");
  category.icon = QStringLiteral("briefcase");
  category.isExpanded = true;
  category.sortOrder = 3;
  context.insert(category);

  CDClipboardItem text;
  text.id = uuid("{a0000000-0000-4000-8000-000000000001}");
  text.content = QStringLiteral("Grüße aus Köln — naïve café, 東京, emoji 🎉\nsecond line");
  // The 123 milliseconds are there to be kept: a store or reader that rounds to seconds would
  // return 1700000000000.
  text.date = at(1700000000123);
  text.sourceApp = QStringLiteral("org.gnome.TextEditor");
  text.sourceDevice = QStringLiteral("workstation");
  text.categoryId = work;
  text.isPinned = true;
  text.tags = QStringList{QStringLiteral("kept"), QStringLiteral("ünïcode")};
  context.insert(text);

  // One text in three forms: plain, RTF and, as the raw data, HTML. A mix-up of the columns shows
  // at once because the three differ.
  CDClipboardItem rich;
  rich.id = uuid("{a0000000-0000-4000-8000-000000000002}");
  rich.content = QStringLiteral("bold and italic");
  rich.rtfData = QByteArray("{\\rtf1\\ansi {\\b bold} and {\\i italic}}");
  rich.rawPasteboardData = QByteArray("<b>bold</b> and <i>italic</i>");
  rich.sourceApp = QStringLiteral("libreoffice-writer");
  rich.date = at(1700000100000);
  context.insert(rich);

  // The content stays unset, so this row shows how an item without text is stored; the recognised
  // words are in a field of their own.
  CDClipboardItem image;
  image.id = uuid("{a0000000-0000-4000-8000-000000000003}");
  image.imageData = smallPng();
  image.sourceAppIconData = smallPng();
  image.extractedText = QStringLiteral("recognised words");
  image.ocrProcessingStatus = QStringLiteral("completed");
  image.date = at(1700000200000);
  context.insert(image);

  CDClipboardItem file;
  file.id = uuid("{a0000000-0000-4000-8000-000000000004}");
  // Two URLs go with two bookmarks, in the same order. The second URL is percent-encoded and
  // stands for "b cé.pdf"; it has to come back encoded, as it was written.
  file.fileURLStrings = QStringList{QStringLiteral("file:///home/u/a.txt"),
                                    QStringLiteral("file:///home/u/b%20c%C3%A9.pdf")};
  file.fileBookmarkData = QByteArray("bookmark");
  file.fileBookmarkDatas = QList<QByteArray>{QByteArray("b1"), QByteArray("b2")};
  file.fileData = QByteArray("file bytes");
  file.date = at(1700000300000);
  context.insert(file);

  CDClipboardItem link;
  link.id = uuid("{a0000000-0000-4000-8000-000000000005}");
  link.content = QStringLiteral("https://example.org/Path?q=1");
  link.sourceURL = QStringLiteral("https://example.org/");
  // The same string as the canonicalURL of the preview row below, which is how the item and its
  // preview can be matched. The item's content equals that row's originalURL.
  link.linkPreviewCanonicalURL = QStringLiteral("https://example.org/Path");
  link.date = at(1700000400000);
  context.insert(link);

  CDClipboardItem colour;
  colour.id = uuid("{a0000000-0000-4000-8000-000000000006}");
  colour.content = QStringLiteral("#3584e4");
  colour.date = at(1700000500000);
  context.insert(colour);

  CDClipboardItem concealed;
  concealed.id = uuid("{a0000000-0000-4000-8000-000000000007}");
  concealed.isConcealed = true;
  // Handed over as plain text with the flag set; any enciphering is left to the store code.
  concealed.content = QStringLiteral("hunter2-old-secret");
  concealed.rawPasteboardData = QByteArray("secret raw");
  concealed.sourceApp = QStringLiteral("org.keepassxc.KeePassXC");
  concealed.date = at(1700000600000);
  context.insert(concealed);

  CDClipboardItem deleted;
  deleted.id = uuid("{a0000000-0000-4000-8000-000000000008}");
  deleted.content = QStringLiteral("deleted on this computer, kept for the other devices");
  // The row is marked, not removed, and keeps its content, so a reader has to look at the flag to
  // leave it out.
  deleted.isLocallyDeleted = true;
  deleted.date = at(1700000700000);
  context.insert(deleted);

  CDLinkPreview preview;
  preview.canonicalURL = QStringLiteral("https://example.org/Path");
  preview.originalURL = QStringLiteral("https://example.org/Path?q=1");
  preview.title = QStringLiteral("Example — Überschrift");
  preview.summary = QStringLiteral("An example page");
  preview.siteName = QStringLiteral("Example");
  preview.imageURL = QStringLiteral("https://example.org/i.png");
  // The quotation marks are part of the value, as in an HTTP ETag header, and must survive
  // storage.
  preview.etag = QStringLiteral("\"abc\"");
  preview.lastModified = QStringLiteral("Tue, 01 Oct 2024 10:00:00 GMT");
  preview.source = QStringLiteral("html");
  preview.httpStatus = 200;
  preview.hasCachedImage = true;
  preview.fetchedAt = at(1700000401000);
  // 2,592,000,000 ms after fetchedAt, which is 30 days.
  preview.expiresAt = at(1702592401000);
  context.insert(preview);
  // A failed fetch: only address, status and time are set, so the other columns show what the
  // store writes for fields left at their defaults.
  CDLinkPreview failed;
  failed.canonicalURL = QStringLiteral("https://example.net/");
  failed.httpStatus = 404;
  failed.fetchedAt = at(1700000402000);
  context.insert(failed);

  CDSnippetFolder folder;
  folder.id = replies;
  folder.name = QStringLiteral("Antworten");
  folder.color = QStringLiteral("green");
  folder.icon = QStringLiteral("folder");
  folder.colorFillsCircle = true;
  folder.createdAt = at(1690000000000);
  folder.modifiedAt = at(1690000001000);
  folder.isExpanded = true;
  folder.sortOrder = 1;
  context.insert(folder);

  CDSnippet snippet;
  snippet.id = uuid("{b0000000-0000-4000-8000-000000000001}");
  snippet.title = QStringLiteral("Greeting");
  snippet.content = QStringLiteral("Hello {name}, schöne Grüße");
  snippet.folderId = replies;
  snippet.tags = QStringList{QStringLiteral("mail")};
  snippet.hotkey = QStringLiteral("ctrl+1");
  snippet.isEnabled = true;
  snippet.isPrivate = true;
  // The three times are one second apart, so a reader that swaps two of the columns gets a visibly
  // wrong value.
  snippet.createdAt = at(1690000002000);
  snippet.lastUsedAt = at(1690000003000);
  snippet.modifiedAt = at(1690000004000);
  snippet.sortOrder = 2;
  context.insert(snippet);

  // Has neither a folder nor a time of last use, unlike the snippet above, so both optional fields
  // are covered empty as well as filled.
  CDSnippet trashed;
  trashed.id = uuid("{b0000000-0000-4000-8000-000000000002}");
  trashed.title = QStringLiteral("Old signature");
  trashed.content = QStringLiteral("-- \nsent from the old release");
  trashed.isLocallyDeleted = true;
  trashed.createdAt = at(1690000005000);
  trashed.modifiedAt = at(1690000006000);
  context.insert(trashed);

  QString error;
  // The rows above are written here together; without this call the inserts would stay in the
  // context.
  if (!context.save(&error)) {
    std::fprintf(stderr, "save: %s\n", qPrintable(error));
    return 4;
  }
  // The shared pointer refers to a local of main and is cleared before the stack is destroyed.
  CoreDataStack::setShared(nullptr);
  return 0;
}
