// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

#include "Base/FileBookmark.h"
#include "Base/ObserverList.h"
#include "Base/ProcessWideInstance.h"
#include "Platform/PasteboardItem.h"

// The general pasteboard (the system clipboard): a change count that moves on every change of
// owner, the items on it with their types and bytes, typed reads, clearing and writing. Type
// identifiers are the program's own (see PasteboardType). Main thread.
class Pasteboard : private ProcessWideInstance<Pasteboard> {
 public:
  virtual ~Pasteboard() = default;

  // The process-wide general pasteboard (not owned; set once at start-up or by a test).
  static Pasteboard& general() { return shared(); }
  static void setGeneral(Pasteboard* pasteboard) { setShared(pasteboard); }
  static bool hasGeneral() { return hasShared(); }

  // Moves on every change of the pasteboard's owner, and exactly once per clearContents() and
  // per writeItems() of our own.
  virtual qint64 changeCount() = 0;
  // The items now on the pasteboard, in order; empty when there are none. The X11 pasteboard
  // reads the data of a type only when it is asked for, and gives nothing when the owner does not
  // answer in time.
  virtual QList<PasteboardItem> pasteboardItems() = 0;
  // Every URL of the file-URL type of the items, in order, when the pasteboard parsed them
  // already (a URI list of 100,000 files is then not parsed again per item); nullopt otherwise.
  virtual std::optional<QList<QUrl>> parsedFileURLs() { return std::nullopt; }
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

  // What the last program other than this one to own the clipboard had on it when it stopped
  // owning it (for the keeper of copies whose owner quit): a copy, nothing (it cleared the
  // clipboard, or offered only empty text), concealed content (a password manager's), or unknown
  // (not read, or a pasteboard that does not follow its owners).
  enum class LeftBehind { unknown, copy, cleared, concealed };
  virtual LeftBehind whatTheOwnerLeft() { return LeftBehind::unknown; }

  // Writes one item holding these representations: the program's own texts only (a history item
  // or a snippet leaves through PasteboardOutlet).
  bool writeRepresentations(const QList<QPair<QString, QByteArray>>& representations);

  // Parses a URI list ("text/uri-list", GNOME's copied-files form with its "copy"/"cut" line, or
  // KDE's) into its URLs: entries end at LF, CR LF or NUL; comments and blank entries are passed
  // over; `unreadable` counts the entries that are no absolute URL.
  static QList<QUrl> parseURIList(const QByteArray& data, qsizetype* unreadable = nullptr);

  // Another application read one of the content types of our current write (not the type list,
  // time stamp or our metadata): `changeCount` is the count of that write, `identifier` the
  // type. Observers run on the main thread, after the request has been answered.
  using ContentsServedObserver = std::function<void(qint64 changeCount, const QString& identifier)>;
  int addContentsServedObserver(ContentsServedObserver observer);
  void removeContentsServedObserver(int token);

  // Whether the program of `window` (0: any other program) can be taken to know our latest
  // write: it took the write's type list (asked for it and read the answer, over any of its
  // connections), or the write is old enough, or the pasteboard is not ours. Programs that keep
  // the type list they read last (LibreOffice does) take what they paste from that list: a paste
  // keystroke sent before they read the new one asks for a kind the write may not have. Old
  // enough is `boundMs` for a program seen to read the list only once a keystroke had gone to
  // it, and `watcherBoundMs` (if longer) for one not pasted into yet or seen to read each new
  // list by itself (only later on a busy machine). Programs are told apart by their process and
  // its start, so a later program cannot take an earlier one's place. A pasteboard that offers
  // its types with the keyboard focus (Wayland's) answers true.
  virtual bool writeNoticedBy(quint64 window, qint64 boundMs, qint64 watcherBoundMs) {
    (void)window;
    (void)boundMs;
    (void)watcherBoundMs;
    return true;
  }

