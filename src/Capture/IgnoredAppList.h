// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>
#include "Base/Settings.h"

class UserDefaults;

// One application whose copies, copy sound or copy preview the user ignores.
struct IgnoredApp {
  QUuid id;
  QString bundleIdentifier;
  QString name;
  QString path;
  bool ignoresCopies = true;
  bool ignoresSound = true;
  bool ignoresPreview = true;

  bool operator==(const IgnoredApp&) const = default;

  enum class Flag { copies, sound, preview };
  bool flag(Flag which) const;
  void setFlag(Flag which, bool on);

  // The stored form under Settings::ignoredApps: a JSON array of records. Reading is all or
  // nothing; a record without an id gets a new one. With `readIds` false the ids are not looked at
  // (the launch reader needs only the identifiers and flags).
  static QByteArray encodeList(const QList<IgnoredApp>& apps);
  static std::optional<QList<IgnoredApp>> decodeList(const QByteArray& json, bool readIds = true,
                                                     QString* error = nullptr);
};

// The list the ignored-applications page edits: read from Settings::ignoredApps, and after every
// change stored again and handed to the history's three sets. A stored list that cannot be read is
// shown as empty and left stored untouched, without emptying the history's sets; the first
// change then keeps the unreadable value aside under "ignoredApps.unreadable" before the new list
// replaces it. Main thread.
class IgnoredAppList : public QObject {
  Q_OBJECT
 public:
  // Hands the three sets (copies, copy sound, copy preview) to the history.
  using Push = std::function<void(const QStringList& copies, const QStringList& sounds,
                                  const QStringList& previews)>;

  // `push` (null: nobody) receives the sets.
  IgnoredAppList(UserDefaults& defaults, Push push, QObject* parent = nullptr);

  const QList<IgnoredApp>& apps() const { return m_apps; }
  // Why the stored list could not be read at the last load; empty when it could (or was absent).
  const QString& loadError() const { return m_loadError; }

  // Reads the stored list again and hands its sets to the history (not after a failed read).
  void reload();
  // Appends an application unless its identifier is listed already (exact comparison); false
  // when nothing was added.
  bool add(const QString& bundleIdentifier, const QString& name, const QString& path);
  void remove(const QUuid& id);
  void removeAll();
  // The flag of the entry at `index`; an index outside the list changes nothing.
  void setFlag(int index, IgnoredApp::Flag which, bool on);

  // The identifiers whose flag is on, in list order.
  static QStringList identifiers(const QList<IgnoredApp>& apps, IgnoredApp::Flag which);

 signals:
  void changed();

 private:
  void saveAndPush();
  void push();

  UserDefaults& m_defaults;
  Push m_push;
  QList<IgnoredApp> m_apps;
  QString m_loadError;
};
