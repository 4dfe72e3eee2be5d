// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <memory>

// Finds web links in plain text: addresses with an "http" or "https" scheme, addresses that
// start with "www.", "mailto:" addresses and bare domain names ("example.com/path"). Addresses
// without a scheme are given "http". Trailing sentence punctuation and unbalanced closing
// brackets are not part of a link. Safe to use from any thread.
class LinkDetector {
 public:
  struct Match {
    qsizetype start = 0;   // in UTF-16 code units
    qsizetype length = 0;  // in UTF-16 code units
    QUrl url;
  };

  virtual ~LinkDetector() = default;
  // Every link of `text`, in text order, without overlaps.
  virtual QList<Match> detectLinks(const QString& text) const;

  // The detector the program uses; tests may install another one (nullptr restores the default).
  static std::shared_ptr<LinkDetector> shared();
  static void setShared(std::shared_ptr<LinkDetector> detector);
};
