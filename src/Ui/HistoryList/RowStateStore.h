// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QUuid>
#include <functional>
#include <optional>

#include "Base/NotificationCenter.h"
#include "Items/ClipboardItem.h"
#include "Text/AttributedString.h"
#include "Ui/HistoryList/RichTextContrast.h"

// The view state of the rows of one list, keyed by item id: the decoded thumbnail a row holds,
// its parsed rich text and backing, its link-preview image bookkeeping and whether its file
// stack is open. Rows that leave the screen drop their images; the slow work (rich-text
// parsing, backing measurement) runs off the GUI thread and comes back here.
class RowStateStore : public QObject {
  Q_OBJECT
 public:
  struct RowState {
    QImage localThumbnail;
    bool initialised = false;
    QDateTime lastThumbnailRefresh;
    std::optional<AttributedString> richText;
    RichTextContrast::BackgroundStyle contrastStyle = RichTextContrast::BackgroundStyle::none;
    bool isParsingRichText = false;
    // The content the rich text was made from (a changed content resets it).
    quint64 richTextRevision = 0;
    QString pendingLinkImage;
    QImage pinnedLinkImage;
    QString pinnedLinkCanonicalURL;
    bool isFileStackExpanded = false;
    // A link repair was scheduled during this appearance.
    bool linkRepairScheduled = false;
  };

  // Where thumbnails come from: an already decoded one (never decodes), and a request to
  // decode one (announced later by "ThumbnailCacheItemReady").
  struct ThumbnailSource {
    std::function<QImage(const QUuid&)> cached;
    std::function<void(const ClipboardItem&)> request;
  };
  // Where link-preview images come from: the memory tier, whether a file of it exists, and a
  // load whose completion runs on the GUI thread.
  struct LinkImageSource {
    std::function<QImage(const QString&)> memoryImage;
    std::function<bool(const QString&)> fileExists;
    std::function<void(const QString&, std::function<void(const QImage&)>)> load;
  };

  static constexpr qint64 kThumbnailThrottleMs = 50;
  // Formatted documents larger than this are shown as their plain text.
  static constexpr qsizetype kMaxRichTextBytes = 2 * 1024 * 1024;

  // Sources left empty use the program's shared thumbnail and link-image caches.
  explicit RowStateStore(ThumbnailSource thumbnails = {}, LinkImageSource linkImages = {},
                         QObject* parent = nullptr);
  ~RowStateStore() override;

  // The state of a row (made on first use).
  RowState& state(const QUuid& id);
  const RowState* find(const QUuid& id) const;

  // The row came on screen: take an image or video thumbnail from the cache when there is one.
  void appeared(const ClipboardItem& item);
  // The row left the screen: its images and rich text are dropped.
  void disappeared(const QUuid& id);
  // The rows shown now; every other row counts as gone.
  void setVisible(const QSet<QUuid>& ids);

  // The row's thumbnail, else the cache's; never decodes.
  QImage thumbnail(const ClipboardItem& item);
  void requestThumbnail(const ClipboardItem& item);

  // Rich text: adopts the item's shared text or starts one parse; a parse that fails leaves
  // the row on its plain text. `brightness` is the theme's text brightness.
  void loadRichText(const ClipboardItemPtr& item, double brightness);
  // Measures the backing again for a new theme; only the newest measurement is applied.
  void recomputeContrast(const ClipboardItemPtr& item, double brightness);
  // The item's text changed: its rich text and backing are reset.
  void resetRichText(const QUuid& id);

  // Link-preview images.
  QImage linkImage(const QUuid& id, const QString& canonicalURL) const;
  bool hasLinkImageInMemory(const QUuid& id, const QString& canonicalURL) const;
  bool linkImageFileExists(const QString& canonicalURL) const;
  void requestLinkImage(const QUuid& id, const QString& canonicalURL);

  void toggleFileStack(const QUuid& id);

  // Blocks until the background work started so far has come back (tests).
  void waitForBackgroundWork();

 signals:
  // The row of this item should be drawn (and measured) again.
  void rowChanged(const QUuid& id);

 private:
  void handleThumbnailReady(const Notification& notification);

  ThumbnailSource m_thumbnails;
  LinkImageSource m_linkImages;
  QHash<QUuid, RowState> m_states;
  QHash<QUuid, quint64> m_contrastGenerations;
  quint64 m_nextGeneration = 0;
  int m_running = 0;
  NotificationObserverToken m_thumbnailObserver{};
};
