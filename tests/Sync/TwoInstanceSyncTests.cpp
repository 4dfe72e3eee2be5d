// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <memory>

#include <unistd.h>

#include "Support/TestEnvironment.h"

// Two program instances with homes of their own, each on its own D-Bus session, share one cloud
// container. Each runs the headless instance tool (tests/tools/zelkora_sync_instance.cpp), which
// opens its store, starts the mirror and a history, and takes commands on standard input.

inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace {

constexpr int kPushTimelineMs = 30000;

struct ListedItem {
  QString id;
  bool pinned = false;
  bool concealed = false;
  QString text;
};

class SyncInstance {
 public:
  SyncInstance(const QString& folder, const QString& name, const QProcessEnvironment& shared) {
    const QString home = QDir(folder).filePath(QStringLiteral("instance-") + name);
    QDir().mkpath(home + QStringLiteral("/runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = shared;
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    process_.setProcessEnvironment(environment);
    // The program's console goes to a file, shown when a test fails.
    logPath_ = home + QStringLiteral("/console.log");
    process_.setStandardErrorFile(logPath_);
    process_.setProgram(QStringLiteral("dbus-run-session"));
    process_.setArguments({QStringLiteral("--config-file=") + TestEnvironment::busConfig(),
                           QStringLiteral("--"), QStringLiteral(SYNC_INSTANCE_PATH)});
    // A process session of its own: what is left of it (its bus among them) is ended with it.
    process_.setChildProcessModifier([] { ::setsid(); });
    process_.start();
    session_ = process_.processId();
  }

  ~SyncInstance() {
    if (process_.state() != QProcess::NotRunning) {
      process_.write("quit\n");
      if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(5000);
      }
    }
    TestEnvironment::endProcessSession(session_);
  }

  // The next reply (console lines of the program are passed over), or an empty text after
  // `timeoutMs`.
  QString readLine(int timeoutMs = 15000) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
      while (!process_.canReadLine()) {
        if (timer.elapsed() > timeoutMs || process_.state() == QProcess::NotRunning) return {};
        process_.waitForReadyRead(100);
      }
      const QString line = QString::fromUtf8(process_.readLine()).trimmed();
      if (line.startsWith(QStringLiteral("@ "))) return line.mid(2);
    }
  }

  QString send(const QString& command) {
    process_.write((command + QLatin1Char('\n')).toUtf8());
    return readLine();
  }

  // The id of the added item.
  QString add(const QString& text, bool concealed = false) {
    const QString answer =
        send((concealed ? QStringLiteral("add-concealed ") : QStringLiteral("add ")) + text);
    return answer.startsWith(QStringLiteral("added ")) ? answer.mid(6) : QString();
  }

  QList<ListedItem> list() {
    process_.write("list\n");
    QList<ListedItem> items;
    for (QString line = readLine(); !line.isEmpty() && line != QLatin1String("end");
         line = readLine()) {
      const QStringList parts = line.split(QLatin1Char(' '));
      if (parts.size() < 4 || parts[0] != QLatin1String("item")) continue;
      items.append({parts[1], parts[2] == QLatin1String("pinned=1"),
                    parts[3] == QLatin1String("concealed=1"), parts.mid(4).join(QLatin1Char(' '))});
    }
    return items;
  }

  struct Row {
    QString key;  // the id, or a link preview's URL
    bool deleted = false;
    QString text;
  };

  // The store's rows of `entity` (Category, Snippet, SnippetFolder, LinkPreview).
  QList<Row> rows(const QString& entity) {
    process_.write((QStringLiteral("rows ") + entity + QLatin1Char('\n')).toUtf8());
    QList<Row> found;
    for (QString line = readLine(); !line.isEmpty() && line != QLatin1String("end");
         line = readLine()) {
      const QStringList parts = line.split(QLatin1Char(' '));
      if (parts.size() < 3 || parts[0] != QLatin1String("row")) continue;
      found.append(
          {parts[1], parts[2] == QLatin1String("deleted=1"), parts.mid(3).join(QLatin1Char(' '))});
    }
    return found;
  }

  // The reply lines to a listing command, up to its "end".
  QStringList lines(const QString& command) {
    process_.write((command + QLatin1Char('\n')).toUtf8());
    QStringList found;
    for (QString line = readLine(); !line.isEmpty() && line != QLatin1String("end");
         line = readLine())
      found.append(line);
    return found;
  }

  // The snippet library's line for `id` ("folder=<id> private=<0|1> <title>|<content>"), as its
  // list holds it.
  std::optional<QString> librarySnippet(const QString& id) {
    for (const QString& line : lines(QStringLiteral("library-snippets")))
      if (line.section(QLatin1Char(' '), 1, 1) == id) return line.section(QLatin1Char(' '), 2);
    return std::nullopt;
  }

  // The folder names of the library's list, by id.
  QHash<QString, QString> libraryFolders() {
    QHash<QString, QString> folders;
    for (const QString& line : lines(QStringLiteral("library-folders")))
      folders.insert(line.section(QLatin1Char(' '), 1, 1), line.section(QLatin1Char(' '), 3));
    return folders;
  }

  std::optional<Row> findRow(const QString& entity, const QString& key) {
    for (const Row& row : rows(entity))
      if (row.key == key) return row;
    return std::nullopt;
  }

  // The value after "<word> " in the reply to `command`.
  QString created(const QString& command, const QString& word) {
    const QString answer = send(command);
    return answer.startsWith(word + QLatin1Char(' ')) ? answer.mid(word.size() + 1) : QString();
  }

  std::optional<ListedItem> find(const QString& id) {
    for (const ListedItem& item : list())
      if (item.id == id) return item;
    return std::nullopt;
  }

  // Polls the history until `condition` holds.
  bool waitFor(const std::function<bool(SyncInstance&)>& condition,
               int timeoutMs = kPushTimelineMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
      if (condition(*this)) return true;
      QThread::msleep(250);
    }
    return condition(*this);
  }

  bool isRunning() const { return process_.state() == QProcess::Running; }

  // The last `count` console lines, each after "<name>| ".
  QString consoleTail(const QString& name, int count = 400) const {
    QFile file(logPath_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.size() > count) lines = lines.mid(lines.size() - count);
    for (QString& line : lines) line.prepend(name + QStringLiteral("| "));
    return lines.join(QLatin1Char('\n'));
  }

 private:
  QProcess process_;
  qint64 session_ = 0;
  QString logPath_;
};

}  // namespace

