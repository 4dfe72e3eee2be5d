<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>BoardsFooterSection</name>
    <message>
        <source>Boards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished">Erstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Abbrechen</translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished">Alle</translation>
    </message>
</context>
<context>
    <name>CardTextEditor</name>
    <message>
        <source>An empty text is not saved. Type some text, or press Escape to keep the old one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved: the history is not open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CategoryIndicatorButton</name>
    <message>
        <source>Category: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uncategorized</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClipboardHistoryWindowController</name>
    <message>
        <source>Window Position</source>
        <translation type="unfinished">Fensterposition</translation>
    </message>
    <message>
        <source>Under Status Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Floating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dock Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dock Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dock Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dock Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">Schließen</translation>
    </message>
</context>
<context>
    <name>ClipboardRootView</name>
    <message>
        <source>the history is not open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the item is no longer in the history</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopiedFile</name>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a FIFO (named pipe)</source>
        <translation>ein FIFO (benannte Pipe)</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>readable</source>
        <translation>lesbar</translation>
    </message>
    <message>
        <source>not a local file</source>
        <translation>keine lokale Datei</translation>
    </message>
    <message>
        <source>in a hidden folder</source>
        <translation>in einem versteckten Ordner</translation>
    </message>
    <message>
        <source>a private file with several names</source>
        <translation>eine private Datei mit mehreren Namen</translation>
    </message>
    <message>
        <source>a file of a pseudo file system</source>
        <translation>eine Datei eines Pseudo-Dateisystems</translation>
    </message>
    <message>
        <source>above the size limit</source>
        <translation>über der Größengrenze</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>nicht lesbar</translation>
    </message>
</context>
<context>
    <name>CountText</name>
    <message>
        <source>byte</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>Bytes</translation>
    </message>
</context>
<context>
    <name>DetailPanelResizeHandle</name>
    <message>
        <source>Resize detail panel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetailPreviewPanel</name>
    <message>
        <source>Detail Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Larger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transform Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Formatting</source>
        <translation type="unfinished">Formatierung entfernen</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an item to preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Concealed Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text could not be put on the clipboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item could not be put on the clipboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image could not be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No mail program took the item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history is not open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DraggableWindowHandle</name>
    <message>
        <source>Move window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditTextDialog</name>
    <message>
        <source>Edit Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transform Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Formatting</source>
        <translation type="unfinished">Formatierung entfernen</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished">Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished">Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation type="unfinished">Unterstrichen</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Larger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished">Text</translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done (Esc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revert to Original Text and Formatting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpin clipboard entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin clipboard entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished">Kategorie</translation>
    </message>
    <message>
        <source>Smart Categories</source>
        <translation type="unfinished">Intelligente Kategorien</translation>
    </message>