  // ---- changes read ahead ----------------------------------------------------------------------
  // A pasteboard may be told of every change of owner and read each new owner's contents at once,
  // off the GUI thread (the X11 pasteboard does), so that changes quicker than the capture are
  // queued instead of lost. The capture then examines them one at a time, in order:
  // examineNextChange(seen) returns the count of the oldest change after `seen` whose contents
  // are read and makes every read answer from that change until endExamination(); it returns
  // `seen` while that change is still being read. A pasteboard that reads on demand examines the
  // latest change only.
  virtual qint64 examineNextChange(qint64 seen) {
    (void)seen;
    return changeCount();
  }
  virtual void endExamination() {}
  // The reader is done with every change up to `seen` (it has taken or passed over each): a
  // pasteboard that reads ahead may let go of the large bytes it keeps of them (a 50 MB image
  // stays in memory otherwise for as long as its owner holds the clipboard). Their types stay
  // listed; a read of a type let go gives nothing, as for an owner that did not answer in time.
  // The text and the file list are kept.
  virtual void releaseTakenChanges(qint64 seen) { (void)seen; }
  // Ends the examination when it goes out of scope; with `seen`, the reader's count of the
  // changes it is done with as it stands then goes to releaseTakenChanges.
  class Examination {
   public:
    explicit Examination(Pasteboard& pasteboard, const qint64* seen = nullptr)
        : m_pasteboard(pasteboard), m_seen(seen) {}
    ~Examination() {
      m_pasteboard.endExamination();
      if (m_seen && *m_seen >= 0) m_pasteboard.releaseTakenChanges(*m_seen);
    }
    Examination(const Examination&) = delete;
    Examination& operator=(const Examination&) = delete;

   private:
    Pasteboard& m_pasteboard;
    const qint64* m_seen;
  };

  // Observers run on the main thread whenever a new change can be examined (never from inside a
  // call of this class). Only pasteboards that are told of changes call them, and those answer
  // announcesChanges() with true: a reader that has examined every change can then wait for
  // the next observer call instead of asking again and again.
  virtual bool announcesChanges() const { return false; }
  using ChangeObserver = std::function<void()>;
  int addChangeObserver(ChangeObserver observer);
  void removeChangeObserver(int token);

  // How much a pasteboard that reads ahead takes of one change: no type beyond `bytesPerType`
  // bytes, all types together no more than `totalBytes`, and the text type only up to its first
  // `textCharacters` characters (a longer text ends in "…").
  struct ReadLimits {
    qsizetype bytesPerType = 52428800;
    qsizetype totalBytes = 2 * qsizetype(52428800);
    qsizetype textCharacters = 200000;
  };
  virtual void setReadLimits(const ReadLimits& limits) { (void)limits; }

  // Reads the bytes of copied files for the capture: called off the GUI thread with the file URLs
  // of a change; gives the bytes of the files it chose to read (nullopt: chosen but unreadable).
  using FileDataReader =
      std::function<QList<QPair<QUrl, std::optional<QByteArray>>>(const QList<QUrl>& files)>;
  virtual void setFileDataReader(FileDataReader reader) { (void)reader; }
  // Turns an owner's HTML into the RTF of the rich-text type. A pasteboard that has one gives
  // owners that offer HTML and no RTF (browsers do) the RTF of their HTML as well, beside the HTML
  // (the X11 pasteboard makes it with the change's reading, off the GUI thread: it may be called
  // on any thread).
  using RichTextConverter = std::function<std::optional<QByteArray>(const QByteArray& html)>;
  virtual void setRichTextConverter(RichTextConverter converter) { (void)converter; }
  // Whether the owner of the contents offered `type` itself: false for a type the pasteboard
  // made of another (the RTF of an owner's HTML), and for one that is not there at all.
  bool offeredByOwner(const QString& type);

  // Looks up the copied files of a change for the capture (FileBookmark::resolveNew): called off
  // the GUI thread, once the change is read, with the local file URLs of its URI list in order;
  // gives one look per URL, in the same order.
  struct FileLook {
    std::optional<FileBookmark::Resolution> resolution;
    QUrl url;       // the URL of the resolution's path (the copied URL itself when they agree)
    QString error;  // why there is no resolution
  };
  using FileLooker = std::function<QList<FileLook>(const QList<QUrl>& files)>;
  virtual void setFileLooker(FileLooker looker) { (void)looker; }
  // What the file looker gave for the change being examined; nullopt when it was not called.
  virtual std::optional<QList<FileLook>> readAheadFileLooks() { return std::nullopt; }

  // What the file data reader gave for `url` with the change being read: nullopt when this
  // pasteboard reads no files ahead; otherwise the bytes (nullopt inside when not read).
  virtual std::optional<std::optional<QByteArray>> readAheadFileData(const QUrl& url) {
    (void)url;
    return std::nullopt;
  }

 protected:
  // The targets (MIME types, X11 targets) the owner of the contents listed itself; nullopt where
  // the pasteboard makes no type of its own, so that every type there is the owner's.
  virtual std::optional<QStringList> ownerOfferedTargets() { return std::nullopt; }
  void notifyContentsServed(qint64 changeCount, const QString& identifier);
  void notifyChangeObservers();

 private:
  ObserverList<void(qint64 changeCount, const QString& identifier)> m_servedObservers;
  ObserverList<void()> m_changeObservers;
};
