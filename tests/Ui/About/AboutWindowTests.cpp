// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "Base/UserDefaults.h"
#include "Support/TestEnvironment.h"
#include "Ui/About/AboutWindow.h"

namespace {

// Matches the whole text exactly and searches nested children too. Hidden buttons are also found,
// so a caller can tell a hidden button from a missing one: the first gives a pointer, the second
// null.
QPushButton* button(QWidget* window, const QString& text) {
  for (QPushButton* candidate : window->findChildren<QPushButton*>())
    if (candidate->text() == text) return candidate;
  return nullptr;
}

// Finds a value through its label's accessible name, since the text itself is what is being
// tested. A fact with no label gives an empty string, which fails a comparison with expected text
// just as a blank label does.
QString valueOf(QWidget* window, const QString& fact) {
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->accessibleName() == fact) return label->text();
  return {};
}

TEST(AboutWindow, EachOpeningReplacesTheLastAndShowsTheBuildsFacts) {
  int checks = 0;
  QList<QUrl> opened;
  // The two callbacks stand in for the update check and the browser. They write to `checks` and
  // `opened` by reference, so both are declared before the controller and outlive it.
  AboutWindowController controller({[&] { ++checks; }, [&](const QUrl& url) { opened << url; }});
  controller.showAboutFromMenu();
  // A QPointer turns null when its object is destroyed, so it can be tested after the window is
  // gone where a plain pointer would dangle.
  QPointer<AboutWindow> first = controller.window();
  ASSERT_TRUE(first);
  controller.showAboutFromMenu();
  TestEnvironment::processEvents();
  // Deletions posted with deleteLater() are not carried out by a plain processEvents() call
  // outside an event loop, so they are delivered here explicitly, for all receivers. Without this
  // the first window could still exist at the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(first);
  int shown = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == AboutWindow::kIdentifier && widget->isVisible()) ++shown;
  EXPECT_EQ(shown, 1);

  AboutWindow* window = controller.window();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("About Zelkora"));
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  // Equal minimum and maximum sizes mean that the user cannot resize the window.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(valueOf(window, QStringLiteral("Version")), QStringLiteral(ZELKORA_VERSION));
  EXPECT_EQ(valueOf(window, QStringLiteral("Distribution")), QStringLiteral("Direct"));
  // The date differs from build to build, so only its presence is checked. A missing label fails
  // here as well, because valueOf() then returns an empty string.
  EXPECT_NE(valueOf(window, QStringLiteral("Build Date")), QString());
  // The values can be selected and copied.
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->accessibleName() == QStringLiteral("Version")) {
      EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
    }
  QStringList texts;
  for (QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
  for (const AboutWindow::Library& library : AboutWindow::libraries())
    EXPECT_TRUE(texts.contains(library.name)) << library.name.toStdString();

  // click() runs directly connected slots before it returns, so the count can be read on the next
  // line without waiting.
  button(window, QStringLiteral("Check for Updates..."))->click();
  EXPECT_EQ(checks, 1);
  // "Visit Website" shows only with a web site: the build's (none by default) or the setting's.
  EXPECT_EQ(button(window, QStringLiteral("Visit Website"))->isVisible(),
            !AboutWindow::kDefaultWebsite.isEmpty());
  UserDefaults::standard().set(AboutWindow::kWebsiteKey, QStringLiteral("https://zelkora.test/"));
  // The window is opened again so that it is built with the new setting. This replaces the old
  // window, so `window` and the button must be fetched anew.
  controller.showAboutFromMenu();
  window = controller.window();
  QPushButton* website = button(window, QStringLiteral("Visit Website"));
  ASSERT_TRUE(website);
  EXPECT_TRUE(website->isVisible());
  website->click();
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://zelkora.test/"))});
  // A website setting that is no web address opens nothing, and hides the button.
  for (const char* setting : {"file:///etc/passwd", "not a url", "javascript:alert(1)"}) {
    // The window stays open while the setting changes beneath it, so its button is still there to
    // click. The click must go by the setting as it is now, not by the address the window was
    // opened with.
    UserDefaults::standard().set(AboutWindow::kWebsiteKey, QLatin1String(setting));
    website->click();
    EXPECT_TRUE(AboutWindow::website().isEmpty()) << setting;
  }
  controller.showAboutFromMenu();
  EXPECT_FALSE(button(controller.window(), QStringLiteral("Visit Website"))->isVisible());
  // Still the one address from the valid setting: none of the three clicks above added another.
  EXPECT_EQ(opened.size(), 1);
  // The defaults are shared with other tests in the process, so the key is taken out again.
  UserDefaults::standard().remove(AboutWindow::kWebsiteKey);
}

