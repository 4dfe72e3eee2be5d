// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/QuickPastePanel.h"

#include <QCoreApplication>
#include <QPointer>

#include "Actions/ItemActionPrompts.h"
#include "Actions/PasteIntoPreviousApplication.h"
#include "History/ClipboardManager.h"
#include "Ui/HistoryList/ListPresentation.h"
#include "Ui/QuickPaste/QuickPasteFiles.h"
#include "Ui/QuickPaste/QuickPasteWindowController.h"

// Builds from the bottom up: first the paste, then the presentation, then the controller, whose
// services hold plain pointers to both. The prompts, windows and keystrokes are dereferenced here
// without a test, so they must not be null.
QuickPastePanel::QuickPastePanel(ClipboardManager& history, UserDefaults& defaults,
                                 Services services) {
  m_paste = std::make_unique<PasteIntoPreviousApplication>(
      history.copyBack(), history.paste(), *services.prompts, *services.windows,
      *services.keystrokes, services.tracking);
  m_paste->setPreviouslyActiveAppResolver(services.previouslyActiveApp);
  m_paste->setUnseenWindowResolver(services.unseenWindowWasInFront);
  m_paste->setDebounced(false);

  ListPresentation::Sources sources;
  sources.themes = services.themes;
  sources.history = &history;
  sources.pastes = &history.paste();
  m_presentation = std::make_unique<ListPresentation>(defaults, sources,
                                                      RenderingConfiguration::LayoutType::vertical);

  QuickPasteView::Services panel;
  // Turns null when the history is destroyed; copyItem then passes a null copy-back instead of
  // reaching into a dead object.
  QPointer<ClipboardManager> guard(&history);
  panel.copyItem = [guard](const ClipboardItemPtr& item) {
    return QuickPasteView::copyThroughHistory(guard ? &guard->copyBack() : nullptr, item);
  };
  // A plain pointer is enough for the callbacks below: the controller that holds them is destroyed
  // before m_paste.
  PasteIntoPreviousApplication* paste = m_paste.get();
  panel.sendPaste = [paste] { paste->simulatePaste(); };
  panel.returnFocus = [paste] { paste->switchToPreviousApp(); };
  // Copied out of the parameter, because the callback runs long after this constructor has
  // returned.
  const auto previous = services.previouslyActiveApp;
  panel.targetIsFileManager = [previous] {
    // The application is asked for at each call, not remembered from here. Without a resolver, a
    // known application or a bundle identifier, the target counts as no file manager.
    const std::optional<RunningApplication> app = previous ? previous() : std::nullopt;
    return app && app->bundleIdentifier && QuickPasteFiles::isFileManager(*app->bundleIdentifier);
  };
  ItemActionPrompts* prompts = services.prompts;
  panel.showPasteError = [prompts](const QString& message) {
    prompts->deliverNotification(QCoreApplication::translate("QuickPastePanel", "Paste failed"),
                                 message);
  };
  // `services` is this constructor's own copy, so its callbacks can be moved on. They are empty
  // from here on and must not be used below.
  panel.numberRowKey = std::move(services.numberRowKey);
  panel.appIcon = std::move(services.appIcon);
  panel.chooseFolder = std::move(services.chooseFolder);
  panel.presentation = m_presentation.get();
  panel.snippets = services.snippets;
  m_controller = std::make_unique<QuickPasteWindowController>(history, std::move(panel));
}

// The callbacks and the presentation pointer given to the controller lead into the other two
// members, so any new member it uses must outlive it too.
QuickPastePanel::~QuickPastePanel() {
  // The panel (and the rows following the presentation) goes first.
  m_controller.reset();
}
