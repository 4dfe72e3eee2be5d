// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "Capture/RunningApplication.h"

class AppTrackingService;
class ClipboardManager;
class ItemActionPrompts;
class KeystrokeSender;
class ListPresentation;
class PasteIntoPreviousApplication;
class QuickPasteWindowController;
class SnippetLibrary;
class ThemeManager;
class UserDefaults;
class WindowSystem;

// The Quick Paste panel as the program makes it: the panel and its window controller over the
// history, its rows drawn with the presentation of the program's settings and theme, the
// snippets of the program's library, and the paste into the application used before (every
// pick pastes, also two in quick succession from a pinned panel).
class QuickPastePanel {
 public:
  struct Services {
    WindowSystem* windows = nullptr;        // required
    KeystrokeSender* keystrokes = nullptr;  // required
    ItemActionPrompts* prompts = nullptr;   // required: tells the user when a paste failed
    AppTrackingService* tracking = nullptr;
    // The application the user came from, as the program remembers it.
    std::function<std::optional<RunningApplication>()> previouslyActiveApp;
    // Whether the window before the panel was one the window system cannot see.
    std::function<bool()> unseenWindowWasInFront;
    ThemeManager* themes = nullptr;
    SnippetLibrary* snippets = nullptr;
    // The place in the number row of a key by its scan code (see QuickPasteView::Services).
    std::function<std::optional<int>(quint32 nativeScanCode)> numberRowKey;
    std::function<QImage(const QString& bundleIdentifier)> appIcon;
    std::function<QString(const QString& title, const QString& start)> chooseFolder;
  };

  QuickPastePanel(ClipboardManager& history, UserDefaults& defaults, Services services);
  ~QuickPastePanel();

  QuickPasteWindowController& controller() { return *m_controller; }
  ListPresentation& presentation() { return *m_presentation; }

 private:
  std::unique_ptr<PasteIntoPreviousApplication> m_paste;
  std::unique_ptr<ListPresentation> m_presentation;
  std::unique_ptr<QuickPasteWindowController> m_controller;
};
