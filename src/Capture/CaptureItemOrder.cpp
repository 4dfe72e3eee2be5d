// SPDX-License-Identifier: GPL-3.0-or-later
#include "Capture/CaptureItemOrder.h"

#include <memory>

#include "Base/Dispatch.h"

CaptureItemOrder::CaptureItemOrder() { m_worker.setMaxThreadCount(1); }

CaptureItemOrder::~CaptureItemOrder() { finishAll(); }

void CaptureItemOrder::add(const ClipboardItemPtr& item, Adder adder) {
  if (m_slots.empty()) {
    if (adder && item) adder(item);
    return;
  }
  std::promise<Finish> ready;
  ready.set_value([item] { return item; });
  m_slots.push_back({ready.get_future().share(), std::move(adder)});
}

void CaptureItemOrder::addLater(std::function<Finish()> work, Adder adder) {
  auto task = std::make_shared<std::packaged_task<Finish()>>(std::move(work));
  m_slots.push_back({task->get_future().share(), std::move(adder)});
  QObject* context = &m_context;
  m_worker.start([this, task, context] {
    (*task)();
    Dispatch::mainAsync(context, [this] { handOver(false); });
  });
}

void CaptureItemOrder::finishAll() {
  handOver(true);
  m_worker.waitForDone();
}

void CaptureItemOrder::handOver(bool wait) {
  // An adder that copies again (a paste stack, say) cannot start a second hand-over inside this.
  if (m_handingOver) return;
  m_handingOver = true;
  while (!m_slots.empty()) {
    Slot& front = m_slots.front();
    if (!wait && front.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) break;
    Slot slot = std::move(front);
    m_slots.pop_front();
    Finish finish;
    try {
      finish = slot.result.get();
    } catch (...) {
      // Work that threw adds nothing; the items after it are not held up.
      continue;
    }
    const ClipboardItemPtr item = finish ? finish() : nullptr;
    if (item && slot.adder) slot.adder(item);
  }
  m_handingOver = false;
}
