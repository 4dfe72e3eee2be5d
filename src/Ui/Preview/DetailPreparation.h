// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

#include "Items/ClipboardItem.h"

// How the detail panel draws a text item.
enum class TextDisplayMode { plain, richText, markdown };

namespace DetailText {

// "plain", "richText", "markdown".
QString rawValue(TextDisplayMode mode);
// "Plain Text", "Rich Text", "Markdown".
QString displayName(TextDisplayMode mode);

// From this many characters a text is counted off the main thread, and until then the panel draws
// at most kImmediateRenderCap characters of it.
inline constexpr int kAsyncPreparationThreshold = 9000;
inline constexpr int kImmediateRenderCap = 5000;

// The number of words: pieces between separators (whitespace and line breaks, taken per
// user-perceived character, so CR LF is one separator), empty pieces dropped.
int wordCount(const QString& text);
// The number of lines: pieces between single line-break characters, one UTF-16 unit at a time, so
// CR LF gives an empty piece between its two halves; always at least 1.
int lineCount(const QString& text);

// True while a long text's counts are still being worked out: the item is not concealed, the text
// has at least kAsyncPreparationThreshold characters, and the prepared item is another one.
bool isPreparationPending(const ClipboardItem& item, const QString& content,
                          const std::optional<QUuid>& preparedItemId);
// The text a pending preparation shows: its first kImmediateRenderCap characters followed by a line
// feed and "..." when it is longer; the text whole otherwise.
QString shownText(const QString& content, bool preparationPending);

// The default display mode of an item: rich text when it carries RTF, plain otherwise.
TextDisplayMode defaultDisplayMode(const ClipboardItem* item);

// The first 8 characters of the identifier's upper-case text form.
QString id8(const QUuid& id);

}  // namespace DetailText

// The panel's diagnostic lines, debug lines of the console (DebugLog::console). Tests take them
// through a sink. They name items by id and their content by kind and length only.
namespace DetailPanelLog {
using Sink = std::function<void(const QString&)>;
// Installs `sink` (nothing: the console again).
void setSink(Sink sink);
void write(const QString& line);
// The latency lines, written only while Settings::debugStudioSelectionLatency is on (the default).
void latency(const QString& message);
}  // namespace DetailPanelLog

// The word and line counts of the shown text item. Texts of kAsyncPreparationThreshold characters
// or more are counted on a worker thread; a result is admitted only while its run is the latest.
class DetailPreparation : public QObject {
  Q_OBJECT

 public:
  explicit DetailPreparation(QObject* parent = nullptr);
  ~DetailPreparation() override;

  // Starts a new run for `item` (may be null) drawn in `mode`.
  void start(const ClipboardItemPtr& item, TextDisplayMode mode);
  // Forgets the running computation's handle; a computation already running still completes and
  // is admitted only by the request-number test.
  void cancel();

  const std::optional<QUuid>& preparedItemId() const { return m_preparedItemId; }
  const std::optional<int>& preparedWordCount() const { return m_wordCount; }
  const std::optional<int>& preparedLineCount() const { return m_lineCount; }
  bool isRunning() const { return m_running; }

 signals:
  // The prepared item or the counts changed.
  void changed();

 private:
  void finish(quint64 request, const QUuid& itemId, int words, int lines, qint64 t0, qint64 t1,
              qint64 now);

  quint64 m_requestId = 0;
  bool m_running = false;
  std::optional<QUuid> m_preparedItemId;
  std::optional<int> m_wordCount;
  std::optional<int> m_lineCount;
  // Shared with the workers so that a result arriving after this object died is dropped.
  std::shared_ptr<bool> m_alive;
};
