// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSet>

#include "Base/LocalizedStrings.h"
#include "Items/AppNotifications.h"

// Pins the texts of the notification names and checks that the table of interface strings is
// complete. The names are compared letter by letter with copies written out here, so a renamed
// event fails the test until both places change. The string table is checked as a whole: a few
// keys must exist, no key may appear twice, and each listed key must lead to real text.
TEST(AppNotifications, NamesHaveTheirExactTexts) {
  const QStringList events = {"closeStatusBarPopover",
                              "showStatusBarPopover",
                              "statusBarPopoverDidShow",
                              "closeWelcomeScreen",
                              "statusBarIconChanged",
                              "triggerPasteAfterCopy",
                              "openOmniscientView",
                              "closeOmniscientView",
                              "clipboardHistoryWindowVisibilityChanged",
                              "triggerStatusBarIconAnimation",
                              "detailPanelToggled",
                              "switchToListView",
                              "switchToStudioView",
                              "switchToCollectionsView",
                              "pasteStackEmpty",
                              "closePasteStack",
                              "revealConcealedItem",
                              "concealItem"};
  // Comparing the two string lists also compares their order and length, so a new event has to be
  // added at the same position here.
  QStringList expected;
  for (const QString& event : events) expected.append("com.brellow.Zelkora." + event);
  EXPECT_EQ(AppNotifications::applicationWideNames(), expected);
  // These four names carry no prefix, unlike the application-wide ones above.
  EXPECT_EQ(AppNotifications::cloudDataChanged(), "syncDataChanged");
  EXPECT_EQ(AppNotifications::thumbnailCacheItemReady(), "ThumbnailCacheItemReady");
  EXPECT_EQ(AppNotifications::cloudItemsDeleted(), "SyncItemsDeleted");
  EXPECT_EQ(AppNotifications::settingsRestoredFromSecretStore(), "settingsRestoredFromSecretStore");
  EXPECT_EQ(QString::fromLatin1(AppNotifications::kItemId), QStringLiteral("itemId"));
}

TEST(LocalizedStrings, EveryKeyHasAnEnglishText) {
  const QStringList required = {"app.title",
                                "nav.search.placeholder",
                                "nav.tab.history",
                                "nav.tab.snippets",
                                "nav.settings",
                                "action.cancel",
                                "window.pinned",
                                "window.unpinned",
                                "settings.preview.titlebar.style.minimal",
                                "settings.preview.titlebar.style.polished",
                                "settings.preview.titlebar.style.appTint"};
  for (const QString& key : required)
    EXPECT_TRUE(LocalizedStrings::hasEntry(key)) << key.toStdString();
  const QStringList keys = LocalizedStrings::keys();
  // A set drops repeated entries, so it comes out smaller than the list as soon as one key is
  // listed twice.
  EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size()) << "duplicate key";
  for (const QString& key : keys) {
    const QString text = LocalizedStrings::localized(key);
    EXPECT_FALSE(text.trimmed().isEmpty()) << key.toStdString();
    // An unknown key is answered with the key itself, so a text equal to its key would look just
    // like a lookup that found nothing.
    EXPECT_NE(text, key) << key.toStdString();
  }
  EXPECT_EQ(LocalizedStrings::localized("no.such.key"), QStringLiteral("no.such.key"));
  EXPECT_EQ(LocalizedStrings::cancel(), LocalizedStrings::localized("action.cancel"));
  EXPECT_EQ(LocalizedStrings::appTitle(), QStringLiteral("Zelkora"));
}
