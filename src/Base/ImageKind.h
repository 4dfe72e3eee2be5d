// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// The picture formats the program knows, one row each: what a copy offers them as, what files of
// them end in, the bytes they begin with and the type their bytes go back to the clipboard as.
// Every list of picture formats, extensions or image targets is read from here.
namespace ImageKind {

// Bytes at an offset of the file's start.
struct Mark {
  qsizetype at;
  QByteArrayView bytes;
};

struct Kind {
  // The name items keep for the format of their bytes ("jpg", never "jpeg"), the extension of a
  // file written from them.
  QString name;
  // The name Qt's image reader knows the format by, empty when no reader ships for it.
  QByteArray readerFormat;
  // The program's clipboard type identifier and its MIME types / X11 targets, preferred first;
  // both empty for a format no copy is read as.
  QString identifier;
  QStringList targets;
  // Extensions of files of this format (lower case); empty when such files are not pictures to us.
  QStringList extensions;
  // The signatures, any one of which tells the format: each is a set of marks that all hold.
  QList<QList<Mark>> signatures;
  // The clipboard type stored bytes of this format are offered as; empty when the format has
  // none (its bytes go back converted).
  QString writeBackType;
};

// Every kind, in the order a copy's picture is chosen: the first type an item offers wins.
const QList<Kind>& all();
// The kind `head` (the first bytes of a picture) begins with; null when none: a truncated header
// or bytes of no known signature.
const Kind* sniff(QByteArrayView head);
// The kind of a format name or a file extension ("jpg", "JPEG", "tif"); null when none.
const Kind* named(QStringView nameOrExtension);
// The extensions of every kind, each once.
const QStringList& fileExtensions();
// The clipboard type identifiers of every kind, in the picking order of `all`.
const QStringList& identifiers();

}  // namespace ImageKind
