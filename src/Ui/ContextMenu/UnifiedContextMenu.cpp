// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/ContextMenu/UnifiedContextMenu.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QStandardPaths>
#include <algorithm>

#include "Actions/RevealGate.h"
#include "Base/Dispatch.h"
#include "Base/ImageBytes.h"
#include "Base/ImageKind.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/TemporaryFileArea.h"
#include "Base/ToastPresenter.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/DebugLogCapture.h"
#include "History/HistoryCategories.h"
#include "History/HistoryCopy.h"
#include "History/HistoryEditing.h"
#include "History/HistoryFeed.h"
#include "Media/TextToSpeechManager.h"
#include "Platform/FileManager.h"
#include "Text/URLTrackingCleaner.h"
#include "Ui/ContextMenu/ContextMenuStrings.h"
#include "Ui/ContextMenu/TextTransformations.h"
#include "Ui/Kit/SymbolIcon.h"

namespace {

bool hasFiles(const ClipboardItem& item) {
  return item.fileURL() || (item.fileURLs() && !item.fileURLs()->isEmpty());
}

bool isImageLike(const ClipboardItem& item) { return item.isImage() || item.images(); }

void logGeneral(const QString& message) {
  DebugLogCapture& capture = DebugLogCapture::shared();
  if (capture.isEnabled() && capture.isCapturing())
    capture.log(DebugConfig::LogType::general, message);
}

}  // namespace

ContextMenuSwitches ContextMenuSwitches::read(const UserDefaults& defaults) {
  // A stored value of another kind than a Boolean reads as the default (on).
  const auto on = [&defaults](const Settings::Setting<bool>& setting) {
    if (defaults.value(setting.key()).typeId() != QMetaType::Bool) return setting.defaultValue();
    return setting.get(defaults);
  };
  ContextMenuSwitches s;
  s.languageModelEnabled = on(Settings::enableLanguageModel);
  s.useWritingTools = on(Settings::useWritingTools);
  s.showCleanShotXInContextMenu = on(Settings::showCleanShotXInContextMenu);
  s.showCleanShotAnnotate = on(Settings::showCleanShotAnnotate);
  s.showCleanShotPin = on(Settings::showCleanShotPin);
  s.showCleanShotQuickAccess = on(Settings::showCleanShotQuickAccess);
  s.showShottrInContextMenu = on(Settings::showShottrInContextMenu);
  s.showCopyFilePathInContextMenu = on(Settings::showCopyFilePathInContextMenu);
  return s;
}

UnifiedContextMenu::UnifiedContextMenu(Inputs inputs) : m(std::move(inputs)) {}

TextToSpeechManager* UnifiedContextMenu::sharedSpeech() { return TextToSpeechManager::shared(); }

QStringList UnifiedContextMenu::installedScreenshotTools() {
  // flameshot takes no image file to open, so only ksnip can annotate an item.
  static const QStringList tools = [] {
    QStringList found;
    if (!QStandardPaths::findExecutable(QStringLiteral("ksnip")).isEmpty())
      found << QStringLiteral("ksnip");
    return found;
  }();
  return tools;
}

bool UnifiedContextMenu::isMultiSelection() const {
  return m.item && m.selectedItemIds.contains(m.item->id()) && m.selectedItemIds.size() >= 2;
}

QList<ContextMenuEntry> UnifiedContextMenu::entries() const {
  if (!m.item) return {};
  return isMultiSelection() ? multiSelectionMenu() : singleItemMenu();
}

ContextMenuEntry UnifiedContextMenu::entry(const QString& key, const QString& symbol,
                                           std::function<void()> run,
                                           const QKeySequence& shortcut) const {
  ContextMenuEntry e;
  e.key = key;
  e.title = ContextMenuStrings::text(key);
  e.symbol = symbol;
  e.shortcut = shortcut;
  e.run = std::move(run);
  return e;
}

// ---- the reveal gate ------------------------------------------------------------------------

void UnifiedContextMenu::gated(const ClipboardItemPtr& item, const QString& purpose,
                               std::function<void()> action) {
  if (!item || !item->isConcealed()) {
    action();
    return;
  }
  // Without a gate to ask, the content stays hidden.
  if (!RevealGate::hasShared()) return;
  RevealGate::shared().requestReveal(item, purpose, [action = std::move(action)](bool granted) {
    if (granted) action();
  });
}

// ---- selection menu -------------------------------------------------------------------------

