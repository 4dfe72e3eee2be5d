// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudDatabase/PostgresConnectionParameters.h"

#include <arpa/inet.h>
#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

#include "Sync/CloudDatabase/PostgresLibrary.h"

namespace {

const PostgresLibrary& pq() { return PostgresLibrary::loaded(); }

// An IPv4 address in 127.0.0.0/8, the IPv6 loopback address ::1, or an IPv4-mapped IPv6
// address of the former.
bool isLoopbackAddress(const QByteArray& host) {
  in_addr v4{};
  if (inet_pton(AF_INET, host.constData(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.constData(), &v6) != 1) return false;
  if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
  return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

// One entry of a host list: a socket folder ("/..." or "@..." for an abstract socket), an
// empty entry (the default socket), "localhost" or a loopback address.
bool isLocalHost(const QByteArray& entry) {
  const QByteArray host = entry.trimmed();
  if (host.isEmpty() || host.startsWith('/') || host.startsWith('@')) return true;
  if (host.compare("localhost", Qt::CaseInsensitive) == 0) return true;
  return isLoopbackAddress(host);
}

// The key/value lines of section [name] of a service file; nullopt when the file lacks it.
std::optional<QHash<QByteArray, QByteArray>> readServiceSection(const QString& path,
                                                                const QByteArray& name) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  std::optional<QHash<QByteArray, QByteArray>> section;
  bool inSection = false;
  while (!file.atEnd()) {
    const QByteArray line = file.readLine().trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    if (line.startsWith('[')) {
      if (section) break;  // the first definition is the one libpq uses
      inSection = line.endsWith(']') && line.mid(1, line.size() - 2) == name;
      if (inSection) section.emplace();
      continue;
    }
    const qsizetype equals = line.indexOf('=');
    if (inSection && equals > 0)
      section->insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
  }
  return section;
}

// A service definition, looked up where libpq looks: the user's file (PGSERVICEFILE, else
// ~/.pg_service.conf), then the system's (pg_service.conf in PGSYSCONFDIR, else in the folder
// Debian's libpq is built with). libpq does not expand services when it only parses a
// connection string, so the hosts the service names are learnt here.
std::optional<QHash<QByteArray, QByteArray>> serviceDefinition(const QByteArray& name) {
  QString userFile = qEnvironmentVariable("PGSERVICEFILE");
  if (userFile.isEmpty()) {
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) {
      if (const passwd* entry = ::getpwuid(::getuid())) home = QFile::decodeName(entry->pw_dir);
    }
    if (!home.isEmpty()) userFile = QDir(home).filePath(QStringLiteral(".pg_service.conf"));
  }
  if (!userFile.isEmpty()) {
    if (auto found = readServiceSection(userFile, name)) return found;
  }
  QString systemFolder = qEnvironmentVariable("PGSYSCONFDIR");
  if (systemFolder.isEmpty()) systemFolder = QStringLiteral("/etc/postgresql-common");
  return readServiceSection(QDir(systemFolder).filePath(QStringLiteral("pg_service.conf")), name);
}

}  // namespace

