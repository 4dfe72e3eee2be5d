// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <memory>

#include "Base/Settings.h"
#include "Support/Fakes/InMemorySnippetLibrary.h"
#include "Platform/AppDirectory.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/SharedSeams.h"
#include "Ui/Kit/KeyRouter.h"
#include "Ui/Root/ClipboardRootView.h"

// A root view over a real history manager (real store, manual clock) whose outside actions are
// recorded, and whose focus questions the test answers.
class RootViewTest : public HistoryTest {
 protected:
  struct Calls {
    QStringList log;  // "copy:text", "paste:text", ...
    QList<QList<QUuid>> deleted;
    int closeWindow = 0;
    int quickLookCloses = 0;
  };

  void SetUp() override {
    HistoryTest::SetUp();
    appsScope = installShared(&AppDirectory::setShared, static_cast<const AppDirectory*>(&apps));
    // The history of this installation alone: the categories are not mirrored into the store
    // (the cleanup of a first start with sync would change the settings while the list settles).
    Settings::isCloudSyncEnabled.set(false, *defaults);
    ClipboardManager& history = makeManager();
    history.setMaxItems(ClipboardManager::kUnlimited);
    // Tests choose their selection; the newest-item selection has a test of its own.
    defaults->set(QStringLiteral("autoSelectMostRecentItem"), false);
  }

  void TearDown() override {
    view.reset();
    appsScope.run();
    HistoryTest::TearDown();
  }

  static QString label(const ClipboardItemPtr& item) {
    return item && item->content() ? *item->content() : QStringLiteral("?");
  }

  ClipboardRootView& makeView(const ClipboardItemList& items) {
    manager->setClipboardItems(items);
    ClipboardRootView::Services s;
    const auto record = [this](const char* what) {
      return [this, what](const ClipboardItemPtr& item) {
        calls.log.append(QString::fromLatin1(what) + QLatin1Char(':') + label(item));
      };
    };
    s.copyItem = record("copy");
    s.pasteItem = record("paste");
    s.pasteItemAsPlainText = record("pastePlain");
    s.copyItemAsPlainText = record("copyPlain");
    s.openItem = record("open");
    s.createSnippetFromItem = record("snippet");
    s.saveAsFile = record("saveAsFile");
    if (!ownEditText) s.editText = record("edit");
    if (!ownQuickLook) s.toggleQuickLook = record("quickLook");
    s.copySelectedItems = [this](const ClipboardItemList& items) {
      QStringList texts;
      for (const ClipboardItemPtr& item : items) texts.append(label(item));
      calls.log.append(QStringLiteral("copySelected:") + texts.join(QLatin1Char(',')));
    };
    s.deleteItems = [this](const QList<QUuid>& ids) { calls.deleted.append(ids); };
    s.closeWindow = [this] { ++calls.closeWindow; };
    if (!ownQuickLook) {
      s.isQuickLookVisible = [this] { return quickLookVisible; };
      s.closeQuickLook = [this] {
        ++calls.quickLookCloses;
        quickLookVisible = false;
      };
    }
    s.isTranslationActive = [this] { return translationActive; };
    s.authenticateReveal = [this](const ClipboardItemPtr&, std::function<void(bool)> done) {
      calls.log.append(QStringLiteral("authenticate"));
      done(grantReveal);
    };
    s.snippets = snippetLibrary ? snippetLibrary : &snippets;
    s.speech = speech;
    view = std::make_unique<ClipboardRootView>(manager.get(), std::move(s));
    ClipboardRootView::FocusProbe probe;
    probe.keyWindowIsOurs = [this] { return keyWindowIsOurs; };
    probe.textEntryFocused = [this] { return textEntryFocused; };
    probe.textFieldFocused = [this] { return textFieldFocused; };
    view->setFocusProbe(probe);
    return *view;
  }

  // A key press as the router hands it over.
  static KeyRouter::KeyPress key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                 const QString& text = {}, bool repeat = false) {
    QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, text, repeat);
    return KeyRouter::translate(event);
  }

  ClipboardItemPtr shown(int row) const { return manager->displayItems().at(row); }
  void select(int row) { view->selectOnlyItem(shown(row)); }

  MemoryAppDirectory apps;
  ScopedRestore appsScope;
  InMemorySnippetLibrary snippets;
  // The library the view is given instead of the in-memory one (not owned).
  SnippetLibrary* snippetLibrary = nullptr;
  // The reader the view is given (none by default).
  TextToSpeechManager* speech = nullptr;
  std::unique_ptr<ClipboardRootView> view;
  Calls calls;
  bool keyWindowIsOurs = true;
  bool textEntryFocused = false;
  bool textFieldFocused = false;
  bool quickLookVisible = false;
  // Leaves Quick Look to the view's own preview window instead of recording it.
  bool ownQuickLook = false;
  // The view opens its own edit dialog rather than recording the request.
  bool ownEditText = false;
  bool translationActive = false;
  bool grantReveal = true;
};