QList<ContextMenuEntry> UnifiedContextMenu::multiSelectionMenu() const {
  ClipboardItemList selected;
  if (m.manager)
    for (const ClipboardItemPtr& item : m.manager->clipboardItems())
      if (item && m.selectedItemIds.contains(item->id())) selected.append(item);
  const Actions a = m.actions;
  QList<ContextMenuEntry> list;
  list << entry(QStringLiteral("contextmenu.copy.all"), {}, [a] {
    if (a.onCopySelected) a.onCopySelected();
  });
  bool allText = !selected.isEmpty();
  for (const ClipboardItemPtr& item : selected) allText = allText && item->hasText();
  if (allText) {
    list << entry(QStringLiteral("contextmenu.merge.text"), {}, [a] {
      if (a.onMergeSelected) a.onMergeSelected();
    });
    if (m.speech) {
      QPointer<TextToSpeechManager> speech(m.speech);
      list << entry(QStringLiteral("contextmenu.read.all"), QStringLiteral("speaker.wave.2"),
                    [speech, selected] {
                      // Concealed texts are read only after the gate grants each of them.
                      QStringList texts;
                      bool concealed = false;
                      for (const ClipboardItemPtr& item : selected) {
                        concealed = concealed || item->isConcealed();
                        if (const std::optional<QString>& text = item->content()) texts << *text;
                      }
                      const auto speak = [speech, texts] {
                        if (speech) speech->speakTexts(texts);
                      };
                      if (!concealed) {
                        speak();
                        return;
                      }
                      if (RevealGate::hasShared())
                        RevealGate::shared().requestReveal(selected.first(), QStringLiteral("read-aloud"),
                                            [speak](bool granted) {
                                              if (granted) speak();
                                            });
                    });
    }
  }
  QPointer<HistoryFeed> manager(m.manager);
  const QSet<QUuid> ids = m.selectedItemIds;
  list << entry(QStringLiteral("contextmenu.pin.all"), {}, [manager, ids] {
    if (!manager) return;
    for (const QUuid& id : ids) manager->togglePin(id);
  });
  list << ContextMenuEntry::divider();
  ContextMenuEntry deleteAll = entry(QStringLiteral("contextmenu.delete.all"), {}, [a, ids] {
    QStringList names;
    for (const QUuid& id : ids) names << id.toString(QUuid::WithoutBraces);
    logGeneral(QStringLiteral("[UnifiedContextMenu] Delete All selected items: ") +
               names.join(QStringLiteral(", ")));
    if (a.onDeleteSelected) a.onDeleteSelected();
  });
  deleteAll.destructive = true;
  list << deleteAll;
  return list;
}

// ---- item menu ------------------------------------------------------------------------------

QList<ContextMenuEntry> UnifiedContextMenu::singleItemMenu() const {
  QList<ContextMenuEntry> list;
  addPasteAndCopy(list);
  list << ContextMenuEntry::divider();
  addLanguageAndPin(list);
  list << ContextMenuEntry::divider();
  addOpenAndSave(list);
  list << ContextMenuEntry::divider();
  addEditing(list);
  list << ContextMenuEntry::divider();
  addArranging(list);
  return list;
}

// Paste and copy: the item, as plain text, its file paths, its recognised text.
void UnifiedContextMenu::addPasteAndCopy(QList<ContextMenuEntry>& list) const {
  const ClipboardItemPtr item = m.item;
  const Actions a = m.actions;
  const bool text = item->hasText();
  const bool imageLike = isImageLike(*item);
  const bool files = hasFiles(*item);
  const std::optional<QString> recognised =
      imageLike && m.cachedExtractedText && !m.cachedExtractedText->isEmpty()
          ? m.cachedExtractedText
          : std::nullopt;
  QPointer<HistoryFeed> manager(m.manager);
  if (a.onPaste) {
    ContextMenuEntry paste = entry(QStringLiteral("contextmenu.paste"),
                                   QStringLiteral("doc.on.clipboard"),
                                   [a, item] { a.onPaste(item); },
                                   m.returnPastes ? QKeySequence(Qt::Key_Return) : QKeySequence());
    if (m.targetAppName) {
      paste.key = QStringLiteral("contextmenu.paste.to");
      paste.title = ContextMenuStrings::text(paste.key, *m.targetAppName);
    }
    list << paste;
  }
  if (text && a.onPasteAsPlainText) {
    ContextMenuEntry plain =
        entry(QStringLiteral("contextmenu.paste.plaintext"), QStringLiteral("doc.plaintext"),
              [a, item] { a.onPasteAsPlainText(item); },
              QKeySequence(Qt::ShiftModifier | Qt::Key_Return));
    if (m.targetAppName) {
      plain.key = QStringLiteral("contextmenu.paste.plaintext.to");
      plain.title = ContextMenuStrings::text(plain.key, *m.targetAppName);
    }
    list << plain;
  }
  list << entry(QStringLiteral("contextmenu.copy"), QStringLiteral("doc.on.doc"),
                [a, item] {
                  if (a.copyItemToPasteboard) a.copyItemToPasteboard(item);
                },
                QKeySequence(Qt::ControlModifier | Qt::Key_C));
  if (text && a.onCopyAsPlainText)
    list << entry(QStringLiteral("contextmenu.copy.plaintext"), QStringLiteral("doc.plaintext"),
                  [a, item] { a.onCopyAsPlainText(item); },
                  QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_C));
  if (m.switches.showCopyFilePathInContextMenu && files)
    list << entry(QStringLiteral("contextmenu.copy.filepath"), QStringLiteral("doc.text"),
                  [manager, item] {
                    if (!manager) return;
                    if (item->fileURL())
                      copyFilePath(*manager, *item->fileURL());
                    else
                      copyFilePaths(*manager, *item->fileURLs());
                  },
                  QKeySequence(Qt::ControlModifier | Qt::AltModifier | Qt::Key_C));
  if (recognised) {
    const QString recognisedText = *recognised;
    if (a.onPasteExtractedText)
      list << entry(QStringLiteral("contextmenu.paste.extracted"),
                    QStringLiteral("doc.text.viewfinder"),
                    [a, recognisedText] { a.onPasteExtractedText(recognisedText); },
                    QKeySequence(Qt::ShiftModifier | Qt::Key_Return));
    const UnifiedContextMenu self(*this);
    list << entry(QStringLiteral("contextmenu.copy.extracted"), QStringLiteral("doc.on.doc"),
                  [self, recognisedText] { self.copyExtractedText(recognisedText); },
                  QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_C));
  }
}

