// SPDX-License-Identifier: GPL-3.0-or-later
#include "Capture/PasteboardCaptureControl.h"

#include <QElapsedTimer>
#include <algorithm>
#include <limits>

#include "Base/Dispatch.h"
#include "History/ClipboardManager.h"
#include "History/HistoryPaste.h"
#include "History/HistorySavePipeline.h"
#include "History/ClipboardManagerDelegate.h"
#include "History/CopySound.h"
#include "Platform/PasteKeyMonitor.h"
#include "Platform/Pasteboard.h"
#include "Text/HtmlRichText.h"

namespace {

// The history side of a capture, on the manager.
class ManagerHost : public CaptureHost {
 public:
  ManagerHost(ClipboardManager& manager, CopySound* sound, CaptureItemOrder& order)
      : m_manager(manager), m_sound(sound), m_order(order) {}
  bool isCaptureEnabled() const override { return m_manager.isEnabled(); }
  const QList<ClipboardItemPtr>& historyItems() const override {
    return m_manager.clipboardItems();
  }
  ClipboardItemPtr moveRecopiedItemForward(int index) override {
    return m_manager.moveRecopiedItemForward(index);
  }
  void saveItemsInBackground(const QList<ClipboardItemPtr>& items) override {
    m_manager.saves().saveItemsInBackground(items);
  }
  bool isPasteStackActive() const override { return m_manager.paste().isPasteStackActive(); }
  void pushToPasteStack(const ClipboardItemPtr& item) override {
    m_manager.paste().pushToPasteStack(item);
  }
  // Every item of the capture goes through the order: none overtakes one still being worked on.
  void addClipboardItem(const ClipboardItemPtr& item) override {
    m_order.add(item, laterItemAdder());
  }
  std::function<void(const ClipboardItemPtr&)> laterItemAdder() override {
    QPointer<ClipboardManager> weak(&m_manager);
    return [weak](const ClipboardItemPtr& item) {
      if (weak) weak->addClipboardItem(item);
    };
  }
  bool addClipboardItemLater(std::function<CaptureItemOrder::Finish()> work) override {
    m_order.addLater(std::move(work), laterItemAdder());
    return true;
  }
  void didCopyText(const QString& text, const std::optional<QString>& source,
                   bool ignoresPreview) override {
    if (ClipboardManagerDelegate* delegate = m_manager.delegate())
      delegate->clipboardManagerDidCopyText(m_manager, text, source, ignoresPreview);
  }
  void didCopyImage(const std::optional<QString>& source, bool ignoresPreview) override {
    if (ClipboardManagerDelegate* delegate = m_manager.delegate())
      delegate->clipboardManagerDidCopyImage(m_manager, source, ignoresPreview);
  }
  void didCopyFiles(const QList<QUrl>& urls, const std::optional<QString>& source,
                    bool ignoresPreview) override {
    if (ClipboardManagerDelegate* delegate = m_manager.delegate())
      delegate->clipboardManagerDidCopyFiles(urls, source, ignoresPreview);
  }
  void playCopySound() override {
    CopySound& sound = m_sound ? *m_sound : m_manager.copySound();
    sound.playCopySound(std::nullopt, CopySound::kPasteboardMonitorReason, "ClipboardManager",
                        "checkForChanges()", __LINE__);
  }

 private:
  ClipboardManager& m_manager;
  CopySound* m_sound;
  CaptureItemOrder& m_order;
};

}  // namespace

PasteboardCaptureControl::PasteboardCaptureControl(Pasteboard& pasteboard,
                                                   PasteboardCapture::Services services,
                                                   CopySound* copySound,
                                                   PasteKeyMonitor* pasteKeyMonitor)
    : m_pasteboard(pasteboard),
      m_services(std::move(services)),
      m_copySound(copySound),
      m_monitor(pasteKeyMonitor) {
  // Nothing is read beyond what a reader can take.
  Pasteboard::ReadLimits limits;
  limits.bytesPerType = PasteboardCapture::kObjectRepresentationLimit;
  limits.totalBytes = 2 * PasteboardCapture::kObjectRepresentationLimit;
  limits.textCharacters = PasteboardCapture::kTextLimit;
  m_pasteboard.setReadLimits(limits);
  m_pasteboard.setFileDataReader(&PasteboardCaptureControl::readFileData);
  m_pasteboard.setFileLooker(&PasteboardCapture::lookAtFiles);
  m_pasteboard.setRichTextConverter(&HtmlRichText::rtfFromHtml);
  if (m_services.frontmostApplication)
    m_services.frontmostApplication = [this, ask = std::move(m_services.frontmostApplication)] {
      if (!m_examining) return ask();
      if (!m_turnFrontmost) m_turnFrontmost = ask();
      return *m_turnFrontmost;
    };
}

PasteboardCaptureControl::~PasteboardCaptureControl() {
  QObject::disconnect(m_monitorConnection);
  if (m_changeObserver) m_pasteboard.removeChangeObserver(m_changeObserver);
  m_pasteboard.setFileDataReader(nullptr);
  m_pasteboard.setFileLooker(nullptr);
  m_pasteboard.setRichTextConverter(nullptr);
}

QList<QPair<QUrl, std::optional<QByteArray>>> PasteboardCaptureControl::readFileData(
    const QList<QUrl>& files) {
  if (files.size() != 1 || PasteboardCapture::allFilesAreImages(files)) return {};
  return {{files.first(), PasteboardCapture::captureInlineFileData(files.first())}};
}

