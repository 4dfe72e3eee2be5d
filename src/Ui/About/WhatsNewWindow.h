#pragma once

#include <QDialog>

#include "Base/LocalizedStrings.h"

// The What's New window: the release notes of this version under the program's title, in a
// scrolling area whose text can be selected, and a footer with "Got It!" that closes it.
// Main thread.
class WhatsNewWindow : public QDialog {
  Q_OBJECT
 public:
  static inline const QString kTitle = LocalizedStrings::localized(QStringLiteral("whatsNew.title"));

  explicit WhatsNewWindow(QWidget* parent = nullptr);

  // One release's notes: its version label and its entries (a title and a line each).
  struct Entry {
    QString title;
    QString description;
  };
  struct Release {
    QString label;
    QList<Entry> entries;
  };
  static QList<Release> releaseNotes();

  // Centres the window on the screen under the pointer and brings it to the front.
  void present();
};
