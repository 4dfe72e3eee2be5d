#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "Support/ShownTexts.h"
#include "Support/TestEnvironment.h"
#include "Ui/About/WhatsNewWindow.h"

TEST(WhatsNewWindow, ShowsEveryReleaseNewestVersionFirstAndGotItClosesIt) {
  WhatsNewWindow window;
  window.present();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return window.isVisible(); }));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("What's New in Zelkora"));
  QStringList texts;
  for (QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
  QStringList labels;
  for (const QString& text : texts)
    if (text.startsWith(QStringLiteral("Version "))) labels << text;
  // By version number, not by date: 5.0 (November 15) stands above 4.20 (November 20).
  EXPECT_EQ(labels, (QStringList{"Version 6.0", "Version 5.16", "Version 5.15 - March 7, 2026",
                                 "Version 5.13 - February 24, 2026", "Version 5.12 - February 10, 2026",
                                 "Version 5.11 - February 2, 2026", "Version 5.07 - January 10, 2026",
                                 "Version 5.06 - January 5, 2026", "Version 5.02 - December 1, 2025",
                                 "Version 5.0 - November 15, 2025", "Version 4.20 - November 20, 2025",
                                 "Version 3.0 - October 15, 2025", "Version 2.9 - Previous Release"}));
  // A divider between sections, none after the last.
  int dividers = 0;
  for (QFrame* frame : window.findChildren<QFrame*>(QStringLiteral("sectionDivider"))) {
    Q_UNUSED(frame);
    ++dividers;
  }
  EXPECT_EQ(dividers, 12);
  EXPECT_TRUE(texts.contains(QStringLiteral("Thank you for using Zelkora!")));
  EXPECT_TRUE(texts.contains(QStringLiteral(
      "Added a \"Super compact\" option for the minimal list to further reduce the height of each item.")));
  QPushButton* gotIt = nullptr;
  for (QPushButton* candidate : window.findChildren<QPushButton*>())
    if (candidate->text() == QStringLiteral("Got It!") && candidate->isVisible()) gotIt = candidate;
  ASSERT_NE(gotIt, nullptr);
  gotIt->click();
  EXPECT_FALSE(window.isVisible());
}

TEST(WhatsNewWindow, TheNotesAreWholeAndBugFixesAreGreenChecks) {
  const QList<WhatsNewWindow::Release> releases = WhatsNewWindow::releaseNotes();
  ASSERT_EQ(releases.size(), 13);
  int fixes = 0;
  for (const WhatsNewWindow::Release& release : releases) {
    SCOPED_TRACE(release.label.toStdString());
    EXPECT_TRUE(!release.groups.isEmpty() || !release.cards.isEmpty());
    for (const WhatsNewWindow::Group& group : release.groups) {
      EXPECT_FALSE(group.entries.isEmpty()) << group.heading.toStdString();
      for (const WhatsNewWindow::Entry& entry : group.entries) {
        EXPECT_FALSE(entry.title.isEmpty());
        EXPECT_FALSE(entry.icon.isEmpty()) << entry.title.toStdString();
        if (group.heading == QStringLiteral("Bug Fixes")) {
          ++fixes;
          EXPECT_EQ(entry.icon, QStringLiteral("checkmark.circle.fill"));
          EXPECT_EQ(entry.colour, QStringLiteral("green"));
        }
      }
    }
  }
  EXPECT_GT(fixes, 90);
  // The 5.13 section has no "New Features"; its left column begins with "Changes".
  EXPECT_EQ(releases.at(3).groups.first().heading, QStringLiteral("Changes"));
  // 5.12's long groups run on unbroken.
  EXPECT_EQ(releases.at(4).groups.at(1).entries.size(), 16);
  EXPECT_EQ(releases.at(4).groups.at(2).entries.size(), 16);
  EXPECT_TRUE(releases.last().secondary);
  EXPECT_EQ(releases.at(11).cards.size(), 17);
}

TEST(WhatsNewWindow, EveryTextItShowsHasItsEntry) {
  WhatsNewWindow window;
  const QStringList texts = shownTexts(window);
  // A key without a text would show as the key itself.
  for (const QString& text : texts)
    EXPECT_FALSE(text.contains(QStringLiteral("whatsNew."))) << text.toStdString();
}
