// SPDX-License-Identifier: GPL-3.0-or-later
// Renders Quick Look playing a video and a sound file, the audio card idle, playing and without
// metadata, and audio files as list rows and tray strip cells (loading, read, playing, narrow),
// into PNG files for a person to look at: media_gallery OUTPUT_FOLDER. Run it under Xvfb (or
// offscreen); the files it plays are made in a temporary home.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>

#include "Base/UserDefaults.h"
#include "Media/AudioMetadataExtractor.h"
#include "Media/AudioMetadataService.h"
#include "Media/AudioPlayerManager.h"
#include "Platform/Linux/QtAudioPlayback.h"
#include "Platform/Linux/QtMediaPlayback.h"
#include "Platform/Linux/TagLibAudioTagReader.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/MediaTestFiles.h"
#include "Support/TestEnvironment.h"
#include "Ui/HistoryList/AudioCard.h"
#include "Ui/HistoryList/CardListDelegate.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/Kit/ThemeColors.h"
#include "Ui/Preview/QuickLookPreview.h"

namespace {

// Makes a video and a sound file, installs the playback and metadata services, and paints the same
// few items through Quick Look, the card painter and the row delegate. The wait function keeps the
// event loop running for a given time, which lets metadata arrive and playback advance between two
// pictures. Order matters throughout: the sound's tags are fetched before anything is drawn, the
// idle pictures come before playback is toggled on, and the player is stopped before the next idle
// set. Replaced audio sources hold two other files in the unread and the loading state.
void wait(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Cards of one audio item on the dark theme, side by side: `card` wide each.
QImage cards(CardListDelegate& delegate, const QList<ClipboardItemPtr>& items, double width) {
  // Measures first and paints second, because the image needs the height of the tallest card
  // before it can be created. Two cards of width 300 give (300 + 16) * 2 + 16 = 648 pixels, with
  // the cards at x = 16 and x = 332.
  CardPainter& painter = delegate.cardPainter();
  double height = 0;
  QList<CardPainter::Card> list;
  for (const ClipboardItemPtr& item : items) {
    CardPainter::Card card;
    card.item = item;
    card.cardWidth = width;
    list << card;
    height = std::max(height, painter.height(card));
  }
  QImage image(QSize(int((width + 16) * items.size() + 16), int(height + 16)),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0x1e, 0x1e, 0x22));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  for (qsizetype i = 0; i < list.size(); ++i) painter.paint(p, QPointF(16 + i * (width + 16), 8), list[i]);
  // Work the painter started while drawing is finished before the caller goes on, so it can't run
  // into the next change of theme or playback state.
  painter.waitForBackgroundWork();
  return image;
}

// Audio items as the list's rows (`strip` false) or the tray strip's cells, each `width` wide,
// one under the other (rows) or side by side (cells), on the theme's background.
QImage audioRows(ItemRowDelegate& rows, const QList<std::pair<ClipboardItemPtr, double>>& items,
                 bool strip) {
  // The delegate keeps this configuration after the call. Both fields are set every time, so rows
  // and strips can be drawn in any order with one delegate.
  RenderingConfiguration config = rows.configuration();
  config.layoutType = strip ? RenderingConfiguration::LayoutType::horizontal
                            : RenderingConfiguration::LayoutType::vertical;
  config.isMinimalListStyle = strip;
  rows.setConfiguration(config);
  // The 8 extra pixels of a list row are the 4 above and 4 below that the content rectangle is
  // inset by when it is painted.
  const double height = strip ? 180 : AudioCard::rowContentHeight(AudioCard::Layout::vertical) + 8;
  double width = 0, tallest = 0;
  for (const auto& [item, w] : items) {
    // A strip adds up the widths, a list takes the widest. Strip cells of 240, 240, 240 and 130
    // come to 850 + 4 * 12 = 898, and the image is 910 wide: 12 pixels stay free on both sides. A
    // list whose widest row is 360 gives 384.
    width = strip ? width + w + 12 : std::max(width, w);
    // Used for the list only. Every row counts 8 pixels of gap, the last one too; with the 16
    // added below, that leaves 12 free under the last row, as above the first.
    tallest += height + 8;
  }
  const QSize size = strip ? QSize(int(width + 12), int(height + 24)) : QSize(int(width + 24), int(tallest + 16));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  const ThemeColors colors = rows.colors();
  image.fill(QColor(0x1e, 0x1e, 0x22));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  double x = 12, y = 12;
  for (const auto& [item, w] : items) {
    const QRectF cell(x, y, w, height);
    p.setPen(QPen(colors.divider, 1));
    p.setBrush(QColor(0x2a, 0x2a, 0x30));
    p.drawRoundedRect(cell, strip ? 10 : 6, strip ? 10 : 6);
    rows.paintContent(p, cell.adjusted(4, 4, -4, -4), item, RowContentKind::audio);
    if (strip) x += w + 12;
    else y += height + 8;
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  TestEnvironment::setUp();
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: media_gallery OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);

  const QString video = MediaTestFiles::writeVideo(
      QStringLiteral("Harbour at dusk.mp4"), QSize(640, 360),
      {QColor(0x2b, 0x4c, 0x7e), QColor(0xe0, 0x8e, 0x45), QColor(0x56, 0x7e, 0x3a)});
  const QString sound = MediaTestFiles::writeWav(QStringLiteral("Morning tone.wav"), 8);
  QtMediaPlaybackFactory media;
  MediaPlaybackFactory::setShared(&media);
  AudioMetadataService metadata(
      std::make_shared<AudioMetadataExtractor>(std::make_shared<TagLibAudioTagReader>()));
  AudioMetadataService::setShared(&metadata);
  AudioPlayerManager player(std::make_shared<QtAudioPlaybackFactory>());
  AudioPlayerManager::setShared(&player);
  bool read = false;
  // The callback writes to a local of main, which outlives the wait below, so an answer that comes
  // late still has a valid target.
  metadata.fetchMetadata(QUrl::fromLocalFile(sound), false, nullptr,
                         [&read](const AudioMetadata&) { read = true; });
  // Ends as soon as the tags are read, or after about 3 seconds (100 rounds of 30 ms); the
  // pictures are then drawn with whatever is known.
  for (int i = 0; i < 100 && !read; ++i) wait(30);

  QuickLookHelper quickLook;
  // One helper shows both files in turn, so the sound replaces the video in the preview. Each
  // picture is taken 1.5 seconds after its file was opened.
  quickLook.showPreview(ClipboardItem::initWithFile({}, QUrl::fromLocalFile(video)));
  wait(1500);
  quickLook.window()->grab().save(out.filePath(QStringLiteral("quick-look-video.png")));
  quickLook.showPreview(ClipboardItem::initWithFile({}, QUrl::fromLocalFile(sound)));
  wait(1500);
  quickLook.window()->grab().save(out.filePath(QStringLiteral("quick-look-audio.png")));
  quickLook.close();

  CardListDelegate delegate;
  delegate.content().setTheme(AppTheme::dark, ThemeColors::forTheme(AppTheme::dark, ColorScheme::dark),
                              ColorScheme::dark);
  const ClipboardItemPtr song = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(sound));
  // A file whose tags nobody reads: the fallback row.
  const QString unreadPath = TestEnvironment::home() + QStringLiteral("/Not read yet.mp3");
  {
    QFile file(unreadPath);
    if (file.open(QIODevice::WriteOnly)) file.write("not really a sound");
  }
  const ClipboardItemPtr unread = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(unreadPath));
  {
    // Painting an item without metadata may ask for it. An empty request function keeps the unread
    // file unread, so its fallback stays in the picture.
    CardPainter::AudioSources quiet;
    quiet.requestMetadata = [](const QUrl&) {};
    delegate.cardPainter().setAudioSources(quiet);
  }
  cards(delegate, {song, unread}, 300).save(out.filePath(QStringLiteral("audio-cards-idle.png")));
  // Toggling starts the sound because nothing is playing yet. The stop below returns the player to
  // idle, so the next toggle starts it again.
  player.togglePlayback(QUrl::fromLocalFile(sound));
  wait(300);
  cards(delegate, {song}, 300).save(out.filePath(QStringLiteral("audio-card-playing.png")));
  cards(delegate, {song}, 220).save(out.filePath(QStringLiteral("audio-card-220-playing.png")));
  player.stop();

  // List rows and tray cells: read, loading (the shimmer), not read, narrow; then playing.
  ItemRowDelegate rows;
  rows.setTheme(AppTheme::dark, ThemeColors::forTheme(AppTheme::dark, ColorScheme::dark),
                ColorScheme::dark);
  // No file is created under this name. The loading state comes from the path alone, through
  // isLoadingMetadata below.
  const ClipboardItemPtr loading = ClipboardItem::initWithFile(
      {}, QUrl::fromLocalFile(TestEnvironment::home() + QStringLiteral("/Being read.mp3")));
  // These sources go to the row delegate's title bars; the ones set earlier belong to the card
  // painter of the other delegate. Both need their own request function that does nothing.
  CardPainter::AudioSources sources;
  sources.isLoadingMetadata = [](const QString& path) { return path.endsWith("Being read.mp3"); };
  sources.requestMetadata = [](const QUrl&) {};
  rows.titleBars().setAudioSources(sources);
  // The same song appears at 360, 152 and 130 pixels, which shows how the row's content gives way
  // as the width shrinks.
  const QList<std::pair<ClipboardItemPtr, double>> list{
      {song, 360}, {loading, 360}, {unread, 360}, {song, 152}, {song, 130}};
  audioRows(rows, list, false).save(out.filePath(QStringLiteral("audio-list-rows.png")));
  const QList<std::pair<ClipboardItemPtr, double>> strip{{song, 240}, {loading, 240}, {unread, 240}, {song, 130}};
  audioRows(rows, strip, true).save(out.filePath(QStringLiteral("audio-tray-cells.png")));
  player.togglePlayback(QUrl::fromLocalFile(sound));
  wait(300);
  audioRows(rows, {{song, 360}}, false).save(out.filePath(QStringLiteral("audio-list-row-playing.png")));
  audioRows(rows, {{song, 240}}, true).save(out.filePath(QStringLiteral("audio-tray-cell-playing.png")));
  player.stop();

  // Crayon Box's light cards: the card without metadata and with it.
  delegate.content().setTheme(AppTheme::crayonBox,
                              ThemeColors::forTheme(AppTheme::crayonBox, ColorScheme::light),
                              ColorScheme::light);
  cards(delegate, {unread, song}, 300).save(out.filePath(QStringLiteral("audio-cards-crayon-box.png")));
  // The factory is a local of main, so the shared pointer is cleared before it is destroyed.
  MediaPlaybackFactory::setShared(nullptr);
  std::printf("wrote %s\n", qPrintable(out.path()));
  return 0;
}
