#pragma once

#include <QColor>
#include <QDialog>
#include <QList>

#include "Base/LocalizedStrings.h"

// The What's New window: the release notes of every version (newest version number first) under
// the program's title, in a scrolling area whose text can be selected, and a footer with "Got It!"
// that closes it. The notes are built into the program. Main thread.
class WhatsNewWindow : public QDialog {
  Q_OBJECT
 public:
  static inline const QString kTitle = LocalizedStrings::localized(QStringLiteral("whatsNew.title"));

  explicit WhatsNewWindow(QWidget* parent = nullptr);

  // One note: a title, a line or two, and its symbol in a colour.
  struct Entry {
    QString title;
    QString description;
    QString icon;
    QString colour;  // a named system colour ("blue", "green", ...)
  };
  // Notes under a heading ("New Features", "Bug Fixes", ...; none for a plain run), in the left
  // (0) or right (1) column of a two-column section.
  struct Group {
    QString heading;
    int column = 0;
    QList<Entry> entries;
  };
  // The older releases show cards: a title and a subtitle line.
  struct Card {
    QString title;
    QString subtitle;
    QString icon;
    QString colour;
  };
  struct Release {
    QString label;
    bool twoColumns = false;
    bool secondary = false;  // the label in the secondary colour
    QList<Group> groups;
    QList<Card> cards;
  };
  // The release notes in the order shown; empty when the built-in notes cannot be read.
  static QList<Release> releaseNotes();
  // The colour of a named system colour; grey for a name it does not know.
  static QColor namedColour(const QString& name);

  // Centres the window on the screen under the pointer and brings it to the front.
  void present();
};