</context>
<context>
    <name>EditTextWindowController</name>
    <message>
        <source>Edit Text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditableRichTextView</name>
    <message>
        <source>Edit text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FilterDropdownMenu</name>
    <message>
        <source>Filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already chosen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FooterBar</name>
    <message>
        <source>Footer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Footer menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide footer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show footer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeaderBar</name>
    <message>
        <source>Header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished">Suchen</translation>
    </message>
    <message>
        <source>List style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-hide enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-hide disabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeaderOverflowPopover</name>
    <message>
        <source>More options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List style</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpCenterPage</name>
    <message>
        <source>Join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join the Zelkora chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat with other users, get help, and share feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the feature request and roadmap board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feature Requests &amp; Roadmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vote on features and submit ideas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash Report Prompts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show a prompt to send crash reports when the app detects an unexpected quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Troubleshooting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagnose Sync Issues</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Sync Debug Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Having sync issues?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the diagnostics tool to identify and fix common sync problems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dump Clipboard Data Menu Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show a &apos;Dump Clipboard Data&apos; option in the tray icon&apos;s right-click menu for debugging clipboard issues</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory Stats Overlay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show live memory stats (app memory, cache counts) in both horizontal and vertical clipboard views</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Thumbnail Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you&apos;re experiencing crashes when viewing clipboard history, clearing the thumbnail cache may help. This won&apos;t delete your clipboard items.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Size &amp;&amp; Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Window Size &amp; Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If windows are appearing off-screen or have incorrect sizes, use this to reset all window positions to their defaults.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Behavior Debugger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Debug Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace what single and double clicks on history items do</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cache Cleared!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position Reset!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HotEdgeIndicatorPanel</name>
    <message>
        <source>Show or hide the clipboard history</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImagePreviewContent</name>
    <message>
        <source>Preview image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IslandFileShelfView</name>
    <message>
        <source>File shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Drop here</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IslandImageShelf</name>
    <message>
        <source>Image shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop here</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IslandPreviewContent</name>
    <message>
        <source>Copied content</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IslandRoundButton</name>
    <message>
        <source>Close</source>
        <translation type="unfinished">Schließen</translation>
    </message>
    <message>
        <source>Detach shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IslandTextShelfView</name>
    <message>
        <source>Copied text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemDragCoordinator</name>
    <message>
        <source>Drag the item again to drop it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemRowDelegate</name>
    <message>
        <source>Design preserved with the copy</source>
        <translation type="unfinished">Gestaltung mit der Kopie erhalten</translation>
    </message>
    <message>
        <source>image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; can&apos;t be found. It may have been moved or deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown Item Type</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalizedStrings</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>−</source>
        <translation>−</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Delete the category “%1”? The items in it stay in your history.</source>
        <translation>Die Kategorie „%1“ löschen? Ihre Einträge bleiben im Verlauf.</translation>
    </message>
    <message>
        <source>Delete Category?</source>
        <translation>Kategorie löschen?</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Add Category</source>
        <translation>Kategorie hinzufügen</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Create Your First Category</source>
        <translation>Erstellen Sie Ihre erste Kategorie</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message>
        <source>Edit Category</source>
        <translation>Kategorie bearbeiten</translation>
    </message>
    <message>
        <source>Display Options</source>
        <translation>Anzeigeoptionen</translation>
    </message>
    <message>
        <source>Make categories to sort your clipboard items into groups of your own.</source>
        <translation>Legen Sie Kategorien an, um die Einträge Ihrer Zwischenablage in eigene Gruppen zu ordnen.</translation>
    </message>
    <message>
        <source>No Custom Categories</source>
        <translation>Keine eigenen Kategorien</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>• Assign an item to a category from its menu.</source>
        <translation>• Weisen Sie einen Eintrag über sein Menü einer Kategorie zu.</translation>
    </message>
    <message>
        <source>• Filter the history by category from the footer.</source>
        <translation>• Filtern Sie den Verlauf in der Fußleiste nach Kategorie.</translation>
    </message>
    <message>
        <source>• Smart categories sort items by their kind on their own.</source>
        <translation>• Intelligente Kategorien ordnen Einträge selbst nach ihrer Art.</translation>
    </message>
    <message>
        <source>• Deleting a category keeps the items that were in it.</source>
        <translation>• Wird eine Kategorie gelöscht, bleiben ihre Einträge erhalten.</translation>
    </message>
    <message>
        <source>Create a new category</source>
        <translation>Eine neue Kategorie erstellen</translation>
    </message>
    <message>
        <source>Delete category</source>
        <translation>Kategorie löschen</translation>
    </message>
    <message>
        <source>Edit category</source>
        <translation>Kategorie bearbeiten</translation>
    </message>
    <message>
        <source>About Categories</source>
        <translation>Über Kategorien</translation>
    </message>
    <message>
        <source>Border width</source>
        <translation>Rahmenbreite</translation>
    </message>
    <message>
        <source>Draw a coloured border around categorised items</source>
        <translation>Einen farbigen Rahmen um Einträge mit Kategorie zeichnen</translation>
    </message>
    <message>
        <source>Show the category&apos;s colour on items</source>
        <translation>Die Farbe der Kategorie an Einträgen zeigen</translation>
    </message>
    <message>
        <source>Show the category&apos;s symbol on items</source>
        <translation>Das Symbol der Kategorie an Einträgen zeigen</translation>
    </message>
    <message>
        <source>Show the category&apos;s name on items</source>
        <translation>Den Namen der Kategorie an Einträgen zeigen</translation>
    </message>
    <message>
        <source>Show Borders</source>
        <translation>Rahmen anzeigen</translation>
    </message>
    <message>
        <source>Show Colors</source>
        <translation>Farben anzeigen</translation>
    </message>
    <message>
        <source>Show Icons</source>
        <translation>Symbole anzeigen</translation>
    </message>
    <message>
        <source>Show Labels</source>
        <translation>Beschriftungen anzeigen</translation>
    </message>
    <message>
        <source>Category Name</source>
        <translation>Name der Kategorie</translation>
    </message>
    <message>
        <source>Enter a category name</source>
        <translation>Geben Sie einen Namen für die Kategorie ein</translation>
    </message>
    <message>
        <source>Custom Categories</source>
        <translation>Eigene Kategorien</translation>
    </message>
    <message>
        <source>Smart Categories</source>
        <translation>Intelligente Kategorien</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Passwörter</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>Mark items of your own categories</source>
        <translation>Einträge Ihrer eigenen Kategorien markieren</translation>
    </message>
    <message>
        <source>Mark items of the smart categories</source>
        <translation>Einträge der intelligenten Kategorien markieren</translation>
    </message>
    <message>
        <source>Smart</source>
        <translation>Intelligent</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Show Indicators For</source>
        <translation>Markierungen anzeigen für</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Show in Files</source>
        <translation>In Dateien zeigen</translation>
    </message>
    <message>
        <source>How long the preview stays before it hides.</source>
        <translation>Wie lange die Vorschau bleibt, bevor sie sich ausblendet.</translation>
    </message>
    <message>
        <source>Hide after</source>
        <translation>Ausblenden nach</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Hide the preview by itself</source>
        <translation>Vorschau selbsttätig ausblenden</translation>
    </message>
    <message>
        <source>Copy Preview</source>
        <translation>Kopiervorschau</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Text Preview</source>
        <translation>Textvorschau</translation>
    </message>
    <message>
        <source>Show a preview after each copy</source>
        <translation>Nach jedem Kopieren eine Vorschau zeigen</translation>
    </message>
    <message>
        <source>Content size</source>
        <translation>Inhaltsgröße</translation>
    </message>
    <message>
        <source>The size of the picture or text shown in the preview.</source>
        <translation>Die Größe des Bildes oder Textes in der Vorschau.</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Show Test Preview</source>
        <translation>Testvorschau zeigen</translation>
    </message>
    <message>
        <source>Try the preview</source>
        <translation>Vorschau ausprobieren</translation>
    </message>
    <message>
        <source>Shows a preview of the program&apos;s icon; nothing is copied</source>
        <translation>Zeigt eine Vorschau des Programmsymbols; nichts wird kopiert</translation>
    </message>
    <message>
        <source>Show the copied text in the preview instead of only its kind.</source>
        <translation>Den kopierten Text in der Vorschau zeigen statt nur seiner Art.</translation>
    </message>
    <message>
        <source>Preview copied text</source>
        <translation>Kopierten Text in der Vorschau zeigen</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>App</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>Angeheftet</translation>
    </message>
    <message>
        <source>Category Filter</source>
        <translation>Kategoriefilter</translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation>Verlauf leeren</translation>
    </message>
    <message>
        <source>History &amp; Snippets Tabs</source>
        <translation>Reiter Verlauf &amp; Textbausteine</translation>
    </message>
    <message>
        <source>Sync Status</source>
        <translation>Synchronisierungsstatus</translation>
    </message>
    <message>
        <source>Pause / Resume</source>
        <translation>Pausieren / Fortsetzen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Capture Text from Screen</source>
        <translation>Text vom Bildschirm erfassen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Vault</source>
        <translation>Tresor</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Snippets</source>
        <translation>Textbausteine</translation>
    </message>
    <message>
        <source>Design preserved with the copy</source>
        <translation>Gestaltung mit der Kopie erhalten</translation>
    </message>
    <message>
        <source>Pause Clipboard</source>
        <translation>Zwischenablage pausieren</translation>
    </message>
    <message>
        <source>Resume Clipboard</source>
        <translation>Zwischenablage fortsetzen</translation>
    </message>
    <message>
        <source>Save All to Vault</source>
        <translation>Alle im Tresor speichern</translation>
    </message>
    <message>
        <source>Save %1 Selected to Vault</source>
        <translation>%1 ausgewählte im Tresor speichern</translation>
    </message>
    <message>
        <source>Awesome!</source>
        <translation>Großartig!</translation>
    </message>
    <message>
        <source>We&apos;d love to hear what you think.</source>
        <translation>Wir würden gern erfahren, was Sie denken.</translation>
    </message>
    <message>
        <source>Enjoying Zelkora?</source>
        <translation>Gefällt Ihnen Zelkora?</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>No thanks</source>
        <translation>Nein, danke</translation>
    </message>
    <message>
        <source>Rate Zelkora</source>
        <translation>Zelkora bewerten</translation>
    </message>
    <message>
        <source>Would you take a moment to rate Zelkora? It helps others find it.</source>
        <translation>Nehmen Sie sich einen Moment Zeit, Zelkora zu bewerten? Das hilft anderen, es zu finden.</translation>
    </message>
    <message>
        <source>Not really</source>
        <translation>Nicht wirklich</translation>
    </message>
    <message>
        <source>Yes!</source>
        <translation>Ja!</translation>
    </message>
    <message>
        <source>Background opacity: %1%</source>
        <translation>Deckkraft des Hintergrunds: %1 %</translation>
    </message>
    <message>
        <source>Item Spacing: %1</source>
        <translation>Abstand der Einträge: %1</translation>
    </message>
    <message>
        <source>Space between items in the list</source>
        <translation>Abstand zwischen den Einträgen der Liste</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparenz</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Durchsichtig</translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation>Deckend</translation>
    </message>
    <message>
        <source>Window opacity: %1%</source>
        <translation>Deckkraft des Fensters: %1 %</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Fehlersuche</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Fixed Card Height</source>
        <translation>Feste Kartenhöhe</translation>
    </message>
    <message>
        <source>Give every card the same height</source>
        <translation>Allen Karten dieselbe Höhe geben</translation>
    </message>
    <message>
        <source>Show a picture and title for copied links</source>
        <translation>Für kopierte Links ein Bild und einen Titel zeigen</translation>
    </message>
    <message>
        <source>Let the link picture fill the card</source>
        <translation>Das Bild des Links die Karte füllen lassen</translation>
    </message>
    <message>
        <source>Fill Card</source>
        <translation>Karte füllen</translation>
    </message>
    <message>
        <source>Link Previews</source>
        <translation>Linkvorschauen</translation>
    </message>
    <message>
        <source>Size of the link preview</source>
        <translation>Größe der Linkvorschau</translation>
    </message>
    <message>
        <source>Link Preview Size</source>
        <translation>Größe der Linkvorschau</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Import/Export</source>
        <translation>Import/Export</translation>
    </message>
    <message>
        <source>Legal</source>
        <translation>Rechtliches</translation>
    </message>
    <message>
        <source>Advanced Layout</source>
        <translation>Erweitertes Layout</translation>
    </message>
    <message>
        <source>Size of the source application&apos;s icon</source>
        <translation>Größe des Symbols der Quellanwendung</translation>
    </message>
    <message>
        <source>App Icon Size: %1</source>
        <translation>Größe des Anwendungssymbols: %1</translation>
    </message>
    <message>
        <source>Border Color</source>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Colour of the cell borders</source>
        <translation>Farbe der Zellrahmen</translation>
    </message>
    <message>
        <source>Draw a border around each item</source>
        <translation>Einen Rahmen um jeden Eintrag zeichnen</translation>
    </message>
    <message>
        <source>Show Cell Borders</source>
        <translation>Zellrahmen anzeigen</translation>
    </message>
    <message>
        <source>Border Width: %1</source>
        <translation>Rahmenbreite: %1</translation>
    </message>
    <message>
        <source>Thickness of the cell borders</source>
        <translation>Stärke der Zellrahmen</translation>
    </message>
    <message>
        <source>Show a larger preview while the pointer rests on an item</source>
        <translation>Eine größere Vorschau zeigen, während der Zeiger auf einem Eintrag ruht</translation>
    </message>
    <message>
        <source>Hover Preview</source>
        <translation>Vorschau beim Überfahren</translation>
    </message>
    <message>
        <source>Let the image fill the card, cropping it</source>
        <translation>Das Bild die Karte füllen lassen und dabei beschneiden</translation>
    </message>
    <message>
        <source>Size of image previews in the list</source>
        <translation>Größe der Bildvorschauen in der Liste</translation>
    </message>
    <message>
        <source>Image Preview Size</source>
        <translation>Größe der Bildvorschau</translation>
    </message>
    <message>
        <source>Show only the beginning of long texts in the hover preview</source>
        <translation>Von langen Texten in der Vorschau beim Überfahren nur den Anfang zeigen</translation>
    </message>
    <message>
        <source>Limit Text Preview Length</source>
        <translation>Länge der Textvorschau begrenzen</translation>
    </message>
    <message>
        <source>Show Rich Text Formatting</source>
        <translation>Formatierung von formatiertem Text anzeigen</translation>
    </message>
    <message>
        <source>Selection Border Width: %1</source>
        <translation>Breite des Auswahlrahmens: %1</translation>
    </message>
    <message>
        <source>Thickness of the border around the selected item</source>
        <translation>Stärke des Rahmens um den ausgewählten Eintrag</translation>
    </message>
    <message>
        <source>Show the icon of the application the item was copied from</source>
        <translation>Das Symbol der Anwendung zeigen, aus der der Eintrag kopiert wurde</translation>
    </message>
    <message>
        <source>Show Source App Icon</source>
        <translation>Symbol der Quellanwendung anzeigen</translation>
    </message>
    <message>
        <source>How many lines of text an item shows</source>
        <translation>Wie viele Textzeilen ein Eintrag zeigt</translation>
    </message>
    <message>
        <source>Text Preview Lines</source>
        <translation>Zeilen der Textvorschau</translation>
    </message>
    <message>
        <source>Show Only Text Items</source>
        <translation>Nur Texteinträge anzeigen</translation>
    </message>
    <message>
        <source>Show the bar at the top of each item</source>
        <translation>Die Leiste oben an jedem Eintrag zeigen</translation>
    </message>
    <message>
        <source>Show Item Title Bar</source>
        <translation>Titelleiste der Einträge anzeigen</translation>
    </message>
    <message>
        <source>Title Bar Style</source>
        <translation>Stil der Titelleiste</translation>
    </message>
    <message>
        <source>How the title bar of each item looks</source>
        <translation>Wie die Titelleiste jedes Eintrags aussieht</translation>
    </message>
    <message>
        <source>Go to setting</source>
        <translation>Zur Einstellung gehen</translation>
    </message>
    <message>
        <source>No settings found</source>
        <translation>Keine Einstellungen gefunden</translation>
    </message>
    <message>
        <source>Search settings</source>
        <translation>Einstellungen durchsuchen</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>Verhalten</translation>
    </message>
    <message>
        <source>Hot Edges and Corners</source>
        <translation>Aktive Kanten und Ecken</translation>
    </message>
    <message>
        <source>Quick Paste</source>
        <translation>Schnelleinfügen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Klang</translation>
    </message>
    <message>
        <source>Status Icon</source>
        <translation>Statussymbol</translation>
    </message>
    <message>
        <source>Copy History Window Position</source>
        <translation>Position des Verlaufsfensters</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Item Toolbar</source>
        <translation>Werkzeugleiste der Einträge</translation>
    </message>
    <message>
        <source>Transformations</source>
        <translation>Umwandlungen</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>Jetzt synchronisieren</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Wird synchronisiert …</translation>
    </message>
    <message>
        <source>App Tint</source>
        <translation>Anwendungsfarbton</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>Minimal</translation>
    </message>
    <message>
        <source>Polished</source>
        <translation>Ausgefeilt</translation>
    </message>
    <message>
        <source>Create Snippet</source>
        <translation>Textbaustein erstellen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>New Snippet</source>
        <translation>Neuer Textbaustein</translation>
    </message>
    <message>
        <source>SNIPPET</source>
        <translation>TEXTBAUSTEIN</translation>
    </message>
    <message>
        <source>Disabled.</source>
        <translation>Deaktiviert.</translation>
    </message>
    <message>
        <source>Scroll folders left</source>
        <translation>Ordner nach links blättern</translation>
    </message>
    <message>
        <source>Scroll folders right</source>
        <translation>Ordner nach rechts blättern</translation>
    </message>
    <message>
        <source>Delete Folder</source>
        <translation>Ordner löschen</translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation>Ordner bearbeiten</translation>
    </message>
    <message>
        <source>Snippets cannot be saved here.</source>
        <translation>Textbausteine können hier nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The changes were not saved: </source>
        <translation>Die Änderungen wurden nicht gespeichert: </translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Edit Snippet</source>
        <translation>Textbaustein bearbeiten</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>The folder was not saved: </source>
        <translation>Der Ordner wurde nicht gespeichert: </translation>
    </message>
    <message>
        <source>Folders cannot be saved here.</source>
        <translation>Ordner können hier nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Snippet Name</source>
        <translation>Name des Textbausteins</translation>
    </message>
    <message>
        <source>Enter snippet name</source>
        <translation>Namen des Textbausteins eingeben</translation>
    </message>
    <message>
        <source>No Folder</source>
        <translation>Kein Ordner</translation>
    </message>
    <message>
        <source>It could not be saved.</source>
        <translation>Er konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The snippet was not saved: </source>
        <translation>Der Textbaustein wurde nicht gespeichert: </translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Snippets are texts you use again and again: signatures, addresses, replies.</source>
        <translation>Textbausteine sind Texte, die Sie immer wieder verwenden: Signaturen, Adressen, Antworten.</translation>
    </message>
    <message>
        <source>Tip: press Option+Z anywhere to open Quick Paste and paste a snippet.</source>
        <translation>Tipp: Drücken Sie überall Option+Z, um das Schnelleinfügen zu öffnen und einen Textbaustein einzufügen.</translation>
    </message>
    <message>
        <source>No Snippets Yet</source>
        <translation>Noch keine Textbausteine</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>The folder “%1” will be deleted. Its snippets stay in the library, outside any folder.</source>
        <translation>Der Ordner „%1“ wird gelöscht. Seine Textbausteine bleiben in der Bibliothek, außerhalb jedes Ordners.</translation>
    </message>
    <message>
        <source>Delete Folder?</source>
        <translation>Ordner löschen?</translation>
    </message>
    <message>
        <source>Fill the circle with the colour</source>
        <translation>Den Kreis mit der Farbe füllen</translation>
    </message>
    <message>
        <source>Emoji</source>
        <translation>Emoji</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Bulleted List</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>Code Block</source>
        <translation>Codeblock</translation>
    </message>
    <message>
        <source>Writing Tools</source>
        <translation>Schreibwerkzeuge</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Numbered List</source>
        <translation>Nummerierte Liste</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Create new snippet</source>
        <translation>Neuen Textbaustein erstellen</translation>
    </message>
    <message>
        <source>Create new folder</source>
        <translation>Neuen Ordner erstellen</translation>
    </message>
    <message>
        <source>Create new snippet folder</source>
        <translation>Neuen Ordner für Textbausteine erstellen</translation>
    </message>
    <message>
        <source>Sort order</source>
        <translation>Sortierung</translation>
    </message>
    <message>
        <source>The snippet library is not available.</source>
        <translation>Die Bibliothek der Textbausteine ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Copy Content</source>
        <translation>Inhalt kopieren</translation>
    </message>
    <message>
        <source>Delete Snippet</source>
        <translation>Textbaustein löschen</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Make Private</source>
        <translation>Privat machen</translation>
    </message>
    <message>
        <source>Make Public</source>
        <translation>Öffentlich machen</translation>
    </message>
    <message>
        <source>Use Snippet</source>
        <translation>Textbaustein verwenden</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Ordnername</translation>
    </message>
    <message>
        <source>Search snippets</source>
        <translation>Textbausteine durchsuchen</translation>
    </message>
    <message>
        <source>Private snippet</source>
        <translation>Privater Textbaustein</translation>
    </message>
    <message>
        <source>History and Snippets tabs</source>
        <translation>Reiter Verlauf und Textbausteine</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privat</translation>
    </message>
    <message>
        <source>Create a new snippet or right-click any history item to save it here.</source>
        <translation>Erstellen Sie einen neuen Textbaustein oder klicken Sie mit der rechten Maustaste auf einen Eintrag des Verlaufs, um ihn hier zu speichern.</translation>
    </message>
    <message>
        <source>No snippets yet</source>
        <translation>Noch keine Textbausteine</translation>
    </message>
    <message>
        <source>Dismiss this tip</source>
        <translation>Diesen Tipp ausblenden</translation>
    </message>
    <message>
        <source>Drag &amp; Drop</source>
        <translation>Ziehen &amp; Ablegen</translation>
    </message>
    <message>
        <source>TIP</source>
        <translation>TIPP</translation>
    </message>
    <message>
        <source>Drag snippets onto folder chips above to organize them into folders.</source>
        <translation>Ziehen Sie Textbausteine auf die Ordner oben, um sie in Ordnern zu ordnen.</translation>
    </message>
    <message>
        <source>Tip: Drag &amp; Drop</source>
        <translation>Tipp: Ziehen &amp; Ablegen</translation>
    </message>
    <message>
        <source>Tip: press Option+Z to paste a snippet from the Quick Paste window.</source>
        <translation>Tipp: Drücken Sie Option+Z, um einen Textbaustein aus dem Fenster Schnelleinfügen einzufügen.</translation>
    </message>
    <message>
        <source>Show History and Snippets tabs in the history window</source>
        <translation>Die Reiter Verlauf und Textbausteine im Verlaufsfenster zeigen</translation>
    </message>
    <message>
        <source>Collections View</source>
        <translation>Sammlungsansicht</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Listenansicht</translation>
    </message>
    <message>
        <source>Studio View</source>
        <translation>Studioansicht</translation>
    </message>
    <message>
        <source>Window Position</source>
        <translation>Fensterposition</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Blueberry</source>
        <translation>Blaubeere</translation>
    </message>
    <message>
        <source>Campfire</source>
        <translation>Lagerfeuer</translation>
    </message>
    <message>
        <source>Candy Shop</source>
        <translation>Süßwarenladen</translation>
    </message>
    <message>
        <source>Crayon Box</source>
        <translation>Malkasten</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Frosted Glass</source>
        <translation>Milchglas</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Glas</translation>
    </message>
    <message>
        <source>Phone App</source>
        <translation>Telefon-App</translation>
    </message>
    <message>
        <source>Lava Lamp</source>
        <translation>Lavalampe</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Strawberry</source>
        <translation>Erdbeere</translation>
    </message>
    <message>
        <source>Remove Link Tracking</source>
        <translation>Link-Tracking entfernen</translation>
    </message>
    <message>
        <source>Format JSON</source>
        <translation>JSON formatieren</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>Kleinbuchstaben</translation>
    </message>
    <message>
        <source>Trim Whitespace</source>
        <translation>Leerraum entfernen</translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation>Großbuchstaben</translation>
    </message>
    <message>
        <source>Put a bullet in front of every line</source>
        <translation>Jeder Zeile einen Aufzählungspunkt voranstellen</translation>
    </message>
    <message>
        <source>Add Bullets</source>
        <translation>Aufzählungspunkte hinzufügen</translation>
    </message>
    <message>
        <source>Number every line</source>
        <translation>Jede Zeile nummerieren</translation>
    </message>
    <message>
        <source>Add Line Numbers</source>
        <translation>Zeilennummern hinzufügen</translation>
    </message>
    <message>
        <source>Decode Base64 to text</source>
        <translation>Base64 in Text dekodieren</translation>
    </message>
    <message>
        <source>Base64 Decode</source>
        <translation>Base64 dekodieren</translation>
    </message>
    <message>
        <source>Encode the text as Base64</source>
        <translation>Den Text als Base64 kodieren</translation>
    </message>
    <message>
        <source>Base64 Encode</source>
        <translation>Base64 kodieren</translation>
    </message>
    <message>
        <source>Join the words, each after the first capitalized</source>
        <translation>Die Wörter zusammenfügen, jedes nach dem ersten großgeschrieben</translation>
    </message>
    <message>
        <source>camelCase</source>
        <translation>camelCase</translation>
    </message>
    <message>
        <source>Capitalize the first letter of every word, lower-case the rest</source>
        <translation>Den ersten Buchstaben jedes Wortes groß-, den Rest kleinschreiben</translation>
    </message>
    <message>
        <source>Capitalize Words</source>
        <translation>Wörter großschreiben</translation>
    </message>
    <message>
        <source>Remove tracking parameters from a link</source>
        <translation>Tracking-Parameter aus einem Link entfernen</translation>
    </message>
    <message>
        <source>Clean URLs</source>
        <translation>URLs bereinigen</translation>
    </message>
    <message>
        <source>Keep copied text as plain text</source>
        <translation>Kopierten Text als reinen Text behalten</translation>
    </message>
    <message>
        <source>Clear Formatting</source>
        <translation>Formatierung entfernen</translation>
    </message>
    <message>
        <source>Put every comma-separated value on a line of its own</source>
        <translation>Jeden durch Kommas getrennten Wert in eine eigene Zeile setzen</translation>
    </message>
    <message>
        <source>Comma List to Lines</source>
        <translation>Kommaliste in Zeilen</translation>
    </message>
    <message>
        <source>Lower-case words joined by full stops</source>
        <translation>Kleingeschriebene, durch Punkte verbundene Wörter</translation>
    </message>
    <message>
        <source>dot.case</source>
        <translation>dot.case</translation>
    </message>
    <message>
        <source>Put an empty line between the lines</source>
        <translation>Eine leere Zeile zwischen die Zeilen setzen</translation>
    </message>
    <message>
        <source>Double-Space Lines</source>
        <translation>Zeilen doppelt setzen</translation>
    </message>
    <message>
        <source>Write line breaks as \n and \r</source>
        <translation>Zeilenumbrüche als \n und \r schreiben</translation>
    </message>
    <message>
        <source>Escape Newlines</source>
        <translation>Zeilenumbrüche maskieren</translation>
    </message>
    <message>
        <source>Escape the characters a regular expression gives a meaning</source>
        <translation>Die Zeichen maskieren, die in regulären Ausdrücken eine Bedeutung haben</translation>
    </message>
    <message>
        <source>Escape for Regex</source>
        <translation>Für Regex maskieren</translation>
    </message>
    <message>
        <source>Keep only the e-mail addresses, one per line</source>
        <translation>Nur die E-Mail-Adressen behalten, eine pro Zeile</translation>
    </message>
    <message>
        <source>Extract Email Addresses</source>
        <translation>E-Mail-Adressen herausziehen</translation>
    </message>
    <message>
        <source>Keep only the numbers, one per line</source>
        <translation>Nur die Zahlen behalten, eine pro Zeile</translation>
    </message>
    <message>
        <source>Extract Numbers</source>
        <translation>Zahlen herausziehen</translation>
    </message>
    <message>
        <source>Keep only the web links, one per line</source>
        <translation>Nur die Weblinks behalten, einen pro Zeile</translation>
    </message>
    <message>
        <source>Extract Links</source>
        <translation>Links herausziehen</translation>
    </message>
    <message>
        <source>Replace matches of a regular expression</source>
        <translation>Treffer eines regulären Ausdrucks ersetzen</translation>
    </message>
    <message>
        <source>Find and Replace</source>
        <translation>Suchen und Ersetzen</translation>
    </message>
    <message>
        <source>Indent JSON, one member per line</source>
        <translation>JSON einrücken, ein Element pro Zeile</translation>
    </message>
    <message>
        <source>Replace the text with a new random UUID</source>
        <translation>Den Text durch eine neue zufällige UUID ersetzen</translation>
    </message>
    <message>
        <source>Generate UUID</source>
        <translation>UUID erzeugen</translation>
    </message>
    <message>
        <source>Read hexadecimal digits back into text</source>
        <translation>Hexadezimalziffern zurück in Text lesen</translation>
    </message>
    <message>
        <source>Hex Decode</source>
        <translation>Hex dekodieren</translation>
    </message>
    <message>
        <source>Write the text&apos;s bytes as hexadecimal digits</source>
        <translation>Die Bytes des Textes als Hexadezimalziffern schreiben</translation>
    </message>
    <message>
        <source>Hex Encode</source>
        <translation>Hex kodieren</translation>
    </message>
    <message>
        <source>Turn HTML entities back into characters</source>
        <translation>HTML-Entitäten zurück in Zeichen verwandeln</translation>
    </message>
    <message>
        <source>HTML Decode</source>
        <translation>HTML dekodieren</translation>
    </message>
    <message>
        <source>Escape the characters HTML gives a meaning</source>
        <translation>Die Zeichen maskieren, die in HTML eine Bedeutung haben</translation>
    </message>
    <message>
        <source>HTML Encode</source>
        <translation>HTML kodieren</translation>
    </message>
    <message>
        <source>Indent every line by four spaces</source>
        <translation>Jede Zeile um vier Leerzeichen einrücken</translation>
    </message>
    <message>
        <source>Indent Lines</source>
        <translation>Zeilen einrücken</translation>
    </message>
    <message>
        <source>Join the lines with commas</source>
        <translation>Die Zeilen mit Kommas verbinden</translation>
    </message>
    <message>
        <source>Join Lines</source>
        <translation>Zeilen verbinden</translation>
    </message>
    <message>
        <source>Lower-case words joined by hyphens</source>
        <translation>Kleingeschriebene, durch Bindestriche verbundene Wörter</translation>
    </message>
    <message>
        <source>kebab-case</source>
        <translation>kebab-case</translation>
    </message>
    <message>
        <source>Lines to Comma List</source>
        <translation>Zeilen in Kommaliste</translation>
    </message>
    <message>
        <source>Convert all letters to small letters</source>
        <translation>Alle Buchstaben in Kleinbuchstaben umwandeln</translation>
    </message>
    <message>
        <source>lowercase</source>
        <translation>kleinbuchstaben</translation>
    </message>
    <message>
        <source>The MD5 digest of the text</source>
        <translation>Der MD5-Hashwert des Textes</translation>
    </message>
    <message>
        <source>MD5 Hash</source>
        <translation>MD5-Hash</translation>
    </message>
    <message>
        <source>Remove the white space from JSON</source>
        <translation>Den Leerraum aus JSON entfernen</translation>
    </message>
    <message>
        <source>Minify JSON</source>
        <translation>JSON verkleinern</translation>
    </message>
    <message>
        <source>aLtErNaTe lOwEr AnD uPpEr CaSe</source>
        <translation>kLeIn- UnD gRoSsBuChStAbEn AbWeChSeLnD</translation>
    </message>
    <message>
        <source>Mocking Case</source>
        <translation>Spottschreibung</translation>
    </message>
    <message>
        <source>Write the text in Morse code</source>
        <translation>Den Text in Morsezeichen schreiben</translation>
    </message>
    <message>
        <source>Morse Code</source>
        <translation>Morsecode</translation>
    </message>
    <message>
        <source>Number the lines that are not empty</source>
        <translation>Die nicht leeren Zeilen nummerieren</translation>
    </message>
    <message>
        <source>Join the words, each capitalized</source>
        <translation>Die Wörter zusammenfügen, jedes großgeschrieben</translation>
    </message>
    <message>
        <source>PascalCase</source>
        <translation>PascalCase</translation>
    </message>
    <message>
        <source>Put a text in front</source>
        <translation>Einen Text voranstellen</translation>
    </message>
    <message>
        <source>Add Prefix</source>
        <translation>Präfix hinzufügen</translation>
    </message>
    <message>
        <source>Text to put in front</source>
        <translation>Voranzustellender Text</translation>
    </message>
    <message>
        <source>Put every line in double quotes</source>
        <translation>Jede Zeile in doppelte Anführungszeichen setzen</translation>
    </message>
    <message>
        <source>Quote Each Line</source>
        <translation>Jede Zeile in Anführungszeichen</translation>
    </message>
    <message>
        <source>Remove accents and other marks from letters</source>
        <translation>Akzente und andere Zeichen von Buchstaben entfernen</translation>
    </message>
    <message>
        <source>Remove Accents</source>
        <translation>Akzente entfernen</translation>
    </message>
    <message>
        <source>Remove every space, tab and line break</source>
        <translation>Alle Leerzeichen, Tabulatoren und Zeilenumbrüche entfernen</translation>
    </message>
    <message>
        <source>Remove All Spacing</source>
        <translation>Allen Leerraum entfernen</translation>
    </message>
    <message>
        <source>Keep only the first of equal lines</source>
        <translation>Von gleichen Zeilen nur die erste behalten</translation>
    </message>
    <message>
        <source>Remove Duplicate Lines</source>
        <translation>Doppelte Zeilen entfernen</translation>
    </message>
    <message>
        <source>Remove lines that are empty or blank</source>
        <translation>Leere Zeilen entfernen</translation>
    </message>
    <message>
        <source>Remove Empty Lines</source>
        <translation>Leere Zeilen entfernen</translation>
    </message>
    <message>
        <source>Turn line breaks into spaces</source>
        <translation>Zeilenumbrüche in Leerzeichen verwandeln</translation>
    </message>
    <message>
        <source>Remove Line Breaks</source>
        <translation>Zeilenumbrüche entfernen</translation>
    </message>
    <message>
        <source>Remove spaces and tabs, keep line breaks</source>
        <translation>Leerzeichen und Tabulatoren entfernen, Zeilenumbrüche behalten</translation>
    </message>
    <message>
        <source>Remove Spaces and Tabs</source>
        <translation>Leerzeichen und Tabulatoren entfernen</translation>
    </message>
    <message>
        <source>Put the last line first</source>
        <translation>Die letzte Zeile an den Anfang stellen</translation>
    </message>
    <message>
        <source>Reverse Lines</source>
        <translation>Zeilen umkehren</translation>
    </message>
    <message>
        <source>Write the characters backwards</source>
        <translation>Die Zeichen rückwärts schreiben</translation>
    </message>
    <message>
        <source>Reverse Text</source>
        <translation>Text umkehren</translation>
    </message>
    <message>
        <source>Put the last word first</source>
        <translation>Das letzte Wort an den Anfang stellen</translation>
    </message>
    <message>
        <source>Reverse Words</source>
        <translation>Wörter umkehren</translation>
    </message>
    <message>
        <source>Shift every letter by 13 places</source>
        <translation>Jeden Buchstaben um 13 Stellen verschieben</translation>
    </message>
    <message>
        <source>ROT13</source>
        <translation>ROT13</translation>
    </message>
    <message>
        <source>Replace curly quotes, dashes and ellipses with plain characters</source>
        <translation>Typografische Anführungszeichen, Striche und Auslassungspunkte durch einfache Zeichen ersetzen</translation>
    </message>
    <message>
        <source>Plain ASCII Punctuation</source>
        <translation>Einfache ASCII-Satzzeichen</translation>
    </message>
    <message>
        <source>Upper-case words joined by underscores</source>
        <translation>Großgeschriebene, durch Unterstriche verbundene Wörter</translation>
    </message>
    <message>
        <source>SCREAMING_SNAKE_CASE</source>
        <translation>SCREAMING_SNAKE_CASE</translation>
    </message>
    <message>
        <source>Capitalize the first letter of every sentence</source>
        <translation>Den ersten Buchstaben jedes Satzes großschreiben</translation>
    </message>
    <message>
        <source>Sentence case</source>
        <translation>Satzanfang groß</translation>
    </message>
    <message>
        <source>The SHA-256 digest of the text</source>
        <translation>Der SHA-256-Hashwert des Textes</translation>
    </message>
    <message>
        <source>SHA-256 Hash</source>
        <translation>SHA-256-Hash</translation>
    </message>
    <message>
        <source>Put the lines in a random order</source>
        <translation>Die Zeilen in eine zufällige Reihenfolge bringen</translation>
    </message>
    <message>
        <source>Shuffle Lines</source>
        <translation>Zeilen mischen</translation>
    </message>
    <message>
        <source>Make a lower-case, hyphenated name for links</source>
        <translation>Einen kleingeschriebenen Namen mit Bindestrichen für Links bilden</translation>
    </message>
    <message>
        <source>Slugify</source>
        <translation>Slug bilden</translation>
    </message>
    <message>
        <source>Turn straight quotes into curly quotes</source>
        <translation>Gerade Anführungszeichen in typografische verwandeln</translation>
    </message>
    <message>
        <source>Smart Quotes</source>
        <translation>Typografische Anführungszeichen</translation>
    </message>
    <message>
        <source>Lower-case words joined by underscores</source>
        <translation>Kleingeschriebene, durch Unterstriche verbundene Wörter</translation>
    </message>
    <message>
        <source>snake_case</source>
        <translation>snake_case</translation>
    </message>
    <message>
        <source>Sort the lines alphabetically</source>
        <translation>Die Zeilen alphabetisch sortieren</translation>
    </message>
    <message>
        <source>Sort Lines</source>
        <translation>Zeilen sortieren</translation>
    </message>
    <message>
        <source>Replace every four spaces with a tab</source>
        <translation>Je vier Leerzeichen durch einen Tabulator ersetzen</translation>
    </message>
    <message>
        <source>Spaces to Tabs</source>
        <translation>Leerzeichen in Tabulatoren</translation>
    </message>
    <message>
        <source>Remove HTML tags, keep the text</source>
        <translation>HTML-Tags entfernen, den Text behalten</translation>
    </message>
    <message>
        <source>Strip HTML Tags</source>
        <translation>HTML-Tags entfernen</translation>
    </message>
    <message>
        <source>Remove Markdown marks, keep the text</source>
        <translation>Markdown-Zeichen entfernen, den Text behalten</translation>
    </message>
    <message>
        <source>Strip Markdown</source>
        <translation>Markdown entfernen</translation>
    </message>
    <message>
        <source>Put a text after</source>
        <translation>Einen Text anhängen</translation>
    </message>
    <message>
        <source>Add Suffix</source>
        <translation>Suffix hinzufügen</translation>
    </message>
    <message>
        <source>Text to put after</source>
        <translation>Anzuhängender Text</translation>
    </message>
    <message>
        <source>Replace every tab with four spaces</source>
        <translation>Jeden Tabulator durch vier Leerzeichen ersetzen</translation>
    </message>
    <message>
        <source>Tabs to Spaces</source>
        <translation>Tabulatoren in Leerzeichen</translation>
    </message>
    <message>
        <source>Capitalize the first letter of every word</source>
        <translation>Den ersten Buchstaben jedes Wortes großschreiben</translation>
    </message>
    <message>
        <source>Title Case</source>
        <translation>Überschriftenschreibung</translation>
    </message>
    <message>
        <source>Collapse runs of white space into one space</source>
        <translation>Folgen von Leerraum zu einem Leerzeichen zusammenfassen</translation>
    </message>
    <message>
        <source>Trim Spaces</source>
        <translation>Leerzeichen kürzen</translation>
    </message>
    <message>
        <source>Remove white space at the start of every line</source>
        <translation>Leerraum am Anfang jeder Zeile entfernen</translation>
    </message>
    <message>
        <source>Trim Leading Whitespace</source>
        <translation>Führenden Leerraum entfernen</translation>
    </message>
    <message>
        <source>Remove line breaks at the end of the text</source>
        <translation>Zeilenumbrüche am Ende des Textes entfernen</translation>
    </message>
    <message>
        <source>Trim Trailing Newlines</source>
        <translation>Abschließende Zeilenumbrüche entfernen</translation>
    </message>
    <message>
        <source>Remove white space at the end of the text</source>
        <translation>Leerraum am Ende des Textes entfernen</translation>
    </message>
    <message>
        <source>Trim Trailing Spaces</source>
        <translation>Abschließende Leerzeichen entfernen</translation>
    </message>
    <message>
        <source>Remove white space at the end of every line</source>
        <translation>Leerraum am Ende jeder Zeile entfernen</translation>
    </message>
    <message>
        <source>Trim Trailing Spaces on All Lines</source>
        <translation>Abschließende Leerzeichen aller Zeilen entfernen</translation>
    </message>
    <message>
        <source>Turn \n and \r into line breaks</source>
        <translation>\n und \r in Zeilenumbrüche verwandeln</translation>
    </message>
    <message>
        <source>Unescape Newlines</source>
        <translation>Zeilenumbrüche demaskieren</translation>
    </message>
    <message>
        <source>Remove one level of indentation from every line</source>
        <translation>Eine Einrückungsebene von jeder Zeile entfernen</translation>
    </message>
    <message>
        <source>Unindent Lines</source>
        <translation>Einrückung verringern</translation>
    </message>
    <message>
        <source>Convert all letters to capitals</source>
        <translation>Alle Buchstaben in Großbuchstaben umwandeln</translation>
    </message>
    <message>
        <source>UPPERCASE</source>
        <translation>GROSSBUCHSTABEN</translation>
    </message>
    <message>
        <source>Decode percent-encoded text</source>
        <translation>Prozentkodierten Text dekodieren</translation>
    </message>
    <message>
        <source>URL Decode</source>
        <translation>URL dekodieren</translation>
    </message>
    <message>
        <source>Percent-encode the text for a link</source>
        <translation>Den Text für einen Link prozentkodieren</translation>
    </message>
    <message>
        <source>URL Encode</source>
        <translation>URL kodieren</translation>
    </message>
    <message>
        <source>Count the words, characters and lines</source>
        <translation>Die Wörter, Zeichen und Zeilen zählen</translation>
    </message>
    <message>
        <source>Word Count</source>
        <translation>Wörter zählen</translation>
    </message>
    <message>
        <source>Put the text in square brackets</source>
        <translation>Den Text in eckige Klammern setzen</translation>
    </message>
    <message>
        <source>Wrap in Brackets</source>
        <translation>In eckige Klammern setzen</translation>
    </message>
    <message>
        <source>Put the text in parentheses</source>
        <translation>Den Text in runde Klammern setzen</translation>
    </message>
    <message>
        <source>Wrap in Parentheses</source>
        <translation>In runde Klammern setzen</translation>
    </message>
    <message>
        <source>Put the text in double quotes</source>
        <translation>Den Text in doppelte Anführungszeichen setzen</translation>
    </message>
    <message>
        <source>Wrap in Quotes</source>
        <translation>In Anführungszeichen setzen</translation>
    </message>
    <message>
        <source>Put the text in single quotes</source>
        <translation>Den Text in einfache Anführungszeichen setzen</translation>
    </message>
    <message>
        <source>Wrap in Single Quotes</source>
        <translation>In einfache Anführungszeichen setzen</translation>
    </message>
    <message>
        <source>Clear Vault…</source>
        <translation>Tresor leeren …</translation>
    </message>
    <message>
        <source>Clear Vault</source>
        <translation>Tresor leeren</translation>
    </message>
    <message>
        <source>Remove all %1 files from the vault? This cannot be undone.</source>
        <translation>Alle %1 Dateien aus dem Tresor entfernen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Remove the 1 file from the vault? This cannot be undone.</source>
        <translation>Die eine Datei aus dem Tresor entfernen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Include Text Items</source>
        <translation>Texteinträge einschließen</translation>
    </message>
    <message>
        <source>Vault Save Complete</source>
        <translation>Im Tresor gespeichert</translation>
    </message>
    <message>
        <source>Save All Items</source>
        <translation>Alle Einträge speichern</translation>
    </message>
    <message>
        <source>Save Selected Items</source>
        <translation>Ausgewählte Einträge speichern</translation>
    </message>
    <message>
        <source>Vault Size</source>
        <translation>Größe des Tresors</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Keeps what you copy, as many items as you choose</source>
        <translation>Behält, was Sie kopieren, so viele Einträge, wie Sie wählen</translation>
    </message>
    <message>
        <source>Clipboard History</source>
        <translation>Verlauf der Zwischenablage</translation>
    </message>
    <message>
        <source>Keep important items accessible</source>
        <translation>Wichtige Einträge griffbereit halten</translation>
    </message>
    <message>
        <source>Pin Favorites</source>
        <translation>Favoriten anheften</translation>
    </message>
    <message>
        <source>Find anything in your clipboard</source>
        <translation>Alles in Ihrer Zwischenablage finden</translation>
    </message>
    <message>
        <source>Drag and drop preview files</source>
        <translation>Dateien der Vorschau ziehen und ablegen</translation>
    </message>
    <message>
        <source>Instant Search</source>
        <translation>Sofortsuche</translation>
    </message>
    <message>
        <source>Transform text with custom rules</source>
        <translation>Text mit eigenen Regeln umwandeln</translation>
    </message>
    <message>
        <source>Text Transformations</source>
        <translation>Textumwandlungen</translation>
    </message>
    <message>
        <source>Mirror your history to your own cloud database</source>
        <translation>Ihren Verlauf in Ihre eigene Cloud-Datenbank spiegeln</translation>
    </message>
    <message>
        <source>Key Features</source>
        <translation>Die wichtigsten Funktionen</translation>
    </message>
    <message>
        <source>Your clipboard, upgraded. Instantly recall anything you&apos;ve copied — text, files, images, links, even audio.</source>
        <translation>Ihre Zwischenablage, verbessert. Holen Sie alles sofort zurück, was Sie kopiert haben – Text, Dateien, Bilder, Links, sogar Audio.</translation>
    </message>
    <message>
        <source>Zelkora will start automatically</source>
        <translation>Zelkora startet automatisch</translation>
    </message>
    <message>
        <source>Keep your clipboard history ready the moment you log in.</source>
        <translation>Halten Sie den Verlauf Ihrer Zwischenablage ab der Anmeldung bereit.</translation>
    </message>
    <message>
        <source>Start Zelkora Automatically</source>
        <translation>Zelkora automatisch starten</translation>
    </message>
    <message>
        <source>Start at Login</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Personalized appearance</source>
        <translation>Persönliche Darstellung</translation>
    </message>
    <message>
        <source>Clipboard history ready to use</source>
        <translation>Verlauf der Zwischenablage einsatzbereit</translation>
    </message>
    <message>
        <source>Optimized for your workflow</source>
        <translation>Auf Ihre Arbeitsweise abgestimmt</translation>
    </message>
    <message>
        <source>Open Copy History</source>
        <translation>Verlauf öffnen</translation>
    </message>
    <message>
        <source>Your clipboard history is now smarter, faster, and fully customized.</source>
        <translation>Der Verlauf Ihrer Zwischenablage ist jetzt klüger, schneller und ganz auf Sie eingestellt.</translation>
    </message>
    <message>
        <source>You&apos;re All Set</source>
        <translation>Alles bereit</translation>
    </message>
    <message>
        <source>Welcome to Zelkora</source>
        <translation>Willkommen bei Zelkora</translation>
    </message>
    <message>
        <source>Got It!</source>
        <translation>Verstanden!</translation>
    </message>
    <message>
        <source>Thank you for using Zelkora!</source>
        <translation>Danke, dass Sie Zelkora verwenden!</translation>
    </message>
    <message>
        <source>What&apos;s New in Zelkora</source>
        <translation>Neuigkeiten in Zelkora</translation>
    </message>
    <message>
        <source>Not Pinned</source>
        <translation>Nicht angeheftet</translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation>Kopiert!</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Delete the saved report file</source>
        <translation>Die gespeicherte Berichtsdatei löschen</translation>
    </message>
    <message>
        <source>Build a report of the program&apos;s version, system, settings and recent log lines. It is saved as a text file in your Documents folder, under Zelkora Bug Reports, and goes nowhere else unless you pass it on. It holds no clipboard content.</source>
        <translation>Erstellen Sie einen Bericht mit der Version des Programms, dem System, den Einstellungen und den letzten Protokollzeilen. Er wird als Textdatei in Ihrem Ordner Dokumente unter „Zelkora Bug Reports“ gespeichert und gelangt nirgendwohin sonst, solange Sie ihn nicht weitergeben. Er enthält keine Inhalte der Zwischenablage.</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Open a mail to %1 with the report attached</source>
        <translation>Eine E-Mail an %1 mit dem Bericht im Anhang öffnen</translation>
    </message>
    <message>
        <source>Generate Bug Report</source>
        <translation>Fehlerbericht erstellen</translation>
    </message>
    <message>
        <source>Generating…</source>
        <translation>Wird erstellt …</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Show the saved report in the file manager</source>
        <translation>Den gespeicherten Bericht in der Dateiverwaltung zeigen</translation>
    </message>
    <message>
        <source>Save to File</source>
        <translation>In Datei speichern</translation>
    </message>
    <message>
        <source>Choose where to save the bug report</source>
        <translation>Wählen Sie, wo der Fehlerbericht gespeichert wird</translation>
    </message>
    <message>
        <source>Save Bug Report</source>
        <translation>Fehlerbericht speichern</translation>
    </message>
    <message>
        <source>Read it through before sending: it holds no clipboard content.</source>
        <translation>Lesen Sie ihn vor dem Senden durch: Er enthält keine Inhalte der Zwischenablage.</translation>
    </message>
    <message>
        <source>Bug Reports</source>
        <translation>Fehlerberichte</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansehen</translation>
    </message>
    <message>
        <source>The report as it was saved: copy it or save it elsewhere to pass it on</source>
        <translation>Der Bericht, wie er gespeichert wurde: Kopieren Sie ihn oder speichern Sie ihn anderswo, um ihn weiterzugeben</translation>
    </message>
    <message>
        <source>Bug Report</source>
        <translation>Fehlerbericht</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>Build Date</source>
        <translation>Erstellungsdatum</translation>
    </message>
    <message>
        <source>Join other Zelkora users to ask questions and share tips.</source>
        <translation>Treffen Sie andere Nutzer von Zelkora, um Fragen zu stellen und Tipps zu teilen.</translation>
    </message>
    <message>
        <source>Visit Forum</source>
        <translation>Forum besuchen</translation>
    </message>
    <message>
        <source>Questions, answers and tips from other users</source>
        <translation>Fragen, Antworten und Tipps anderer Nutzer</translation>
    </message>
    <message>
        <source>Community Forum</source>
        <translation>Community-Forum</translation>
    </message>
    <message>
        <source>Open the Zelkora community forum</source>
        <translation>Das Community-Forum von Zelkora öffnen</translation>
    </message>
    <message>
        <source>Community</source>
        <translation>Community</translation>
    </message>
    <message>
        <source>The welcome tour shows the main features again; What&apos;s New lists the changes of this version.</source>
        <translation>Die Willkommenstour zeigt die wichtigsten Funktionen noch einmal; Neuigkeiten listet die Änderungen dieser Version auf.</translation>
    </message>
    <message>
        <source>Guides</source>
        <translation>Anleitungen</translation>
    </message>
    <message>
        <source>Show Welcome</source>
        <translation>Willkommen zeigen</translation>
    </message>
    <message>
        <source>Welcome tour</source>
        <translation>Willkommenstour</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message>
        <source>Changes in this version</source>
        <translation>Änderungen in dieser Version</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Mehr erfahren</translation>
    </message>
    <message>
        <source>Your clipboard history on your phone</source>
        <translation>Der Verlauf Ihrer Zwischenablage auf Ihrem Telefon</translation>
    </message>
    <message>
        <source>Zelkora Mobile</source>
        <translation>Zelkora Mobile</translation>
    </message>
    <message>
        <source>Zelkora on the Phone</source>
        <translation>Zelkora auf dem Telefon</translation>
    </message>
    <message>
        <source>Zelkora on Facebook</source>
        <translation>Zelkora auf Facebook</translation>
    </message>
    <message>
        <source>Follow Zelkora</source>
        <translation>Zelkora folgen</translation>
    </message>
    <message>
        <source>Zelkora on X</source>
        <translation>Zelkora auf X</translation>
    </message>
    <message>
        <source>Copy the address</source>
        <translation>Die Adresse kopieren</translation>
    </message>
    <message>
        <source>Write to us and describe what happened; a bug report helps us find the cause.</source>
        <translation>Schreiben Sie uns und beschreiben Sie, was geschehen ist; ein Fehlerbericht hilft uns, die Ursache zu finden.</translation>
    </message>
    <message>
        <source>Need help?</source>
        <translation>Brauchen Sie Hilfe?</translation>
    </message>
    <message>
        <source>We usually answer within two working days.</source>
        <translation>Wir antworten meist innerhalb von zwei Werktagen.</translation>
    </message>
    <message>
        <source>Help &amp; Support</source>
        <translation>Hilfe &amp; Support</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