class TwoInstanceSyncTest : public ::testing::TestWithParam<QString> {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty())
      GTEST_SKIP() << "dbus-run-session is not installed";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (GetParam() == QLatin1String("postgres")) {
      const QString url = qEnvironmentVariable("ZELKORA_TEST_PG_URL");
      if (url.isEmpty()) GTEST_SKIP() << "ZELKORA_TEST_PG_URL is not set";
      // A test may use the test server's second role, whose rows the others never see.
      const bool second = usesSecondRole() && qEnvironmentVariableIsSet("ZELKORA_TEST_PG_URL2");
      environment.insert(QStringLiteral("ZELKORA_SYNC_PG_URL"),
                         second ? qEnvironmentVariable("ZELKORA_TEST_PG_URL2") : url);
      environment.insert(QStringLiteral("ZELKORA_SYNC_PG_PASSWORD"),
                         qEnvironmentVariable(second ? "ZELKORA_TEST_PG_PASSWORD2"
                                                     : "ZELKORA_TEST_PG_PASSWORD"));
    }
    // Each test starts from empty homes and an empty container, also when several run in one
    // process.
    const QString folder =
        QDir(TestEnvironment::home()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QString container = QDir(folder).filePath(QStringLiteral("container"));
    QDir().mkpath(container);
    environment.insert(QStringLiteral("ZELKORA_SYNC_CONTAINER"), container);
    a = std::make_unique<SyncInstance>(folder, QStringLiteral("a"), environment);
    b = std::make_unique<SyncInstance>(folder, QStringLiteral("b"), environment);
    const QString readyA = a->readLine(30000);
    const QString readyB = b->readLine(30000);
    if (readyA == QLatin1String("unavailable") || readyB == QLatin1String("unavailable"))
      GTEST_SKIP() << "this backend is not built in";
    ASSERT_EQ(readyA, QStringLiteral("ready"));
    ASSERT_EQ(readyB, QStringLiteral("ready"));
  }

  void TearDown() override {
    if (!HasFailure()) return;
    for (const auto& [name, instance] : {std::pair{"a", a.get()}, std::pair{"b", b.get()}})
      if (instance)
        std::fprintf(stderr, "%s\n",
                     instance->consoleTail(QLatin1String(name)).toUtf8().constData());
  }

  virtual bool usesSecondRole() const { return false; }

  std::unique_ptr<SyncInstance> a;
  std::unique_ptr<SyncInstance> b;
};

