// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextDocument>

#include "Support/ShownTexts.h"
#include "Support/TestEnvironment.h"
#include "Ui/About/WhatsNewWindow.h"
#include "Ui/Kit/SymbolIcon.h"

// This program's own release notes: 0.1.0, its first release, and nothing of another product's.
TEST(WhatsNewWindow, ShowsThisProgramsReleaseAndGotItClosesIt) {
  WhatsNewWindow window;
  window.present();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return window.isVisible(); }));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("What's New in Zelkora"));
  TestEnvironment::processEvents();
  QStringList texts;
  for (QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
  QStringList labels;
  for (const QString& text : texts)
    if (text.startsWith(QStringLiteral("Version "))) labels << text;
  EXPECT_EQ(labels, QStringList{QStringLiteral("Version 0.1.0")});
  EXPECT_TRUE(labels.first().endsWith(QCoreApplication::applicationVersion().isEmpty()
                                          ? QStringLiteral(ZELKORA_VERSION)
                                          : QCoreApplication::applicationVersion()));
  EXPECT_TRUE(window.findChildren<QFrame*>(QStringLiteral("sectionDivider")).isEmpty());
  EXPECT_TRUE(texts.contains(QStringLiteral("Thank you for using Zelkora!")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Show in Files")));
  EXPECT_EQ(window.builtSectionCount(), 1);
  EXPECT_EQ(window.findChildren<QLabel*>(QStringLiteral("cardParagraph")).size(), 1);
  const QRegularExpression foreign(QStringLiteral(
      "iCloud|CloudKit|Core ?Data|Finder|Siri|Apple|macOS|\\biOS\\b|\\bDock\\b|⌘|⌥|\\.invalid"));
  for (const QString& text : texts) EXPECT_FALSE(foreign.match(text).hasMatch()) << text.toStdString();
  if (qEnvironmentVariableIsSet("SCREENSHOT_DIR"))
    window.grab().save(qEnvironmentVariable("SCREENSHOT_DIR") + QStringLiteral("/whats-new.png"));
  QPushButton* gotIt = nullptr;
  for (QPushButton* candidate : window.findChildren<QPushButton*>())
    if (candidate->text() == QStringLiteral("Got It!") && candidate->isVisible()) gotIt = candidate;
  ASSERT_NE(gotIt, nullptr);
  gotIt->click();
  EXPECT_FALSE(window.isVisible());
}

TEST(WhatsNewWindow, TheNotesAreWhole) {
  const QList<WhatsNewWindow::Release> releases = WhatsNewWindow::releaseNotes();
  ASSERT_EQ(releases.size(), 1);
  const WhatsNewWindow::Release& release = releases.first();
  EXPECT_TRUE(release.twoColumns);
  EXPECT_FALSE(release.secondary);
  ASSERT_EQ(release.groups.size(), 3);
  EXPECT_EQ(release.groups.at(2).column, 1);
  for (const WhatsNewWindow::Group& group : release.groups) {
    EXPECT_FALSE(group.entries.isEmpty()) << group.heading.toStdString();
    for (const WhatsNewWindow::Entry& entry : group.entries) {
      EXPECT_FALSE(entry.title.isEmpty());
      EXPECT_FALSE(entry.icon.isEmpty()) << entry.title.toStdString();
    }
  }
}

TEST(WhatsNewWindow, EveryTextItShowsHasItsEntry) {
  WhatsNewWindow window;
  const QStringList texts = shownTexts(window);
  // A key without a text would show as the key itself.
  for (const QString& text : texts)
    EXPECT_FALSE(text.contains(QStringLiteral("whatsNew."))) << text.toStdString();
}

// A card carries its styled paragraph: body text with line feeds and emoji as written, and
// characters that mean something in rich text shown as themselves.
TEST(WhatsNewWindow, CardParagraphsShowTheirRunsAsWritten) {
  const QList<WhatsNewWindow::Release> releases = WhatsNewWindow::releaseNotes();
  ASSERT_EQ(releases.size(), 1);
  ASSERT_EQ(releases.first().cards.size(), 1);
  const WhatsNewWindow::Card& sync = releases.first().cards.first();
  QString plain;
  for (const WhatsNewWindow::Run& run : sync.paragraph) plain += run.text;
  const QStringList lines = plain.split(QStringLiteral("\n\n"));
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8("\U0001F5C4\uFE0F ")));
  EXPECT_TRUE(lines[2].startsWith(QString::fromUtf8("\U0001F511 ")));
  EXPECT_EQ(sync.paragraph.at(1).style, WhatsNewWindow::Run::Style::semibold);
  EXPECT_EQ(sync.paragraph.at(3).style, WhatsNewWindow::Run::Style::medium);
  QTextDocument document;
  document.setHtml(WhatsNewWindow::paragraphHtml(sync.paragraph, Qt::gray));
  EXPECT_EQ(document.toPlainText(), plain);
  EXPECT_TRUE(plain.endsWith(QStringLiteral("(GNOME Keyring & KDE Wallet).")));
}

// Every symbol a note names is drawn: none shows as an empty space.
TEST(WhatsNewWindow, EveryNoteSymbolIsDrawn) {
  QSet<QString> names;
  for (const WhatsNewWindow::Release& release : WhatsNewWindow::releaseNotes()) {
    for (const WhatsNewWindow::Group& group : release.groups)
      for (const WhatsNewWindow::Entry& entry : group.entries) names.insert(entry.icon);
    for (const WhatsNewWindow::Card& card : release.cards) names.insert(card.icon);
  }
  EXPECT_GT(names.size(), 10);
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