</context>
<context>
    <name>NotchHoverFeedbackPanel</name>
    <message>
        <source>Notch hover feedback</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotchHoverFeedbackView</name>
    <message>
        <source>Notch hover feedback</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OmniscientAppFilterBar</name>
    <message>
        <source>Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished">Alle</translation>
    </message>
</context>
<context>
    <name>OmniscientCollectionView</name>
    <message>
        <source>Search the collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small Cards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium Cards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large Cards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compact Spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal Spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relaxed Spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List View</source>
        <translation type="unfinished">Listenansicht</translation>
    </message>
    <message>
        <source>Studio View</source>
        <translation type="unfinished">Studioansicht</translation>
    </message>
    <message>
        <source>Collection View</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OmniscientDetailView</name>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code</source>
        <translation type="unfinished">Code</translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished">Text</translation>
    </message>
    <message>
        <source>Item Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">Schließen</translation>
    </message>
    <message>
        <source>Copy &amp;&amp; Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished">Löschen</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OmniscientGridView</name>
    <message>
        <source>Items</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OmniscientSidebarView</name>
    <message>
        <source>Collections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippets</source>
        <translation type="unfinished">Textbausteine</translation>
    </message>
    <message>
        <source>All Snippets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished">Verlauf</translation>
    </message>
    <message>
        <source>All History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories</source>
        <translation type="unfinished">Kategorien</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation type="unfinished">Anwendungen</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Trash</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OmniscientSnippetGridView</name>
    <message>
        <source>Snippets</source>
        <translation type="unfinished">Textbausteine</translation>
    </message>
    <message>
        <source>Use Snippet</source>
        <translation type="unfinished">Textbaustein verwenden</translation>
    </message>
    <message>
        <source>Copy Content</source>
        <translation type="unfinished">Inhalt kopieren</translation>
    </message>
    <message>
        <source>Edit Snippet</source>
        <translation type="unfinished">Textbaustein bearbeiten</translation>
    </message>
    <message>
        <source>Make Public</source>
        <translation type="unfinished">Öffentlich machen</translation>
    </message>
    <message>
        <source>Make Private</source>
        <translation type="unfinished">Privat machen</translation>
    </message>
    <message>
        <source>Delete Snippet</source>
        <translation type="unfinished">Textbaustein löschen</translation>
    </message>
