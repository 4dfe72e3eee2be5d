// SPDX-License-Identifier: GPL-3.0-or-later
// A headless program instance for the two-process sync tests: it opens the store in its own home,
// mirrors it to the cloud container named by ZELKORA_SYNC_CONTAINER (or to the PostgreSQL server
// of ZELKORA_SYNC_PG_URL with the password ZELKORA_SYNC_PG_PASSWORD; "unavailable" when that
// backend is not built in), runs a ClipboardManager over it and takes commands on standard input,
// one per line:
//   add <text>            -> "added <id>"
//   add-concealed <text>  -> "added <id>"
//   add-random <length> <seed> -> "added <id>" (a text of random letters, the same for a seed)
//   pin <id>              -> "pinned <id>"
//   delete <id>           -> "deleted <id>"
//   list                  -> "item <id> pinned=<0|1> concealed=<0|1> <text>" lines, then "end";
//                            a text over 1,000 characters is listed as
//                            "long <length> <first 16 hex digits of its SHA-256>"
//   add-category <name>   -> "category <id>" (a user category of the category manager)
//   delete-category <id>  -> "deleted-category <id>"
//   add-folder <name>     -> "folder <id>"
//   add-snippet <folder id> <text> -> "snippet <id>"
//   delete-snippet <id>   -> "deleted-snippet <id>" (marked deleted, as the snippet library does)
//   add-preview <url> <title> -> "preview <url>"
//   delete-preview <url>  -> "deleted-preview <url>"
//   rows <entity>         -> "row <id or url> deleted=<0|1> <name, content or title>" lines for
//                            Category, Snippet, SnippetFolder or LinkPreview, then "end"
// The snippet library of the program (SnippetManager), as its views change and list it:
//   library-add-folder <name> -> "folder <id>"
//   library-add-snippet <folder id or -> <private 0|1> <title>|<content> -> "snippet <id>"
//   library-edit-snippet <id> <title>|<content> -> "edited <id>"
//   library-move-snippet <id> <folder id or -> -> "moved <id>"
//   library-delete-snippet <id> -> "deleted-snippet <id>"
//   library-delete-folder <id>  -> "deleted-folder <id>" (its snippets leave it)
//   library-snippets      -> "snippet <id> folder=<id or -> private=<0|1> <title>|<content>"
//                            lines in the library's list, then "end"
//   library-folders       -> "folder <id> order=<sortOrder> <name>" lines, then "end"
//   quit
// Replies are printed after "@ ". It prints "ready" once the store is loaded and the mirror runs.
#include <unistd.h>

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "App/LinuxPlatform.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "Snippets/SnippetManager.h"
#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"
#include "History/HistoryErase.h"
#include "Store/HistoryStore.h"
#include "Store/StoreConnection.h"
#include "Sync/CloudDatabase/EmbeddedCloudDatabase.h"
#include "Sync/CloudStoreMirror.h"
#include "Sync/SyncSubscriptionManager.h"
#if __has_include("App/LinuxPlatform.h")
#include "Support/Fakes/MemorySecretStore.h"
#include "Sync/CloudDatabase/PostgresCloudDatabase.h"
#define ZELKORA_SYNC_HAS_FACTORY 1
#else
#define ZELKORA_SYNC_HAS_FACTORY 0
#endif

