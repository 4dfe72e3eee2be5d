// SPDX-License-Identifier: GPL-3.0-or-later
// The sync diagnostic report of SyncDebugHelper: ten numbered sections on the sync setting,
// the history, the store, the account, the sync configuration, the subscriptions, the history
// bookkeeping and a live read of the cloud database.

#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/SqliteDatabase.h"
#include "Base/UserDefaults.h"
#include "Store/StoredValueCoding.h"
#include "Store/HistoryStore.h"
#include "Store/PersistentHistoryProcessor.h"
#include "Store/StoreSchema.h"
#include "Sync/SyncDebugHelper.h"
#include "Sync/CloudStoreMirror.h"

namespace {

// Builds the sync diagnostic report as one growing text and keeps passwords out of the connection
// string shown in it. The helpers in the unnamed namespace each return finished lines for one
// section, and generateDiagnosticReport joins them in order on the main thread. The local sections
// are written at once; after that the account, subscription and access questions run one after
// another, each starting from the previous one's completion. The shared text therefore has a
// single writer at a time, and the sections keep their order. The store is looked up again after
// each wait, since it may have changed meanwhile.
QString ln(const QString& line) { return line + QLatin1Char('\n'); }

const QString& ruleLine() {
  static const QString rule(60, QLatin1Char('='));
  return rule;
}

// "1️⃣" .. "9️⃣".
QString keycap(int number) { return QString::number(number) + QChar(0xFE0F) + QChar(0x20E3); }

// A date as "2001-01-01 00:00:00 +0000".
QString describeDate(const QDateTime& date) {
  // The "+0000" is literal text, so the conversion to UTC has to come first: 14:30 at two hours
  // east of UTC is printed as "12:30:00 +0000".
  return date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000"));
}

QString enabledText(bool on) {
  return on ? QStringLiteral("✅ ENABLED") : QStringLiteral("❌ DISABLED");
}

QString accountStatusText(CloudAccountStatus status) {
  switch (status) {
    case CloudAccountStatus::CouldNotDetermine:
      return QStringLiteral("❓ Could Not Determine");
    case CloudAccountStatus::Available:
      return QStringLiteral("✅ Available");
    case CloudAccountStatus::Restricted:
      return QStringLiteral("⚠️ Restricted");
    case CloudAccountStatus::NoAccount:
      return QStringLiteral("❌ No Account (not signed in to the cloud database)");
    case CloudAccountStatus::TemporarilyUnavailable:
      return QStringLiteral("⏳ Temporarily Unavailable");
  }
  // Reached only when the value matches none of the enumerators above; the switch has no default
  // case.
  return QStringLiteral("❓ Unknown");
}

// ---- redaction of a connection string ----

bool isSecretKey(const QString& key) {
  // A substring test in lower case, so "sslpassword" and "PGPASSWORD" count as secret as well as
  // "password".
  return key.trimmed().toLower().contains(QLatin1String("password"));
}

// "key=value ..." as libpq reads it: pairs separated by white space, optional white space around
// '=', a value either single-quoted or a run of non-space characters, a backslash escaping the
// next character. Nothing when the text does not read that way.
std::optional<QList<std::pair<QString, QString>>> parseKeywordValue(const QString& text) {
  // Pairs stay in the order of the text, and a repeated key is kept twice. For example, host=db
  // password='a b' gives (host, db) and (password, a b), with the quotes removed.
  QList<std::pair<QString, QString>> pairs;
  const qsizetype n = text.size();
  qsizetype i = 0;
  const auto skipSpace = [&] {
    while (i < n && text.at(i).isSpace()) ++i;
  };
  // The loop can end normally only where a new key would begin, so blank text gives an empty list
  // rather than a failure.
  for (;;) {
    skipSpace();
    if (i >= n) break;
    QString key;
    while (i < n && text.at(i) != QLatin1Char('=') && !text.at(i).isSpace()) key += text.at(i++);
    skipSpace();
    // A word with no '=' after it rejects the whole text. An unquoted password with a space, as in
    // "password=one two", ends up here: "one" is the value and "two" is a key without '=', so
    // nothing is returned and no part of it is shown.
    if (key.isEmpty() || i >= n || text.at(i) != QLatin1Char('=')) return std::nullopt;
    ++i;
    skipSpace();
    QString value;
    if (i < n && text.at(i) == QLatin1Char('\'')) {
      ++i;
      bool closed = false;
      while (i < n) {
        const QChar c = text.at(i++);
        if (c == QLatin1Char('\\')) {
          // A backslash as the last character has nothing to escape, so the text is refused.
          if (i >= n) return std::nullopt;
          value += text.at(i++);
        } else if (c == QLatin1Char('\'')) {
          closed = true;
          break;
        } else {
          value += c;
        }
      }
      // Without the closing quote the end of the value is unknown, and the rest of the text may
      // have been swallowed into it.
      if (!closed) return std::nullopt;
    } else {
      // In an unquoted value a single quote is an ordinary character; only white space ends the
      // value, and an escaped space does not.
      while (i < n && !text.at(i).isSpace()) {
        const QChar c = text.at(i++);
        if (c == QLatin1Char('\\')) {
          if (i >= n) return std::nullopt;
          value += text.at(i++);
        } else {
          value += c;
        }
      }
    }
    pairs.append({key, value});
  }
  return pairs;
}

// The inverse of the value parsing above: the result reads back as the same value. An empty value
// does not match the pattern and becomes '' so that the next pair is not taken for it.
QString quotedKeywordValue(const QString& value) {
  static const QRegularExpression plain(QStringLiteral("^[^\\s'\\\\]+$"));
  if (plain.match(value).hasMatch()) return value;
  QString escaped = value;
  // Backslashes must be doubled before the quotes are escaped; in the other order the backslash
  // added for a quote would itself be doubled.
  escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"));
  escaped.replace(QLatin1String("'"), QLatin1String("\\'"));
  return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// A "postgresql://" URI without its password, read in libpq's order: user information up to an
// '@' met before any '/', then the hosts, the database and the parameters. Nothing when a part
// does not look like what it should be (a password may hide there).
std::optional<QString> redactedURI(const QString& scheme, const QString& rest) {
  static const QRegularExpression hostPattern(
      QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9._%~-]*)(:[0-9]*)?$"));
  static const QRegularExpression keyPattern(QStringLiteral("^[A-Za-z_]+$"));
  QString remainder = rest;
  QString user;
  qsizetype scan = 0;
  // Stops at the first '@' or '/', whichever comes first; user information exists only if it was
  // an '@'.
  while (scan < rest.size() && rest.at(scan) != QLatin1Char('@') &&
         rest.at(scan) != QLatin1Char('/'))
    ++scan;
  if (scan < rest.size() && rest.at(scan) == QLatin1Char('@')) {
    // Keeps what stands before the first colon: "bob:pw" becomes "bob".
    user = rest.left(scan).section(QLatin1Char(':'), 0, 0);
    // If the password itself held an '@', its tail is now at the front of the remainder, as
    // "ss@db" for "bob:p@ss@db". The '@' then fails the host pattern and the URI is refused.
    remainder = rest.mid(scan + 1);
  }
  const qsizetype queryAt = remainder.indexOf(QLatin1Char('?'));
  const QString beforeQuery = queryAt < 0 ? remainder : remainder.left(queryAt);
  const QString query = queryAt < 0 ? QString() : remainder.mid(queryAt + 1);
  const qsizetype slash = beforeQuery.indexOf(QLatin1Char('/'));
  const QString hosts = slash < 0 ? beforeQuery : beforeQuery.left(slash);
  // Absent and empty are kept apart, so that a URI ending in a bare '/' is rebuilt with that
  // slash.
  const std::optional<QString> database =
      slash < 0 ? std::nullopt : std::optional(beforeQuery.mid(slash + 1));

  // Several hosts may be listed with commas, and one bad entry refuses the whole URI.
  for (const QString& host : hosts.split(QLatin1Char(',')))
    if (!hostPattern.match(host).hasMatch()) return std::nullopt;
  // Catches a password with a slash in it: "bob:12/34@db" splits into the host "bob:12", which
  // looks valid, and the database "34@db", which is refused for its '@'.
  if (database && (database->contains(QLatin1Char('@')) || database->contains(QLatin1Char(':'))))
    return std::nullopt;
  QStringList kept;
  if (!query.isEmpty()) {
    for (const QString& parameter : query.split(QLatin1Char('&'))) {
      const qsizetype equals = parameter.indexOf(QLatin1Char('='));
      // Refuses a parameter without '=' or with an empty key; a trailing '&' also leads here, as
      // it yields an empty parameter.
      if (equals <= 0) return std::nullopt;
      // The key is decoded before it is tested, otherwise "pass%77ord" would not be recognised as
      // "password".
      const QString key = QUrl::fromPercentEncoding(parameter.left(equals).toUtf8());
      if (!keyPattern.match(key).hasMatch()) return std::nullopt;
      if (isSecretKey(key)) continue;
      // The parameter is kept in its original, still encoded form, so the rebuilt URI means the
      // same.
      kept.append(parameter);
    }
  }
  QString result = scheme + QStringLiteral("://");
  if (!user.isEmpty()) result += user + QLatin1Char('@');
  result += hosts;
  if (database) result += QLatin1Char('/') + *database;
  if (!kept.isEmpty()) result += QLatin1Char('?') + kept.join(QLatin1Char('&'));
  return result;
}

}  // namespace

