// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextDocument>

#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Support/SharedSeams.h"
#include "Support/ShownTexts.h"
#include "Support/TestEnvironment.h"
#include "Ui/About/WhatsNewWindow.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"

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
  // Comparing the whole list proves both that the version is right and that no second release is
  // shown.
  EXPECT_EQ(labels, QStringList{QStringLiteral("Version 0.1.0")});
  // The notes must match the running program, so raising the version without new notes fails here.
  // If the test application has no version set, the one compiled in is used.
  EXPECT_TRUE(labels.first().endsWith(QCoreApplication::applicationVersion().isEmpty()
                                          ? QStringLiteral(ZELKORA_VERSION)
                                          : QCoreApplication::applicationVersion()));
  // Dividers separate releases, and with a single release there is nothing to separate.
  EXPECT_TRUE(window.findChildren<QFrame*>(QStringLiteral("sectionDivider")).isEmpty());
  EXPECT_TRUE(texts.contains(QStringLiteral("Thank you for using Zelkora!")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Show in Files")));
  EXPECT_EQ(window.findChildren<QLabel*>(QStringLiteral("cardParagraph")).size(), 1);
  // The word boundaries keep the short names from matching inside longer words, and the optional
  // space catches both spellings of the name that has one.
  const QRegularExpression foreign(QStringLiteral(
      "iCloud|CloudKit|Core ?Data|Finder|Siri|Apple|macOS|\\biOS\\b|\\bDock\\b|⌘|⌥|\\.invalid"));
  for (const QString& text : texts) EXPECT_FALSE(foreign.match(text).hasMatch()) << text.toStdString();
  // Saves a picture for looking at when the variable names a folder; the test's result does not
  // depend on it.
  if (qEnvironmentVariableIsSet("SCREENSHOT_DIR"))
    window.grab().save(qEnvironmentVariable("SCREENSHOT_DIR") + QStringLiteral("/whats-new.png"));
  QPushButton* gotIt = nullptr;
  // Asks for a visible button, since a hidden one with the same text could not be clicked by a
  // user.
  for (QPushButton* candidate : window.findChildren<QPushButton*>())
    if (candidate->text() == QStringLiteral("Got It!") && candidate->isVisible()) gotIt = candidate;
  ASSERT_NE(gotIt, nullptr);
  gotIt->click();
  EXPECT_FALSE(window.isVisible());
}

TEST(WhatsNewWindow, TheNotesAreWhole) {
  const QList<WhatsNewWindow::Release> releases = WhatsNewWindow::releaseNotes();
  // ASSERT stops the test here, so first() below is never called on an empty list. The check for
  // three groups protects at(2) in the same way.
  ASSERT_EQ(releases.size(), 1);
  const WhatsNewWindow::Release& release = releases.first();
  EXPECT_TRUE(release.twoColumns);
  EXPECT_FALSE(release.secondary);
  ASSERT_EQ(release.groups.size(), 3);
  // Columns count from 0, so the third group stands in the second column.
  EXPECT_EQ(release.groups.at(2).column, 1);
  for (const WhatsNewWindow::Group& group : release.groups) {
    EXPECT_FALSE(group.entries.isEmpty()) << group.heading.toStdString();
    for (const WhatsNewWindow::Entry& entry : group.entries) {
      EXPECT_FALSE(entry.title.isEmpty());
      EXPECT_FALSE(entry.icon.isEmpty()) << entry.title.toStdString();
    }
  }
}

// Looks for the "whatsNew." prefix of the text keys in everything the window shows, so a forgotten
// entry is found without listing the keys here.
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
  // The paragraph is stored as styled runs; joined in order, they give the text as a reader sees
  // it.
  for (const WhatsNewWindow::Run& run : sync.paragraph) plain += run.text;
  // A blank line separates the parts, so the three pieces also prove that the double line feeds
  // are in the notes.
  const QStringList lines = plain.split(QStringLiteral("\n\n"));
  ASSERT_EQ(lines.size(), 3);
  // The first emoji is two code points: the symbol and a variation selector that asks for its
  // colour form. Both must be kept.
  EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8("\U0001F5C4\uFE0F ")));
  EXPECT_TRUE(lines[2].startsWith(QString::fromUtf8("\U0001F511 ")));
  EXPECT_EQ(sync.paragraph.at(1).style, WhatsNewWindow::Run::Style::semibold);
  EXPECT_EQ(sync.paragraph.at(3).style, WhatsNewWindow::Run::Style::medium);
  QTextDocument document;
  document.setHtml(WhatsNewWindow::paragraphHtml(sync.paragraph, Qt::gray));
  // Takes the text to HTML and back. Line feeds would collapse into spaces if they were not turned
  // into breaks, and unescaped special characters could be lost or read as markup; either would
  // make the two texts differ.
  EXPECT_EQ(document.toPlainText(), plain);
  // Makes sure that the text has an ampersand, so the comparison above really exercises the
  // escaping.
  EXPECT_TRUE(plain.endsWith(QStringLiteral("(GNOME Keyring & KDE Wallet).")));
}

