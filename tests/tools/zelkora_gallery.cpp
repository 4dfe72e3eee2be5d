// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the shared interface pieces in every theme into PNG files, for a person to look at:
// zelkora_gallery OUTPUT_FOLDER. Run it under Xvfb (or with QT_QPA_PLATFORM=offscreen).
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QThread>
#include <QVBoxLayout>
#include <cstdio>

#include "Base/UserDefaults.h"
#include "Media/TextToSpeechManager.h"
#include "Platform/SystemAppearance.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySpeechSynthesizer.h"
#include "Ui/Kit/BackgroundMaterial.h"
#include "Ui/Kit/CardBackgroundMaterial.h"
#include "Ui/Kit/GlassEffectView.h"
#include "Ui/Kit/HeaderBackgroundMaterial.h"
#include "Ui/Tray/ItemSpeechControlBarOverlay.h"
#include "Ui/Kit/LiquidGlassButtonGroupModifier.h"
#include "Ui/Kit/OrbBackgroundView.h"
#include "Ui/Kit/SpeechControlBar.h"
#include "Ui/Root/SpeechControlBarOverlay.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeBackground.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/ToastContainer.h"
#include "Ui/Kit/ToastManager.h"
#include "Ui/Kit/ToastView.h"

namespace {

// Builds one throwaway window per theme, grabs it into a picture, and finally draws a sheet of all
// symbols. The desktop's colour scheme and the stored theme name are the inputs: main changes
// both, has the theme manager apply them, and only then creates the widgets, which read their
// colours from that manager. Background, glass and panel are stacked in order of creation, with a
// toast and a speech bar added to the same window. Events must run before the grab so that these
// reach their places.
class FixedAppearance : public SystemAppearance {
 public:
  // Left writable so that main can switch the scheme under one long-lived ThemeManager; each
  // change is followed by applyTheme.
  ColorScheme scheme = ColorScheme::light;
  ColorScheme colorScheme() const override { return scheme; }
};

// A stand-in for the history view: the theme's background and material, a header with a
// button group, and a few cards.
class Panel : public QWidget {
 public:
  explicit Panel(const ThemeManager& theme) : m_theme(theme) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A theme with a background view of its own shows that instead of the material.
    if (!ThemeBackground::hasBackground(m_theme.currentTheme()))
      BackgroundMaterial::paint(painter, rect(), m_theme);
    const QRectF header(0, 0, width(), 44);
    HeaderBackgroundMaterial::paint(painter, header, m_theme);
    // At a width of 380 the group spans x 250 to 368, ending level with the cards. The three
    // 16-pixel symbols start at 264, 298 and 332.
    const QRectF group(width() - 130, 8, 118, 28);
    LiquidGlassButtonGroupModifier::paint(painter, group, m_theme, true);
    const QStringList symbols = {"magnifyingglass", "pin", "gearshape"};
    for (int i = 0; i < symbols.size(); ++i)
      painter.drawPixmap(QPointF(group.left() + 14 + 34 * i, group.top() + 6),
                         SymbolIcon::pixmap(symbols.at(i), 16, m_theme.colors().text));
    painter.setPen(m_theme.colors().text);
    QFont title = font();
    title.setPixelSize(14);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRectF(14, 0, 200, 44), Qt::AlignVCenter,
                     AppThemes::displayName(m_theme.currentTheme()));
    QFont body = font();
    body.setPixelSize(12);
    painter.setFont(body);
    for (int i = 0; i < 5; ++i) {
      // Cards are 50 high at a step of 58, leaving gaps of 8; the last one spans y 288 to 338.
      const QRectF card(12, 56 + i * 58, width() - 24, 50);
      CardBackgroundMaterial::paint(painter, card, m_theme, i, i == 4);
      // A theme without a content colour of its own falls back to its text colour. The pen is set
      // again for each card because the secondary text below changes it.
      painter.setPen(m_theme.colors().contentText.value_or(m_theme.colors().text));
      painter.drawText(card.adjusted(12, 6, -12, -24), Qt::AlignLeft | Qt::AlignTop,
                       i == 4 ? QStringLiteral("Forced tint (Quick Paste)")
                              : QStringLiteral("Copied text number %1").arg(i + 1));
      painter.setPen(m_theme.colors().secondaryText);
      painter.drawText(card.adjusted(12, 26, -12, -6), Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("2 minutes ago"));
      // The colour is looked up by a key that differs per card, "card-0" to "card-4", so the
      // strips sample the theme's icon colours.
      painter.fillRect(QRectF(card.right() - 16, card.top() + 10, 6, 30),
                       m_theme.colors().iconColor(QStringLiteral("card-%1").arg(i),
                                                  m_theme.currentTheme()));
    }
  }

 private:
  // Held by reference and read at each paint, so the manager must outlive the panel.
  const ThemeManager& m_theme;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery");
  // The result is not checked here; a folder that cannot be made shows up as failed saves, and so
  // in the count and exit status.
  QDir().mkpath(folder);
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  FixedAppearance desktop;
  ThemeManager theme(defaults, desktop);
  // main keeps its own share of the synthesizer so that it can deliver speech notices by hand
  // later.
  auto synth = std::make_shared<MemorySpeechSynthesizer>();
  TextToSpeechManager speech(synth);
  int written = 0;

  for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
    desktop.scheme = scheme;
    for (AppTheme t : AppThemes::allCases()) {
      // Only the system theme is drawn in both schemes; the others appear once, in the light pass.
      if (scheme == ColorScheme::dark && t != AppTheme::system) continue;
      // The theme reaches the manager through this stored value, so it has to be written before
      // applyTheme.
      defaults.set(QStringLiteral("selectedTheme"), AppThemes::rawValue(t));
      theme.applyTheme(true);

      // The overlays declared below are destroyed before this window, and the window then deletes
      // the child widgets created with new.
      QWidget window;
      window.resize(380, 420);
      window.setAutoFillBackground(true);
      QPalette palette = window.palette();
      palette.setColor(QPalette::Window, QColor(90, 110, 140));  // the desktop behind
      window.setPalette(palette);
      QWidget* background = ThemeBackground::create(t, &window);
      if (auto* orbs = dynamic_cast<OrbBackgroundView*>(background)) {
        // A fixed seed and a fixed elapsed time give the orbs the same starting conditions in each
        // run.
        QRandomGenerator random(5);
        orbs->appear(random);
        orbs->setElapsed(6.0);
      }
      if (background) background->setGeometry(window.rect());
      if (AppThemes::isGlass(t)) {
        auto* glass = new GlassEffectView(
            t == AppTheme::glass ? Material::hudWindow : Material::fullScreenUI, theme, &window);
        glass->setEffectOpacity(0.3);
      }
      auto* panel = new Panel(theme);
      // The parent is set before the window is shown, because a child added to a visible window
      // stays hidden until it is shown itself.
      panel->setParent(&window);
      panel->setGeometry(window.rect());
      ToastManager toasts;
      ToastContainer container(toasts, &theme, &window);
      SpeechControlBarOverlay speechOverlay(&window, speech, theme);
      window.show();
      speech.speak(QStringLiteral("A text that is being read aloud to the user, long enough to be cut"));
      // Reports the start of speech by hand, in place of a real voice, before the events are
      // processed.
      synth->deliver(SpeechSynthesizer::Notice::Started);
      QCoreApplication::processEvents();
      toasts.show(ToastMessage::make(QStringLiteral("Cloud database upload completed"),
                                     QStringLiteral("checkmark.icloud"),
                                     ToastMessage::ToastType::success, 60));
      // Let the slide-in animations end.
      for (int i = 0; i < 40; ++i) {
        // Handling events returns early when none are pending, so the sleep guarantees the time:
        // 40 rounds take at least 400 ms.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
      }
      // Both overlays are put at their final places explicitly, so the picture does not depend on
      // how far the animations got.
      speechOverlay.bar()->setGeometry(speechOverlay.restingGeometry());
      container.view()->move(container.restingPosition());
      // Spaces are dropped from the theme's name. The system theme gets a suffix for the scheme,
      // without which its dark picture would overwrite the light one.
      const QString name = QStringLiteral("%1/%2%3.png")
                               .arg(folder, AppThemes::rawValue(t).remove(' '),
                                    t == AppTheme::system
                                        ? (scheme == ColorScheme::dark ? "-dark" : "-light")
                                        : "");
      if (window.grab().save(name)) ++written;
      // Ends the speech while this pass's overlay still exists, since the same speech manager
      // serves the next theme.
      speech.stop();
    }
  }

  // Every symbol in two colours.
  QImage symbols(40 * 8, 40 * ((SymbolIcon::names().size() + 7) / 8), QImage::Format_ARGB32);
  // A new QImage holds undefined pixels. Its height rounds the rows up: 17 symbols need (17 + 7) /
  // 8 = 3 rows, or 120 pixels.
  symbols.fill(Qt::white);
  QPainter painter(&symbols);
  int i = 0;
  for (const QString& name : SymbolIcon::names()) {
    // Each 24-pixel symbol sits in a 40-pixel cell with a margin of 8: index 9 lands at (48, 48).
    // With eight columns, the alternating colours form vertical stripes.
    painter.drawPixmap(QPointF(40 * (i % 8) + 8, 40 * (i / 8) + 8),
                       SymbolIcon::pixmap(name, 24, i % 2 ? QColor(30, 30, 30) : QColor(0, 110, 230)));
    ++i;
  }
  painter.end();
  if (symbols.save(folder + QStringLiteral("/Symbols.png"))) ++written;
  std::printf("zelkora_gallery: %d pictures in %s\n", written, qUtf8Printable(folder));
  // Clears the global pointer before the local defaults object it refers to goes out of scope.
  UserDefaults::setStandard(nullptr);
  // One saved picture is enough for success; the printed count shows whether others failed.
  return written > 0 ? 0 : 1;
}
