// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <atomic>
#include <mutex>

#include "Base/UserDefaults.h"

// The settings in one JSON object, written atomically with mode 0600. Values keep their kind:
// data as {"$data": "<base64>"}, dates as {"$date": <seconds since 2001-01-01 UTC>}, integers
// as JSON numbers without a fraction (any such number reads back as an integer, so a double
// with an integral value reads back as one too). Only a regular file of at most kLargestFile
// bytes is read (a link to one of the user's own too); a FIFO, device or socket is never
// opened. A file that cannot be read or parsed is kept aside as "<name>.corrupt-<timestamp>"
// (one larger than kLargestFile by its first kLargestKeptAside bytes) before the store starts
// empty; only the newest such copy is kept. When it cannot be kept aside, nothing is written
// over it. Nothing here logs: `error` says what happened.
class JsonDefaultsStorage : public DefaultsStorage {
 public:
  // The file is ~/.config/Zelkora/defaults.json (XDG_CONFIG_HOME honoured) unless given.
  explicit JsonDefaultsStorage(const QString& filePath = QString());

  // A settings file is a few kilobytes; the most a settings import reads too.
  static constexpr qint64 kLargestFile = 16 * 1024 * 1024;
  static constexpr qint64 kLargestKeptAside = 1024 * 1024;

  QString filePath() const { return m_filePath; }
  static QString defaultFilePath();

  QVariantMap load(QString* error) override;
  bool save(const QVariantMap& values, QString* error) override;
  // The file's identity, size and change times (a rename in its place or an edit in place
  // changes them); what a link leads to counts.
  QByteArray mark() override;
  QString keptAsideName() const override;
  // Checked once the new file is on disk, just before it is renamed into place.
  bool saveOver(const QVariantMap& values, const QByteArray& expected, bool* replaced,
                QString* error) override;

  // The JSON form of one value and back (exposed for tests and export code).
  static QJsonValue encode(const QVariant& value);
  static QVariant decode(const QJsonValue& value);

 private:
  // Moves the file aside, or with `head` keeps those bytes aside and removes the file.
  bool keepAside(const QString& reason, const QByteArray* head, QString* error);
  QString asidePrefix() const;
  void dropEarlierCopies(const QString& kept) const;
  // `expected`: as saveOver(); null for save().
  bool write(const QVariantMap& values, const QByteArray* expected, bool* replaced,
             QString* error);

  QString m_filePath;
  // Set when an unreadable file could not be moved aside: saving would destroy it.
  std::atomic<bool> m_writeBlocked{false};
  // What the last load kept aside (loads and this run on different threads).
  mutable std::mutex m_keptAsideMutex;
  QString m_keptAsideName;
};