// Every symbol a note names is drawn: none shows as an empty space.
TEST(WhatsNewWindow, EveryNoteSymbolIsDrawn) {
  // A set, so a symbol used by several notes is drawn and checked once.
  QSet<QString> names;
  for (const WhatsNewWindow::Release& release : WhatsNewWindow::releaseNotes()) {
    for (const WhatsNewWindow::Group& group : release.groups)
      for (const WhatsNewWindow::Entry& entry : group.entries) names.insert(entry.icon);
    for (const WhatsNewWindow::Card& card : release.cards) names.insert(card.icon);
  }
  // Guards against a loop that passes because there were no names to check.
  EXPECT_GT(names.size(), 10);
  for (const QString& name : names) {
    const QImage image = SymbolIcon::pixmap(name, 18, Qt::black).toImage();
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    bool drawn = false;
    // One pixel that is more than half opaque is enough, and both loops stop there. Faint traces
    // do not count as a drawn symbol.
    for (int y = 0; y < image.height() && !drawn; ++y)
      for (int x = 0; x < image.width() && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) > 128;
    EXPECT_TRUE(drawn) << name.toStdString();
  }
}

// Every note has a line that says what changed.
TEST(WhatsNewWindow, EveryNoteHasADescription) {
  // Trimming makes a description of nothing but spaces count as missing.
  for (const WhatsNewWindow::Release& release : WhatsNewWindow::releaseNotes())
    for (const WhatsNewWindow::Group& group : release.groups)
      for (const WhatsNewWindow::Entry& entry : group.entries)
        EXPECT_FALSE(entry.description.trimmed().isEmpty())
            << release.label.toStdString() << ": " << entry.title.toStdString();
}

namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Each channel is first
// converted from sRGB to linear light, then weighted by how bright it looks; the weights add up to
// 1.
double luminance(const QColor& c) {
  const auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// How far the title's ink stands out from the header behind it, as painted.
double titleContrast(WhatsNewWindow& window) {
  QLabel* title = nullptr;
  for (QLabel* label : window.findChildren<QLabel*>())
    if (label->text() == window.windowTitle()) title = label;
  // 0 is below any real contrast ratio, so a missing title fails the caller's comparison instead
  // of passing unnoticed.
  if (!title) return 0;
  const QImage image = window.grab(QRect(title->mapTo(&window, QPoint(0, 0)), title->size())).toImage();
  // Takes the pixel just inside the corner as the background; this relies on no letter reaching
  // that spot.
  const double background = luminance(image.pixelColor(1, 1));
  double best = 1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const double ink = luminance(image.pixelColor(x, y));
      // The lighter value goes on top, so the ratio works for dark text on light and for light on
      // dark. White on black gives 1.05 / 0.05 = 21, equal colours give 1. The highest ratio is
      // kept because the smoothed edges of letters are paler than their ink.
      best = std::max(best, (std::max(ink, background) + 0.05) / (std::min(ink, background) + 0.05));
    }
  return best;
}

}  // namespace

// A theme switched while the window is open recolours it: its title stays readable on the header
// and its footer takes the new colours.
TEST(WhatsNewWindow, ALiveThemeSwitchRecoloursTheOpenWindow) {
  // The theme settings live in memory, so switching themes here does not touch the stored
  // defaults. Defaults and desktop are declared before the theme manager that uses them, and so
  // outlive it.
  UserDefaults themeDefaults{std::make_unique<MemoryDefaultsStorage>()};
  themeDefaults.set("selectedTheme", "Light");
  MemorySystemAppearance desktop;
  ThemeManager themes(themeDefaults, desktop);
  auto scope = installShared(&ThemeManager::setShared, &themes);
  // Switching themes can change the palette of the whole application, which later tests share. The
  // copy is put back when the test ends, even if an ASSERT leaves early.
  const QPalette palette = QApplication::palette();
  ScopedRestore restorePalette([palette] { QApplication::setPalette(palette); });
  themes.setSelectedTheme(QStringLiteral("Light"));
  TestEnvironment::processEvents();
  WhatsNewWindow window;
  window.present();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return window.isVisible(); }));
  TestEnvironment::processEvents();
  // 4.5 is the least contrast that WCAG level AA asks for normal text.
  EXPECT_GT(titleContrast(window), 4.5);
  auto* footer = window.findChild<QWidget*>(QStringLiteral("whatsNewFooter"));
  ASSERT_TRUE(footer);
  // Remembers the colour of one spot in the light footer. The loop samples the same spot, so the
  // colours can be compared directly.
  const QColor lightFooter = footer->grab().toImage().pixelColor(footer->width() / 2, footer->height() - 2);

  // Going back to Light shows that the dark colours leave nothing behind, and the second Dark that
  // switching still works after that.
  for (const char* theme : {"Dark", "Light", "Dark"}) {
    SCOPED_TRACE(theme);
    themes.setSelectedTheme(QString::fromLatin1(theme));
    TestEnvironment::processEvents();
    EXPECT_GT(titleContrast(window), 4.5);
    if (qEnvironmentVariableIsSet("SCREENSHOT_DIR"))
      window.grab().save(qEnvironmentVariable("SCREENSHOT_DIR") +
                         QStringLiteral("/whats-new-switched-%1.png").arg(QLatin1String(theme)));
    const QColor shown = footer->grab().toImage().pixelColor(footer->width() / 2, footer->height() - 2);
    // Dark needs only to be darker than the light footer, whatever its colour, while Light must
    // give exactly the colour seen at the start.
    if (QLatin1String(theme) == QLatin1String("Dark"))
      EXPECT_LT(luminance(shown), luminance(lightFooter)) << shown.name().toStdString();
    else
      EXPECT_EQ(shown, lightFooter);
  }
  window.close();
}
