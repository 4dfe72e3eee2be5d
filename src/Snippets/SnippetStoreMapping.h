// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Actions/SnippetLibrary.h"
#include "Store/StoredSnippet.h"
#include "Store/StoredSnippetFolder.h"
#include "Store/StoreQuery.h"

class StoreConnection;

// The bridge between the records and their "Snippet" and "SnippetFolder" rows. Deleting is soft:
// a deleted row stays, marked isLocallyDeleted, and the live requests leave it out; writing a
// record with the same id brings its row back. Writes are pending in the context until the
// caller saves it.
namespace SnippetStoreMapping {

Snippet toSnippet(const StoredSnippet& row);
// False for a private row whose sealed values the loaded key cannot open (no key yet, say).
bool isReadable(const StoredSnippet& row);
// What the user is told when a private snippet could not be encrypted.
QString privateSnippetNotStoredMessage();
SnippetFolder toSnippetFolder(const StoredSnippetFolder& row);

// Live snippets, most recently used first; live folders by sortOrder.
StoreQuery activeSnippetsRequest();
StoreQuery activeFoldersRequest();

// Writes the record into the row of its id (a new row when there is none, also one marked
// deleted is reused and revived), with modifiedAt now. A snippet's stored sortOrder and a
// folder's stored createdAt stay as they are on an existing row. A private snippet's text, rich
// text and picture are sealed with the content key; without one nothing is written (nothing in
// the clear) and `error` says why; so too for a private row the loaded key cannot open.
std::optional<StoredSnippet> writeSnippet(const Snippet& snippet, StoreConnection& context,
                                          QString* error = nullptr);
StoredSnippetFolder writeFolder(const SnippetFolder& folder, StoreConnection& context);

// Marks the row of the id deleted (modifiedAt now); false when the lookup failed (`error`).
bool markSnippetDeleted(const QUuid& id, StoreConnection& context, QString* error = nullptr);
bool markFolderDeleted(const QUuid& id, StoreConnection& context, QString* error = nullptr);

}  // namespace SnippetStoreMapping
