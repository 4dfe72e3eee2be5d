#pragma once

#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <unordered_map>

#include "Models/ClipboardItem.h"
#include "Models/SearchToken.h"

// The free-text matcher of the display list. Each item's searched fields are normalised
// (canonical composition) and case-folded once and kept here, keyed by the item and checked
// against the item's current record, so a changed item is folded again on its next search.
// The query is folded once per run. Matching is case-insensitive, canonically equivalent forms
// are equal, accents are not folded, and a match never ends inside a user-perceived character.
class ClipboardManagerSearchIndex {
 public:
  // A folded query, ready to search with.
  class Query {
   public:
    explicit Query(const QString& text);
    bool isEmpty() const { return m_needle.isEmpty(); }
    // Whether the folded haystack holds the query at a character boundary.
    bool foundIn(const QString& foldedHaystack) const;
    // The same for a haystack whose folded characters all lie below U+0100, kept one byte each.
    bool foundInLatin1(const QByteArray& foldedHaystack) const;

   private:
    QString m_needle;
    QByteArray m_latin1Needle;  // empty when the needle has characters beyond U+00FF
    std::array<qsizetype, 256> m_skip{};
  };

  // The case-folded canonical form used on both sides.
  static QString fold(const QString& text);

  // Whether the query occurs in one of the item's searched fields: content, file name, custom
  // tag, the file names of fileURL and fileURLs, the recognised image text and the source
  // application's identifier. A concealed item never matches.
  bool matches(const ClipboardItem& item, const Query& query);

  // Drops entries of items that are gone once the cache holds far more than `liveItems`.
  void trim(qsizetype liveItems);

  QList<SearchToken> lastSearchTokens;

 private:
  struct Entry {
    std::weak_ptr<const ClipboardItem::Record> record;
    QString folded;  // the searched fields, folded, separated by U+FFFF
    // The same as one byte per character when every folded character is below U+0100 (then
    // `folded` is left empty); the separator is then a zero byte.
    QByteArray latin1;
    bool isLatin1 = false;
    quint64 useMark = 0;
  };
  const Entry& entryFor(const ClipboardItem& item);

  std::unordered_map<const ClipboardItem*, Entry> m_entries;
  quint64 m_mark = 0;
};
