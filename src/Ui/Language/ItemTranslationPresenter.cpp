// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Language/ItemTranslationPresenter.h"

#include <QCursor>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Language/ApertiumTranslator.h"
#include "Ui/ContextMenu/PickerActivity.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Language/TranslationView.h"

// Opens a translation popover for an item after a short delay and closes it again.
// beginTranslation() stores the request, and its delayed callback has setActiveItem() build the
// popover with a TranslationView inside. A popover that is replaced or closed from here is taken
// down in setActiveItem(), while one that closes by itself arrives in dismissed(). m_request makes
// outdated delayed callbacks harmless, and m_activity names the activity that each of these paths
// has to end.
ItemTranslationPresenter::ItemTranslationPresenter(Services services,
                                                   ApertiumTranslator* translator, QObject* parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_translator(translator ? translator : &ApertiumTranslator::shared()) {}

ItemTranslationPresenter::~ItemTranslationPresenter() {
  if (m_popover) {
    // Disconnected first, so that deleting the popover cannot call dismissed() on a presenter
    // being destroyed.
    m_popover->disconnect(this);
    delete m_popover.data();
    PickerActivity::translation().endAfter(m_activity, kDeactivateDelayMs);
  }
}

PopoverPlacement::ArrowEdge ItemTranslationPresenter::arrowEdge(const QString& dockPosition) {
  using Edge = PopoverPlacement::ArrowEdge;
  if (dockPosition == QLatin1String("left")) return Edge::leading;
  if (dockPosition == QLatin1String("right")) return Edge::trailing;
  if (dockPosition == QLatin1String("bottom")) return Edge::bottom;
  return Edge::top;
}

void ItemTranslationPresenter::beginTranslation(const QString& text, const ClipboardItemPtr& item,
                                                Anchor anchor) {
  if (!item) return;
  m_textToTranslate = text;
  // Only the newest request passes the check in the callback: of two calls within 50 ms, numbered
  // 1 and 2, the first finds m_request at 2 and returns.
  const quint64 request = ++m_request;
  QPointer<ItemTranslationPresenter> self(this);
  Clock::shared().callAfter(kActivationDelayMs, this, [self, request, text, item, anchor] {
    if (!self || self->m_request != request) return;
    // Taken again: a presentation dismissed meanwhile let go of it.
    self->m_textToTranslate = text;
    self->m_item = item;
    self->m_anchor = anchor;
    self->setActiveItem(item->id());
  });
}

void ItemTranslationPresenter::close() {
  // A translation about to open does not open any more.
  ++m_request;
  setActiveItem(std::nullopt);
  // Needed here because setActiveItem() disconnects the popover before closing it, so dismissed(),
  // which also lets go of the item, does not run.
  letGoOfItem();
}

void ItemTranslationPresenter::letGoOfItem() {
  m_textToTranslate.clear();
  m_item.reset();
  m_anchor = nullptr;
}

void ItemTranslationPresenter::setActiveItem(const std::optional<QUuid>& id) {
  // Another item, or none: the one shown closes first.
  if (m_popover) {
    // The member is cleared and the signal disconnected before close(). Otherwise dismissed()
    // would run and drop the text and item just stored for the next popover.
    Popover* old = m_popover;
    m_popover = nullptr;
    m_view = nullptr;
    old->disconnect(this);
    old->close();
    old->deleteLater();
    // Must come before begin() below, which overwrites m_activity with the new presentation's
    // number.
    PickerActivity::translation().endAfter(m_activity, kDeactivateDelayMs);
  }
  m_activeId = id;
  if (!id || m_textToTranslate.isEmpty() || !m_item) return;
  const QString stableText = m_textToTranslate;
  const ClipboardItemPtr item = m_item;
  auto* popover = new Popover(Popover::Flavour::menu, ThemeManager::shared());
  popover->setObjectName(QStringLiteral("translationPopover"));
  popover->setAccessibleName(tr("Translation"));
  popover->setAttribute(Qt::WA_DeleteOnClose, false);
  QPointer<ItemTranslationPresenter> self(this);
  TranslationView::Actions actions;
  actions.copy = m_services.copyText;
  // The view offers Replace only when this action is set, so it stays empty without a service. The
  // lambda holds its own reference to the item, which outlives letGoOfItem() while a replacement
  // is under way.
  if (m_services.replaceText) {
    const auto replace = m_services.replaceText;
    actions.replace = [replace, item](const QString& text,
                                      TranslationView::Actions::Replaced done) {
      replace(item, text, std::move(done));
    };
  }
  QPointer<Popover> held(popover);
  actions.close = [held] {
    if (held) held->close();
  };
  auto* view = new TranslationView(stableText, *m_translator, std::move(actions));
  popover->setContent(view);
  m_popover = popover;
  m_view = view;
  connect(popover, &Popover::closed, this, [this, popover] {
    if (m_popover == popover) dismissed();
  });
  m_activity = PickerActivity::translation().begin();
  // The row is asked for its place only now, after the delay, as the list may have scrolled.
  // Without an answer, a 1 x 1 rectangle at the pointer serves.
  const std::optional<QRect> rect = m_anchor ? m_anchor() : std::nullopt;
  const QString dock = Settings::copyHistoryDockPosition.getUnchecked();
  popover->showAtRect(rect.value_or(QRect(QCursor::pos(), QSize(1, 1))), arrowEdge(dock));
}

void ItemTranslationPresenter::dismissed() {
  Popover* popover = m_popover;
  m_popover = nullptr;
  m_view = nullptr;
  // The popover is still emitting its signal here, so it is deleted later.
  if (popover) popover->deleteLater();
  PickerActivity::translation().endAfter(m_activity, kDeactivateDelayMs);
  // Nothing of the item stays once its translation is closed.
  letGoOfItem();
  // The active item is cleared on the next turn, so that translating it again opens it anew.
  const std::optional<QUuid> closedId = m_activeId;
  QPointer<ItemTranslationPresenter> self(this);
  Dispatch::mainAsync(this, [self, closedId] {
    // An item opened before this turn comes is left alone: it has either another id or, for the
    // same item, a popover.
    if (self && self->m_activeId == closedId && !self->m_popover) self->m_activeId.reset();
  });
}
