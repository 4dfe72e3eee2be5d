// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/DialogTitleFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

// Room beside the title for the frame's buttons (close, maximise, minimise, menu) and margins.
constexpr int kFrameButtonsWidth = 150;
const char* const kSpacerProperty = "zelkoraTitleSpacer";

}  // namespace

DialogTitleFit::DialogTitleFit(QObject* parent) : QObject(parent) {
  if (qApp) qApp->installEventFilter(this);
}

DialogTitleFit::~DialogTitleFit() {
  if (qApp) qApp->removeEventFilter(this);
}

int DialogTitleFit::widthForTitle(const QString& title) {
  // Title bars set their text a little larger and bolder than the text of the window.
  QFont font = QApplication::font();
  font.setBold(true);
  if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * 1.1);
  return QFontMetrics(font).horizontalAdvance(title) + kFrameButtonsWidth;
}

void DialogTitleFit::fit(QWidget* dialog) {
  if (!dialog || dialog->windowTitle().isEmpty()) return;
  const int wanted = widthForTitle(dialog->windowTitle());
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
    // A message box sizes itself from its layout (a minimum width is overridden): a spacer of
    // the wanted width in a row of its own holds it open.
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (!grid) return;
    auto* spacer = static_cast<QSpacerItem*>(box->property(kSpacerProperty).value<void*>());
    if (!spacer) {
      spacer = new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
      grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
      box->setProperty(kSpacerProperty, QVariant::fromValue(static_cast<void*>(spacer)));
    } else {
      spacer->changeSize(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    grid->invalidate();
    box->adjustSize();
    return;
  }
  if (dialog->width() >= wanted) return;
  dialog->setMinimumWidth(qMin(wanted, dialog->maximumWidth()));
  dialog->resize(qMax(dialog->width(), dialog->minimumWidth()), dialog->height());
}

bool DialogTitleFit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && dialog->isWindow()) fit(dialog);
  }
  return QObject::eventFilter(watched, event);
}
