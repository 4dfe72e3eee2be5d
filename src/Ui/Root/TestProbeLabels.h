// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class TestProbe;

// What the program did, in three texts that take no room on screen: the last action, the event
// log and the last drag preview, for UI tests to read.
class TestProbeLabels : public QWidget {
 public:
  TestProbeLabels(TestProbe& probe, QWidget* parent);
};
