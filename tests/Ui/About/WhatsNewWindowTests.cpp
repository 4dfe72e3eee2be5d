// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>

#include "Support/ShownTexts.h"
#include "Support/TestEnvironment.h"
#include "Ui/About/WhatsNewWindow.h"
#include "Ui/Kit/SymbolIcon.h"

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
  if (qEnvironmentVariableIsSet("SCREENSHOT_DIR")) {
    TestEnvironment::processEvents();
    window.grab().save(qEnvironmentVariable("SCREENSHOT_DIR") + QStringLiteral("/whats-new-top.png"));
  }
  // The notes of the sections far below are made only as the list comes near them.
  EXPECT_LT(window.builtSectionCount(), 13);
  const auto shown = [&](const QString& text) {
    for (QLabel* label : window.findChildren<QLabel*>())
      if (label->text() == text) return true;
    return false;
  };
  const QString superCompact = QStringLiteral(
      "Added a \"Super compact\" option for the minimal list to further reduce the height of each item.");
  auto* scroll = window.findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // Scrolling down a page at a time makes each section's notes on the way.
  QScrollBar* bar = scroll->verticalScrollBar();
  int previous = 0;
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    bar->setValue(bar->value() + bar->pageStep());
    TestEnvironment::processEvents();
    EXPECT_GE(window.builtSectionCount(), previous);
    previous = window.builtSectionCount();
    return previous == 13;
  }, 30000)) << window.builtSectionCount();
  EXPECT_TRUE(shown(superCompact));
  if (qEnvironmentVariableIsSet("SCREENSHOT_DIR"))
    for (QLabel* label : window.findChildren<QLabel*>())
      if (label->text() == QStringLiteral("Version 3.0 - October 15, 2025")) {
        scroll->ensureWidgetVisible(label, 0, 0);
        TestEnvironment::processEvents();
        window.grab().save(qEnvironmentVariable("SCREENSHOT_DIR") + QStringLiteral("/whats-new-3.0.png"));
      }
  EXPECT_EQ(window.findChildren<QLabel*>(QStringLiteral("cardParagraph")).size(), 24);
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

// The cards of 3.0 and 2.9 carry their styled paragraphs: body text with accents, line feeds and
// emoji as written, and characters that mean something in rich text shown as themselves.
TEST(WhatsNewWindow, CardParagraphsShowTheirRunsAsWritten) {
  const QList<WhatsNewWindow::Release> releases = WhatsNewWindow::releaseNotes();
  ASSERT_EQ(releases.size(), 13);
  int cards = 0;
  for (const WhatsNewWindow::Release& release : releases)
    for (const WhatsNewWindow::Card& card : release.cards) {
      SCOPED_TRACE(card.title.toStdString());
      ++cards;
      ASSERT_GE(card.paragraph.size(), 3);
      QString plain;
      for (const WhatsNewWindow::Run& run : card.paragraph) plain += run.text;
      EXPECT_FALSE(plain.endsWith(QLatin1Char('\n')));
      // One to four bullet lines, each after an empty line.
      const qsizetype bullets = plain.count(QStringLiteral("\n\n"));
      EXPECT_GE(bullets, 1);
      EXPECT_LE(bullets, 4);
      EXPECT_EQ(plain.count(QLatin1Char('\n')), 2 * bullets);
      QTextDocument document;
      document.setHtml(WhatsNewWindow::paragraphHtml(card.paragraph, Qt::gray));
      EXPECT_EQ(document.toPlainText(), plain);
    }
  EXPECT_EQ(cards, 24);
  const WhatsNewWindow::Card& sync = releases.at(11).cards.first();
  QString plain;
  for (const WhatsNewWindow::Run& run : sync.paragraph) plain += run.text;
  const QStringList lines = plain.split(QStringLiteral("\n\n"));
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8("\u2601\uFE0F ")));
  EXPECT_TRUE(lines[2].startsWith(QString::fromUtf8("\U0001F4F1 ")));
  EXPECT_TRUE(lines[3].startsWith(QString::fromUtf8("\u2699\uFE0F ")));
  EXPECT_EQ(sync.paragraph.at(1).style, WhatsNewWindow::Run::Style::semibold);
  EXPECT_EQ(sync.paragraph.at(3).style, WhatsNewWindow::Run::Style::medium);
  // "Settings > General" reads as written.
  QTextDocument insights;
  insights.setHtml(WhatsNewWindow::paragraphHtml(releases.last().cards.first().paragraph, Qt::gray));
  EXPECT_TRUE(insights.toPlainText().endsWith(QStringLiteral("from Settings > General.")));
}

// Every symbol a note names is drawn: none shows as an empty space.
TEST(WhatsNewWindow, EveryNoteSymbolIsDrawn) {
  QSet<QString> names;
  for (const WhatsNewWindow::Release& release : WhatsNewWindow::releaseNotes()) {
    for (const WhatsNewWindow::Group& group : release.groups)
      for (const WhatsNewWindow::Entry& entry : group.entries) names.insert(entry.icon);
    for (const WhatsNewWindow::Card& card : release.cards) names.insert(card.icon);
  }
  EXPECT_GT(names.size(), 100);
  for (const QString& name : names) {
    const QImage image = SymbolIcon::pixmap(name, 18, Qt::black).toImage();
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
      for (int x = 0; x < image.width() && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) > 128;
    EXPECT_TRUE(drawn) << name.toStdString();
  }
}

// Every note has a line that says what changed.
TEST(WhatsNewWindow, EveryNoteHasADescription) {
  for (const WhatsNewWindow::Release& release : WhatsNewWindow::releaseNotes())
    for (const WhatsNewWindow::Group& group : release.groups)
      for (const WhatsNewWindow::Entry& entry : group.entries)
        EXPECT_FALSE(entry.description.trimmed().isEmpty())
            << release.label.toStdString() << ": " << entry.title.toStdString();
}