TEST(AboutWindow, TheLibrariesHaveVersionsAndLicences) {
  const QList<AboutWindow::Library> libraries = AboutWindow::libraries();
  QStringList names;
  for (const AboutWindow::Library& library : libraries) names << library.name;
  for (const char* library : {"Qt", "SQLite", "libsodium", "libpq", "libsecret", "libsystemd", "libxcb"})
    EXPECT_TRUE(names.contains(QLatin1String(library))) << library;
  // An optional library is named where the build has it, and only there.
  const std::pair<const char*, bool> optional[] = {
      {"Tesseract", ZELKORA_WITH_TESSERACT}, {"TagLib", ZELKORA_WITH_TAGLIB},
      {"eSpeak NG", ZELKORA_WITH_ESPEAK},    {"libcanberra", ZELKORA_WITH_CANBERRA},
      {"GStreamer", ZELKORA_WITH_GSTREAMER},
  };
  // Comparing for equality checks both directions: a library built in but not listed fails, and so
  // does one listed but not built in. Each macro must be defined in every build with a value that
  // converts to bool, or this table does not compile.
  for (const auto& [library, built] : optional)
    EXPECT_EQ(names.contains(QLatin1String(library)), built) << library;
  for (const AboutWindow::Library& library : libraries) {
    EXPECT_FALSE(library.version.isEmpty()) << library.name.toStdString();
    // "Unknown" is not empty and would pass the line above, so it is ruled out separately.
    EXPECT_NE(library.version, QStringLiteral("Unknown")) << library.name.toStdString();
    EXPECT_FALSE(library.licence.isEmpty()) << library.name.toStdString();
  }
}

// Every library's name, version and licence is read whole in the fixed-size window: nothing
// runs past the right edge of the list, which scrolls only up and down.
TEST(AboutWindow, TheLibrariesListFitsTheWindowsWidth) {
  AboutWindowController controller({[] {}, [](const QUrl&) {}});
  controller.showAboutFromMenu();
  AboutWindow* window = controller.window();
  ASSERT_TRUE(window);
  // Positions and sizes are measured below, and they are settled only once the window is shown and
  // laid out.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QWidget* list = window->findChild<QWidget*>(QStringLiteral("libraries"));
  ASSERT_TRUE(list);
  // The list is the content of a scroll area, so its parent is the viewport: the part that is
  // visible, whose width is the limit.
  QWidget* viewport = list->parentWidget();
  ASSERT_TRUE(viewport);
  TestEnvironment::processEvents();
  const QList<QLabel*> labels = list->findChildren<QLabel*>();
  // Name, version and licence make at least three labels for each library. This also keeps the
  // loop below from passing because it found nothing to measure.
  ASSERT_GE(labels.size(), 3 * AboutWindow::libraries().size());
  for (QLabel* label : labels) {
    // QRect::right() is left + width - 1, so the last visible column is the viewport's width - 1.
    // In a viewport 300 wide, a label at 200 that is 100 wide ends at 299 and fits; one pixel
    // wider and it fails.
    const QRect shown(label->mapTo(viewport, QPoint(0, 0)), label->size());
    EXPECT_LE(shown.right(), viewport->width() - 1) << label->text().toStdString();
    // A label on one line is cut off if it is narrower than its size hint. A wrapping label may be
    // narrower, so here it needs only some width, and its height is checked next.
    EXPECT_GE(label->width(), label->wordWrap() ? 1 : label->sizeHint().width())
        << label->text().toStdString();
    if (label->wordWrap()) {
      // Wrapped text needs more height as it gets narrower; with less than this its last lines
      // would be cut off.
      EXPECT_GE(label->height(), label->heightForWidth(label->width()))
          << label->text().toStdString();
    }
  }
  window->close();
}

TEST(AboutWindow, TheBuildDateAndDistribution) {
  // An empty file is enough to act as the program: only its path and modification time are used.
  const QString program = TestEnvironment::home() + QStringLiteral("/program");
  QFile file(program);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // Read back from the file rather than taken from the clock, so that the expected text has the
  // very time the file system stored.
  const QDateTime modified = QFileInfo(program).lastModified();
  const QLocale locale;
  EXPECT_EQ(AboutWindow::buildDateText(QString(), program),
            locale.toString(modified.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                locale.toString(modified.time(), QLocale::ShortFormat));
  // A build date that is given is shown as it stands, without being parsed, and the file's time is
  // then not used.
  EXPECT_EQ(AboutWindow::buildDateText(QStringLiteral("sometime in spring"), program),
            QStringLiteral("sometime in spring"));
  EXPECT_EQ(AboutWindow::buildDateText(QString(), program + QStringLiteral(".gone")),
            QStringLiteral("Unknown"));

  EXPECT_EQ(AboutWindow::distributionText(program), QStringLiteral("Direct"));
  EXPECT_EQ(AboutWindow::distributionText(QStringLiteral("/usr/bin/env")), QStringLiteral("Package"));
  // `/usr/local/..` is `/usr`, so this is the same program as in the line above and must get the
  // same answer although the path is spelled differently.
  EXPECT_EQ(AboutWindow::distributionText(QStringLiteral("/usr/local/../bin/env")),
            QStringLiteral("Package"));
}

}  // namespace