// The language model's entry, pin, sticky note and the screenshot tools.
void UnifiedContextMenu::addLanguageAndPin(QList<ContextMenuEntry>& list) const {
  const ClipboardItemPtr item = m.item;
  const Actions a = m.actions;
  const bool imageLike = isImageLike(*item);
  QPointer<HistoryFeed> manager(m.manager);
  // The language model's entry: its Writing Tools, or the analysis of the item.
  const QKeySequence languageModelShortcut(Qt::MetaModifier | Qt::ControlModifier | Qt::Key_A);
  if (m.switches.languageModelEnabled && m.switches.useWritingTools &&
      a.onWritingTools)
    list << entry(QStringLiteral("contextmenu.writing.tools"),
                  QStringLiteral("text.analyze"),
                  [item, a] {
                    gated(item, QStringLiteral("writing-tools"),
                          [item, a] { a.onWritingTools(item); });
                  },
                  languageModelShortcut);
  else if (m.switches.languageModelEnabled && !m.switches.useWritingTools &&
           a.onAnalyze && item->content())
    list << entry(QStringLiteral("contextmenu.analyze.text"),
                  QStringLiteral("text.analyze"),
                  [item, a] {
                    gated(item, QStringLiteral("analyze"), [item, a] { a.onAnalyze(item); });
                  },
                  languageModelShortcut);
  list << entry(item->isPinned() ? QStringLiteral("contextmenu.unpin")
                                 : QStringLiteral("contextmenu.pin"),
                item->isPinned() ? QStringLiteral("pin.slash") : QStringLiteral("pin"),
                [manager, item] {
                  if (manager) manager->togglePin(item->id());
                },
                QKeySequence(Qt::ControlModifier | Qt::Key_P));
  if (a.onStickyNote)
    list << entry(QStringLiteral("contextmenu.sticky.note"), QStringLiteral("note.text"),
                  [item, a] {
                    gated(item, QStringLiteral("sticky-note"), [item, a] { a.onStickyNote(item); });
                  });
  if ((imageLike || m.cachedHasPersistedImageData) &&
      (m.switches.showCleanShotXInContextMenu || m.switches.showShottrInContextMenu)) {
    ContextMenuEntry tools = entry(QStringLiteral("contextmenu.screenshot.tools"),
                                   QStringLiteral("camera.viewfinder"), {});
    tools.kind = ContextMenuEntry::Kind::submenu;
    tools.children = screenshotToolsMenu();
    if (!tools.children.isEmpty()) list << tools;
  }
}

