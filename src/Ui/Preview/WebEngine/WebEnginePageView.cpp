// SPDX-License-Identifier: GPL-3.0-or-later
// The web page view on Qt WebEngine, built as a library of its own that the program opens the
// first time it previews a page (see Ui/Preview/WebPageLibrary), so that starting the program does
// not load the web engine.
#include <QCoreApplication>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <unistd.h>

#include "Ui/Preview/WebPageView.h"

namespace {

class WebEnginePageView final : public QWebEngineView, public WebPageView {
 public:
  explicit WebEnginePageView(QWidget* parent) : QWebEngineView(parent) {
    // A profile without a storage name keeps everything in memory.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_page = new QWebEnginePage(m_profile, this);
    setPage(m_page);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
      if (!m_pending) return;
      m_page->triggerAction(QWebEnginePage::Stop);
      finish(Outcome::unreachable);
    });
    connect(m_page, &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo& info) { loadingChanged(info); });
  }

  ~WebEnginePageView() override {
    // The page goes before the profile it uses.
    delete m_page;
    m_page = nullptr;
  }

  QWidget* widget() override { return this; }

  void load(const QUrl& url, int timeoutMs) override {
    m_pending = true;
    m_timeout.start(timeoutMs);
    QWebEngineView::load(url);
  }

  void clear() override {
    m_pending = false;
    m_timeout.stop();
    m_page->triggerAction(QWebEnginePage::Stop);
    m_page->setHtml(QString());
  }

  QString title() const override { return m_page->title(); }

 private:
  void loadingChanged(const QWebEngineLoadingInfo& info) {
    // The empty page of clear() is no load of ours.
    const QString scheme = info.url().scheme();
    if (scheme == QLatin1String("data") || scheme == QLatin1String("about")) return;
    switch (info.status()) {
      case QWebEngineLoadingInfo::LoadStartedStatus:
        if (m_pending && onStarted) onStarted();
        break;
      case QWebEngineLoadingInfo::LoadSucceededStatus:
        finish(Outcome::finished);
        break;
      case QWebEngineLoadingInfo::LoadStoppedStatus:
        finish(Outcome::interrupted);
        break;
      case QWebEngineLoadingInfo::LoadFailedStatus:
        // A page that answered with an error status still shows what it sent.
        finish(info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
                   ? Outcome::finished
                   : Outcome::unreachable);
        break;
    }
  }

  void finish(Outcome outcome) {
    if (!m_pending) return;
    m_pending = false;
    m_timeout.stop();
    if (onFinished) onFinished(outcome);
  }

  QWebEngineProfile* m_profile = nullptr;
  QWebEnginePage* m_page = nullptr;
  QTimer m_timeout;
  bool m_pending = false;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) WebPageView* zelkora_make_web_page_view(
    QWidget* parent) {
  // The engine's renderers run in a sandbox that refuses to start for the superuser and then
  // ends the whole process; pages are shown as root only where the sandbox was switched off on
  // purpose, else the caller falls back to the browser.
  const bool sandboxOff =
      !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX") ||
      qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
  if (geteuid() == 0 && !sandboxOff) return nullptr;
  // Without the shared context the engine cannot draw and crashes on its first page.
  if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
    qWarning("web pages are shown in the browser: the program started without shared contexts");
    return nullptr;
  }
  return new WebEnginePageView(parent);
}
