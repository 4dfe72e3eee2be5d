#include "Ui/HistoryList/AudioCard.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace AudioCard {

std::optional<AudioMetadata> displayMetadata(const std::optional<AudioMetadata>& loaded,
                                             const std::optional<AudioMetadata>& given,
                                             const std::optional<AudioMetadata>& cached) {
  if (loaded) return loaded;
  if (given) return given;
  return cached;
}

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
    case Layout::card: return std::min(width * 0.6, 140.0);
  }
  return 40;
}

bool showsPlayButton(Layout layout, double width) { return layout == Layout::card || width >= 140; }
double playButtonDiameter(Layout layout) { return layout == Layout::card ? 44 : 26; }
bool showsDetails(Layout layout) { return layout == Layout::vertical || layout == Layout::card; }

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

std::optional<QString> detailsText(const AudioMetadata& m) {
  QStringList parts;
  if (const auto duration = m.formattedDuration()) parts << *duration;
  if (m.format) parts << *m.format;
  if (m.bitrate) parts << QString::number(*m.bitrate) + QStringLiteral(" kbps");
  if (m.fileSize) parts << QLocale::system().formattedDataSize(*m.fileSize);
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(kSeparator);
}

QString accessibilityDescription(const AudioMetadata& m) {
  QString text = QStringLiteral("Audio file: ") + m.title;
  if (m.artist) text += QStringLiteral(" by ") + *m.artist;
  if (m.album) text += QStringLiteral(", from ") + *m.album;
  if (const auto duration = m.formattedDuration()) text += QStringLiteral(", duration ") + *duration;
  return text;
}

QString fallbackName(const QUrl& url, const std::optional<AudioMetadata>& metadata) {
  if (metadata) return metadata->title;
  return QFileInfo(url.path()).completeBaseName();
}

QString fallbackDetail(const QUrl& url, const std::optional<AudioMetadata>& metadata) {
  if (metadata && metadata->errorMessage) return *metadata->errorMessage;
  return QFileInfo(url.path()).suffix().toUpper();
}

ButtonGlyph buttonGlyph(const PlayerState& p) {
  if (p.isLoading && p.isCurrent) return ButtonGlyph::progress;
  if (p.error && p.isCurrent) return ButtonGlyph::warning;
  return p.isPlaying ? ButtonGlyph::pause : ButtonGlyph::play;
}

QString buttonTooltip(const PlayerState& p) {
  if (p.error && p.isCurrent) return *p.error;
  return p.isPlaying ? QStringLiteral("Pause") : QStringLiteral("Play");
}

}  // namespace AudioCard