// Preview, detail, open, show in the file manager, share and save as.
void UnifiedContextMenu::addOpenAndSave(QList<ContextMenuEntry>& list) const {
  const ClipboardItemPtr item = m.item;
  const Actions a = m.actions;
  const bool imageLike = isImageLike(*item);
  const bool files = hasFiles(*item);
  if (a.onPreview)
    list << entry(QStringLiteral("contextmenu.preview"), QStringLiteral("eye"),
                  [a, item] { a.onPreview(item); }, QKeySequence(Qt::Key_Space));
  if (a.onShowDetail)
    list << entry(QStringLiteral("contextmenu.show.detail"), QStringLiteral("info.circle"),
                  [a, item] { a.onShowDetail(item); });
  if (a.onOpen && (imageLike || files || m.cachedHasPersistedImageData || item->cachedIsSingleURL())) {
    const UnifiedContextMenu self(*this);
    list << entry(QStringLiteral("contextmenu.open"), QStringLiteral("arrow.up.forward.app"),
                  [self] { self.openItem(); }, QKeySequence(Qt::ControlModifier | Qt::Key_O));
  }
  if (files && a.openUrl)
    list << entry(QStringLiteral("contextmenu.open.finder"), QStringLiteral("folder"),
                  [item] {
                    // The one file, or all of the files selected together.
                    FileManager::reveal(item->fileURL() ? QList<QUrl>{*item->fileURL()}
                                                        : item->fileURLs().value_or(QList<QUrl>{}));
                  },
                  QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_O));
  if (a.onShare)
    list << entry(QStringLiteral("contextmenu.share"), QStringLiteral("square.and.arrow.up"),
                  [a, item] {
                    gated(item, QStringLiteral("share"), [a, item] { a.onShare(item); });
                  });
  {
    ContextMenuEntry saveAs = entry(QStringLiteral("contextmenu.save.as"),
                                    QStringLiteral("square.and.arrow.down"), {});
    saveAs.kind = ContextMenuEntry::Kind::submenu;
    if (a.onSaveAsSnippet)
      saveAs.children << entry(QStringLiteral("contextmenu.snippet"), QStringLiteral("bookmark"),
                               [a, item] {
                                 gated(item, QStringLiteral("snippet"),
                                       [a, item] { a.onSaveAsSnippet(item); });
                               },
                               QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_S));
    if (a.onSaveAsFile)
      saveAs.children << entry(QStringLiteral("contextmenu.file"), QStringLiteral("doc"), [a, item] {
        gated(item, QStringLiteral("save-as-file"), [a, item] { a.onSaveAsFile(item); });
      });
    if (!saveAs.children.isEmpty()) list << saveAs;
  }
}

// Conceal or reveal, the text's edits, transformations, translation, reading aloud and the tag.
void UnifiedContextMenu::addEditing(QList<ContextMenuEntry>& list) const {
  const ClipboardItemPtr item = m.item;
  const Actions a = m.actions;
  const bool text = item->hasText();
  QPointer<HistoryFeed> manager(m.manager);
  const QVariantMap userInfo{{QStringLiteral("itemId"), QVariant::fromValue(item->id())}};
  if (item->isConcealed())
    list << entry(QStringLiteral("contextmenu.unconceal"), QStringLiteral("eye"), [item, userInfo] {
      // Revealing always asks, and never without a gate.
      if (!RevealGate::hasShared()) return;
      RevealGate::shared().requestReveal(item, QStringLiteral("reveal"), [userInfo](bool granted) {
        if (granted)
          NotificationCenter::defaultCenter().post(kRevealConcealedItem, nullptr, userInfo);
      });
    });
  else
    list << entry(QStringLiteral("contextmenu.conceal"), QStringLiteral("eye.slash"), [userInfo] {
      NotificationCenter::defaultCenter().post(kConcealItem, nullptr, userInfo);
    });
  if (text) {
    if (a.onEditText)
      list << entry(QStringLiteral("contextmenu.edit.text"), QStringLiteral("pencil"),
                    [a, item] {
                      gated(item, QStringLiteral("edit"), [a, item] { a.onEditText(item); });
                    },
                    QKeySequence(Qt::ControlModifier | Qt::Key_E));
    ContextMenuEntry transform = entry(QStringLiteral("contextmenu.transform.text"),
                                       QStringLiteral("wand.and.stars"), {});
    transform.kind = ContextMenuEntry::Kind::submenu;
    transform.children = transformationsMenu();
    list << transform;
    const std::optional<QString>& content = item->content();
    if (content && (content->contains(QStringLiteral("http://")) ||
                    content->contains(QStringLiteral("https://")))) {
      QPointer<HistoryFeed> history(m.manager);
      list << entry(QStringLiteral("contextmenu.strip.tracking"), QStringLiteral("link.badge.plus"),
                    [history, item] { stripTracking(history, item); });
    }
    if (content && !content->isEmpty() && a.onTranslate)
      list << entry(QStringLiteral("contextmenu.translate"), QStringLiteral("translate"),
                    [a, item] {
                      gated(item, QStringLiteral("translate"), [a, item] {
                        if (const std::optional<QString>& t = item->content()) a.onTranslate(*t, item);
                      });
                    });
    if (a.onSplitText)
      list << entry(QStringLiteral("contextmenu.split.text"), QStringLiteral("scissors"),
                    [a, item] {
                      gated(item, QStringLiteral("split"), [a, item] { a.onSplitText(item); });
                    });
    if (m.speech) {
      QPointer<TextToSpeechManager> speech(m.speech);
      list << entry(QStringLiteral("contextmenu.read.text"), QStringLiteral("speaker.wave.2"),
                    [speech, item] {
                      gated(item, QStringLiteral("read-aloud"), [speech, item] {
                        const std::optional<QString>& t = item->content();
                        if (speech && t) speech->speak(*t, item->id());
                      });
                    });
    }
  }
  if (a.onEditTag) {
    const auto edit = [a, item, manager] {
      // After the menu has closed.
      if (!manager) return;
      Dispatch::mainAsync(manager.data(), [a, item, manager] {
        a.onEditTag(item->customTag(), [item, manager](const std::optional<QString>& tag) {
          if (manager) manager->categories().updateCustomTag(tag, item);
        });
      });
    };
    if (item->customTag()) {
      list << entry(QStringLiteral("contextmenu.edit.tag"), QStringLiteral("pencil"), edit);
      list << entry(QStringLiteral("contextmenu.remove.tag"), QStringLiteral("tag.slash"),
                    [manager, item] {
                      if (manager) manager->categories().updateCustomTag(std::nullopt, item);
                    });
    } else {
      list << entry(QStringLiteral("contextmenu.add.tag"), QStringLiteral("tag"), edit);
    }
  }
}