qint64 PasteboardCaptureControl::pasteboardChangeCount() const {
  return m_pasteboard.changeCount();
}

void PasteboardCaptureControl::startPolling(ClipboardManager& manager, double intervalSeconds) {
  // One timer at most: a held one is stopped first.
  m_timer.reset();
  const double seconds = intervalSeconds > 0 ? intervalSeconds : 0.5;
  m_timer = std::make_unique<QTimer>();
  ++m_pollingStarts;
  // No upper bound is set on the interval; the timer's own limit (about 24 days) caps it.
  const double ms = std::clamp(seconds * 1000.0, 1.0, double(std::numeric_limits<int>::max()));
  m_timer->setInterval(int(ms));
  m_timer->setTimerType(Qt::CoarseTimer);  // lets the system group the wake-ups
  QPointer<ClipboardManager> weak(&manager);
  QObject::connect(m_timer.get(), &QTimer::timeout, [this, weak] {
    if (weak) examineChanges(*weak);
  });
  m_timer->start();
  // Every change the pasteboard is told of is examined at once; the timer catches the rest.
  // A pasteboard that announces its changes lets the timer rest while every change is examined
  // (an idle program then does not wake); the next announced change starts it again.
  if (!m_changeObserver)
    m_changeObserver = m_pasteboard.addChangeObserver([this, weak] {
      if (!weak || !m_timer) return;
      if (!m_timer->isActive()) m_timer->start();
      examineChanges(*weak);
    });
}

void PasteboardCaptureControl::stopPolling(ClipboardManager&) {
  m_timer.reset();
  if (m_changeObserver) m_pasteboard.removeChangeObserver(m_changeObserver);
  m_changeObserver = 0;
}

void PasteboardCaptureControl::examineChanges(ClipboardManager& manager) {
  examineChanges(manager, kTurnBudgetMs);
}

void PasteboardCaptureControl::examineChanges(ClipboardManager& manager, qint64 budgetMs) {
  if (m_examining) return;
  m_examining = true;
  m_turnFrontmost.reset();
  // One change per pass, in order. The pasteboard holds every waiting change with what its owner
  // offered, read as it came: a backlog waits there whole while the event loop runs between
  // turns, each turn taking changes for about `budgetMs` (at least one). The bound only guards
  // against a gate that keeps finding the same change.
  QElapsedTimer turn;
  turn.start();
  bool more = false;
  PasteboardCapture::Step step = PasteboardCapture::Step::unchanged;
  for (int pass = 0; pass < 100000; ++pass) {
    const qint64 before = manager.captureState().changeCount;
    step = tick(manager).step;
    if (step == PasteboardCapture::Step::unchanged || step == PasteboardCapture::Step::disabled)
      break;
    const qint64 examined = manager.captureState().changeCount;
    if (examined == before || examined >= m_pasteboard.changeCount()) break;
    if (budgetMs >= 0 && turn.elapsed() >= budgetMs) {
      more = true;
      break;
    }
  }
  m_examining = false;
  m_turnFrontmost.reset();
  if (more) {
    // The rest at the next turn; gone with the timer when the capture stops.
    if (m_timer && !m_continuationQueued) {
      m_continuationQueued = true;
      QPointer<ClipboardManager> weak(&manager);
      QTimer::singleShot(0, m_timer.get(), [this, weak] {
        m_continuationQueued = false;
        if (weak) examineChanges(*weak);
      });
    }
    return;
  }
  // Nothing left to look at: a change still being read, a selection copy still writing or a
  // paused capture keep the timer going.
  if (m_timer && m_timer->isActive() && m_pasteboard.announcesChanges() &&
      step != PasteboardCapture::Step::disabled && !SelectionCopyState::isSelectionCopyInProgress &&
      manager.captureState().changeCount >= m_pasteboard.changeCount())
    m_timer->stop();
}

void PasteboardCaptureControl::finishPendingCaptures(ClipboardManager& manager) {
  // The changes still waiting for their turn join the history too.
  if (m_timer) examineChanges(manager, -1);
  m_order.finishAll();
}

void PasteboardCaptureControl::startPasteKeyMonitor(ClipboardManager& manager) {
  if (!m_monitor) {
    m_pasteKeyMonitor = true;
    return;
  }
  QObject::disconnect(m_monitorConnection);
  m_pasteKeyMonitor = m_monitor->install();
  if (!m_pasteKeyMonitor) return;
  // The key's handler never runs inside the event callback, and a key that arrives after the
  // manager is gone does nothing.
  QPointer<ClipboardManager> weak(&manager);
  m_monitorConnection =
      QObject::connect(m_monitor, &PasteKeyMonitor::pasteKeyPressed, &manager, [weak] {
        Dispatch::mainAsync([weak] {
          if (weak) weak->paste().handlePasteKeyEvent();
        });
      });
}

void PasteboardCaptureControl::stopPasteKeyMonitor(ClipboardManager&) {
  QObject::disconnect(m_monitorConnection);
  if (m_monitor) m_monitor->remove();
  m_pasteKeyMonitor = false;
}

PasteboardCapture::Outcome PasteboardCaptureControl::tick(ClipboardManager& manager) {
  ManagerHost host(manager, m_copySound, m_order);
  PasteboardCapture capture(m_pasteboard, host, manager.captureState(), m_services);
  return capture.checkForChanges();
}