</context>
<context>
    <name>OmniscientTrashGridView</name>
    <message>
        <source>Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The trash is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OmniscientWindowController</name>
    <message>
        <source>Collection View</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OverflowMenuButton</name>
    <message>
        <source>More options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List style</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasteStackItemRow</name>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from the stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next to paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasteStackView</name>
    <message>
        <source>%1 remaining</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">Schließen</translation>
    </message>
    <message>
        <source>Paste order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Newest first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oldest first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy items to add them to the stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste stack items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste to pop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasteStackWindowController</name>
    <message>
        <source>Resize</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>This build of Zelkora was made without playback: a build with the packages qt6-multimedia-dev and libgstreamer1.0-dev installed plays sounds and films here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback needs the packages %1: install them to play sounds and films here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only files on this computer can be played.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is no longer there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uncategorized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Copy %n Items</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Merge %n Items</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %n Items</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy as Plain Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Recognized Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Text…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as Snippet…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as File…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished">Löschen</translation>
    </message>
    <message>
        <source>file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No content to display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing file URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open this link with another application?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last 3 Months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished">Text</translation>
    </message>
</context>
<context>
    <name>QtMediaPlayer</name>
    <message>
        <source>The file cannot be played.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickLookHelper</name>
    <message>
        <source>Quick Preview: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickLookMediaView</name>
    <message>
        <source>Artwork</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveFileWriting</name>
    <message>
        <source>only %1 of %2 bytes could be written</source>
        <translation>nur %1 von %2 Bytes konnten geschrieben werden</translation>
    </message>
    <message>
        <source>not every byte could be written</source>
        <translation>nicht alle Bytes konnten geschrieben werden</translation>
    </message>
    <message>
        <source>the file could not be written out</source>
        <translation>die Datei konnte nicht vollständig geschrieben werden</translation>
    </message>