// Category, selection, arranging and delete.
void UnifiedContextMenu::addArranging(QList<ContextMenuEntry>& list) const {
  const ClipboardItemPtr item = m.item;
  const Actions a = m.actions;
  QPointer<HistoryFeed> manager(m.manager);
  ContextMenuEntry categories = entry(QStringLiteral("contextmenu.move.to.category"), {}, {});
  categories.kind = ContextMenuEntry::Kind::submenu;
  categories.children = categoryMenu();
  list << categories;
  if (a.onItemSelect) {
    const bool selected = m.selectedItemIds.contains(item->id());
    list << entry(selected ? QStringLiteral("contextmenu.deselect")
                           : QStringLiteral("contextmenu.select"),
                  selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                  [a, item] { a.onItemSelect(item); });
  }
  ContextMenuEntry arrange = entry(QStringLiteral("contextmenu.arrange"),
                                   QStringLiteral("arrow.up.arrow.down"), {});
  arrange.kind = ContextMenuEntry::Kind::submenu;
  arrange.children << entry(QStringLiteral("contextmenu.move.up"), QStringLiteral("chevron.up"),
                            [manager, item] {
                              if (manager) manager->editing().moveItemUp(item->id());
                            });
  arrange.children << entry(QStringLiteral("contextmenu.move.down"),
                            QStringLiteral("chevron.down"), [manager, item] {
                              if (manager) manager->editing().moveItemDown(item->id());
                            });
  list << arrange;
  list << ContextMenuEntry::divider();
  const UnifiedContextMenu self(*this);
  ContextMenuEntry remove = entry(QStringLiteral("contextmenu.delete"), QStringLiteral("trash"),
                                  [self] { self.deleteSingleItem(); }, QKeySequence(Qt::Key_Delete));
  remove.destructive = true;
  list << remove;
}

QList<ContextMenuEntry> UnifiedContextMenu::categoryMenu() const {
  QList<ContextMenuEntry> list;
  if (!m.manager) return list;
  const ClipboardItemPtr item = m.item;
  QPointer<HistoryFeed> manager(m.manager);
  if (const std::optional<Category> current = m.manager->categories().categoryForItem(item)) {
    ContextMenuEntry header;
    header.kind = ContextMenuEntry::Kind::header;
    header.key = QStringLiteral("contextmenu.current.category");
    header.title =
        QCoreApplication::translate("UnifiedContextMenu", "Current: %1").arg(current->name);
    list << header << ContextMenuEntry::divider();
  }
  if (item->categoryId()) {
    list << entry(QStringLiteral("contextmenu.remove.category"), {}, [manager, item] {
      if (manager) manager->categories().assignCategory(std::nullopt, item);
    });
    list.last().title = QCoreApplication::translate("UnifiedContextMenu", "Remove from Category");
    list << ContextMenuEntry::divider();
  }
  for (const Category& category : CategoryManager::shared().visibleCategories()) {
    if (category.type != CategoryType::userCreated) continue;
    ContextMenuEntry row;
    row.key = category.id.toString(QUuid::WithoutBraces);
    row.title = item->categoryId() == category.id
                    ? category.name + QStringLiteral(" ") + QChar(0x2713)
                    : category.name;
    row.symbol = category.icon;
    const QUuid id = category.id;
    row.run = [manager, item, id] {
      if (manager) manager->categories().assignCategory(id, item);
    };
    list << row;
  }
  return list;
}