QString SyncDebugHelper::redactedConnectionString(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return {};
  static const QRegularExpression uriScheme(QStringLiteral("^(postgres(?:ql)?)://"),
                                            QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch uri = uriScheme.match(trimmed);
  if (uri.hasMatch()) {
    // Taken from the text as typed, so the scheme keeps its upper or lower case, and it is still
    // shown when the rest is refused.
    const QString scheme = uri.captured(1);
    return redactedURI(scheme, trimmed.mid(uri.capturedLength()))
        .value_or(scheme + QStringLiteral("://(not shown)"));
  }
  const auto pairs = parseKeywordValue(trimmed);
  if (!pairs) return QStringLiteral("(not shown)");
  QStringList kept;
  for (const auto& [key, value] : *pairs)
    if (!isSecretKey(key)) kept.append(key + QLatin1Char('=') + quotedKeywordValue(value));
  return kept.join(QLatin1Char(' '));
}

// ---- sources ------------------------------------------------------------------------------------

void SyncDebugHelper::setHistoryStateProvider(
    std::function<std::optional<HistorySyncState>()> provider) {
  historyStateProvider_ = std::move(provider);
}

void SyncDebugHelper::setHistoryStore(HistoryStore* stack) {
  // The pointer clears itself when the store is destroyed. The provider then returns null and the
  // report says "No store"; it does not fall back to the shared stack. Passing null here has the
  // same effect.
  QPointer<HistoryStore> guarded(stack);
  stackProvider_ = [guarded] { return guarded.data(); };
}

std::optional<SyncDebugHelper::HistorySyncState> SyncDebugHelper::historySyncState() const {
  // Calling an empty std::function would throw, so an unset provider is answered here with no
  // state.
  if (historyStateProvider_) return historyStateProvider_();
  return std::nullopt;
}

HistoryStore* SyncDebugHelper::reportStack() const {
  if (stackProvider_) return stackProvider_();
  return &HistoryStore::shared();
}

// ---- the report ---------------------------------------------------------------------------------

namespace {

// The store as the report sees it: the open store file, with the description it was opened with.
struct LoadedStore {
  QString path;
  PersistentStoreDescription description;
};

// Nothing is returned for a null stack or while there is no store path; callers then drop the
// lines that depend on the store.
std::optional<LoadedStore> loadedStore(HistoryStore* stack) {
  if (!stack) return std::nullopt;
  const PersistentContainer& container = stack->persistentContainer();
  const std::optional<QString> path = stack->currentStoreURL();
  if (!path) return std::nullopt;
  return LoadedStore{*path, container.description};
}

QString historySection(const std::optional<SyncDebugHelper::HistorySyncState>& history) {
  // Without a state the section vanishes entirely, heading included, so the numbering in the
  // report jumps from 1 to 3.
  if (!history) return {};
  QString text;
  text += ln(keycap(2) + QStringLiteral(" Local Clipboard Items: ") +
             QString::number(history->itemCount));
  if (!history->lastSyncDate || !history->lastSyncDate->isValid()) {
    text += ln(QStringLiteral("   Last Sync: Never"));
  } else {
    // Truncated toward zero.
    const qint64 secondsAgo = history->lastSyncDate->msecsTo(Clock::shared().now()) / 1000;
    // The age is whole seconds, 1999 ms giving "1s ago", and it turns negative if the sync date
    // lies a second or more ahead of the clock.
    text += ln(QStringLiteral("   Last Sync: ") + describeDate(*history->lastSyncDate) +
               QStringLiteral(" (") + QString::number(secondsAgo) + QStringLiteral("s ago)"));
  }
  text += ln(QStringLiteral("   Is Syncing: ") +
             (history->isSyncing ? QStringLiteral("YES") : QStringLiteral("NO")));
  text += QLatin1Char('\n');
  return text;
}

// Every row, soft-deleted ones included; only their dates are read.
QString storedRowsSection(HistoryStore* stack) {
  const QString heading = keycap(3) + QStringLiteral(" Store Items: ");
  QString error;
  std::vector<QVariantMap> rows;
  if (stack) {
    rows = stack->mainConnection().fetchAttributes(QString::fromLatin1(StoredClipboardItem::entityName),
                                                {QStringLiteral("date")}, {}, &error);
  } else {
    error = QStringLiteral("No store");
  }
  // The error text alone decides between failure and success, so an empty store prints a count of
  // 0 and not an error.
  if (!error.isEmpty())
    return ln(heading + QStringLiteral("❌ Error fetching: ") + error) + QLatin1Char('\n');
  QString text = ln(heading + QString::number(rows.size()));
  if (!rows.empty()) {
    // A row without a date counts as the distant past.
    QDateTime newest(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    for (const QVariantMap& row : rows) {
      const std::optional<QDateTime> date =
          StoredValueCoding::toDate(row.value(QStringLiteral("date")));
      if (date && date->isValid() && *date > newest) newest = *date;
    }
    // If no row has a usable date, the starting value is printed: "0001-01-01 00:00:00 +0000".
    text += ln(QStringLiteral("   Newest item date: ") + describeDate(newest));
  }
  text += QLatin1Char('\n');
  return text;
}

QString storesSection(const std::optional<LoadedStore>& store) {
  QString text = ln(keycap(4) + QStringLiteral(" Store:"));
  if (store) {
    const QString name = QFileInfo(store->path).fileName();
    text += ln(QStringLiteral("   Store 1:"));
    text += ln(QStringLiteral("   └─ URL: ") + (name.isEmpty() ? QStringLiteral("unknown") : name));
    text += ln(QStringLiteral("   └─ Type: ") + store->description.type);
  }
  text += QLatin1Char('\n');
  return text;
}

QString loadingSection(HistoryStore* stack) {
  QString text = ln(keycap(5) + QStringLiteral(" Store Loading Status:"));
  // Being loaded is tested first, so an error is reported only for a store that is not loaded.
  // With neither, and also for a null stack, the section says that loading is in progress.
  if (stack && stack->isStoreLoaded()) {
    text += ln(QStringLiteral("   ✅ Store loaded successfully"));
  } else if (const std::optional<StoreError> error =
                 stack ? stack->storeLoadError() : std::nullopt) {
    text += ln(QStringLiteral("   ❌ Store failed to load"));
    text += ln(QStringLiteral("   └─ Error: ") + error->localizedDescription);
    text += ln(QStringLiteral("   └─ Domain: ") + error->domain);
    text += ln(QStringLiteral("   └─ Code: ") + QString::number(error->code));
  } else {
    text += ln(QStringLiteral("   ⏳ Store loading in progress"));
  }
  text += QLatin1Char('\n');
  return text;
}

QString configurationSection(const std::optional<LoadedStore>& store, CloudDatabase* database) {
  QString text = ln(keycap(7) + QStringLiteral(" Sync Configuration:"));
  text += ln(QStringLiteral("   Cloud Database Import: ") +
             enabledText(HistoryStore::ENABLE_CLOUD_IMPORT));
  // Fixed text; no setting is consulted for this line.
  text += ln(QStringLiteral("   Tombstone System: ❌ DISABLED"));
  if (store)
    text += ln(QStringLiteral("   Remote Change Notifications: ") +
               enabledText(store->description.remoteChangeNotifications));
  // Where the records live: the backend and its container, and the server setting (shown
  // without any password, whatever it holds).
  if (database) {
    // The container's identifier is the key its records are stored under; the program's own
    // container is named as such, another one by its identifier.
    const QString identifier = database->containerIdentifier();
    const QString container = identifier == CloudDatabase::defaultContainerIdentifier()
                                  ? QStringLiteral("default container")
                                  : CloudDatabase::containerName(identifier);
    text += ln(QStringLiteral("   Cloud Database: ") + database->backendName() +
               QStringLiteral(" (") + container + QStringLiteral(")"));
  } else {
    text += ln(QStringLiteral("   Cloud Database: ❌ NOT AVAILABLE"));
  }
  // The line is left out when the setting is blank; otherwise the value goes through the redaction
  // before it is added.
  const QString url = Settings::cloudDatabaseURL.get();
  if (!url.trimmed().isEmpty())
    text += ln(QStringLiteral("   Database URL: ") +
               SyncDebugHelper::redactedConnectionString(url));
  text += QLatin1Char('\n');
  return text;
}

QString historyBookkeepingSection(HistoryStore* stack, const std::optional<LoadedStore>& store) {
  QString text = ln(keycap(9) + QStringLiteral(" Persistent History Status:"));
  const std::optional<qint64> token = Settings::LastHistoryToken.isStored()
                                         ? std::optional<qint64>(Settings::LastHistoryToken.get())
                                         : std::nullopt;
  // Zero is a valid token; a stored negative number is reported in the same way as none at all.
  if (token && *token >= 0)
    text += ln(QStringLiteral("   History Token: ✅ EXISTS (token ") + QString::number(*token) +
               QStringLiteral(")"));
  else
    text += ln(QStringLiteral("   History Token: ❌ NOT FOUND (will process all history)"));
  if (store) {
    text += ln(QStringLiteral("   History Tracking: ") +
               enabledText(store->description.historyTracking));
    // The store's own history and the mirror's positions in it.
    SqliteDatabase* db = stack ? stack->mainConnection().database() : nullptr;
    // Without an open database the token and mirror lines are skipped, while the lines above stay.
    if (db) {
      text += ln(QStringLiteral("   Store History Token: ") +
                 QString::number(stack->currentHistoryToken()));
      const QString exported = StoreSchema::metadataValue(
          *db, QString::fromLatin1(CloudStoreMirror::kExportPositionKey));
      text += ln(QStringLiteral("   Mirror Export Position: ") +
                 (exported.isEmpty() ? QStringLiteral("none") : exported));
      // Unlike the export position, only the presence of this token is reported, not its value.
      const QString changeToken =
          StoreSchema::metadataValue(*db, QString::fromLatin1(CloudStoreMirror::kChangeTokenKey));
      text +=
          ln(QStringLiteral("   Mirror Change Token: ") +
             (changeToken.isEmpty() ? QStringLiteral("❌ NOT FOUND") : QStringLiteral("✅ EXISTS")));
    }
  }
  text += QLatin1Char('\n');
  return text;
}

}  // namespace

void SyncDebugHelper::generateDiagnosticReport(TextCompletion completion) {
  // The helper is the context of the queued call, and the completion moves into the closure
  // because this method returns before the work starts.
  Dispatch::mainAsync(this, [this, completion = std::move(completion)] {
    // Shared ownership keeps the text alive across the asynchronous answers below, which run after
    // this closure has ended; the reference t is used only inside it.
    auto text = std::make_shared<QString>();
    QString& t = *text;
    t += ln(ruleLine());
    t += ln(QStringLiteral("📊 SYNC DIAGNOSTIC REPORT"));
    t += ln(ruleLine());
    // The quoted 'Z' is literal, so the time must already be in UTC.
    t += ln(QStringLiteral("Generated: ") +
            Clock::shared().now().toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")));
    t += QLatin1Char('\n');

    const bool syncOn = Settings::isCloudSyncEnabled.get();
    t += ln(keycap(1) + QStringLiteral(" Sync Setting: ") +
            (syncOn ? QStringLiteral("✅ ENABLED") : QStringLiteral("❌ DISABLED")));
    t += QLatin1Char('\n');

    t += historySection(historySyncState());
    HistoryStore* stack = reportStack();
    t += storedRowsSection(stack);
    t += storesSection(loadedStore(stack));
    t += loadingSection(stack);

    // The answers may arrive after the helper is gone. Each callback tests this pointer before it
    // uses the helper, and if it is null the chain stops without calling the completion.
    QPointer<SyncDebugHelper> self(this);
    reportAccountStatus([self, text, completion](CloudAccountStatus status) {
      if (!self) return;
      *text +=
          ln(keycap(6) + QStringLiteral(" Cloud Database Account Status: ") + accountStatusText(status));
      *text += QLatin1Char('\n');
      *text += configurationSection(loadedStore(self->reportStack()), self->database());

      // Asked only once sections 6 and 7 are in the text; starting the questions side by side
      // would let the answers set the order of the sections.
      self->getSubscriptionStatus([self, text, completion](QString subscriptions) {
        if (!self) return;
        *text += ln(keycap(8) + QStringLiteral(" Cloud Database Subscription Status:"));
        *text += subscriptions;
        *text += QLatin1Char('\n');
        // Fetched anew instead of captured from above, because a raw pointer could be dangling by
        // the time this answer arrives.
        HistoryStore* stack = self->reportStack();
        *text += historyBookkeepingSection(stack, loadedStore(stack));

        self->checkDatabaseAccess([self, text, completion](QString access) {
          if (!self) return;
          *text += access;
          *text += ln(ruleLine());
          *text += ln(QStringLiteral("END OF REPORT"));
          *text += ln(ruleLine());
          // The database answers on the main thread; make sure of it for the caller.
          Dispatch::mainAsync(self, [text, completion] {
            // An empty completion is allowed; the report is then built and dropped.
            if (completion) completion(*text);
          });
        });
      });
    });
  });
}
