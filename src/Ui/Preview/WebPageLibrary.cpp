#include "Ui/Preview/WebPageLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QOpenGLContext>
#include <QtGlobal>

#include "Ui/Preview/WebPageView.h"

// Exported by Qt GUI (the setter behind QOpenGLContext::globalShareContext()).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// The page engine draws through a GL context shared with the program's windows. Made here, just
// before the engine loads, rather than when the program starts: making it loads the GL driver.
void prepareSharedContext() {
  if (!QOpenGLContext::globalShareContext()) {
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    if (context->create())
      qt_gl_set_global_share_context(context);
    else
      delete context;
  }
  if (QOpenGLContext::globalShareContext())
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

struct Loaded {
  bool tried = false;
  MakeWebPageView make = nullptr;
};

Loaded& loaded() {
  static Loaded state;
  return state;
}

MakeWebPageView entryPoint() {
  Loaded& state = loaded();
  if (state.tried) return state.make;
  state.tried = true;
  prepareSharedContext();
  QString problems;
  for (const QString& folder : WebPageLibrary::searchFolders()) {
    // Never unloaded: the engine's threads outlive any one view.
    auto* library = new QLibrary(QDir(folder).filePath(QString::fromLatin1(kWebPageLibraryName)));
    if (!library->load()) {
      problems += library->errorString() + QLatin1Char('\n');
      delete library;
      continue;
    }
    state.make = reinterpret_cast<MakeWebPageView>(library->resolve(kMakeWebPageViewSymbol));
    if (state.make) return state.make;
    problems += library->errorString() + QLatin1Char('\n');
  }
  qWarning("web pages are shown in the browser: the web page library could not be opened: %s",
           qPrintable(problems.trimmed()));
  return nullptr;
}

}  // namespace

namespace WebPageLibrary {

QStringList searchFolders() {
  QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef ZELKORA_LIBRARY_BUILD_DIR
  folders.append(QStringLiteral(ZELKORA_LIBRARY_BUILD_DIR));
#endif
  folders.removeDuplicates();
  return folders;
}

bool isAvailable() { return entryPoint() != nullptr; }

WebPageView* make(QWidget* parent) {
  MakeWebPageView makeView = entryPoint();
  if (!makeView) return nullptr;
  WebPageView* view = makeView(parent);
  if (!view) {
    static bool told = false;
    if (!told)
      qWarning("web pages are shown in the browser: the web engine's sandbox cannot run for the "
               "superuser");
    told = true;
  }
  return view;
}

}  // namespace WebPageLibrary
