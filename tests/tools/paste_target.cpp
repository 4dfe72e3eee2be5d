// SPDX-License-Identifier: GPL-3.0-or-later
// A small client that receives pastes: one line edit in a window. Prints "ready <window id>"
// once the line edit has the keyboard focus, then "text:<text>" after every change of its text
// and "keys:<chord>" for every key pressed with Ctrl held, with the modifiers held with it
// (Ctrl+V, Ctrl+Shift+V, Ctrl+Alt+Shift+V).
//
//   paste_target [--app-id ID]
//
// --app-id: the application id a Wayland compositor shows for the window (a terminal's, to be
// treated as one).
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

class KeyLog : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if ((key->modifiers() & Qt::ControlModifier) && key->key() != Qt::Key_Control &&
          key->key() != Qt::Key_Shift && key->key() != Qt::Key_Alt && key->key() != Qt::Key_Meta) {
        const QKeyCombination combination(key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier |
                                                              Qt::AltModifier | Qt::MetaModifier),
                                          Qt::Key(key->key()));
        std::printf("keys:%s\n",
                    QKeySequence(combination).toString(QKeySequence::PortableText).toUtf8().constData());
        std::fflush(stdout);
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--app-id") == 0) QGuiApplication::setDesktopFileName(QString::fromUtf8(argv[i + 1]));
  QLineEdit edit;
  KeyLog keys;
  edit.installEventFilter(&keys);
  edit.setWindowTitle(QStringLiteral("paste target"));
  edit.resize(400, 40);
  QObject::connect(&edit, &QLineEdit::textChanged, [](const QString& text) {
    std::printf("text:%s\n", text.toUtf8().constData());
    std::fflush(stdout);
  });
  edit.show();
  edit.activateWindow();
  edit.raise();
  QTimer ready;
  QObject::connect(&ready, &QTimer::timeout, [&] {
    if (!edit.isActiveWindow() || !edit.hasFocus()) return;
    std::printf("ready %llu\n", static_cast<unsigned long long>(edit.winId()));
    std::fflush(stdout);
    ready.stop();
  });
  ready.start(20);
  return app.exec();
}
