// SPDX-License-Identifier: GPL-3.0-or-later
// The Quick Look text view (the selectable text Quick Look shows a text item in) given texts of
// 50 MB: one letter under 50 million combining marks (one grapheme cluster), one line of words,
// and lines of 60 characters; the time from setting the text to its first paint is printed (the
// main thread does all of it). Printed, not asserted (the target: 50 ms). "--shot DIR" writes
// pictures of the view with each text, in the light and the dark theme.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Preview/HoverPreviewContent.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  constexpr qsizetype kLength = 50 * 1000 * 1000;
  const struct {
    const char* name;
    QString text;
  } cases[] = {
      {"one grapheme cluster", QStringLiteral("a") + QString(kLength - 1, QChar(0x0301))},
      {"one line of words", QStringLiteral("word ").repeated(kLength / 5)},
      {"lines of 60 characters", (QString(59, QLatin1Char('x')) + QLatin1Char('\n')).repeated(kLength / 60)},
  };
  for (const auto& c : cases) {
    qint64 best = -1;
    for (int run = 0; run < 3; ++run) {
      SelectableText view;
      view.resize(700, 500);
      view.show();
      QCoreApplication::processEvents();
      QElapsedTimer clock;
      clock.start();
      view.setContent(c.text, std::nullopt);
      view.repaint();
      QCoreApplication::processEvents();
      const qint64 took = clock.elapsed();
      best = best < 0 ? took : std::min(best, took);
    }
    std::printf("Quick Look text of 50 MB, %s: %lld ms to the first paint (best of 3; target 50)\n",
                c.name, static_cast<long long>(best));
    std::fflush(stdout);
  }
  const QStringList arguments = QCoreApplication::arguments();
  if (const qsizetype at = arguments.indexOf(QStringLiteral("--shot")); at >= 0 && at + 1 < arguments.size()) {
    const QDir folder(arguments.at(at + 1));
    UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
    defaults.set(QStringLiteral("selectedTheme"), AppThemes::rawValue(AppTheme::system));
    MemorySystemAppearance appearance;
    ThemeManager theme(defaults, appearance);
    ThemeManager::setShared(&theme);
    for (const bool dark : {false, true}) {
      appearance.setColorScheme(dark ? ColorScheme::dark : ColorScheme::light);
      theme.applyTheme(true);
      QCoreApplication::processEvents();
      int n = 0;
      for (const auto& c : cases) {
        // As Quick Look's window holds it: on the window's background, in its text colour.
        QWidget window;
        window.setPalette(theme.widgetPalette());
        window.setAutoFillBackground(true);
        window.resize(700, 300);
        auto* view = new SelectableText(&window);
        QPalette palette = view->palette();
        palette.setColor(QPalette::Text, window.palette().color(QPalette::WindowText));
        view->setPalette(palette);
        view->setGeometry(window.rect());
        view->setContent(c.text, std::nullopt);
        window.show();
        QCoreApplication::processEvents();
        window.grab().save(folder.filePath(
            QStringLiteral("quick-look-text-%1-%2.png").arg(++n).arg(dark ? "dark" : "light")));
      }
    }
    ThemeManager::setShared(nullptr);
  }
  return 0;
}
