// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Preview/WebPageLibrary.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QtGlobal>

#include "Base/LoadableModule.h"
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
  QString problem;
  state.make = reinterpret_cast<MakeWebPageView>(
      LoadableModule::resolve(kWebPageLibraryName, kMakeWebPageViewSymbol, &problem));
  if (!state.make)
    qWarning("web pages are shown in the browser: the web page library could not be opened: %s",
             qPrintable(problem));
  return state.make;
}

}  // namespace

namespace WebPageLibrary {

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