QList<ContextMenuEntry> UnifiedContextMenu::screenshotToolsMenu() const {
  // The desktop's screenshot tools that open an image file to annotate it stand where the
  // annotate hand-off stands; nothing here pins an image or keeps it in an overlay.
  QList<ContextMenuEntry> list;
  const Actions a = m.actions;
  const ClipboardItemPtr item = m.item;
  if (!a.onScreenshotTool || !m.switches.showCleanShotXInContextMenu ||
      !m.switches.showCleanShotAnnotate)
    return list;
  for (const QString& tool : m.screenshotTools) {
    ContextMenuEntry annotate = entry(QStringLiteral("contextmenu.screenshot.annotate"),
                                      QStringLiteral("pencil.and.outline"), [a, tool, item] {
                                        gated(item, QStringLiteral("screenshot-tool"),
                                              [a, tool, item] { a.onScreenshotTool(tool, item); });
                                      });
    annotate.title = ContextMenuStrings::text(annotate.key, tool);
    list << annotate;
  }
  return list;
}

QList<ContextMenuEntry> UnifiedContextMenu::transformationsMenu() const {
  QList<ContextMenuEntry> list;
  const ClipboardItemPtr item = m.item;
  QPointer<HistoryFeed> manager(m.manager);
  const bool concealed = item->isConcealed();
  list << entry(QStringLiteral("contextmenu.make.plain.text"), {}, [manager, item, concealed] {
    if (!concealed) return makePlainText(manager, item);
    gated(item, QStringLiteral("transform"), [manager, item] { makePlainText(manager, item); });
  });
  TextTransformations* transformations = TextTransformations::shared();
  if (transformations && transformations->isEnabled()) {
    list << ContextMenuEntry::divider();
    bool any = false;
    for (const TextTransformations::Rule& rule : transformations->rules()) {
      if (!rule.isEnabled) continue;
      any = true;
      ContextMenuEntry row;
      row.key = rule.id.toString(QUuid::WithoutBraces);
      row.title = rule.name;
      const QUuid id = rule.id;
      row.run = [manager, item, id, concealed] {
        if (!concealed) return applyTransformation(manager, item, id);
        gated(item, QStringLiteral("transform"),
              [manager, item, id] { applyTransformation(manager, item, id); });
      };
      list << row;
    }
    if (!any) {
      ContextMenuEntry none;
      none.kind = ContextMenuEntry::Kind::header;
      none.key = QStringLiteral("contextmenu.no.transformations");
      none.title = ContextMenuStrings::text(none.key);
      list << none;
    }
  }
  if (const auto show = m.actions.showSettingsWithSection) {
    list << ContextMenuEntry::divider();
    list << entry(QStringLiteral("contextmenu.open.transform.settings"), {},
                  [show] { show(QStringLiteral("transformations")); });
  }
  return list;
}

namespace {

// The menu's rewrites of an item's text: the card shows the new text once the store holds it,
// and a toast says why when the store did not take it (the card keeps the old text then).
void replaceItemText(HistoryFeed* history, const ClipboardItemPtr& item, const QString& text) {
  if (!history) return;
  history->editing().replaceText(item, text, [](bool stored, const QString& reason) {
    if (stored) return;
    if (ToastPresenter* toasts = ToastPresenter::shared())
      toasts->show(ToastMessage::make(
          QCoreApplication::translate("UnifiedContextMenu", "Not saved: %1").arg(reason),
          QStringLiteral("exclamationmark.triangle"), ToastMessage::ToastType::error, 4));
  });
}

}  // namespace

void UnifiedContextMenu::makePlainText(HistoryFeed* manager, const ClipboardItemPtr& item) {
  if (!manager || !item || !item->content()) return;
  QPointer<HistoryFeed> history(manager);
  const QString text = *item->content();
  Dispatch::mainAsync(manager, [history, item, text] { replaceItemText(history, item, text); });
}

void UnifiedContextMenu::stripTracking(HistoryFeed* manager, const ClipboardItemPtr& item) {
  if (!manager || !item || !item->content()) return;
  const QString& content = *item->content();
  // Always the safe mode: the menu never removes more than well-known tracking parameters.
  QString cleaned;
  if (item->cachedIsSingleURL()) {
    const URLCleaningResult result = URLTrackingCleaner::shared().cleanURL(content.trimmed(), false);
    if (!result.wasModified) return;
    cleaned = result.cleanedURL;
  } else {
    const auto [text, count] = URLTrackingCleaner::shared().cleanText(content, false);
    if (count < 1) return;
    cleaned = text;
  }
  QPointer<HistoryFeed> history(manager);
  Dispatch::mainAsync(manager, [history, item, cleaned] { replaceItemText(history, item, cleaned); });
}

