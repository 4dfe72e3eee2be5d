// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the Quick Paste panel in several themes, the item menu and the tag editor into PNG
// files, for a person to look at: quick_paste_gallery OUTPUT_FOLDER. Run it under Xvfb.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "Support/Fakes/InMemorySnippetLibrary.h"
#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "Media/TextToSpeechManager.h"
#include "Platform/SecretStore.h"
#include "Platform/SystemAppearance.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Support/Fakes/MemorySpeechSynthesizer.h"
#include "Text/TransformationManager.h"
#include "Ui/ContextMenu/CustomTagEditor.h"
#include "Ui/ContextMenu/TextTransformations.h"
#include "Ui/ContextMenu/UnifiedContextMenu.h"
#include "Ui/Kit/AppTheme.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/HistoryList/ListPresentation.h"
#include "Ui/QuickPaste/QuickPasteView.h"

namespace {

// Reports a light desktop whatever the real one is set to, so a theme that asks the system gets
// the same answer on every machine and the pictures stay comparable.
class FixedAppearance : public SystemAppearance {
 public:
  ColorScheme colorScheme() const override { return ColorScheme::light; }
};

// Runs five rounds of pending events, because handling a show or a text change can post further
// layout and paint events. It does not wait for time to pass: a timer not yet due stays unfired.
void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The picture format follows from the suffix of the name. The path goes to standard output on
// success and to standard error on failure; the caller counts a false result and carries on with
// the next picture.
bool save(const QPixmap& shot, const QDir& out, const QString& name) {
  const QString path = out.filePath(name);
  if (!shot.save(path)) {
    std::fprintf(stderr, "quick_paste_gallery: could not write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Static, so the folder is removed only after the local objects of main are gone.
  static QTemporaryDir home;
  // The environment is set before the application object exists, so that paths looked up from here
  // on lead into the temporary folder and not into the user's own settings.
  qputenv("HOME", home.path().toUtf8());
  // Values inherited from the session would take precedence over HOME, so each variable gets a
  // subfolder named after itself, such as XDG_DATA_HOME inside the temporary home.
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qputenv(name, home.filePath(QString::fromLatin1(name)).toUtf8());
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: quick_paste_gallery OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // Creates missing parent folders too, and also succeeds when the folder is already there.
  QDir().mkpath(out.path());
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  // Made standard before the history and the theme are built; the object is declared ahead of them
  // and so outlives them.
  UserDefaults::setStandard(&defaults);
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);

  ClipboardManager history;
  ClipboardItemList items;
  const QDateTime now = QDateTime::currentDateTime();
  const QStringList samples = {
      QStringLiteral("Meeting notes: move the launch review to Thursday"),
      QStringLiteral("hunter2 secret"),
      QStringLiteral("https://example.org/docs/getting-started"),
      QStringLiteral("SELECT id, name FROM projects\nWHERE archived = 0\nORDER BY name;"),
      QStringLiteral("Shopping: milk, eggs, bread")};
  for (int i = 0; i < samples.size(); ++i) {
    ClipboardItem::Basics basics;
    // Each sample is ten minutes older than the one before, and the last also lies three days
    // back: index 3 is 1800 seconds old, index 4 is 2400 + 259200 = 261600 seconds old.
    basics.date = now.addSecs(-600 * i - (i > 3 ? 86400 * 3 : 0));
    // Pins the link at index 2, which the menu of a pinned item below relies on.
    basics.isPinned = i == 2;
    ClipboardItemPtr item = ClipboardItem::initWithText(basics, samples[i]);
    item->setIsConcealed(samples[i].startsWith(QLatin1String("hunter2")));
    items.append(item);
  }
  QImage picture(64, 48, QImage::Format_RGB32);
  {
    // The painter lives only in this block, so painting has ended before the image is handed to an
    // item.
    QPainter p(&picture);
    QLinearGradient gradient(0, 0, 64, 48);
    gradient.setColorAt(0, QColor(255, 170, 60));
    gradient.setColorAt(1, QColor(60, 120, 255));
    p.fillRect(picture.rect(), gradient);
  }
  ClipboardItem::Basics basics;
  basics.date = now.addSecs(-7200);
  // One item with two images. Appended last, it leaves indices 0 and 2, which the menus below use,
  // where they are.
  items.append(ClipboardItem::initWithImages(basics, {picture, picture}));
  history.setClipboardItems(items);

  FixedAppearance desktop;
  ThemeManager theme(defaults, desktop);
  ThemeManager::setShared(&theme);
  // The rows take the theme and settings from a presentation, as in the program.
  ListPresentation presentation(defaults, {&theme, &history, nullptr, nullptr, &history.paste()},
                                RenderingConfiguration::LayoutType::vertical);
  QuickPasteView::Services services;
  services.presentation = &presentation;
  int failures = 0;
  for (AppTheme t : {AppTheme::light, AppTheme::dark, AppTheme::system, AppTheme::candyShop}) {
    // The theme is chosen through the stored setting, so the setting is written before the theme
    // is applied.
    defaults.set(QStringLiteral("selectedTheme"), AppThemes::rawValue(t));
    theme.applyTheme(true);
    QWidget backdrop;
    // With the view at 20, 20, the 40 extra pixels leave a 20-pixel margin of backdrop on each
    // side of a panel of kWidth by kHeight.
    backdrop.resize(QuickPasteView::kWidth + 40, QuickPasteView::kHeight + 40);
    backdrop.setAutoFillBackground(true);
    QPalette palette = backdrop.palette();
    palette.setColor(QPalette::Window, QColor(90, 110, 140));
    backdrop.setPalette(palette);
    // The backdrop owns the view and deletes it at the end of each round, so every theme starts
    // with a new one.
    auto* view = new QuickPasteView(&history, services, &backdrop);
    view->move(20, 20);
    backdrop.show();
    view->handleAppear();
    view->moveSelectionDown();
    settle();
    if (!save(backdrop.grab(), out, QStringLiteral("quick-paste-%1.png").arg(AppThemes::rawValue(t))))
      ++failures;
    // Set only after the theme's own picture is saved. The text matches none of the samples.
    view->searchField()->setText(QStringLiteral("no such text"));
    settle();
    // The empty list is pictured once: for the other themes the first condition fails and save is
    // not called.
    if (t == AppTheme::light && !save(backdrop.grab(), out, QStringLiteral("quick-paste-empty.png")))
      ++failures;
    view->handleDisappear();
  }

  // With the snippet library's tabs: the history and the snippets tab.
  {
    // The loop above ended with another theme, so light is set again.
    defaults.set(QStringLiteral("selectedTheme"), AppThemes::rawValue(AppTheme::light));
    theme.applyTheme(true);
    InMemorySnippetLibrary library;
    // Shared before the view is built, and unset at the end of the block because the library is
    // local to it.
    SnippetLibrary::setShared(&library);
    SnippetFolder work{QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#3366FF"),
                       QStringLiteral("folder")};
    library.createFolder(work);
    for (const auto& [title, content] :
         {std::pair{QStringLiteral("Signature"), QStringLiteral("Best regards,\nAlex")},
          std::pair{QStringLiteral("Address"), QStringLiteral("1 Main Street, Springfield")}}) {
      Snippet snippet;
      snippet.id = QUuid::createUuid();
      snippet.title = title;
      snippet.content = content;
      snippet.folderId = work.id;
      library.createSnippet(snippet);
    }
    QWidget backdrop;
    backdrop.resize(QuickPasteView::kWidth + 40, QuickPasteView::kHeight + 40);
    auto* view = new QuickPasteView(&history, services, &backdrop);
    view->move(20, 20);
    backdrop.show();
    view->handleAppear();
    // Chosen explicitly, so the picture does not depend on which tab opens first.
    view->selectTab(PopupMenuTab::history);
    settle();
    if (!save(backdrop.grab(), out, QStringLiteral("quick-paste-tabs.png"))) ++failures;
    view->selectTab(PopupMenuTab::snippets);
    settle();
    if (!save(backdrop.grab(), out, QStringLiteral("quick-paste-snippets.png"))) ++failures;
    view->handleDisappear();
    // Deleted by hand so that the view is gone before the shared library is unset; the backdrop
    // would delete it only later.
    delete view;
    SnippetLibrary::setShared(nullptr);
  }

  // The item menu of a text item, shown on screen and grabbed.
  UnifiedContextMenu::Inputs inputs;
  inputs.item = items[0];
  inputs.manager = &history;
  // The handlers do nothing, since the menus are only pictured and none of their entries is
  // triggered.
  inputs.actions.copyItemToPasteboard = [](const ClipboardItemPtr&) {};
  inputs.actions.onPaste = [](const ClipboardItemPtr&) {};
  inputs.actions.onCopyAsPlainText = [](const ClipboardItemPtr&) {};
  inputs.actions.onShare = [](const ClipboardItemPtr&) {};
  inputs.actions.onEditTag = [](const std::optional<QString>&,
                                std::function<void(const std::optional<QString>&)>) {};
  inputs.actions.onItemSelect = [](const ClipboardItemPtr&) {};
  inputs.actions.onEditText = [](const ClipboardItemPtr&) {};
  inputs.actions.onPasteAsPlainText = [](const ClipboardItemPtr&) {};
  inputs.actions.onStickyNote = [](const ClipboardItemPtr&) {};
  inputs.actions.onSaveAsSnippet = [](const ClipboardItemPtr&) {};
  inputs.actions.onSaveAsFile = [](const ClipboardItemPtr&) {};
  QMenu* menu = UnifiedContextMenu(inputs).buildMenu(nullptr);
  // popup returns at once, where exec would wait in its own event loop for a choice and the grab
  // would never be reached.
  menu->popup(QPoint(40, 40));
  settle();
  if (!save(menu->grab(), out, QStringLiteral("item-menu.png"))) ++failures;
  menu->close();

  // A pinned item with a tag: unpin, edit and remove the tag.
  {
    UnifiedContextMenu::Inputs tagged = inputs;
    tagged.item = items[2];
    // The inputs are a copy, but the item is reached through a pointer: the tag lands on the item
    // in the history's list and stays there.
    tagged.item->setCustomTag(QStringLiteral("docs"));
    QMenu* taggedMenu = UnifiedContextMenu(tagged).buildMenu(nullptr);
    taggedMenu->popup(QPoint(40, 40));
    settle();
    if (!save(taggedMenu->grab(), out, QStringLiteral("item-menu-pinned-tagged.png"))) ++failures;
    taggedMenu->close();
  }

  // The same menu of a link with tracking parameters, with the program's reader and its
  // transformation rules switched on, and its "Transform Text" submenu.
  {
    ClipboardItem::Basics basics;
    basics.date = now;
    // This item is not added to the history; only the menu gets it. Its address mixes a tracking
    // parameter, utm_source, with an ordinary one, page.
    const ClipboardItemPtr link = ClipboardItem::initWithText(
        basics, QStringLiteral("https://example.org/docs?utm_source=newsletter&page=2"));
    TextToSpeechManager speech(std::make_shared<MemorySpeechSynthesizer>());
    TextToSpeechManager::setShared(&speech);
    TransformationManager transformations(defaults);
    transformations.finishStartup();
    transformations.setEnabled(true);
    ManagedTextTransformations rules(transformations);
    // The rules are shared before the menu is built, and the manager behind them has by then
    // finished its startup and been switched on.
    TextTransformations::setShared(&rules);
    UnifiedContextMenu::Inputs linkInputs = inputs;
    linkInputs.item = link;
    linkInputs.speech = &speech;
    QMenu* linkMenu = UnifiedContextMenu(linkInputs).buildMenu(nullptr);
    linkMenu->popup(QPoint(40, 40));
    settle();
    if (!save(linkMenu->grab(), out, QStringLiteral("item-menu-link.png"))) ++failures;
    for (QAction* action : linkMenu->actions()) {
      // The submenu is recognised by its wording, so renaming that entry means changing this match
      // too.
      if (!action->menu() || !action->text().contains(QStringLiteral("Transform"))) continue;
      // Opens at the right edge of the parent menu: for a menu 250 pixels wide, at x = 290.
      action->menu()->popup(QPoint(40 + linkMenu->width(), 40));
      settle();
      if (!save(action->menu()->grab(), out, QStringLiteral("item-menu-transform.png"))) ++failures;
      action->menu()->close();
    }
    linkMenu->close();
    // The rules and the speech manager are local to this block, so the shared pointers are cleared
    // while both still exist.
    TextTransformations::setShared(nullptr);
    TextToSpeechManager::setShared(nullptr);
  }

  // The callback ignores its result, as the editor is dismissed without a tag being taken from it.
  CustomTagEditor::shared().show(QStringLiteral("work"), [](const std::optional<QString>&) {});
  settle();
  if (!save(CustomTagEditor::shared().dialog()->grab(), out, QStringLiteral("tag-editor.png")))
    ++failures;
  CustomTagEditor::shared().dismiss();
  // Cleared before main returns, as the theme manager and the secret store are locals that end
  // with it.
  ThemeManager::setShared(nullptr);
  SecretStore::setShared(nullptr);
  // One failed picture is enough for exit status 1; a missing argument gave 2 earlier.
  return failures ? 1 : 0;
}
