// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <atomic>

#include "Base/UserDefaults.h"

// The settings in one JSON object, written atomically with mode 0600. Values keep their kind:
// data as {"$data": "<base64>"}, dates as {"$date": <seconds since 2001-01-01 UTC>}, integers
// as JSON numbers without a fraction (any such number reads back as an integer, so a double
// with an integral value reads back as one too). A file that cannot be read or parsed is kept
// aside as "<name>.corrupt-<timestamp>" before the store starts empty; when it cannot be kept
// aside, nothing is written over it.
class JsonDefaultsStorage : public DefaultsStorage {
 public:
  // The file is ~/.config/Zelkora/defaults.json (XDG_CONFIG_HOME honoured) unless given.
  explicit JsonDefaultsStorage(const QString& filePath = QString());

  QString filePath() const { return m_filePath; }
  static QString defaultFilePath();

  QVariantMap load(QString* error) override;
  bool save(const QVariantMap& values, QString* error) override;

  // The JSON form of one value and back (exposed for tests and export code).
  static QJsonValue encode(const QVariant& value);
  static QVariant decode(const QJsonValue& value);

 private:
  bool keepAside(const QString& reason, QString* error);

  QString m_filePath;
  // Set when an unreadable file could not be moved aside: saving would destroy it.
  std::atomic<bool> m_writeBlocked{false};
};
