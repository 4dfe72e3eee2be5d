// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/AudioCard.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "Base/CountText.h"
#include "Diagnostics/TestProbe.h"
#include "Media/AudioPlayerManager.h"

namespace AudioCard {

// Decides what an audio card shows and where, and draws its moving parts. The metadata chosen here
// is what state takes to pick placeholder, fallback or full layout, and rowGeometry then places
// the parts with the size rules above it. Animation keeps no clock: the shimmer and spinner derive
// their position from the milliseconds passed in, and requestNextFrame keeps repaints coming.
// Apart from painting, only requestNextFrame and togglePlayback act on anything outside their
// arguments.
std::optional<AudioMetadata> displayMetadata(const std::optional<AudioMetadata>& loaded,
                                             const std::optional<AudioMetadata>& given,
                                             const std::optional<AudioMetadata>& cached) {
  if (loaded) return loaded;
  if (given) return given;
  return cached;
}

// Loading matters only while there is nothing to show; metadata already at hand keeps its layout
// during a reload. Metadata with errors gives the fallback row, loading or not.
State state(bool isLoading, const std::optional<AudioMetadata>& shown, Layout layout) {
  if (isLoading && !shown) return State::loadingPlaceholder;
  if (!shown || shown->hasErrors) return State::fallbackRow;
  return layout == Layout::card ? State::cardLayout : State::rowLayout;
}

double artworkSize(Layout layout, double width) {
  switch (layout) {
    case Layout::verticalCompact: return 40;
    case Layout::vertical: return 50;
    case Layout::horizontal: return 40;
    // A card 200 wide gets 120; one 300 wide would get 180 and is held at 140.
    case Layout::card: return std::min(width * 0.6, 140.0);
  }
  return 40;
}

// The limit lies below the 150 at which rowLayout turns compact, so a compact row from 140 up to
// 150 still has its button.
bool showsPlayButton(Layout layout, double width) { return layout == Layout::card || width >= 140; }
double playButtonDiameter(Layout layout) { return layout == Layout::card ? 44 : 26; }
bool showsDetails(Layout layout) { return layout == Layout::vertical || layout == Layout::card; }

Layout rowLayout(bool horizontalStrip, double width) {
  if (horizontalStrip) return Layout::horizontal;
  return width < 150 ? Layout::verticalCompact : Layout::vertical;
}

// Everything is centred on the content's vertical middle. For a vertical row of 200 x 66 at the
// origin the artwork is 50, the box (0, 2, 200, 62), the artwork frame (6, 8, 50, 50), the button
// (168, 20, 26, 26) and the text starts at 64 and is 96 wide.
RowGeometry rowGeometry(const QRectF& content, Layout layout) {
  const double art = artworkSize(layout, content.width());
  const double centre = content.center().y();
  RowGeometry g;
  g.box = QRectF(content.left(), centre - (art + 12) / 2, content.width(), art + 12);
  g.artwork = QRectF(g.box.left() + 6, centre - art / 2, art, art);
  double right = g.box.right() - 6;
  if (showsPlayButton(layout, content.width())) {
    const double d = playButtonDiameter(layout);
    g.button = QRectF(right - d, centre - d / 2, d, d);
    right = g.button.left() - 8;
  }
  // Clamped because a very narrow row leaves less than nothing: at width 50 with 40 px artwork the
  // sum is 44 - 46 - 8 = -10.
  g.text = QRectF(g.artwork.right() + 8, g.artwork.top(),
                  std::max(0.0, right - g.artwork.right() - 8), art);
  return g;
}

// Width 0 does no harm for rows, as only the card's artwork depends on it. The 16 is the box's 12
// plus 2 above and below.
double rowContentHeight(Layout layout) { return artworkSize(layout, 0) + 16; }

double shimmerPhase(qint64 ms) {
  constexpr qint64 period = 1500;
  // C++ keeps the sign in a remainder, so the second step lifts negative times into range: -100
  // becomes 1400, a phase of 280.
  const qint64 at = ((ms % period) + period) % period;
  return 300.0 * double(at) / double(period);
}

void paintShimmerBar(QPainter& p, const QRectF& bar, double radius, const QColor& fill,
                     double phase) {
  if (bar.isEmpty()) return;
  QPainterPath shape;
  shape.addRoundedRect(bar, radius, radius);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(shape, fill);
  // A band of light as wide as the bar, moved `phase` towards the trailing side and seen only
  // inside the bar.
  QLinearGradient light(QPointF(bar.left() + phase, 0), QPointF(bar.right() + phase, 0));
  light.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0));
  light.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, 0.3));
  light.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
  // Padding repeats the end colours, which are fully transparent, so nothing is lit outside the
  // band. With a bar 100 wide, a phase of 100 or more leaves it unlit until the phase wraps.
  light.setSpread(QGradient::PadSpread);
  p.fillPath(shape, light);
  p.restore();
}

