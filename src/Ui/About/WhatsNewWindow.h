// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDialog>
#include <QList>

#include "Base/LocalizedStrings.h"

class QScrollArea;

// The What's New window: the release notes of every version (newest version number first) under
// the program's title, in a scrolling area whose text can be selected, and a footer with "Got It!"
// that closes it. The notes are built into the program. Main thread.
class WhatsNewWindow : public QDialog {
  Q_OBJECT
 public:
  // The window's title, looked up when it is asked for (after the translator is installed).
  static QString title();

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
  // A run of a card's styled paragraph: body text, or an accent (semibold or medium) in a
  // named colour.
  struct Run {
    enum class Style { body, semibold, medium };
    Style style = Style::body;
    QString colour;
    QString text;
  };
  // The older releases show cards: a title, a subtitle line and a styled paragraph.
  struct Card {
    QString title;
    QString subtitle;
    QString icon;
    QString colour;
    QList<Run> paragraph;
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

  // A card's paragraph as rich text for a label: the runs in order, body runs in `bodyColour`,
  // every character of the runs shown as written.
  static QString paragraphHtml(const QList<Run>& runs, const QColor& bodyColour);

  // Centres the window on the screen under the pointer and brings it to the front.
  void present();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Section {
    Release release;
    QWidget* body = nullptr;  // holds the notes once made
    bool built = false;
  };
  void buildSection(Section& section);
  // Makes the notes of the sections within a screenful of the visible part.
  void buildSectionsInView();

  QScrollArea* m_scroll = nullptr;
  QWidget* m_footer = nullptr;
  QList<Section> m_sections;
};
