/*
 * Turns a libpq connection string into a list of keywords and values, and settles how strictly the
 * connection must be encrypted. The text is parsed by libpq, refused if it holds a password, and
 * then judged by its hosts: unless every one is on this machine, the server's certificate must be
 * verified. The password is supplied separately through setPassword(). Keywords and values sit in
 * two parallel lists that set() and setPassword() keep in step, and value() and description() read
 * from them.
 */
#include "Platform/Linux/PostgresConnectionParameters.h"

#include <libpq-fe.h>

#include <QHostAddress>

namespace {

// One entry of a host list: a socket folder ("/..." or "@..." for an abstract socket), an
// empty entry (the default socket), "localhost" or a loopback address.
bool isLocalHost(const QByteArray& entry) {
  const QByteArray host = entry.trimmed();
  if (host.isEmpty() || host.startsWith('/') || host.startsWith('@')) return true;
  if (host.compare("localhost", Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(QString::fromLatin1(host));
  return !address.isNull() && address.isLoopback();
}

}  // namespace

std::optional<PostgresConnectionParameters> PostgresConnectionParameters::fromConnectionString(
    const QString& text, QString* error) {
  auto fail = [error](const QString& reason) -> std::optional<PostgresConnectionParameters> {
    if (error) *error = reason;
    return std::nullopt;
  };
  const QByteArray conninfo = text.trimmed().toUtf8();
  if (conninfo.isEmpty()) return fail(QStringLiteral("No cloud database connection string is set"));
  char* parseError = nullptr;
  // Parsing opens no connection. Keywords the text does not mention come back with a null value,
  // and an entry with a null keyword ends the array.
  PQconninfoOption* options = PQconninfoParse(conninfo.constData(), &parseError);
  // libpq's message may quote parts of the text; it is not passed on.
  if (parseError) PQfreemem(parseError);
  if (!options) return fail(QStringLiteral("The cloud database connection string cannot be read"));

  PostgresConnectionParameters parameters;
  bool hasPassword = false;
  for (PQconninfoOption* option = options; option->keyword; ++option) {
    if (!option->val) continue;
    const QByteArray keyword(option->keyword);
    if (keyword == "password") {
      // Only noted here, so that the options are freed before the refusal. An empty password
      // counts too, since its value is not null.
      hasPassword = true;
      continue;
    }
    parameters.set(keyword, QByteArray(option->val));
  }
  PQconninfoFree(options);
  if (hasPassword)
    return fail(QStringLiteral(
        "The cloud database connection string holds a password; keep the password in the "
        "keyring instead"));

  // Which machines the connection goes to: the host list, or libpq's environment defaults.
  QByteArray hosts = parameters.value("host");
  // Null means the keyword is absent; a host given as empty text is not null and keeps the
  // environment out.
  if (hosts.isNull()) hosts = qgetenv("PGHOST");
  QByteArray addresses = parameters.value("hostaddr");
  if (addresses.isNull()) addresses = qgetenv("PGHOSTADDR");
  const QList<QByteArray> hostList = hosts.split(',');
  const QList<QByteArray> addressList = addresses.split(',');
  // The lists may differ in length, and value(i) past the end is empty. "localhost,db.example"
  // without addresses gives two rounds: the first is local, the second is not.
  const qsizetype count = std::max(hostList.size(), addressList.size());
  parameters.local_ = true;
  for (qsizetype i = 0; i < count; ++i) {
    const QByteArray address = addressList.value(i).trimmed();
    // A numeric address, when given, is where libpq connects; the host name only names it.
    const QByteArray target = address.isEmpty() ? hostList.value(i) : address;
    // One remote entry is enough, because libpq may connect to any host in the list.
    if (!isLocalHost(target)) parameters.local_ = false;
  }
  // Replaces whatever sslmode the text asked for; a local connection keeps its own.
  if (!parameters.local_) parameters.set("sslmode", "verify-full");
  parameters.set("client_encoding", "UTF8");
  if (parameters.value("connect_timeout").isNull()) parameters.set("connect_timeout", "10");
  if (parameters.value("application_name").isNull()) parameters.set("application_name", "Zelkora");
  return parameters;
}

// Replaces in place, so a keyword appears at most once and both lists keep the same length.
void PostgresConnectionParameters::set(const QByteArray& keyword, const QByteArray& value) {
  const qsizetype index = keywords_.indexOf(keyword);
  if (index >= 0) {
    values_[index] = value;
    return;
  }
  keywords_.append(keyword);
  values_.append(value);
}

// An empty password removes the entry instead of storing an empty value.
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

// Null when the keyword is absent, which callers tell apart from an empty value.
QByteArray PostgresConnectionParameters::value(const char* keyword) const {
  const qsizetype index = keywords_.indexOf(QByteArray(keyword));
  return index >= 0 ? values_.at(index) : QByteArray();
}

QString PostgresConnectionParameters::description() const {
  QByteArray host = value("host");
  if (host.isEmpty()) host = value("hostaddr");
  const QString user = QString::fromUtf8(value("user"));
  const QString database = QString::fromUtf8(value("dbname"));
  // "host=db1 dbname=clips" gives "(default user)@db1/clips". All three go into one arg() call, so
  // a "%2" inside a user name is not replaced.
  return QStringLiteral("%1@%2/%3")
      .arg(user.isEmpty() ? QStringLiteral("(default user)") : user,
           host.isEmpty() ? QStringLiteral("(default host)") : QString::fromUtf8(host),
           database.isEmpty() ? QStringLiteral("(default database)") : database);
}
