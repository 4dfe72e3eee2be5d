/*
 * Keeps one flag object under the application object, and clears its flag later through a callback
 * that does nothing once the object is gone.
 */
#include "Language/TranslationHelper.h"

#include <QCoreApplication>
#include <QPointer>

#include "Base/Clock.h"

TranslationHelper& TranslationHelper::shared() {
  // The QPointer turns null when the application deletes its child, so no dangling helper is
  // returned.
  static QPointer<TranslationHelper> helper;
  if (!helper) helper = new TranslationHelper(QCoreApplication::instance());
  return *helper;
}

void TranslationHelper::deactivateAfterDelay() {
  QPointer<TranslationHelper> self(this);
  Clock::shared().callAfter(kDeactivateDelayMs, this, [self] {
    if (self) self->m_active = false;
  });
}
