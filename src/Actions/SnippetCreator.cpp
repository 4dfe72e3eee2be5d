// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions/SnippetCreator.h"

namespace {
SnippetCreator* g_shared = nullptr;
}

// Null until setShared() is given a creator, and again after setShared(nullptr).
SnippetCreator* SnippetCreator::shared() { return g_shared; }
void SnippetCreator::setShared(SnippetCreator* creator) { g_shared = creator; }
