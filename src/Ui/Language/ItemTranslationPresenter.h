// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/PopoverPlacement.h"
#include "Ui/Language/TranslationView.h"

class ApertiumTranslator;

// The translation of an item's text, presented beside the item's row in a list: the source
// text and its translation by the installed Apertium pair the user picks, with Copy and
// Replace; Escape or a click elsewhere closes it. One presenter per list: the list hands it a
// text and an item, and 0.05 s later the item becomes the active translation; at most one is
// shown, so a second item's translation closes the first. The text is taken when the
// presentation opens; later changes of the list's text do not reach it. While one is shown
// (and 0.3 s after) the translation flag of PickerActivity is set; the late clear of an
// earlier presentation leaves a newer one's flag alone. Once the presentation closes, the
// presenter holds nothing of the item (its text, the item itself). Main thread.
class ItemTranslationPresenter : public QObject {
  Q_OBJECT
 public:
  static constexpr int kActivationDelayMs = 50;
  static constexpr int kDeactivateDelayMs = 300;

  // Where the item's row is on screen now (none: beside the pointer).
  using Anchor = std::function<std::optional<QRect>()>;
  struct Services {
    // Copy: the translation onto the clipboard.
    std::function<void(const QString& text)> copyText;
    // Replace: the list's replace action for the item, answering once the item holds the text
    // (or why it does not).
    std::function<void(const ClipboardItemPtr& item, const QString& text,
                       TranslationView::Actions::Replaced done)>
        replaceText;
  };

  explicit ItemTranslationPresenter(Services services, ApertiumTranslator* translator = nullptr,
                                    QObject* parent = nullptr);
  ~ItemTranslationPresenter() override;

  // The arrow's edge for the dock position: left -> leading, right -> trailing, top -> top,
  // bottom -> bottom, anything else -> top.
  static PopoverPlacement::ArrowEdge arrowEdge(const QString& dockPosition);

  void beginTranslation(const QString& text, const ClipboardItemPtr& item, Anchor anchor);
  // The item whose translation is shown, if any.
  std::optional<QUuid> activeTranslationItemId() const { return m_activeId; }
  const QString& textToTranslate() const { return m_textToTranslate; }
  Popover* popover() const { return m_popover; }
  TranslationView* view() const { return m_view; }
  // Closes the translation shown (and one about to open) and lets go of its item and text.
  void close();

 private:
  void setActiveItem(const std::optional<QUuid>& id);
  void dismissed();
  // Forgets the item and the text of the last translation (its window is closed).
  void letGoOfItem();

  Services m_services;
  ApertiumTranslator* m_translator;
  QString m_textToTranslate;
  ClipboardItemPtr m_item;
  Anchor m_anchor;
  std::optional<QUuid> m_activeId;
  QPointer<Popover> m_popover;
  QPointer<TranslationView> m_view;
  quint64 m_request = 0;
  // The translation flag's generation of the presentation shown.
  quint64 m_activity = 0;
};