void UnifiedContextMenu::applyTransformation(HistoryFeed* manager,
                                             const ClipboardItemPtr& item, const QUuid& ruleId) {
  if (!manager || !item || !item->content()) return;
  TextTransformations* transformations = TextTransformations::shared();
  // Read again when chosen: switched off since the menu opened, nothing runs.
  if (!transformations || !transformations->isEnabled()) return;
  const std::optional<QString> result = transformations->apply(ruleId, *item->content());
  if (!result) return;
  QPointer<HistoryFeed> history(manager);
  const QString text = *result;
  Dispatch::mainAsync(manager, [history, item, text] { replaceItemText(history, item, text); });
}

// ---- own operations -------------------------------------------------------------------------

bool UnifiedContextMenu::copyFilePath(HistoryFeed& manager, const QUrl& url) {
  return manager.copyBack().copyJoinedTexts({url.toLocalFile()},
                                 QStringLiteral("unified_context_menu_copy_file_path_single"));
}

bool UnifiedContextMenu::copyFilePaths(HistoryFeed& manager, const QList<QUrl>& urls) {
  QStringList paths;
  for (const QUrl& url : urls) paths << url.toLocalFile();
  return manager.copyBack().copyJoinedTexts(paths,
                                 QStringLiteral("unified_context_menu_copy_file_path_multiple"));
}

void UnifiedContextMenu::copyExtractedText(const QString& text) const {
  if (!m.manager) return;
  if (!m.manager->copyBack().copyText(text, QStringLiteral("unified_context_menu_copy_extracted_text"), true))
    return;
  if (m.actions.onCopyAnimation) m.actions.onCopyAnimation(m.item->id());
  m.manager->playCopySound();
}

QString UnifiedContextMenu::fallbackExtension(const std::optional<QString>& format) {
  const QString extension = format ? format->trimmed().toLower() : QString();
  // Only known image types: a stored format never names any other kind of file.
  return ImageKind::fileExtensions().contains(extension) ? extension : QStringLiteral("png");
}

std::optional<QString> UnifiedContextMenu::writeFallbackImage(const ClipboardItem& item) {
  QByteArray data;
  std::optional<QString> format;
  if (item.originalImageData() && !item.originalImageData()->isEmpty()) {
    data = *item.originalImageData();
    format = item.originalImageFormat();
  } else {
    QImage image = item.image();
    if (image.isNull() && item.images() && !item.images()->isEmpty()) image = item.images()->first();
    if (!image.isNull()) {
      QBuffer buffer(&data);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "PNG");
      format = QStringLiteral("png");
    }
  }
  if (data.isEmpty()) {
    DebugLog::console(
        QStringLiteral("[ContextMenu DEBUG] No image data available for fallback open"));
    return std::nullopt;
  }
  QString extension = fallbackExtension(format);
  // Data that is not the stored format's goes out as PNG.
  if (extension != (format ? format->trimmed().toLower() : QString())) {
    const QImage decoded = ImageBytes::decode(data);
    if (decoded.isNull()) return std::nullopt;
    data.clear();
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    decoded.save(&buffer, "PNG");
    extension = QStringLiteral("png");
  }
  const QString name = QStringLiteral("clipboard-") +
                       item.id().toString(QUuid::WithoutBraces).toUpper().left(8) +
                       QLatin1Char('.') + extension;
  const QString folder = TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::contextMenu);
  if (folder.isEmpty()) return std::nullopt;
  const QString path = QDir(folder).filePath(name);
  // Opened before: the file of this item is there already.
  if (QFileInfo(path).isFile() && !QFileInfo(path).isSymLink()) return path;
  QString error;
  const std::optional<QString> written =
      TemporaryFileArea::writeFile(TemporaryFileArea::Purpose::contextMenu, name, data, &error,
                                   item.id());
  if (!written)
    DebugLog::warning(DebugConfig::LogType::general,
                      QString::asprintf("[ContextMenu DEBUG] Failed to write fallback image: %s",
                                        qUtf8Printable(error)));
  return written;
}

void UnifiedContextMenu::openItem() const {
  const ClipboardItemPtr item = m.item;
  const Actions a = m.actions;
  const bool imageLike = isImageLike(*item);
  const bool persistedImage = !imageLike && m.cachedHasPersistedImageData;
  gated(item, QStringLiteral("open"), [item, a, imageLike, persistedImage] {
    if (hasFiles(*item) || (!imageLike && !persistedImage)) {
      if (a.onOpen) a.onOpen(item);
      return;
    }
    if (const std::optional<QString> path = writeFallbackImage(*item))
      if (a.openUrl) a.openUrl(QUrl::fromLocalFile(*path));
  });
}

