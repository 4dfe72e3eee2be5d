#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "Support/ShownTexts.h"
#include "Support/TestEnvironment.h"
#include "Ui/About/WhatsNewWindow.h"

TEST(WhatsNewWindow, ShowsThisVersionsNotesAndGotItClosesIt) {
  WhatsNewWindow window;
  window.present();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return window.isVisible(); }));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("What's New in Zelkora"));
  QStringList texts;
  for (QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("Version %1").arg(QStringLiteral(ZELKORA_VERSION))));
  EXPECT_TRUE(texts.contains(QStringLiteral("Thank you for using Zelkora!")));
  QPushButton* gotIt = nullptr;
  for (QPushButton* candidate : window.findChildren<QPushButton*>())
    if (candidate->text() == QStringLiteral("Got It!") && candidate->isVisible()) gotIt = candidate;
  ASSERT_NE(gotIt, nullptr);
  gotIt->click();
  EXPECT_FALSE(window.isVisible());
}

TEST(WhatsNewWindow, EveryTextItShowsHasItsEntry) {
  WhatsNewWindow window;
  const QStringList texts = shownTexts(window);
  // A key without a text would show as the key itself.
  for (const QString& text : texts)
    EXPECT_FALSE(text.contains(QStringLiteral("whatsNew."))) << text.toStdString();
  EXPECT_TRUE(texts.contains(
      QStringLiteral("Passwords copied from a password manager are shown as bullets.")));
}
