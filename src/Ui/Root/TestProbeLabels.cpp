// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/TestProbeLabels.h"

#include <QLabel>
#include <QVBoxLayout>

#include "Diagnostics/TestProbe.h"

// Mirrors three texts of the probe in labels that UI tests can find by object name or accessible
// name. Each label starts with the probe's current text and then follows the matching change
// signal.
TestProbeLabels::TestProbeLabels(TestProbe& probe, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("testProbeLabels"));
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  const auto label = [&](const char* identifier, const QString& text,
                         void (TestProbe::*changed)(const QString&)) {
    auto* shown = new QLabel(text, this);
    shown->setObjectName(QLatin1String(identifier));
    shown->setAccessibleName(QLatin1String(identifier));
    // The text is also the accessible description, so both must change together below.
    shown->setAccessibleDescription(text);
    shown->setAlignment(Qt::AlignCenter);
    stack->addWidget(shown);
    // The label is the connection's context, so the connection ends when the label is destroyed.
    connect(&probe, changed, shown, [shown](const QString& now) {
      shown->setText(now);
      shown->setAccessibleDescription(now);
    });
  };
  label("testProbeLastAction", probe.lastAction(), &TestProbe::lastActionChanged);
  label("testProbeEventLog", probe.eventLog(), &TestProbe::eventLogChanged);
  label("testProbeDragPreview", probe.lastDragPreviewInfo(), &TestProbe::lastDragPreviewInfoChanged);
  // Zero size keeps the labels out of sight, while show() leaves them unhidden.
  setGeometry(0, 0, 0, 0);
  show();
}

