// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// What a fetch, count or batch delete selects. The predicate is an SQL condition written by the
// program over the entity's attribute names, with one `?` per value in `arguments`; values are
// always bound, never written into the text. Example:
//   StoreQuery request;
//   request.predicate = "isLocallyDeleted = 0 AND isPinned = ?";
//   request.arguments = {true};
//   request.sortDescriptors = {{"date", false}};
//   request.fetchLimit = 50;
struct StoreQuery {
  struct SortDescriptor {
    QString key;  // an attribute name of the entity (anything else fails the fetch)
    bool ascending = true;
  };

  QString predicate;
  QVariantList arguments;
  QList<SortDescriptor> sortDescriptors;
  int fetchLimit = 0;  // 0: no limit
  int fetchOffset = 0;

  static StoreQuery where(const QString& predicate, const QVariantList& arguments = {}) {
    StoreQuery request;
    request.predicate = predicate;
    request.arguments = arguments;
    return request;
  }
};