void UnifiedContextMenu::deleteSingleItem() const {
  // The id and the length only: no item text goes into a log.
  const std::optional<QString>& content = m.item->content();
  logGeneral(QStringLiteral("[UnifiedContextMenu] Delete single item: ") +
             m.item->id().toString(QUuid::WithoutBraces) + QStringLiteral(", content: ") +
             (content ? QStringLiteral("%1 characters").arg(content->size()) : QStringLiteral("none")));
  if (m.actions.onDelete)
    m.actions.onDelete(m.item);
  else if (m.manager)
    m.manager->editing().deleteItem(m.item->id());
}

QPoint UnifiedContextMenu::stickyNoteOrigin(const std::optional<QRect>& window,
                                           const QRect& available, QPoint pointer) {
  if (!window) return pointer + QPoint(50, 50);
  // The whole note window, and the gap to the history window.
  const QSize note = StickyNoteMetrics::windowSize(StickyNoteMetrics::defaultCardSize());
  constexpr int gap = 20;
  const QRect& f = *window;
  const int fRight = f.x() + f.width();
  const int fBottom = f.y() + f.height();
  const int vRight = available.x() + available.width();
  const int vBottom = available.y() + available.height();
  int x = fRight + gap;
  if (vRight < x + note.width()) x = f.x() - note.width() - gap;
  int y = 0;
  if (x < available.x()) {
    // No room on either side: below the window, or above it when below leaves the screen.
    x = f.x() + f.width() / 2 - note.width() / 2;
    y = fBottom + gap;
    if (y + note.height() > vBottom) y = f.y() - gap - note.height();
  } else {
    y = f.y() + f.height() / 2 - note.height() / 2;
  }
  // Off the top and bottom edges; on a screen too low for both, off the bottom.
  y = std::min(vBottom - note.height() - gap, std::max(available.y() + gap, y));
  return {x, y};
}

QPoint UnifiedContextMenu::stickyNoteOrigin() {
  QWidget* anchor = QApplication::activeWindow();
  if (!anchor)
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top->isWindow() && !qobject_cast<QMenu*>(top) &&
          !top->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        anchor = top;
        break;
      }
  const QPoint pointer = QCursor::pos();
  if (!anchor) return stickyNoteOrigin(std::nullopt, {}, pointer);
  const QRect frame = anchor->frameGeometry();
  QScreen* screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  return stickyNoteOrigin(frame, available, pointer);
}

// ---- as a menu ------------------------------------------------------------------------------

void UnifiedContextMenu::fillMenu(QMenu* menu, const QList<ContextMenuEntry>& entries) {
  const QColor iconColour = menu->palette().color(QPalette::Text);
  for (const ContextMenuEntry& e : entries) {
    // Titles carry names the user typed (categories, rules, programs): an "&" in them is a
    // character, not a mnemonic.
    const QString title = QString(e.title).replace(QLatin1Char('&'), QStringLiteral("&&"));
    switch (e.kind) {
      case ContextMenuEntry::Kind::divider:
        menu->addSeparator();
        break;
      case ContextMenuEntry::Kind::header:
        menu->addSection(title);
        break;
      case ContextMenuEntry::Kind::submenu: {
        QMenu* sub = menu->addMenu(title);
        if (!e.symbol.isEmpty())
          sub->setIcon(QIcon(SymbolIcon::pixmap(e.symbol, 16, iconColour, menu->devicePixelRatioF())));
        fillMenu(sub, e.children);
        break;
      }
      case ContextMenuEntry::Kind::action: {
        QAction* action = menu->addAction(title);
        if (!e.symbol.isEmpty())
          action->setIcon(
              QIcon(SymbolIcon::pixmap(e.symbol, 16, iconColour, menu->devicePixelRatioF())));
        if (!e.shortcut.isEmpty()) {
          action->setShortcut(e.shortcut);
          // Qt calls the Super key "Meta"; the menu names it as the Settings window does (a
          // text with its keys after a tab is drawn as it is).
          const QString keys = e.shortcut.toString(QKeySequence::NativeText);
          if (keys.contains(QLatin1String("Meta")))
            action->setText(title + QLatin1Char('\t') +
                            QString(keys).replace(QLatin1String("Meta"), QLatin1String("Super")));
        }
        action->setShortcutVisibleInContextMenu(true);
        action->setObjectName(e.key);
        const std::function<void()> run = e.run;
        QObject::connect(action, &QAction::triggered, menu, [run] {
          if (run) run();
        });
        break;
      }
    }
  }
}

QMenu* UnifiedContextMenu::buildMenu(QWidget* parent) const {
  auto* menu = new QMenu(parent);
  menu->setAccessibleName(QCoreApplication::translate("UnifiedContextMenu", "Item menu"));
  fillMenu(menu, entries());
  return menu;
}
