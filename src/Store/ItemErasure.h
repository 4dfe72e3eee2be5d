// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

class SqliteDatabase;
class StoreConnection;

// What the store holds of an item beyond its own row, and how it goes: the link preview of its
// link (when no other row names that link), and the mirror's note of that link (its record name
// stays, so that the deletion still reaches the cloud; the link itself goes). The rows' pages are
// overwritten with zeros as they are freed (secure_delete); the log keeps earlier copies of them
// until wipeLog() has run. The history's erase (HistoryErase::eraseItems) is the one caller
// of the program; the import of other machines' deletions uses erasePreviewsOfGoneRows.
namespace ItemErasure {

struct Outcome {
  // The item rows that were there and went.
  QList<QUuid> deleted;
  // The links (canonical form) whose previews went: their images go next.
  QStringList erasedLinks;
  // After a sweep, the links whose previews stay: every other image may go.
  std::optional<QStringList> keptLinks;
  bool ok = true;
  // The rows' step failed (`ok` false): every row of the identifiers is still there.
  bool rowsKept = false;
  QString error;
};

// Deletes the ClipboardItem rows of `ids`, then the link previews of the links those rows named
// or `links` lists that no remaining row names and that are not `inUse` (named by rows still to
// be written); with `sweepUnused`, every such preview. Each step is saved on `context` (one
// transaction each); on a failure `ok` is false and what was saved before stays saved.
Outcome eraseRows(const QList<QUuid>& ids, const QStringList& links, bool sweepUnused,
                  const QSet<QString>& inUse, StoreConnection& context);

// The previews of `links` (with `sweepUnused`, of all links) that no ClipboardItem row names any
// more and that are not `inUse` are deleted (saved on `context`), and the mirror's notes of their
// links lose the link. With `concealedItem`, that item (it became concealed) and every concealed
// row no longer count as naming a link. The links that went; with a sweep, `kept` gets the links
// whose previews stay.
QStringList eraseUnusedPreviews(const QStringList& links, bool sweepUnused,
                                const QSet<QString>& inUse, StoreConnection& context, QString* error,
                                const QUuid& concealedItem = QUuid(), QStringList* kept = nullptr);

// Checkpoints the log into the database file and cuts it to nothing. False (and `error`) when a
// reader kept it from completing.
bool wipeLog(SqliteDatabase& db, QString* error = nullptr);

}  // namespace ItemErasure
