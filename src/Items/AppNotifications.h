// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Names of the notifications posted on NotificationCenter::defaultCenter(). Each name is made
// from its text on first use.
namespace AppNotifications {

// Application-wide names ("com.brellow.Zelkora." + event). None carries an object or user info,
// except revealConcealedItem and concealItem, whose user info holds the item's id under kItemId.
const QString& closeStatusBarPopover();
const QString& showStatusBarPopover();
const QString& statusBarPopoverDidShow();
const QString& closeWelcomeScreen();
const QString& statusBarIconChanged();
const QString& triggerPasteAfterCopy();
const QString& openOmniscientView();
const QString& closeOmniscientView();
const QString& clipboardHistoryWindowVisibilityChanged();
const QString& triggerStatusBarIconAnimation();
const QString& detailPanelToggled();
const QString& switchToListView();
const QString& switchToStudioView();
const QString& switchToCollectionsView();
const QString& pasteStackEmpty();
const QString& closePasteStack();
const QString& revealConcealedItem();
const QString& concealItem();

// User-info key of revealConcealedItem and concealItem: the item's id (QUuid).
inline constexpr const char* kItemId = "itemId";

// Plain names without the prefix.
// Posted after remote or local store changes; user info "source" names the reason.
const QString& cloudDataChanged();
const QString& thumbnailCacheItemReady();  // "ThumbnailCacheItemReady"
const QString& cloudItemsDeleted();     // "SyncItemsDeleted"
const QString& settingsRestoredFromSecretStore();

// Every application-wide name above, in declaration order.
QStringList applicationWideNames();

}  // namespace AppNotifications