void paintSpinner(QPainter& p, const QPointF& centre, double side, const QColor& colour, qint64 ms) {
  const double radius = std::max(2.0, side / 2 - 1.5);
  // One turn a second: 250 ms gives 90 degrees. drawArc counts sixteenths of a degree
  // anticlockwise, so the negated start turns the ring clockwise, and the 270 degree span leaves a
  // quarter open.
  const int start = int(((ms % 1000) * 360) / 1000);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(colour, std::max(1.5, side / 10), Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)),
            -start * 16, 270 * 16);
  p.restore();
}

void requestNextFrame(QPainter& p) {
  QPaintDevice* device = p.device();
  // Painting into a pixmap or image asks for no further frames. This test also makes the cast
  // below valid.
  if (!device || device->devType() != QInternal::Widget) return;
  auto* widget = static_cast<QWidget*>(device);
  static const char* const kPending = "audioFramePending";
  // The flag sits on the widget, so many animated cards painted on one list share a single timer.
  if (widget->property(kPending).toBool()) return;
  widget->setProperty(kPending, true);
  const QPointer<QWidget> target(widget);
  QTimer::singleShot(40, widget, [target] {
    if (!target) return;
    // Cleared before the update so that the coming paint can ask for another frame. The animation
    // stops by itself once a paint no longer asks.
    target->setProperty(kPending, false);
    target->update();
  });
}

namespace {
const QString kSeparator = QStringLiteral(" \u2022 ");
}

std::optional<QString> subtitleText(const AudioMetadata& m) {
  QStringList parts;
  if (m.artist && !m.artist->isEmpty()) parts << *m.artist;
  if (m.album && !m.album->isEmpty()) parts << *m.album;
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(kSeparator);
}

// Unknown values leave no stray separator: with only a format and a bitrate the text is like "MP3
// • 320 kbps".
std::optional<QString> detailsText(const AudioMetadata& m) {
  QStringList parts;
  if (const auto duration = m.formattedDuration()) parts << *duration;
  if (m.format) parts << *m.format;
  if (m.bitrate) parts << QString::number(*m.bitrate) + QStringLiteral(" kbps");
  if (m.fileSize) parts << CountText::bytes(*m.fileSize);
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(kSeparator);
}

// Each step wraps the sentence so far as %1, which lets a translation reorder it. Both arguments
// go in with one call, so a title containing %2 is not expanded.
QString accessibilityDescription(const AudioMetadata& m) {
  QString text = QCoreApplication::translate("AudioCard", "Audio file: %1").arg(m.title);
  if (m.artist) text = QCoreApplication::translate("AudioCard", "%1 by %2").arg(text, *m.artist);
  if (m.album) text = QCoreApplication::translate("AudioCard", "%1, from %2").arg(text, *m.album);
  if (const auto duration = m.formattedDuration())
    text = QCoreApplication::translate("AudioCard", "%1, duration %2").arg(text, *duration);
  return text;
}

QString fallbackName(const QUrl& url, const std::optional<AudioMetadata>& metadata) {
  if (metadata) return metadata->title;
  // Cuts at the last dot only: "a.b.mp3" gives "a.b", and fallbackDetail gives "MP3".
  return QFileInfo(url.path()).completeBaseName();
}

QString fallbackDetail(const QUrl& url, const std::optional<AudioMetadata>& metadata) {
  if (metadata && metadata->errorMessage) return *metadata->errorMessage;
  return QFileInfo(url.path()).suffix().toUpper();
}

// Loading wins over an error, and both count only when the player's current file is this card's,
// so another file's trouble does not show here.
ButtonGlyph buttonGlyph(const PlayerState& p) {
  if (p.isLoading && p.isCurrent) return ButtonGlyph::progress;
  if (p.error && p.isCurrent) return ButtonGlyph::warning;
  return p.isPlaying ? ButtonGlyph::pause : ButtonGlyph::play;
}

QString buttonTooltip(const PlayerState& p) {
  if (p.error && p.isCurrent) return *p.error;
  return p.isPlaying ? QCoreApplication::translate("AudioCard", "Pause")
                     : QCoreApplication::translate("AudioCard", "Play");
}

void togglePlayback(const QUrl& url) {
  TestProbe::shared().recordAudioToggle(url);
  // There may be no shared player; the press is then recorded and nothing plays.
  if (AudioPlayerManager* player = AudioPlayerManager::shared()) player->togglePlayback(url);
}

}  // namespace AudioCard
