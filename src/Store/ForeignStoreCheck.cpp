// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/ForeignStoreCheck.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>

namespace {

struct Connection {
  sqlite3* db = nullptr;
  ~Connection() {
    if (db) sqlite3_close_v2(db);
  }
};

bool openDefensively(const QString& path, Connection& connection, QString* why) {
  const QByteArray name = QFile::encodeName(path);
  const int rc = sqlite3_open_v2(name.constData(), &connection.db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) {
    *why = QString::fromUtf8(connection.db ? sqlite3_errmsg(connection.db) : sqlite3_errstr(rc));
    return false;
  }
  int on = 0;
  sqlite3_db_config(connection.db, SQLITE_DBCONFIG_DEFENSIVE, 1, &on);
  sqlite3_db_config(connection.db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(connection.db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(connection.db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(connection.db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  if (sqlite3_exec(connection.db, "PRAGMA trusted_schema=OFF", nullptr, nullptr, nullptr) !=
      SQLITE_OK) {
    *why = QString::fromUtf8(sqlite3_errmsg(connection.db));
    return false;
  }
  if (!on) {
    *why = QStringLiteral("SQLite's defensive mode is not available");
    return false;
  }
  return true;
}

// Every row of a one-column-or-more query, its columns joined by a unit separator.
bool rows(sqlite3* db, const char* sql, QStringList* out, QString* why) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    *why = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    QStringList columns;
    for (int i = 0; i < sqlite3_column_count(statement); ++i)
      columns.append(QString::fromUtf8(
          reinterpret_cast<const char*>(sqlite3_column_text(statement, i))));
    out->append(columns.join(QChar(0x1f)));
  }
  if (rc != SQLITE_DONE) *why = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE;
}

QString simplified(const QString& sql) { return sql.simplified(); }

bool schema(sqlite3* db, QSet<QString>* out, QString* why) {
  QStringList list;
  if (!rows(db,
            "SELECT type, name, tbl_name, sql FROM sqlite_schema "
            "WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name",
            &list, why))
    return false;
  QStringList version;
  if (!rows(db, "PRAGMA user_version", &version, why)) return false;
  for (const QString& entry : list) out->insert(simplified(entry));
  out->insert(QStringLiteral("user_version=") + version.value(0));
  return true;
}

}  // namespace

namespace ForeignStoreCheck {

bool check(const QString& candidate, const QString& reference, QString* error) {
  auto fail = [error, &candidate](const QString& why) {
    if (error)
      *error = QCoreApplication::translate("ForeignStoreCheck",
                                           "The database in “%1” cannot be used: %2.")
                   .arg(QFileInfo(candidate).absolutePath(), why);
    return false;
  };
  const QFileInfo info(candidate);
  if (info.isSymLink() || !info.isFile())
    return fail(QCoreApplication::translate("ForeignStoreCheck", "it is not a regular file"));
  // Reading a database in WAL mode makes its shared-memory file (and may leave an empty log):
  // the ones the check made go when it is done.
  struct Companions {
    QStringList made;
    ~Companions() {
      for (const QString& path : made) QFile::remove(path);
    }
  } companions;
  for (const char* suffix : {"-shm", "-wal"}) {
    const QString path = candidate + QLatin1String(suffix);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) companions.made.append(path);
  }
  QString why;
  Connection foreign;
  if (!openDefensively(candidate, foreign, &why))
    return fail(
        QCoreApplication::translate("ForeignStoreCheck", "it cannot be opened (%1)").arg(why));
  QStringList check;
  if (!rows(foreign.db, "PRAGMA quick_check", &check, &why))
    return fail(
        QCoreApplication::translate("ForeignStoreCheck", "it cannot be read (%1)").arg(why));
  if (check != QStringList{QStringLiteral("ok")})
    return fail(
        QCoreApplication::translate("ForeignStoreCheck", "it is damaged (%1)").arg(check.value(0)));
  QSet<QString> theirs;
  if (!schema(foreign.db, &theirs, &why))
    return fail(QCoreApplication::translate("ForeignStoreCheck", "its layout cannot be read (%1)")
                    .arg(why));
  Connection own;
  QSet<QString> ours;
  if (!openDefensively(reference, own, &why) || !schema(own.db, &ours, &why))
    return fail(QCoreApplication::translate("ForeignStoreCheck",
                                            "the current database cannot be read to compare (%1)")
                    .arg(why));
  if (theirs != ours)
    return fail(QCoreApplication::translate(
        "ForeignStoreCheck",
        "it is not a Zelkora history database of this version (its tables, "
        "indexes or triggers differ)"));
  return true;
}

namespace {

QString userName(uid_t uid) {
  if (const passwd* entry = ::getpwuid(uid)) return QString::fromLocal8Bit(entry->pw_name);
  return QString::number(uid);
}

// The group lets someone else write: it is not the user's own group of one.
bool groupHasOthers(gid_t gid) {
  const group* entry = ::getgrgid(gid);
  const passwd* self = ::getpwuid(::geteuid());
  if (!entry || !self || qstrcmp(entry->gr_name, self->pw_name) != 0) return true;
  for (char** member = entry->gr_mem; member && *member; ++member)
    if (qstrcmp(*member, self->pw_name) != 0) return true;
  return false;
}

QString groupName(gid_t gid) {
  if (const group* entry = ::getgrgid(gid)) return QString::fromLocal8Bit(entry->gr_name);
  return QString::number(gid);
}

// Who other than the user can write to a folder, by its mode and its access ACL.
struct Writers {
  bool readable = true;
  bool others = false;  // everyone (the "other" class)
  QString user;         // a user of its ACL, by name
  QString group;        // a group of others, by name (its own group, or one of its ACL)
};

// Who other than the user the ACL `attribute` of `path` lets write, `owningGroup` being the group
// its group entry stands for; nullopt when the folder has no such ACL.
std::optional<Writers> aclWritersOf(const QByteArray& path, const char* attribute,
                                    gid_t owningGroup) {
  Writers writers;
  // The ACL as the kernel keeps it: a version (2), then entries of a tag, permissions and an id,
  // little-endian.
  QByteArray acl(4096, Qt::Uninitialized);
  const ssize_t size = ::lgetxattr(path.constData(), attribute, acl.data(), size_t(acl.size()));
  if (size < 0) {
    if (errno == ENODATA || errno == ENOTSUP) return std::nullopt;
    writers.readable = false;
    return writers;
  }
  const auto u16 = [&acl](qsizetype at) {
    return quint16(quint8(acl[at]) | quint8(acl[at + 1]) << 8);
  };
  const auto u32 = [&u16](qsizetype at) {
    return quint32(u16(at)) | quint32(u16(at + 2)) << 16;
  };
  enum : quint16 {
    userObj = 0x01,
    user = 0x02,
    groupObj = 0x04,
    namedGroup = 0x08,
    mask = 0x10,
    other = 0x20,
  };
  constexpr quint16 write = 0x02;
  if (size < 4 || (size - 4) % 8 != 0 || u32(0) != 2) {
    writers.readable = false;
    return writers;
  }
  // Without a mask entry the ACL is the mode itself; with one, it limits every named entry and
  // the owning group.
  quint16 limit = 0x07;
  for (qsizetype at = 4; at < size; at += 8)
    if (u16(at) == mask) limit = u16(at + 2);
  const uid_t self = ::geteuid();
  for (qsizetype at = 4; at < size; at += 8) {
    const quint16 tag = u16(at);
    const bool writes = (u16(at + 2) & write) != 0;
    const quint32 id = u32(at + 4);
    if (tag == other) {
      writers.others = writes;
    } else if (tag == user && writes && (limit & write) && id != self && id != 0) {
      if (writers.user.isEmpty()) writers.user = userName(id);
    } else if (tag == groupObj && writes && (limit & write) && groupHasOthers(owningGroup)) {
      if (writers.group.isEmpty()) writers.group = groupName(owningGroup);
    } else if (tag == namedGroup && writes && (limit & write) && groupHasOthers(id)) {
      if (writers.group.isEmpty()) writers.group = groupName(id);
    } else if (tag != userObj && tag != user && tag != groupObj && tag != namedGroup &&
               tag != mask) {
      writers.readable = false;
    }
  }
  return writers;
}

// Who other than the user can write to a folder, by its mode and its access ACL.
Writers writersOf(const QByteArray& path, const struct stat& info) {
  if (std::optional<Writers> writers =
          aclWritersOf(path, "system.posix_acl_access", info.st_gid))
    return *writers;
  Writers writers;
  writers.others = (info.st_mode & S_IWOTH) != 0;
  if ((info.st_mode & S_IWGRP) != 0 && groupHasOthers(info.st_gid))
    writers.group = groupName(info.st_gid);
  return writers;
}

// Who other than the user its default ACL lets write to what is made in a folder: the ACL the
// kernel gives each new file and folder there (whose group is the folder's when it has the
// set-group-ID bit, else the user's). None without one: new entries then take the user's umask.
Writers newEntryWritersOf(const QByteArray& path, const struct stat& info) {
  const gid_t group = (info.st_mode & S_ISGID) != 0 ? info.st_gid : ::getegid();
  return aclWritersOf(path, "system.posix_acl_default", group).value_or(Writers());
}

}  // namespace

bool folderIsPrivate(const QString& folder, QString* reason) {
  const auto refuse = [reason](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  // The nearest folder that exists, its links resolved; the rest is made by the move, the
  // user's own.
  QString existing = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  bool isFolderItself = true;
  while (!QFileInfo::exists(existing) && existing != QLatin1String("/")) {
    existing = QFileInfo(existing).absolutePath();
    isFolderItself = false;
  }
  const QString resolved = QFileInfo(existing).canonicalFilePath();
  if (resolved.isEmpty())
    return refuse(
        QCoreApplication::translate("ForeignStoreCheck", "“%1” cannot be read.").arg(folder));
  const uid_t self = ::geteuid();
  QString path = resolved;
  for (bool first = true;; first = false) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
      return refuse(
          QCoreApplication::translate("ForeignStoreCheck", "“%1” is not a folder.").arg(path));
    const bool itself = first && isFolderItself;
    if (info.st_uid != self && info.st_uid != 0)
      return refuse(
          (itself
               ? QCoreApplication::translate("ForeignStoreCheck", "“%1” belongs to the user “%2”.")
               : QCoreApplication::translate("ForeignStoreCheck",
                                             "The folder “%1” above it belongs to the user “%2”."))
              .arg(path, userName(info.st_uid)));
    const Writers writers = writersOf(QFile::encodeName(path), info);
    if (!writers.readable)
      return refuse(
          QCoreApplication::translate("ForeignStoreCheck", "Who can write to “%1” cannot be read.")
              .arg(path));
    if (itself) {
      if (writers.others)
        return refuse(
            QCoreApplication::translate("ForeignStoreCheck", "Other users can write to “%1”.")
                .arg(path));
      if (!writers.user.isEmpty())
        return refuse(
            QCoreApplication::translate("ForeignStoreCheck", "The user “%1” can write to “%2”.")
                .arg(writers.user, path));
      if (!writers.group.isEmpty())
        return refuse(QCoreApplication::translate(
                          "ForeignStoreCheck", "The members of the group “%1” can write to “%2”.")
                          .arg(writers.group, path));
    } else if ((writers.others || !writers.user.isEmpty() || !writers.group.isEmpty()) &&
               (info.st_mode & S_ISVTX) == 0) {
      return refuse(
          QCoreApplication::translate("ForeignStoreCheck",
                                      "Other users can write to the folder “%1” above it and could "
                                      "replace what it holds.")
              .arg(path));
    }
    // What the move makes in the nearest folder there is (the store's files, or the folders
    // leading to them) gets that folder's default ACL.
    if (first) {
      const Writers later = newEntryWritersOf(QFile::encodeName(path), info);
      if (!later.readable)
        return refuse(QCoreApplication::translate("ForeignStoreCheck",
                                                  "Who can write to what is made in “%1” cannot "
                                                  "be read.")
                          .arg(path));
      if (later.others)
        return refuse(QCoreApplication::translate(
                          "ForeignStoreCheck", "Other users can write to what is made in “%1”.")
                          .arg(path));
      if (!later.user.isEmpty())
        return refuse(QCoreApplication::translate(
                          "ForeignStoreCheck", "The user “%1” can write to what is made in “%2”.")
                          .arg(later.user, path));
      if (!later.group.isEmpty())
        return refuse(QCoreApplication::translate(
                          "ForeignStoreCheck",
                          "The members of the group “%1” can write to what is made in “%2”.")
                          .arg(later.group, path));
    }
    if (path == QLatin1String("/")) break;
    path = QFileInfo(path).absolutePath();
  }
  return true;
}

}  // namespace ForeignStoreCheck