TEST_P(TwoInstanceSyncTest, ItemsPinsAndDeletionsTravelButConcealedItemsStayHome) {
  // A server may keep records of earlier runs: texts of this run are its own (a copy with the
  // text of an existing item would move that item up instead of adding one).
  const QString run = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
  const QString shared = a->add(QStringLiteral("hello from a ") + run);
  ASSERT_FALSE(shared.isEmpty());
  const QString secret = a->add(QStringLiteral("correct horse battery ") + run, true);
  ASSERT_FALSE(secret.isEmpty());
  ASSERT_TRUE(b->waitFor([&](SyncInstance& i) { return i.find(shared).has_value(); }))
      << "the item added in a did not reach b";
  EXPECT_EQ(b->find(shared)->text, QStringLiteral("hello from a ") + run);

  EXPECT_EQ(b->send(QStringLiteral("pin ") + shared), QStringLiteral("pinned ") + shared);
  ASSERT_TRUE(a->waitFor([&](SyncInstance& i) {
    const auto item = i.find(shared);
    return item && item->pinned;
  })) << "the pin made in b did not reach a";

  EXPECT_EQ(a->send(QStringLiteral("delete ") + shared), QStringLiteral("deleted ") + shared);
  ASSERT_TRUE(b->waitFor([&](SyncInstance& i) { return !i.find(shared).has_value(); }))
      << "the deletion made in a did not reach b";

  // Another push: the deleted item stays deleted on both.
  const QString later = b->add(QStringLiteral("after the deletion ") + run);
  ASSERT_TRUE(a->waitFor([&](SyncInstance& i) { return i.find(later).has_value(); }));
  EXPECT_FALSE(a->find(shared).has_value());
  EXPECT_FALSE(b->find(shared).has_value());

  // The concealed item never left a.
  EXPECT_FALSE(b->find(secret).has_value());
  const auto kept = a->find(secret);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->concealed);
  EXPECT_TRUE(a->isRunning());
  EXPECT_TRUE(b->isRunning());
}