namespace {

// Replies start with "@ " so that the tests can tell them from the program's console lines.
void reply(const QString& line) {
  std::fprintf(stdout, "@ %s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces); }

QString listedText(const QString& text) {
  if (text.size() <= 1000) return text;
  return QStringLiteral("long %1 %2").arg(text.size()).arg(QString::fromLatin1(
      QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(16)));
}

// Random letters: a server cannot compress them below its size limits.
QString randomText(qsizetype length, quint32 seed) {
  QRandomGenerator random(seed);
  QString text(length, Qt::Uninitialized);
  for (QChar& c : text) c = QChar(u'a' + random.bounded(26));
  return text;
}

bool saveRows(const std::function<void(StoreConnection&)>& change) {
  StoreConnection& context = HistoryStore::shared().mainConnection();
  change(context);
  QString error;
  if (context.save(&error)) return true;
  context.rollback();
  reply(QStringLiteral("error ") + error);
  return false;
}

template <class Row>
void listRows(const std::function<QString(const Row&)>& describe) {
  for (const Row& row : HistoryStore::shared().mainConnection().fetch<Row>())
    reply(QStringLiteral("row ") + describe(row));
  reply(QStringLiteral("end"));
}

// Commands on the other mirrored entities; false when `command` is none of them.
bool handleEntities(const QString& command, const QString& argument) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  if (command == QLatin1String("add-category")) {
    CategoryManager& categories = CategoryManager::shared();
    Category category{QUuid::createUuid(),
                      argument,
                      QStringLiteral("#5856D6"),
                      QStringLiteral("folder"),
                      CategoryType::userCreated,
                      true,
                      now};
    QList<Category> list = categories.categories();
    list.append(category);
    categories.setCategories(list);
    categories.saveCategories();
    reply(QStringLiteral("category ") + idText(category.id));
  } else if (command == QLatin1String("delete-category")) {
    CategoryManager& categories = CategoryManager::shared();
    if (const auto category = categories.findCategory(QUuid::fromString(argument)))
      categories.deleteCategory(*category);
    reply(QStringLiteral("deleted-category ") + argument);
  } else if (command == QLatin1String("add-folder")) {
    StoredSnippetFolder folder;
    folder.id = QUuid::createUuid();
    folder.name = argument;
    folder.createdAt = folder.modifiedAt = now;
    folder.isExpanded = true;
    if (saveRows([&](StoreConnection& c) { c.insert(folder); }))
      reply(QStringLiteral("folder ") + idText(*folder.id));
  } else if (command == QLatin1String("add-snippet")) {
    StoredSnippet snippet;
    snippet.id = QUuid::createUuid();
    snippet.folderId = QUuid::fromString(argument.section(QLatin1Char(' '), 0, 0));
    snippet.content = argument.section(QLatin1Char(' '), 1);
    snippet.title = snippet.content->left(12);
    snippet.createdAt = snippet.modifiedAt = now;
    snippet.isEnabled = true;
    if (saveRows([&](StoreConnection& c) { c.insert(snippet); }))
      reply(QStringLiteral("snippet ") + idText(*snippet.id));
  } else if (command == QLatin1String("delete-snippet")) {
    StoreConnection& context = HistoryStore::shared().mainConnection();
    std::optional<StoredSnippet> snippet =
        context.fetchOne<StoredSnippet>(StoredValueCoding::fromUuid(QUuid::fromString(argument)));
    if (snippet) {
      snippet->isLocallyDeleted = true;
      snippet->modifiedAt = now;
      if (!saveRows([&](StoreConnection& c) { c.update(*snippet); })) return true;
    }
    reply(QStringLiteral("deleted-snippet ") + argument);
  } else if (command == QLatin1String("add-preview")) {
    StoredLinkPreview preview;
    preview.canonicalURL = argument.section(QLatin1Char(' '), 0, 0);
    preview.title = argument.section(QLatin1Char(' '), 1);
    preview.fetchedAt = now;
    preview.httpStatus = 200;
    if (saveRows([&](StoreConnection& c) { c.upsert(preview); }))
      reply(QStringLiteral("preview ") + *preview.canonicalURL);
  } else if (command == QLatin1String("delete-preview")) {
    StoreConnection& context = HistoryStore::shared().mainConnection();
    if (std::optional<StoredLinkPreview> preview = context.linkPreview(argument)) {
      if (!saveRows([&](StoreConnection& c) { c.remove(*preview); })) return true;
    }
    reply(QStringLiteral("deleted-preview ") + argument);
  } else if (command == QLatin1String("rows")) {
    const auto id = [](const std::optional<QUuid>& value) {
      return value ? idText(*value) : QStringLiteral("-");
    };
    if (argument == QLatin1String("Category"))
      listRows<StoredCategory>([&](const StoredCategory& row) {
        return id(row.id) + QStringLiteral(" deleted=0 ") + row.name.value_or(QString());
      });
    else if (argument == QLatin1String("Snippet"))
      listRows<StoredSnippet>([&](const StoredSnippet& row) {
        return id(row.id) + QStringLiteral(" deleted=") + (row.isLocallyDeleted ? "1 " : "0 ") +
               QStringLiteral("folder=") + id(row.folderId) + QLatin1Char(' ') +
               row.content.value_or(QString());
      });
    else if (argument == QLatin1String("SnippetFolder"))
      listRows<StoredSnippetFolder>([&](const StoredSnippetFolder& row) {
        return id(row.id) + QStringLiteral(" deleted=") + (row.isLocallyDeleted ? "1 " : "0 ") +
               row.name.value_or(QString());
      });
    else if (argument == QLatin1String("LinkPreview"))
      listRows<StoredLinkPreview>([&](const StoredLinkPreview& row) {
        return row.canonicalURL.value_or(QString()) + QStringLiteral(" deleted=0 ") +
               row.title.value_or(QString());
      });
    else
      reply(QStringLiteral("error unknown entity"));
  } else {
    return false;
  }
  return true;
}

std::optional<QUuid> folderArgument(const QString& text) {
  if (text == QLatin1String("-")) return std::nullopt;
  return QUuid::fromString(text);
}

QString resultReply(const SnippetLibrary::Result& result, const QString& success) {
  return result.ok ? success : QStringLiteral("error ") + result.error;
}

// Commands on the snippet library; false when `command` is none of them.
bool handleLibrary(SnippetManager& library, const QString& command, const QString& argument) {
  const auto id = [](const std::optional<QUuid>& value) {
    return value ? idText(*value) : QStringLiteral("-");
  };
  if (command == QLatin1String("library-add-folder")) {
    SnippetFolder folder;
    folder.id = QUuid::createUuid();
    folder.name = argument;
    folder.color = QStringLiteral("#34C759");
    folder.icon = QStringLiteral("folder");
    folder.createdAt = QDateTime::currentDateTimeUtc();
    folder.sortOrder = int(library.folders().size());
    reply(resultReply(library.createFolder(folder), QStringLiteral("folder ") + idText(folder.id)));
  } else if (command == QLatin1String("library-add-snippet")) {
    Snippet snippet;
    snippet.id = QUuid::createUuid();
    snippet.folderId = folderArgument(argument.section(QLatin1Char(' '), 0, 0));
    snippet.isPrivate = argument.section(QLatin1Char(' '), 1, 1) == QLatin1String("1");
    const QString text = argument.section(QLatin1Char(' '), 2);
    snippet.title = text.section(QLatin1Char('|'), 0, 0);
    snippet.content = text.section(QLatin1Char('|'), 1);
    snippet.tags = {QStringLiteral("sync")};
    snippet.createdAt = snippet.lastUsedAt = QDateTime::currentDateTimeUtc();
    reply(resultReply(library.createSnippet(snippet),
                      QStringLiteral("snippet ") + idText(snippet.id)));
  } else if (command == QLatin1String("library-edit-snippet")) {
    const QUuid snippetId = QUuid::fromString(argument.section(QLatin1Char(' '), 0, 0));
    std::optional<Snippet> snippet = library.snippetWithId(snippetId);
    if (!snippet) {
      reply(QStringLiteral("error no such snippet"));
      return true;
    }
    const QString text = argument.section(QLatin1Char(' '), 1);
    snippet->title = text.section(QLatin1Char('|'), 0, 0);
    snippet->content = text.section(QLatin1Char('|'), 1);
    reply(resultReply(library.updateSnippet(*snippet), QStringLiteral("edited ") + idText(snippetId)));
  } else if (command == QLatin1String("library-move-snippet")) {
    const QUuid snippetId = QUuid::fromString(argument.section(QLatin1Char(' '), 0, 0));
    library.moveSnippets({snippetId}, folderArgument(argument.section(QLatin1Char(' '), 1, 1)));
    reply(QStringLiteral("moved ") + idText(snippetId));
  } else if (command == QLatin1String("library-delete-snippet")) {
    library.deleteSnippet(QUuid::fromString(argument));
    reply(QStringLiteral("deleted-snippet ") + argument);
  } else if (command == QLatin1String("library-delete-folder")) {
    library.deleteFolder(QUuid::fromString(argument), std::nullopt);
    reply(QStringLiteral("deleted-folder ") + argument);
  } else if (command == QLatin1String("library-snippets")) {
    for (const Snippet& snippet : library.snippets())
      reply(QStringLiteral("snippet %1 folder=%2 private=%3 %4|%5")
                .arg(idText(snippet.id), id(snippet.folderId))
                .arg(snippet.isPrivate ? 1 : 0)
                .arg(snippet.title, snippet.content.value_or(QString())));
    reply(QStringLiteral("end"));
  } else if (command == QLatin1String("library-folders")) {
    for (const SnippetFolder& folder : library.folders())
      reply(QStringLiteral("folder %1 order=%2 %3")
                .arg(idText(folder.id))
                .arg(folder.sortOrder)
                .arg(folder.name));
    reply(QStringLiteral("end"));
  } else {
    return false;
  }
  return true;
}

void handle(ClipboardManager& manager, SnippetManager& library, const QString& line) {
  const QString command = line.section(QLatin1Char(' '), 0, 0);
  const QString argument = line.section(QLatin1Char(' '), 1);
  if (command == QLatin1String("add") || command == QLatin1String("add-concealed") ||
      command == QLatin1String("add-random")) {
    ClipboardItem::Basics basics;
    basics.isConcealed = command == QLatin1String("add-concealed");
    basics.sourceAppBundleIdentifier = QStringLiteral("org.example.SyncTest");
    const QString text = command == QLatin1String("add-random")
                             ? randomText(argument.section(QLatin1Char(' '), 0, 0).toLongLong(),
                                          argument.section(QLatin1Char(' '), 1, 1).toUInt())
                             : argument;
    ClipboardItemPtr item = ClipboardItem::initWithText(basics, text);
    manager.addClipboardItem(item);
    reply(QStringLiteral("added ") + idText(item->id()));
  } else if (command == QLatin1String("pin")) {
    const QUuid id = QUuid::fromString(argument);
    manager.setPinned(id, true);
    reply(QStringLiteral("pinned ") + idText(id));
  } else if (command == QLatin1String("delete")) {
    const QUuid id = QUuid::fromString(argument);
    ClipboardItemList kept, removed;
    for (const ClipboardItemPtr& item : manager.clipboardItems())
      (item->id() == id ? removed : kept).append(item);
    manager.setClipboardItems(kept, QStringLiteral("syncInstance.delete"));
    manager.erase().eraseItems(removed);
    reply(QStringLiteral("deleted ") + idText(id));
  } else if (command == QLatin1String("list")) {
    for (const ClipboardItemPtr& item : manager.clipboardItems())
      reply(QStringLiteral("item %1 pinned=%2 concealed=%3 %4")
                .arg(idText(item->id()))
                .arg(item->isPinned() ? 1 : 0)
                .arg(item->isConcealed() ? 1 : 0)
                .arg(item->isConcealed() ? QString()
                                         : listedText(item->content().value_or(QString()))));
    reply(QStringLiteral("end"));
  } else if (command == QLatin1String("quit")) {
    QCoreApplication::quit();
  } else if (handleEntities(command, argument)) {
  } else if (handleLibrary(library, command, argument)) {
  } else if (!command.isEmpty()) {
    reply(QStringLiteral("error unknown command"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  LinuxPlatform platform;
  const QString containerPath = qEnvironmentVariable("ZELKORA_SYNC_CONTAINER");
  const QString serverURL = qEnvironmentVariable("ZELKORA_SYNC_PG_URL");
  if (containerPath.isEmpty()) {
    std::fprintf(stderr, "ZELKORA_SYNC_CONTAINER is not set\n");
    return 2;
  }
  // Sync is on (the category manager counts a missing setting as off).
  UserDefaults::standard().set(QStringLiteral("isCloudKitSyncEnabled"), true);
  // The backend comes from the settings, as in the program.
  UserDefaults::standard().set(Settings::cloudContainerPath.key(), containerPath);
  std::unique_ptr<CloudDatabase> cloud;
#if ZELKORA_SYNC_HAS_FACTORY
  // The keyring of the program (the server's password, the key of concealed content): an
  // in-memory store of the instance's own, never a Secret Service the private session bus could
  // start on demand (a machine's gnome-keyring would then hold, or refuse, the instance's key).
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);
  UserDefaults::standard().remove(Settings::cloudDatabaseURL.key());
  if (!serverURL.isEmpty()) {
    UserDefaults::standard().set(Settings::cloudDatabaseURL.key(), serverURL);
    secrets.write(PostgresCloudDatabase::passwordService(),
                  PostgresCloudDatabase::passwordAccount(), qgetenv("ZELKORA_SYNC_PG_PASSWORD"));
  }
  cloud = platform.makeCloudDatabase();
#else
  if (!serverURL.isEmpty()) {
    reply(QStringLiteral("unavailable"));
    return 0;
  }
  EmbeddedCloudDatabase::Options options;
  options.containerPath = containerPath;
  auto embedded = std::make_unique<EmbeddedCloudDatabase>(options);
  embedded->open();
  cloud = std::move(embedded);
#endif

  CloudStoreMirror mirror(*cloud);
  HistoryStore& stack = HistoryStore::shared();
  stack.setMirror(&mirror);
  auto manager = std::make_unique<ClipboardManager>();
  // The program's snippet library over the same store: it loads once the store has, and reloads
  // after the mirror's imports.
  auto library = std::make_unique<SnippetManager>(stack, UserDefaults::standard());
  // As the program does: a server that answers only later gets its subscription then.
  QObject::connect(&mirror, &CloudStoreMirror::accountBecameAvailable, &mirror,
                   [] { SyncSubscriptionManager::shared().setupSubscriptions(); });
  stack.whenStoreLoaded([&] {
    SyncSubscriptionManager::shared().setupSubscriptions();
    // A new user's categories: the defaults, mirrored into the store like every user category.
    CategoryManager& categories = CategoryManager::shared();
    if (categories.userCategories().isEmpty()) categories.createDefaultCategories();
    QTimer::singleShot(0,
                       [&] { reply(mirror.isRunning() ? "ready" : "error mirror not running"); });
  });

  QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
  QByteArray pending;
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[4096];
    const ssize_t n = ::read(fileno(stdin), buffer, sizeof buffer);
    if (n <= 0) {
      input.setEnabled(false);
      QCoreApplication::quit();
      return;
    }
    pending.append(buffer, n);
    int newline;
    while ((newline = pending.indexOf('\n')) >= 0) {
      const QString line = QString::fromUtf8(pending.left(newline)).trimmed();
      pending.remove(0, newline + 1);
      handle(*manager, *library, line);
    }
  });
  const int status = app.exec();
  manager->saves().waitForPendingSaves();
  library.reset();
  manager.reset();
  stack.setMirror(nullptr);
  mirror.stop();
  cloud.reset();
#if ZELKORA_SYNC_HAS_FACTORY
  SecretStore::setShared(nullptr);
#endif
  return status;
}