</context>
<context>
    <name>SearchTokenCapsule</name>
    <message>
        <source>Remove filter %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectableText</name>
    <message>
        <source>Preview text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to open in browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>… %1 not shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more characters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShelfXButton</name>
    <message>
        <source>Remove top shelf item</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnippetEditSheet</name>
    <message>
        <source>Edit Snippet</source>
        <translation type="unfinished">Textbaustein bearbeiten</translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished">Titel</translation>
    </message>
    <message>
        <source>Content</source>
        <translation type="unfinished">Inhalt</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished">Ordner</translation>
    </message>
    <message>
        <source>No Folder</source>
        <translation type="unfinished">Kein Ordner</translation>
    </message>
    <message>
        <source>Private</source>
        <translation type="unfinished">Privat</translation>
    </message>
    <message>
        <source>The snippet library is not available.</source>
        <translation type="unfinished">Die Bibliothek der Textbausteine ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>The snippet could not be saved: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SplitCopyDialog</name>
    <message>
        <source>(empty)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delimiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a delimiter, e.g. , or \n</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished">Vorschau</translation>
    </message>
    <message>
        <source>Trim whitespace from each item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove spaces and line breaks at both ends of each piece</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip empty items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave out pieces with nothing in them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep delimiter in results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End every piece but the last with the delimiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore case when matching delimiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match the delimiter in capitals and small letters alike</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Abbrechen</translation>
    </message>
    <message>
        <source>Preview (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>items</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabSelectorView</name>
    <message>
        <source>History and Snippets</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TagPopoverView</name>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished">Bearbeiten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextPreviewPopoverManager</name>
    <message>
        <source>Preview</source>
        <translation type="unfinished">Vorschau</translation>
    </message>
</context>
<context>
    <name>TitleBarAccessibility</name>
    <message>
        <source>Item buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Copy Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Item Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in Files</source>
        <translation type="unfinished">In Dateien zeigen</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Reading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished">Löschen</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToastPresenter</name>
    <message>
        <source>Sync failed: %1</source>
        <translation>Synchronisierung fehlgeschlagen: %1</translation>
    </message>
</context>
<context>
    <name>TokenSuggestionPopover</name>
    <message>
        <source>Filter suggestions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TokenizedSearchField</name>
    <message>
        <source>Search</source>
        <translation type="unfinished">Suchen</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter suggestions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebPreviewPanel</name>
    <message>
        <source>Web Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">Schließen</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WelcomeWindow</name>
    <message>
        <source>Start at login could not be changed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Zelkora Anytime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click the Zelkora icon in the system tray to open your clipboard history anytime.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access your clipboard instantly from anywhere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished">+</translation>
    </message>
    <message>
        <source>Try it now!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Quick Paste panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Paste with Alt+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press Alt+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick Your List Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch the list change as you select different styles!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Sample Entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Clipboard Across Your Computers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora keeps your history in its cloud database: the one built into Zelkora, or a PostgreSQL server you choose in the settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before You Turn Sync On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Great! Zelkora will sync with these settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Sync Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for updates automatically</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