std::optional<PostgresConnectionParameters> PostgresConnectionParameters::fromConnectionString(
    const QString& text, QString* error) {
  auto fail = [error](const QString& reason) -> std::optional<PostgresConnectionParameters> {
    if (error) *error = reason;
    return std::nullopt;
  };
  const QByteArray conninfo = text.trimmed().toUtf8();
  if (conninfo.isEmpty())
    return fail(QCoreApplication::translate("PostgresConnectionParameters",
                                            "No cloud database connection string is set"));
  QString unavailable;
  if (!PostgresLibrary::get(&unavailable)) return fail(unavailable);
  char* parseError = nullptr;
  PQconninfoOption* options = pq().PQconninfoParse(conninfo.constData(), &parseError);
  // libpq's message may quote parts of the text; it is not passed on.
  if (parseError) pq().PQfreemem(parseError);
  if (!options)
    return fail(QCoreApplication::translate("PostgresConnectionParameters",
                                            "The cloud database connection string cannot be read"));

  PostgresConnectionParameters parameters;
  bool hasPassword = false;
  for (PQconninfoOption* option = options; option->keyword; ++option) {
    if (!option->val) continue;
    const QByteArray keyword(option->keyword);
    if (keyword == "password") {
      hasPassword = true;
      continue;
    }
    parameters.set(keyword, QByteArray(option->val));
  }
  pq().PQconninfoFree(options);
  if (hasPassword)
    return fail(QCoreApplication::translate(
        "PostgresConnectionParameters",
        "The cloud database connection string holds a password; keep the password in the "
        "keyring instead"));

  // A service definition fills in what the text leaves out (libpq reads it when it connects).
  QByteArray service = parameters.value("service");
  if (service.isNull()) service = qgetenv("PGSERVICE");
  std::optional<QHash<QByteArray, QByteArray>> serviceValues;
  if (!service.isEmpty()) {
    serviceValues = serviceDefinition(service);
    if (!serviceValues)
      return fail(
          QCoreApplication::translate("PostgresConnectionParameters",
                                      "The cloud database service \"%1\" is not defined in a "
                                      "PostgreSQL service file")
              .arg(QString::fromUtf8(service)));
  }
  // Which machines the connection goes to: the host list, the service's, or libpq's
  // environment defaults, in libpq's order.
  const auto effective = [&](const char* keyword, const char* variable) {
    QByteArray value = parameters.value(keyword);
    if (value.isNull() && serviceValues && serviceValues->contains(keyword))
      value = serviceValues->value(keyword);
    if (value.isNull()) value = qgetenv(variable);
    return value;
  };
  const QByteArray hosts = effective("host", "PGHOST");
  const QByteArray addresses = effective("hostaddr", "PGHOSTADDR");
  const QList<QByteArray> hostList = hosts.split(',');
  const QList<QByteArray> addressList = addresses.split(',');
  const qsizetype count = std::max(hostList.size(), addressList.size());
  parameters.local_ = true;
  for (qsizetype i = 0; i < count; ++i) {
    const QByteArray address = addressList.value(i).trimmed();
    // A numeric address, when given, is where libpq connects; the host name only names it.
    const QByteArray target = address.isEmpty() ? hostList.value(i) : address;
    if (!isLocalHost(target)) parameters.local_ = false;
  }
  if (!parameters.local_) parameters.set("sslmode", "verify-full");
  parameters.set("client_encoding", "UTF8");
  if (parameters.value("connect_timeout").isNull()) parameters.set("connect_timeout", "10");
  if (parameters.value("application_name").isNull()) parameters.set("application_name", "Zelkora");
  return parameters;
}

void PostgresConnectionParameters::set(const QByteArray& keyword, const QByteArray& value) {
  const qsizetype index = keywords_.indexOf(keyword);
  if (index >= 0) {
    values_[index] = value;
    return;
  }
  keywords_.append(keyword);
  values_.append(value);
}

void PostgresConnectionParameters::setPassword(const QByteArray& password) {
  const qsizetype index = keywords_.indexOf(QByteArray("password"));
  if (password.isEmpty()) {
    if (index >= 0) {
      keywords_.removeAt(index);
      values_.removeAt(index);
    }
    return;
  }
  set("password", password);
}

QByteArray PostgresConnectionParameters::value(const char* keyword) const {
  const qsizetype index = keywords_.indexOf(QByteArray(keyword));
  return index >= 0 ? values_.at(index) : QByteArray();
}

QString PostgresConnectionParameters::description() const {
  QByteArray host = value("host");
  if (host.isEmpty()) host = value("hostaddr");
  const QString user = QString::fromUtf8(value("user"));
  const QString database = QString::fromUtf8(value("dbname"));
  return QStringLiteral("%1@%2/%3")
      .arg(user.isEmpty() ? QStringLiteral("(default user)") : user,
           host.isEmpty() ? QStringLiteral("(default host)") : QString::fromUtf8(host),
           database.isEmpty() ? QStringLiteral("(default database)") : database);
}
