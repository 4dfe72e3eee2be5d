// SPDX-License-Identifier: GPL-3.0-or-later
#include "Items/AppNotifications.h"

namespace AppNotifications {

// Defines one function per notification name; each builds its string on the first call and then
// hands out a reference to that same static. The first macro turns the function's own name into
// the event text after the common prefix, so closePasteStack() gives a text ending in
// ".closePasteStack", and renaming the function also changes the text that is posted and listened
// for. The second macro takes the text separately, because there name and text may differ:
// cloudDataChanged() gives "syncDataChanged". applicationWideNames() collects the prefixed names
// by calling their functions.
#define ZELKORA_APP_NOTIFICATION(name)                                         \
  const QString& name() {                                                      \
    static const QString value = QStringLiteral("com.brellow.Zelkora." #name); \
    return value;                                                              \
  }
ZELKORA_APP_NOTIFICATION(closeStatusBarPopover)
ZELKORA_APP_NOTIFICATION(showStatusBarPopover)
ZELKORA_APP_NOTIFICATION(statusBarPopoverDidShow)
ZELKORA_APP_NOTIFICATION(closeWelcomeScreen)
ZELKORA_APP_NOTIFICATION(statusBarIconChanged)
ZELKORA_APP_NOTIFICATION(triggerPasteAfterCopy)
ZELKORA_APP_NOTIFICATION(openOmniscientView)
ZELKORA_APP_NOTIFICATION(closeOmniscientView)
ZELKORA_APP_NOTIFICATION(clipboardHistoryWindowVisibilityChanged)
ZELKORA_APP_NOTIFICATION(triggerStatusBarIconAnimation)
ZELKORA_APP_NOTIFICATION(detailPanelToggled)
ZELKORA_APP_NOTIFICATION(switchToListView)
ZELKORA_APP_NOTIFICATION(switchToStudioView)
ZELKORA_APP_NOTIFICATION(switchToCollectionsView)
ZELKORA_APP_NOTIFICATION(pasteStackEmpty)
ZELKORA_APP_NOTIFICATION(closePasteStack)
ZELKORA_APP_NOTIFICATION(revealConcealedItem)
ZELKORA_APP_NOTIFICATION(concealItem)
#undef ZELKORA_APP_NOTIFICATION

#define ZELKORA_PLAIN_NOTIFICATION(name, text)         \
  const QString& name() {                              \
    static const QString value = QStringLiteral(text); \
    return value;                                      \
  }
ZELKORA_PLAIN_NOTIFICATION(cloudDataChanged, "syncDataChanged")
ZELKORA_PLAIN_NOTIFICATION(thumbnailCacheItemReady, "ThumbnailCacheItemReady")
ZELKORA_PLAIN_NOTIFICATION(cloudItemsDeleted, "SyncItemsDeleted")
ZELKORA_PLAIN_NOTIFICATION(settingsRestoredFromSecretStore, "settingsRestoredFromSecretStore")
#undef ZELKORA_PLAIN_NOTIFICATION

QStringList applicationWideNames() {
  // Kept by hand beside the macro uses above: a name added there but not here still works by
  // itself, yet is absent from this list. The four plain names are left out.
  return {closeStatusBarPopover(),
          showStatusBarPopover(),
          statusBarPopoverDidShow(),
          closeWelcomeScreen(),
          statusBarIconChanged(),
          triggerPasteAfterCopy(),
          openOmniscientView(),
          closeOmniscientView(),
          clipboardHistoryWindowVisibilityChanged(),
          triggerStatusBarIconAnimation(),
          detailPanelToggled(),
          switchToListView(),
          switchToStudioView(),
          switchToCollectionsView(),
          pasteStackEmpty(),
          closePasteStack(),
          revealConcealedItem(),
          concealItem()};
}

}  // namespace AppNotifications
