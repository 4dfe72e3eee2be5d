#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <map>
#include <optional>

#include "Platform/PasteboardItem.h"

// The general pasteboard (the system clipboard): a change count that moves on every change of
// owner, the items on it with their types and bytes, typed reads, clearing and writing. Type
// identifiers are the program's own (see PasteboardType). Main thread.
class Pasteboard {
 public:
  virtual ~Pasteboard() = default;

  // The process-wide general pasteboard (not owned; set once at start-up or by a test).
  static Pasteboard& general();
  static void setGeneral(Pasteboard* pasteboard);
  static bool hasGeneral();

  // Moves on every change of the pasteboard's owner, and exactly once per clearContents() and
  // per writeItems() of our own.
  virtual qint64 changeCount() = 0;
  // The items now on the pasteboard, in order; empty when there are none. The X11 pasteboard
  // reads the data of a type only when it is asked for, and gives nothing when the owner does not
  // answer in time.
  virtual QList<PasteboardItem> pasteboardItems() = 0;
  // Takes the pasteboard over with nothing on it; returns the new change count.
  virtual qint64 clearContents() = 0;
  // Takes the pasteboard over with these items; false when the pasteboard could not be taken.
  virtual bool writeItems(const QList<PasteboardItem>& items) = 0;
  // True while the contents are the ones we wrote last (we own the selection).
  virtual bool ownsContents() = 0;

  // Typed reads over all items: the union of their types in order, the first item's bytes for
  // a type, and the text of the string type.
  QStringList types();
  std::optional<QByteArray> dataForType(const QString& type);
  std::optional<QString> stringForType(const QString& type);
  // Whether an item declares one of these types.
  bool canReadItemWithDataConformingToTypes(const QStringList& types);
  // The URLs the pasteboard holds: the file URLs of the file-URL type (a URI list or the GNOME
  // copied-files list, one or several items), and with `fileURLsOnly` false also web links
  // given as the URL type or as a text that is one absolute web URL.
  QList<QUrl> readURLs(bool fileURLsOnly);

  // Writes one item holding these representations.
  bool writeRepresentations(const QList<QPair<QString, QByteArray>>& representations);

  // Parses a URI list ("text/uri-list" or GNOME's copied-files form) into its URLs.
  static QList<QUrl> parseURIList(const QByteArray& data);

  // Another application read one of the content types of our current write (not the type list,
  // time stamp or our metadata): `changeCount` is the count of that write, `identifier` the
  // type. Observers run on the main thread, after the request has been answered.
  using ContentsServedObserver = std::function<void(qint64 changeCount, const QString& identifier)>;
  int addContentsServedObserver(ContentsServedObserver observer);
  void removeContentsServedObserver(int token);

 protected:
  void notifyContentsServed(qint64 changeCount, const QString& identifier);

 private:
  std::map<int, ContentsServedObserver> m_servedObservers;
  int m_nextServedObserverToken = 1;
};