TEST_P(TwoInstanceSyncTest, CategoriesSnippetsAndPreviewsTravelAndDeletionsHold) {
  const QString run = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
  const QString category =
      a->created(QStringLiteral("add-category Recipes ") + run, QStringLiteral("category"));
  const QString folder =
      a->created(QStringLiteral("add-folder Replies ") + run, QStringLiteral("folder"));
  ASSERT_FALSE(category.isEmpty());
  ASSERT_FALSE(folder.isEmpty());
  const QString snippet =
      a->created(QStringLiteral("add-snippet ") + folder + QStringLiteral(" Thanks ") + run,
                 QStringLiteral("snippet"));
  const QString url = QStringLiteral("https://example.org/") + run;
  ASSERT_EQ(a->send(QStringLiteral("add-preview ") + url + QStringLiteral(" Example ") + run),
            QStringLiteral("preview ") + url);

  ASSERT_TRUE(b->waitFor([&](SyncInstance& i) {
    return i.findRow(QStringLiteral("Category"), category) &&
           i.findRow(QStringLiteral("SnippetFolder"), folder) &&
           i.findRow(QStringLiteral("Snippet"), snippet) &&
           i.findRow(QStringLiteral("LinkPreview"), url);
  })) << "the rows made in a did not all reach b";
  EXPECT_EQ(b->findRow(QStringLiteral("Category"), category)->text,
            QStringLiteral("Recipes ") + run);
  EXPECT_EQ(b->findRow(QStringLiteral("Snippet"), snippet)->text,
            QStringLiteral("folder=") + folder + QStringLiteral(" Thanks ") + run);
  EXPECT_EQ(b->findRow(QStringLiteral("LinkPreview"), url)->text, QStringLiteral("Example ") + run);

  // Both made the default categories; after syncing each store holds each of them once, under
  // the same id.
  QList<QHash<QString, QStringList>> idsByName;
  for (SyncInstance* instance : {a.get(), b.get()}) {
    idsByName.append(QHash<QString, QStringList>());
    for (const SyncInstance::Row& row : instance->rows(QStringLiteral("Category")))
      idsByName.last()[row.text].append(row.key);
  }
  for (const char* name : {"Work", "Personal", "Projects", "Research"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(idsByName[0].value(QLatin1String(name)).size(), 1);
    EXPECT_EQ(idsByName[0].value(QLatin1String(name)), idsByName[1].value(QLatin1String(name)));
  }

  // Deletions in a reach b, and nothing deleted comes back after further pushes.
  EXPECT_EQ(a->send(QStringLiteral("delete-category ") + category),
            QStringLiteral("deleted-category ") + category);
  EXPECT_EQ(a->send(QStringLiteral("delete-snippet ") + snippet),
            QStringLiteral("deleted-snippet ") + snippet);
  EXPECT_EQ(a->send(QStringLiteral("delete-preview ") + url),
            QStringLiteral("deleted-preview ") + url);
  ASSERT_TRUE(b->waitFor([&](SyncInstance& i) {
    return !i.findRow(QStringLiteral("Category"), category) &&
           !i.findRow(QStringLiteral("Snippet"), snippet) &&
           !i.findRow(QStringLiteral("LinkPreview"), url);
  })) << "the deletions made in a did not all reach b; still there: "
      << [&] {
           QStringList left;
           for (const auto& [name, instance] : {std::pair{"a", a.get()}, std::pair{"b", b.get()}}) {
             if (instance->findRow(QStringLiteral("Category"), category))
               left << name + QString(":category");
             if (const auto row = instance->findRow(QStringLiteral("Snippet"), snippet))
               left << name + QString(row->deleted ? ":snippet(deleted)" : ":snippet");
             if (instance->findRow(QStringLiteral("LinkPreview"), url))
               left << name + QString(":preview");
           }
           return left.join(QLatin1Char(' ')).toStdString();
         }();
  const QString later =
      b->created(QStringLiteral("add-folder Later ") + run, QStringLiteral("folder"));
  ASSERT_TRUE(a->waitFor([&](SyncInstance& i) {
    return i.findRow(QStringLiteral("SnippetFolder"), later).has_value();
  }));
  EXPECT_FALSE(b->findRow(QStringLiteral("Category"), category));
  EXPECT_FALSE(b->findRow(QStringLiteral("Snippet"), snippet));
  EXPECT_FALSE(b->findRow(QStringLiteral("LinkPreview"), url));
  EXPECT_FALSE(a->findRow(QStringLiteral("Category"), category));
  EXPECT_FALSE(a->findRow(QStringLiteral("LinkPreview"), url));
  const auto tombstone = a->findRow(QStringLiteral("Snippet"), snippet);
  EXPECT_TRUE(!tombstone || tombstone->deleted);
  EXPECT_TRUE(b->findRow(QStringLiteral("SnippetFolder"), folder));
  EXPECT_TRUE(a->isRunning());
  EXPECT_TRUE(b->isRunning());
}

// What a user does in the snippet library of one installation shows in the library of the
// other: the snippets and folders go through the program's SnippetManager, the store and the
// mirror, and come back into the other's lists by its reload after the import.
TEST_P(TwoInstanceSyncTest, TheSnippetLibraryTravelsBothWaysButPrivateSnippetsStayHome) {
  const QString run = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
  const QString folder =
      a->created(QStringLiteral("library-add-folder Replies ") + run, QStringLiteral("folder"));
  ASSERT_FALSE(folder.isEmpty());
  const QString snippet = a->created(QStringLiteral("library-add-snippet ") + folder +
                                         QStringLiteral(" 0 Thanks ") + run +
                                         QStringLiteral("|Thank you, I will look into it."),
                                     QStringLiteral("snippet"));
  const QString secret =
      a->created(QStringLiteral("library-add-snippet - 1 PIN ") + run + QStringLiteral("|1234"),
                 QStringLiteral("snippet"));
  ASSERT_FALSE(snippet.isEmpty());
  ASSERT_FALSE(secret.isEmpty());

  ASSERT_TRUE(b->waitFor([&](SyncInstance& i) {
    return i.librarySnippet(snippet).has_value() && i.libraryFolders().contains(folder);
  })) << "the snippet made in a's library did not reach b's";
  EXPECT_EQ(*b->librarySnippet(snippet), QStringLiteral("folder=") + folder +
                                              QStringLiteral(" private=0 Thanks ") + run +
                                              QStringLiteral("|Thank you, I will look into it."));
  EXPECT_EQ(b->libraryFolders().value(folder), QStringLiteral("Replies ") + run);
  // Both made their default folder when they started; between them they hold one.
  for (SyncInstance* instance : {a.get(), b.get()})
    EXPECT_EQ(instance->libraryFolders().values().count(QStringLiteral("General")), 1);

  // An edit and a move to no folder in b come back to a's list.
  EXPECT_EQ(b->send(QStringLiteral("library-edit-snippet ") + snippet + QStringLiteral(" Thanks ") +
                    run + QStringLiteral("|Thanks, done.")),
            QStringLiteral("edited ") + snippet);
  EXPECT_EQ(b->send(QStringLiteral("library-move-snippet ") + snippet + QStringLiteral(" -")),
            QStringLiteral("moved ") + snippet);
  const QString edited =
      QStringLiteral("folder=- private=0 Thanks ") + run + QStringLiteral("|Thanks, done.");
  ASSERT_TRUE(a->waitFor([&](SyncInstance& i) { return i.librarySnippet(snippet) == edited; }))
      << "the edit made in b did not reach a; a has: "
      << a->librarySnippet(snippet).value_or(QStringLiteral("nothing")).toStdString();

  // Deleting in a empties both lists, and the snippet stays deleted after later pushes.
  EXPECT_EQ(a->send(QStringLiteral("library-delete-snippet ") + snippet),
            QStringLiteral("deleted-snippet ") + snippet);
  EXPECT_EQ(a->send(QStringLiteral("library-delete-folder ") + folder),
            QStringLiteral("deleted-folder ") + folder);
  ASSERT_TRUE(b->waitFor([&](SyncInstance& i) {
    return !i.librarySnippet(snippet) && !i.libraryFolders().contains(folder);
  })) << "the deletions made in a did not reach b's library";
  const QString later = b->created(QStringLiteral("library-add-snippet - 0 Later ") + run +
                                       QStringLiteral("|after the deletion"),
                                   QStringLiteral("snippet"));
  ASSERT_TRUE(a->waitFor([&](SyncInstance& i) { return i.librarySnippet(later).has_value(); }));
  EXPECT_FALSE(a->librarySnippet(snippet));
  EXPECT_FALSE(b->librarySnippet(snippet));
  EXPECT_FALSE(a->libraryFolders().contains(folder));

  // The private snippet never left a.
  EXPECT_FALSE(b->librarySnippet(secret));
  EXPECT_FALSE(b->findRow(QStringLiteral("Snippet"), secret));
  EXPECT_TRUE(a->librarySnippet(secret).has_value());
  EXPECT_TRUE(a->isRunning());
  EXPECT_TRUE(b->isRunning());
}

namespace {

// The text `add-random <length> <seed>` makes in the instance tool, as its list shows it.
QString listedRandomText(qsizetype length, quint32 seed) {
  QRandomGenerator random(seed);
  QString text(length, Qt::Uninitialized);
  for (QChar& c : text) c = QChar(u'a' + random.bounded(26));
  return QStringLiteral("long %1 %2").arg(length).arg(QString::fromLatin1(
      QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(16)));
}

}  // namespace

// On PostgreSQL all instances of the other tests share one role's container: these megabytes go
// to the second role's, so that the other tests' instances never have to read them.
class TwoInstanceLongTextSyncTest : public TwoInstanceSyncTest {
 protected:
  bool usesSecondRole() const override { return true; }
};

TEST_P(TwoInstanceLongTextSyncTest, LongTextsAndTheCopiesAroundThemAllArrive) {
  const QString run = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
  const quint32 seed = QRandomGenerator::global()->generate();
  const QString before = a->add(QStringLiteral("before the long ones ") + run);
  const QString longer =
      a->created(QStringLiteral("add-random 200000 %1").arg(seed), QStringLiteral("added"));
  const QString huge = a->created(QStringLiteral("add-random %1 %2").arg(10 * 1024 * 1024).arg(seed + 1),
                                  QStringLiteral("added"));
  const QString after = a->add(QStringLiteral("after the long ones ") + run);
  for (const QString& id : {before, longer, huge, after}) ASSERT_FALSE(id.isEmpty());

  ASSERT_TRUE(b->waitFor([&](SyncInstance& i) {
    return i.find(before) && i.find(longer) && i.find(huge) && i.find(after);
  })) << "not every copy made in a reached b";
  EXPECT_EQ(b->find(longer)->text, listedRandomText(200000, seed));
  EXPECT_EQ(b->find(huge)->text, listedRandomText(10 * 1024 * 1024, seed + 1));
  EXPECT_EQ(b->find(after)->text, QStringLiteral("after the long ones ") + run);

  // Deletions queued behind them go out too (and leave no megabytes for later runs to read).
  for (const QString& id : {before, longer, huge})
    EXPECT_EQ(a->send(QStringLiteral("delete ") + id), QStringLiteral("deleted ") + id);
  ASSERT_TRUE(b->waitFor([&](SyncInstance& i) {
    return !i.find(before) && !i.find(longer) && !i.find(huge);
  })) << "the deletions made in a did not reach b";
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoInstanceSyncTest,
                         ::testing::Values(QStringLiteral("embedded"), QStringLiteral("postgres")),
                         [](const ::testing::TestParamInfo<QString>& info) {
                           return info.param.toStdString();
                         });

// Both instances start while the server cannot be reached (their socket folder has no socket
// yet), each takes a copy, then the server appears: each copy reaches the other instance.
TEST(TwoInstanceSyncOfflineStart, CopiesTravelOnceTheServerAnswers) {
  if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty())
    GTEST_SKIP() << "dbus-run-session is not installed";
  const QString url = qEnvironmentVariable("ZELKORA_TEST_PG_URL");
  if (url.isEmpty()) GTEST_SKIP() << "ZELKORA_TEST_PG_URL is not set";
  const QRegularExpression hostPattern(QStringLiteral("host=(/\\S+)"));
  const QRegularExpressionMatch host = hostPattern.match(url);
  if (!host.hasMatch()) GTEST_SKIP() << "the test server is not reached through a socket folder";
  const QString realSocket = QDir(host.captured(1)).filePath(QStringLiteral(".s.PGSQL.5432"));
  ASSERT_TRUE(QFileInfo::exists(realSocket));

  const QString folder = QDir(TestEnvironment::home())
                             .filePath(QUuid::createUuid().toString(QUuid::WithoutBraces).left(8));
  // A socket's path may hold at most 107 bytes, and a checkout's temporary folders can be deep:
  // the later socket's folder is a short one of its own.
  QTemporaryDir shortFolder(QStringLiteral("/tmp/zk-pg-XXXXXX"));
  ASSERT_TRUE(shortFolder.isValid());
  const QString laterSocketFolder = shortFolder.path();
  ASSERT_LT(QDir(laterSocketFolder).filePath(QStringLiteral(".s.PGSQL.5432")).toUtf8().size(), 108);
  ASSERT_TRUE(QDir().mkpath(folder));
  QDir().mkpath(QDir(folder).filePath(QStringLiteral("container")));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(
      QStringLiteral("ZELKORA_SYNC_PG_URL"),
      QString(url).replace(host.capturedStart(1), host.capturedLength(1), laterSocketFolder));
  environment.insert(QStringLiteral("ZELKORA_SYNC_PG_PASSWORD"),
                     qEnvironmentVariable("ZELKORA_TEST_PG_PASSWORD"));
  environment.insert(QStringLiteral("ZELKORA_SYNC_CONTAINER"),
                     QDir(folder).filePath(QStringLiteral("container")));
  SyncInstance a(folder, QStringLiteral("a"), environment);
  SyncInstance b(folder, QStringLiteral("b"), environment);
  const QString readyA = a.readLine(30000);
  const QString readyB = b.readLine(30000);
  if (readyA == QLatin1String("unavailable")) GTEST_SKIP() << "this backend is not built in";
  ASSERT_EQ(readyA, QStringLiteral("ready"));
  ASSERT_EQ(readyB, QStringLiteral("ready"));

  const QString run = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
  const QString fromA = a.add(QStringLiteral("copied in a while the server was away ") + run);
  const QString fromB = b.add(QStringLiteral("copied in b while the server was away ") + run);
  ASSERT_FALSE(fromA.isEmpty());
  ASSERT_FALSE(fromB.isEmpty());
  // The server comes up: its socket appears where the instances look for it.
  ASSERT_TRUE(
      QFile::link(realSocket, QDir(laterSocketFolder).filePath(QStringLiteral(".s.PGSQL.5432"))));

  const bool arrived = b.waitFor([&](SyncInstance& i) { return i.find(fromA).has_value(); }) &&
                       a.waitFor([&](SyncInstance& i) { return i.find(fromB).has_value(); });
  if (!arrived) {
    std::fprintf(stderr, "%s\n%s\n", a.consoleTail(QStringLiteral("a")).toUtf8().constData(),
                 b.consoleTail(QStringLiteral("b")).toUtf8().constData());
  }
  ASSERT_TRUE(arrived) << "a copy made while the server was away did not reach the other side";
  EXPECT_TRUE(a.isRunning());
  EXPECT_TRUE(b.isRunning());
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoInstanceLongTextSyncTest,
                         ::testing::Values(QStringLiteral("embedded"), QStringLiteral("postgres")),
                         [](const ::testing::TestParamInfo<QString>& info) {
                           return info.param.toStdString();
                         });
