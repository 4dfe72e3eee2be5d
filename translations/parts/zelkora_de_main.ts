<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AudioCard</name>
    <message>
        <source>Audio file: %1</source>
        <translation>Audiodatei: %1</translation>
    </message>
    <message>
        <source>%1 by %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>%1, from %2</source>
        <translation>%1, aus %2</translation>
    </message>
    <message>
        <source>%1, duration %2</source>
        <translation>%1, Dauer %2</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
</context>
<context>
    <name>BoardsFooterSection</name>
    <message>
        <source>Boards</source>
        <translation>Sammlungen</translation>
    </message>
    <message>
        <source>Create Board</source>
        <translation>Sammlung erstellen</translation>
    </message>
    <message>
        <source>Board name</source>
        <translation>Name der Sammlung</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
</context>
<context>
    <name>CardContextMenu</name>
    <message>
        <source>Item actions</source>
        <translation>Eintragsaktionen</translation>
    </message>
    <message numerus="yes">
        <source>Copy %n Items</source>
        <translation>
            <numerusform>%n Eintrag kopieren</numerusform>
            <numerusform>%n Einträge kopieren</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Merge %n Items</source>
        <translation>
            <numerusform>%n Eintrag zusammenführen</numerusform>
            <numerusform>%n Einträge zusammenführen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %n Items</source>
        <translation>
            <numerusform>%n Eintrag löschen</numerusform>
            <numerusform>%n Einträge löschen</numerusform>
        </translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation>Als reinen Text einfügen</translation>
    </message>
    <message>
        <source>Copy as Plain Text</source>
        <translation>Als reinen Text kopieren</translation>
    </message>
    <message>
        <source>Paste Recognized Text</source>
        <translation>Erkannten Text einfügen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Quick Preview</source>
        <translation>Schnellvorschau</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analysieren</translation>
    </message>
    <message>
        <source>Edit Text…</source>
        <translation>Text bearbeiten …</translation>
    </message>
    <message>
        <source>Split Text</source>
        <translation>Text aufteilen</translation>
    </message>
    <message>
        <source>Save as Snippet…</source>
        <translation>Als Textbaustein speichern …</translation>
    </message>
    <message>
        <source>Save as File…</source>
        <translation>Als Datei speichern …</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>CardFileContent</name>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
</context>
<context>
    <name>CardPainter</name>
    <message>
        <source>OBJECT</source>
        <translation>OBJEKT</translation>
    </message>
    <message>
        <source>VIDEO</source>
        <translation>VIDEO</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>TEXT+IMAGE</source>
        <translation>TEXT+BILD</translation>
    </message>
    <message>
        <source>IMAGE</source>
        <translation>BILD</translation>
    </message>
    <message>
        <source>AUDIO</source>
        <translation>AUDIO</translation>
    </message>
    <message>
        <source>LINK</source>
        <translation>LINK</translation>
    </message>
    <message>
        <source>COLOR</source>
        <translation>FARBE</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>ITEM</source>
        <translation>EINTRAG</translation>
    </message>
</context>
<context>
    <name>CardTextEditor</name>
    <message>
        <source>Item text</source>
        <translation>Eintragstext</translation>
    </message>
    <message>
        <source>Edit error</source>
        <translation>Bearbeitungsfehler</translation>
    </message>
    <message>
        <source>the history is not open</source>
        <translation>der Verlauf ist nicht geöffnet</translation>
    </message>
    <message>
        <source>An empty text is not saved. Type some text, or press Escape to keep the old one.</source>
        <translation>Ein leerer Text wird nicht gespeichert. Geben Sie Text ein oder drücken Sie Esc, um den bisherigen zu behalten.</translation>
    </message>
    <message>
        <source>Not saved: the history is not open</source>
        <translation>Nicht gespeichert: Der Verlauf ist nicht geöffnet</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Nicht gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>CardView</name>
    <message>
        <source>Save Text</source>
        <translation>Text speichern</translation>
    </message>
    <message>
        <source>Edit Text</source>
        <translation>Text bearbeiten</translation>
    </message>
</context>
<context>
    <name>CategoryFilterDropdown</name>
    <message>
        <source>All Categories</source>
        <translation>Alle Kategorien</translation>
    </message>
    <message>
        <source>Category filter</source>
        <translation>Kategoriefilter</translation>
    </message>
    <message>
        <source>Filtering by: %1</source>
        <translation>Gefiltert nach: %1</translation>
    </message>
    <message>
        <source>Filter by category</source>
        <translation>Nach Kategorie filtern</translation>
    </message>
</context>
<context>
    <name>ChromeItemOrder</name>
    <message>
        <source>List Style Toggle</source>
        <translation>Listenstil umschalten</translation>
    </message>
    <message>
        <source>More Options</source>
        <translation>Weitere Optionen</translation>
    </message>
    <message>
        <source>Boards</source>
        <translation>Sammlungen</translation>
    </message>
</context>
<context>
    <name>ClipboardHistoryWindowController</name>
    <message>
        <source>Clipboard History</source>
        <translation>Zwischenablage-Verlauf</translation>
    </message>
    <message>
        <source>Window Position</source>
        <translation>Fensterposition</translation>
    </message>
    <message>
        <source>Under Status Bar</source>
        <translation>Unter der Leiste</translation>
    </message>
    <message>
        <source>Floating</source>
        <translation>Frei schwebend</translation>
    </message>
    <message>
        <source>Dock Left</source>
        <translation>Links andocken</translation>
    </message>
    <message>
        <source>Dock Right</source>
        <translation>Rechts andocken</translation>
    </message>
    <message>
        <source>Dock Top</source>
        <translation>Oben andocken</translation>
    </message>
    <message>
        <source>Dock Bottom</source>
        <translation>Unten andocken</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ClipboardInspectorWindow</name>
    <message>
        <source>Clipboard Data</source>
        <translation>Daten der Zwischenablage</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Decoded</source>
        <translation>Dekodiert</translation>
    </message>
    <message>
        <source>Raw Hex</source>
        <translation>Rohdaten (hex)</translation>
    </message>
    <message>
        <source>%1 report</source>
        <translation>Bericht „%1“</translation>
    </message>
    <message>
        <source>Copy Current Tab</source>
        <translation>Aktuellen Reiter kopieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ClipboardRootView</name>
    <message>
        <source>Clipboard history</source>
        <translation>Zwischenablage-Verlauf</translation>
    </message>
    <message>
        <source>History items</source>
        <translation>Verlaufseinträge</translation>
    </message>
    <message>
        <source>Select an item to save it as a snippet</source>
        <translation>Wählen Sie einen Eintrag, um ihn als Textbaustein zu speichern</translation>
    </message>
    <message>
        <source>the history is not open</source>
        <translation>der Verlauf ist nicht geöffnet</translation>
    </message>
    <message>
        <source>the item is no longer in the history</source>
        <translation>der Eintrag ist nicht mehr im Verlauf</translation>
    </message>
</context>
<context>
    <name>CopyStackWindowController</name>
    <message>
        <source>Drop here</source>
        <translation>Hier ablegen</translation>
    </message>
</context>
<context>
    <name>DetachedCardView</name>
    <message>
        <source>Sticky note text</source>
        <translation>Text des Notizzettels</translation>
    </message>
    <message>
        <source>Sticky note card</source>
        <translation>Notizzettel-Karte</translation>
    </message>
</context>
<context>
    <name>DetachedStickyNoteWindow</name>
    <message>
        <source>Sticky Note</source>
        <translation>Notizzettel</translation>
    </message>
</context>
<context>
    <name>DraggableWindowHandle</name>
    <message>
        <source>Move window</source>
        <translation>Fenster verschieben</translation>
    </message>
</context>
<context>
    <name>DynamicIslandPanel</name>
    <message>
        <source>Copy Preview</source>
        <translation>Kopiervorschau</translation>
    </message>
</context>
<context>
    <name>EnhancedReviewDialog</name>
    <message>
        <source>App Review</source>
        <translation>App-Bewertung</translation>
    </message>
</context>
<context>
    <name>FooterBar</name>
    <message>
        <source>Footer</source>
        <translation>Fußleiste</translation>
    </message>
    <message>
        <source>More options</source>
        <translation>Weitere Optionen</translation>
    </message>
    <message>
        <source>Footer menu</source>
        <translation>Fußleistenmenü</translation>
    </message>
    <message>
        <source>Disable Zelkora</source>
        <translation>Zelkora deaktivieren</translation>
    </message>
    <message>
        <source>Enable Zelkora</source>
        <translation>Zelkora aktivieren</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>Filter by category</source>
        <translation>Nach Kategorie filtern</translation>
    </message>
    <message>
        <source>Clipboard Vault</source>
        <translation>Zwischenablage-Tresor</translation>
    </message>
    <message>
        <source>Boards</source>
        <translation>Sammlungen</translation>
    </message>
    <message>
        <source>Capture screen text</source>
        <translation>Bildschirmtext erfassen</translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation>Verlauf leeren</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>Jetzt synchronisieren</translation>
    </message>
    <message>
        <source>Filter by Category</source>
        <translation>Nach Kategorie filtern</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Hide Boards</source>
        <translation>Sammlungen ausblenden</translation>
    </message>
    <message>
        <source>Show Boards</source>
        <translation>Sammlungen einblenden</translation>
    </message>
    <message>
        <source>Capture Screen Text</source>
        <translation>Bildschirmtext erfassen</translation>
    </message>
    <message>
        <source>Save All to Vault</source>
        <translation>Alle im Tresor speichern</translation>
    </message>
    <message>
        <source>Include Text Items</source>
        <translation>Texteinträge einbeziehen</translation>
    </message>
    <message>
        <source>Hide footer</source>
        <translation>Fußleiste ausblenden</translation>
    </message>
    <message>
        <source>Show footer</source>
        <translation>Fußleiste einblenden</translation>
    </message>
</context>
<context>
    <name>FooterText</name>
    <message>
        <source>Just now</source>
        <translation>Gerade eben</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation>vor %1 Min.</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation>vor %1 Std.</translation>
    </message>
    <message>
        <source>🔄 Syncing clipboard items...</source>
        <translation>🔄 Zwischenablage-Einträge werden synchronisiert ...</translation>
    </message>
    <message>
        <source>Sync ⚪ Not synced yet</source>
        <translation>Synchronisierung ⚪ Noch nicht synchronisiert</translation>
    </message>
    <message>
        <source>Sync ✅ Ready</source>
        <translation>Synchronisierung ✅ Bereit</translation>
    </message>
    <message>
        <source>Sync ❌ Error: %1</source>
        <translation>Synchronisierung ❌ Fehler: %1</translation>
    </message>
    <message>
        <source>
Last sync: %1</source>
        <translation>
Letzte Synchronisierung: %1</translation>
    </message>
    <message>
        <source>

Click to sync now</source>
        <translation>

Klicken Sie, um jetzt zu synchronisieren</translation>
    </message>
</context>
<context>
    <name>HeaderBar</name>
    <message>
        <source>Header</source>
        <translation>Kopfleiste</translation>
    </message>
    <message>
        <source>Hide search</source>
        <translation>Suche ausblenden</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>List style</source>
        <translation>Listenstil</translation>
    </message>
    <message>
        <source>More options</source>
        <translation>Weitere Optionen</translation>
    </message>
    <message>
        <source>Pin window</source>
        <translation>Fenster anheften</translation>
    </message>
    <message>
        <source>Auto-hide</source>
        <translation>Automatisch ausblenden</translation>
    </message>
    <message>
        <source>Auto-hide enabled</source>
        <translation>Automatisch ausblenden ein</translation>
    </message>
    <message>
        <source>Auto-hide disabled</source>
        <translation>Automatisch ausblenden aus</translation>
    </message>
</context>
<context>
    <name>HeaderLayout</name>
    <message>
        <source>Switch to card view</source>
        <translation>Zur Kartenansicht wechseln</translation>
    </message>
    <message>
        <source>Switch to normal list view</source>
        <translation>Zur normalen Listenansicht wechseln</translation>
    </message>
    <message>
        <source>Switch to minimal list view</source>
        <translation>Zur minimalen Listenansicht wechseln</translation>
    </message>
</context>
<context>
    <name>HeaderOverflowPopover</name>
    <message>
        <source>Floating Window</source>
        <translation>Freies Fenster</translation>
    </message>
    <message>
        <source>Left Edge</source>
        <translation>Linker Rand</translation>
    </message>
    <message>
        <source>Right Edge</source>
        <translation>Rechter Rand</translation>
    </message>
    <message>
        <source>Top Edge</source>
        <translation>Oberer Rand</translation>
    </message>
    <message>
        <source>Bottom Edge</source>
        <translation>Unterer Rand</translation>
    </message>
    <message>
        <source>More options</source>
        <translation>Weitere Optionen</translation>
    </message>
    <message>
        <source>Auto-hide enabled</source>
        <translation>Automatisch ausblenden ein</translation>
    </message>
    <message>
        <source>Auto-hide disabled</source>
        <translation>Automatisch ausblenden aus</translation>
    </message>
    <message>
        <source>List style</source>
        <translation>Listenstil</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>Minimal</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karten</translation>
    </message>
</context>
<context>
    <name>HotEdgeIndicatorPanel</name>
    <message>
        <source>Show or hide the clipboard history</source>
        <translation>Zwischenablage-Verlauf ein- oder ausblenden</translation>
    </message>
</context>
<context>
    <name>IslandFileShelfView</name>
    <message>
        <source>File shelf</source>
        <translation>Dateiablage</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>Drop here</source>
        <translation>Hier ablegen</translation>
    </message>
</context>
<context>
    <name>IslandImageShelf</name>
    <message>
        <source>Image shelf</source>
        <translation>Bildablage</translation>
    </message>
    <message>
        <source>Drop here</source>
        <translation>Hier ablegen</translation>
    </message>
</context>
<context>
    <name>IslandPreviewContent</name>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>No content to display</source>
        <translation>Kein Inhalt zum Anzeigen</translation>
    </message>
    <message>
        <source>Unsupported content</source>
        <translation>Nicht unterstützter Inhalt</translation>
    </message>
    <message>
        <source>Missing file URL</source>
        <translation>Dateiadresse fehlt</translation>
    </message>
    <message>
        <source>Copied content</source>
        <translation>Kopierter Inhalt</translation>
    </message>
</context>
<context>
    <name>IslandRoundButton</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Detach shelf</source>
        <translation>Ablage lösen</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Lösen</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Anheften</translation>
    </message>
</context>
<context>
    <name>IslandTextShelfView</name>
    <message>
        <source>Copied text</source>
        <translation>Kopierter Text</translation>
    </message>
</context>
<context>
    <name>ItemDragCoordinator</name>
    <message>
        <source>Drag the item again to drop it.</source>
        <translation>Ziehen Sie den Eintrag erneut, um ihn abzulegen.</translation>
    </message>
</context>
<context>
    <name>ItemRowDelegate</name>
    <message>
        <source>Design preserved with the copy</source>
        <translation>Gestaltung mit der Kopie erhalten</translation>
    </message>
    <message>
        <source>image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Untitled video</source>
        <translation>Unbenanntes Video</translation>
    </message>
    <message>
        <source>Untitled image</source>
        <translation>Unbenanntes Bild</translation>
    </message>
    <message>
        <source>%1 Files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>&quot;%1&quot; can&apos;t be found. It may have been moved or deleted.</source>
        <translation>„%1“ wurde nicht gefunden. Die Datei wurde möglicherweise verschoben oder gelöscht.</translation>
    </message>
    <message>
        <source>Unknown Item Type</source>
        <translation>Unbekannter Eintragstyp</translation>
    </message>
</context>
<context>
    <name>KeyboardSymbols</name>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>AltGr</source>
        <translation>AltGr</translation>
    </message>
    <message>
        <source>Compose</source>
        <translation>Compose</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Shift+Print</source>
        <translation>Umschalt+Druck</translation>
    </message>
    <message>
        <source>Alt+Print</source>
        <translation>Alt+Druck</translation>
    </message>
    <message>
        <source>Shift+Super+Print</source>
        <translation>Umschalt+Super+Druck</translation>
    </message>
    <message>
        <source>Ctrl+Alt+Shift+R</source>
        <translation>Strg+Alt+Umschalt+R</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>Alt+F2</source>
        <translation>Alt+F2</translation>
    </message>
    <message>
        <source>Ctrl+Alt+T</source>
        <translation>Strg+Alt+T</translation>
    </message>
    <message>
        <source>Alt+Tab</source>
        <translation>Alt+Tab</translation>
    </message>
    <message>
        <source>Alt+`</source>
        <translation>Alt+`</translation>
    </message>
    <message>
        <source>Super+D</source>
        <translation>Super+D</translation>
    </message>
    <message>
        <source>Super+L</source>
        <translation>Super+L</translation>
    </message>
    <message>
        <source>Ctrl+Alt+Del</source>
        <translation>Strg+Alt+Entf</translation>
    </message>
    <message>
        <source>Ctrl+Alt+F3</source>
        <translation>Strg+Alt+F3</translation>
    </message>
    <message>
        <source>Ctrl+Shift+U</source>
        <translation>Strg+Umschalt+U</translation>
    </message>
    <message>
        <source>Ctrl+.</source>
        <translation>Strg+.</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Strg+N</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Strg+O</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Strg+S</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Strg+Umschalt+S</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Strg+P</translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation>Strg+W</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Strg+Q</translation>
    </message>
    <message>
        <source>Alt+F4</source>
        <translation>Alt+F4</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Strg+C</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Strg+V</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Strg+X</translation>
    </message>
    <message>
        <source>Ctrl+Shift+V</source>
        <translation>Strg+Umschalt+V</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Strg+Z</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Strg+Umschalt+Z</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Strg+A</translation>
    </message>
    <message>
        <source>Ctrl+Shift+C</source>
        <translation>Strg+Umschalt+C</translation>
    </message>
    <message>
        <source>Shift+Ins</source>
        <translation>Umschalt+Einfg</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Strg+F</translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation>Strg+G</translation>
    </message>
    <message>
        <source>Ctrl+Shift+G</source>
        <translation>Strg+Umschalt+G</translation>
    </message>
    <message>
        <source>Ctrl+H</source>
        <translation>Strg+H</translation>
    </message>
    <message>
        <source>Super+Up</source>
        <translation>Super+Hoch</translation>
    </message>
    <message>
        <source>Super+Down</source>
        <translation>Super+Runter</translation>
    </message>
    <message>
        <source>Super+H</source>
        <translation>Super+H</translation>
    </message>
    <message>
        <source>Super+Left</source>
        <translation>Super+Links</translation>
    </message>
    <message>
        <source>Super+Right</source>
        <translation>Super+Rechts</translation>
    </message>
    <message>
        <source>Alt+F7</source>
        <translation>Alt+F7</translation>
    </message>
    <message>
        <source>Alt+F8</source>
        <translation>Alt+F8</translation>
    </message>
    <message>
        <source>Super+PgUp</source>
        <translation>Super+Bild auf</translation>
    </message>
    <message>
        <source>Super+PgDown</source>
        <translation>Super+Bild ab</translation>
    </message>
    <message>
        <source>Ctrl+Alt+Left</source>
        <translation>Strg+Alt+Links</translation>
    </message>
    <message>
        <source>Ctrl+Alt+Right</source>
        <translation>Strg+Alt+Rechts</translation>
    </message>
    <message>
        <source>Alt+Home</source>
        <translation>Alt+Pos1</translation>
    </message>
    <message>
        <source>Alt+Up</source>
        <translation>Alt+Hoch</translation>
    </message>
    <message>
        <source>Alt+Left</source>
        <translation>Alt+Links</translation>
    </message>
    <message>
        <source>Alt+Right</source>
        <translation>Alt+Rechts</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Strg+L</translation>
    </message>
    <message>
        <source>Ctrl+Shift+N</source>
        <translation>Strg+Umschalt+N</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Shift+Del</source>
        <translation>Umschalt+Entf</translation>
    </message>
    <message>
        <source>Alt+Return</source>
        <translation>Alt+Eingabe</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Strg+T</translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation>Strg+B</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Strg+I</translation>
    </message>
    <message>
        <source>Ctrl+U</source>
        <translation>Strg+U</translation>
    </message>
    <message>
        <source>Ctrl+K</source>
        <translation>Strg+K</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Strg+E</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Strg+R</translation>
    </message>
    <message>
        <source>Ctrl+J</source>
        <translation>Strg+J</translation>
    </message>
    <message>
        <source>Ctrl+]</source>
        <translation>Strg+]</translation>
    </message>
    <message>
        <source>Ctrl+[</source>
        <translation>Strg+[</translation>
    </message>
    <message>
        <source>Ctrl+M</source>
        <translation>Strg+M</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Ctrl+Home</source>
        <translation>Strg+Pos1</translation>
    </message>
    <message>
        <source>Ctrl+End</source>
        <translation>Strg+Ende</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Strg+Links</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Strg+Rechts</translation>
    </message>
    <message>
        <source>Shift+Home</source>
        <translation>Umschalt+Pos1</translation>
    </message>
    <message>
        <source>Shift+End</source>
        <translation>Umschalt+Ende</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Home</source>
        <translation>Strg+Umschalt+Pos1</translation>
    </message>
    <message>
        <source>Ctrl+Shift+End</source>
        <translation>Strg+Umschalt+Ende</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Left</source>
        <translation>Strg+Umschalt+Links</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Right</source>
        <translation>Strg+Umschalt+Rechts</translation>
    </message>
    <message>
        <source>Ctrl+Backspace</source>
        <translation>Strg+Rücktaste</translation>
    </message>
    <message>
        <source>Ctrl+Del</source>
        <translation>Strg+Entf</translation>
    </message>
    <message>
        <source>Ctrl+Shift+T</source>
        <translation>Strg+Umschalt+T</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Strg+Umschalt+R</translation>
    </message>
    <message>
        <source>Ctrl+Tab</source>
        <translation>Strg+Tab</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Tab</source>
        <translation>Strg+Umschalt+Tab</translation>
    </message>
    <message>
        <source>Alt+1…8</source>
        <translation>Alt+1…8</translation>
    </message>
    <message>
        <source>Ctrl+Shift+P</source>
        <translation>Strg+Umschalt+P</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Strg+D</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Y</source>
        <translation>Strg+Umschalt+Y</translation>
    </message>
    <message>
        <source>Alt+Super+S</source>
        <translation>Alt+Super+S</translation>
    </message>
    <message>
        <source>Alt+Super+8</source>
        <translation>Alt+Super+8</translation>
    </message>
    <message>
        <source>Alt+Super+=</source>
        <translation>Alt+Super+=</translation>
    </message>
    <message>
        <source>Alt+Super+-</source>
        <translation>Alt+Super+-</translation>
    </message>
    <message>
        <source>Super+=</source>
        <translation>Super+=</translation>
    </message>
    <message>
        <source>Super+-</source>
        <translation>Super+-</translation>
    </message>
    <message>
        <source>Ctrl+Super+I</source>
        <translation>Strg+Super+I</translation>
    </message>
</context>
<context>
    <name>MinimalRowText</name>
    <message>
        <source>Multiple images (%1)</source>
        <translation>Mehrere Bilder (%1)</translation>
    </message>
    <message>
        <source>now</source>
        <translation>jetzt</translation>
    </message>
    <message>
        <source>%1m</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>%1h</source>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Audio file</source>
        <translation>Audiodatei</translation>
    </message>
    <message>
        <source>Clipboard item</source>
        <translation>Zwischenablage-Eintrag</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Multiple images</source>
        <translation>Mehrere Bilder</translation>
    </message>
</context>
<context>
    <name>NotchHoverFeedbackPanel</name>
    <message>
        <source>Notch hover feedback</source>
        <translation>Rückmeldung beim Überfahren der Kerbe</translation>
    </message>
</context>
<context>
    <name>NotchHoverFeedbackView</name>
    <message>
        <source>Notch hover feedback</source>
        <translation>Rückmeldung beim Überfahren der Kerbe</translation>
    </message>
</context>
<context>
    <name>OmniscientAppFilterBar</name>
    <message>
        <source>Applications</source>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>Scroll left</source>
        <translation>Nach links blättern</translation>
    </message>
    <message>
        <source>Scroll right</source>
        <translation>Nach rechts blättern</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
</context>
<context>
    <name>OmniscientCollectionView</name>
    <message>
        <source>Search the collection</source>
        <translation>Sammlung durchsuchen</translation>
    </message>
    <message>
        <source>List style</source>
        <translation>Listenstil</translation>
    </message>
    <message>
        <source>Grid Options</source>
        <translation>Rasteroptionen</translation>
    </message>
    <message>
        <source>Small Cards</source>
        <translation>Kleine Karten</translation>
    </message>
    <message>
        <source>Medium Cards</source>
        <translation>Mittlere Karten</translation>
    </message>
    <message>
        <source>Large Cards</source>
        <translation>Große Karten</translation>
    </message>
    <message>
        <source>Compact Spacing</source>
        <translation>Kompakte Abstände</translation>
    </message>
    <message>
        <source>Normal Spacing</source>
        <translation>Normale Abstände</translation>
    </message>
    <message>
        <source>Relaxed Spacing</source>
        <translation>Großzügige Abstände</translation>
    </message>
    <message>
        <source>Clear Filters</source>
        <translation>Filter zurücksetzen</translation>
    </message>
    <message>
        <source>More options</source>
        <translation>Weitere Optionen</translation>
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
        <source>Collection View</source>
        <translation>Sammlungsansicht</translation>
    </message>
</context>
<context>
    <name>OmniscientDateFilters</name>
    <message>
        <source>All Time</source>
        <translation>Gesamter Zeitraum</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>This Month</source>
        <translation>Dieser Monat</translation>
    </message>
    <message>
        <source>Last 3 Months</source>
        <translation>Letzte 3 Monate</translation>
    </message>
    <message>
        <source>This Year</source>
        <translation>Dieses Jahr</translation>
    </message>
</context>
<context>
    <name>OmniscientDetailView</name>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Item Details</source>
        <translation>Eintragsdetails</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Copy &amp;&amp; Close</source>
        <translation>Kopieren &amp;&amp; schließen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Lösen</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Anheften</translation>
    </message>
</context>
<context>
    <name>OmniscientGridView</name>
    <message>
        <source>Items</source>
        <translation>Einträge</translation>
    </message>
</context>
<context>
    <name>OmniscientItemSnippets</name>
    <message>
        <source>Text Snippet</source>
        <translation>Textbaustein</translation>
    </message>
    <message>
        <source>Snippet %1</source>
        <translation>Textbaustein %1</translation>
    </message>
</context>
<context>
    <name>OmniscientSidebarView</name>
    <message>
        <source>Collections</source>
        <translation>Sammlungen</translation>
    </message>
    <message>
        <source>Snippets</source>
        <translation>Textbausteine</translation>
    </message>
    <message>
        <source>All Snippets</source>
        <translation>Alle Textbausteine</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>All History</source>
        <translation>Gesamter Verlauf</translation>
    </message>
    <message>
        <source>Content Type</source>
        <translation>Inhaltstyp</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>Delete Category</source>
        <translation>Kategorie löschen</translation>
    </message>
    <message>
        <source>Restore All</source>
        <translation>Alle wiederherstellen</translation>
    </message>
    <message>
        <source>Empty Trash</source>
        <translation>Papierkorb leeren</translation>
    </message>
</context>
<context>
    <name>OmniscientSnippetGridView</name>
    <message>
        <source>Snippets</source>
        <translation>Textbausteine</translation>
    </message>
    <message>
        <source>Use Snippet</source>
        <translation>Textbaustein verwenden</translation>
    </message>
    <message>
        <source>Copy Content</source>
        <translation>Inhalt kopieren</translation>
    </message>
    <message>
        <source>Edit Snippet</source>
        <translation>Textbaustein bearbeiten</translation>
    </message>
    <message>
        <source>Make Public</source>
        <translation>Öffentlich machen</translation>
    </message>
    <message>
        <source>Make Private</source>
        <translation>Privat machen</translation>
    </message>
    <message>
        <source>Delete Snippet</source>
        <translation>Textbaustein löschen</translation>
    </message>
</context>
<context>
    <name>OmniscientTrashDelegate</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
</context>
<context>
    <name>OmniscientTrashGridView</name>
    <message>
        <source>Trash</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>Restore All</source>
        <translation>Alle wiederherstellen</translation>
    </message>
    <message>
        <source>Empty Trash</source>
        <translation>Papierkorb leeren</translation>
    </message>
    <message>
        <source>The trash is empty</source>
        <translation>Der Papierkorb ist leer</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>Endgültig löschen</translation>
    </message>
</context>
<context>
    <name>OmniscientWindowController</name>
    <message>
        <source>Collection View</source>
        <translation>Sammlungsansicht</translation>
    </message>
</context>
<context>
    <name>ReviewPromptPresenter</name>
    <message>
        <source>App Review</source>
        <translation>App-Bewertung</translation>
    </message>
</context>
<context>
    <name>ShelfXButton</name>
    <message>
        <source>Remove top shelf item</source>
        <translation>Obersten Ablage-Eintrag entfernen</translation>
    </message>
</context>
<context>
    <name>SnippetEditSheet</name>
    <message>
        <source>Edit Snippet</source>
        <translation>Textbaustein bearbeiten</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>No Folder</source>
        <translation>Kein Ordner</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privat</translation>
    </message>
    <message>
        <source>The snippet library is not available.</source>
        <translation>Die Textbaustein-Sammlung ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>The snippet could not be saved: </source>
        <translation>Der Textbaustein konnte nicht gespeichert werden: </translation>
    </message>
</context>
<context>
    <name>StatusBarController</name>
    <message>
        <source>Zelkora Menu</source>
        <translation>Zelkora-Menü</translation>
    </message>
    <message>
        <source>Clipboard History</source>
        <translation>Zwischenablage-Verlauf</translation>
    </message>
</context>
<context>
    <name>StatusBarStrings</name>
    <message>
        <source>Add Bookmark</source>
        <translation>Lesezeichen hinzufügen</translation>
    </message>
    <message>
        <source>Go to Address Bar</source>
        <translation>Zur Adressleiste</translation>
    </message>
    <message>
        <source>Centre (LibreOffice)</source>
        <translation>Zentriert (LibreOffice)</translation>
    </message>
    <message>
        <source>Align Left (LibreOffice)</source>
        <translation>Linksbündig (LibreOffice)</translation>
    </message>
    <message>
        <source>Align Right (LibreOffice)</source>
        <translation>Rechtsbündig (LibreOffice)</translation>
    </message>
    <message>
        <source>Alternate</source>
        <translation>Alternativ (Alt)</translation>
    </message>
    <message>
        <source>Third-Level Characters</source>
        <translation>Zeichen der dritten Ebene</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Shift+Tab</source>
        <translation>Umschalt+Tab</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Feststelltaste</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Barrierefreiheit</translation>
    </message>
    <message>
        <source>Arrow Keys</source>
        <translation>Pfeiltasten</translation>
    </message>
    <message>
        <source>Web Browser</source>
        <translation>Webbrowser</translation>
    </message>
    <message>
        <source>Edit and Clipboard</source>
        <translation>Bearbeiten und Zwischenablage</translation>
    </message>
    <message>
        <source>Editing Keys</source>
        <translation>Bearbeitungstasten</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>File Manager</source>
        <translation>Dateiverwaltung</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Text Formatting</source>
        <translation>Textformatierung</translation>
    </message>
    <message>
        <source>Modifier Keys</source>
        <translation>Sondertasten</translation>
    </message>
    <message>
        <source>Navigation Keys</source>
        <translation>Navigationstasten</translation>
    </message>
    <message>
        <source>Screen Capture</source>
        <translation>Bildschirmaufnahme</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Arbeitsfläche</translation>
    </message>
    <message>
        <source>Text Navigation</source>
        <translation>Textnavigation</translation>
    </message>
    <message>
        <source>Windows and Workspaces</source>
        <translation>Fenster und Arbeitsflächen</translation>
    </message>
    <message>
        <source>Clear Formatting (LibreOffice)</source>
        <translation>Formatierung entfernen (LibreOffice)</translation>
    </message>
    <message>
        <source>Close the Window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Close Tab</source>
        <translation>Tab schließen</translation>
    </message>
    <message>
        <source>Close Window or Tab</source>
        <translation>Fenster oder Tab schließen</translation>
    </message>
    <message>
        <source>Multi Key (accents and symbols)</source>
        <translation>Compose-Taste (Akzente und Symbole)</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Steuerung (Strg)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Smaller Font (LibreOffice)</source>
        <translation>Kleinere Schrift (LibreOffice)</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>Endgültig löschen</translation>
    </message>
    <message>
        <source>Delete Previous Word</source>
        <translation>Vorheriges Wort löschen</translation>
    </message>
    <message>
        <source>Delete Next Word</source>
        <translation>Nächstes Wort löschen</translation>
    </message>
    <message>
        <source>End of Document</source>
        <translation>Ende des Dokuments</translation>
    </message>
    <message>
        <source>Start of Document</source>
        <translation>Anfang des Dokuments</translation>
    </message>
    <message>
        <source>Down Arrow</source>
        <translation>Pfeil nach unten</translation>
    </message>
    <message>
        <source>Emoji Picker (GTK)</source>
        <translation>Emoji-Auswahl (GTK)</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Enter (keypad)</source>
        <translation>Eingabe (Ziffernblock)</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Find and Replace</source>
        <translation>Suchen und Ersetzen</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Find Next (KDE, LibreOffice)</source>
        <translation>Weitersuchen (KDE, LibreOffice)</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Rückwärts suchen</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Go to Tab 1 to 8</source>
        <translation>Zu Tab 1 bis 8</translation>
    </message>
    <message>
        <source>Show Hidden Files</source>
        <translation>Verborgene Dateien anzeigen</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>Home Folder</source>
        <translation>Persönlicher Ordner</translation>
    </message>
    <message>
        <source>New Private Window (Chromium)</source>
        <translation>Neues Inkognitofenster (Chromium)</translation>
    </message>
    <message>
        <source>Larger Font (LibreOffice)</source>
        <translation>Größere Schrift (LibreOffice)</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfg</translation>
    </message>
    <message>
        <source>Insert Link</source>
        <translation>Link einfügen</translation>
    </message>
    <message>
        <source>Invert Colours (KDE Plasma)</source>
        <translation>Farben umkehren (KDE Plasma)</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Justify (LibreOffice)</source>
        <translation>Blocksatz (LibreOffice)</translation>
    </message>
    <message>
        <source>Left Arrow</source>
        <translation>Pfeil nach links</translation>
    </message>
    <message>
        <source>End of Line</source>
        <translation>Zeilenende</translation>
    </message>
    <message>
        <source>Start of Line</source>
        <translation>Zeilenanfang</translation>
    </message>
    <message>
        <source>Type a Location</source>
        <translation>Ort eingeben</translation>
    </message>
    <message>
        <source>Lock the Screen</source>
        <translation>Bildschirm sperren</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menütaste</translation>
    </message>
    <message>
        <source>Hide the Window (GNOME)</source>
        <translation>Fenster ausblenden (GNOME)</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>In den Papierkorb verschieben</translation>
    </message>
    <message>
        <source>Move the Window</source>
        <translation>Fenster verschieben</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation>Neuer Tab</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Nächster Tab</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Activities or Application Menu</source>
        <translation>Aktivitäten oder Anwendungsmenü</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Bild ab</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>Parent Folder</source>
        <translation>Übergeordneter Ordner</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation>Als reinen Text einfügen</translation>
    </message>
    <message>
        <source>Paste the Selection (Primary)</source>
        <translation>Auswahl einfügen (primäre Auswahl)</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Vorheriger Tab</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print Screen</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>New Private Window (Firefox)</source>
        <translation>Neues privates Fenster (Firefox)</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Reload Without Cache</source>
        <translation>Ohne Zwischenspeicher neu laden</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Reopen Closed Tab</source>
        <translation>Geschlossenen Tab wieder öffnen</translation>
    </message>
    <message>
        <source>Resize the Window</source>
        <translation>Fenstergröße ändern</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Right Arrow</source>
        <translation>Pfeil nach rechts</translation>
    </message>
    <message>
        <source>Run a Command</source>
        <translation>Befehl ausführen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Record the Screen (GNOME)</source>
        <translation>Bildschirm aufzeichnen (GNOME)</translation>
    </message>
    <message>
        <source>Screen Reader On or Off (GNOME)</source>
        <translation>Bildschirmleser ein oder aus (GNOME)</translation>
    </message>
    <message>
        <source>Screenshot of an Area (KDE Plasma)</source>
        <translation>Bildschirmfoto eines Bereichs (KDE Plasma)</translation>
    </message>
    <message>
        <source>Screenshot of the Screen (GNOME)</source>
        <translation>Bildschirmfoto des Bildschirms (GNOME)</translation>
    </message>
    <message>
        <source>Screenshot Tool (GNOME), Full Screen (Xfce, KDE Plasma)</source>
        <translation>Bildschirmfoto-Werkzeug (GNOME), ganzer Bildschirm (Xfce, KDE Plasma)</translation>
    </message>
    <message>
        <source>Screenshot of the Window</source>
        <translation>Bildschirmfoto des Fensters</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Select to End of Document</source>
        <translation>Bis zum Ende des Dokuments auswählen</translation>
    </message>
    <message>
        <source>Select to Start of Document</source>
        <translation>Bis zum Anfang des Dokuments auswählen</translation>
    </message>
    <message>
        <source>Select to End of Line</source>
        <translation>Bis zum Zeilenende auswählen</translation>
    </message>
    <message>
        <source>Select to Start of Line</source>
        <translation>Bis zum Zeilenanfang auswählen</translation>
    </message>
    <message>
        <source>Select Previous Word</source>
        <translation>Vorheriges Wort auswählen</translation>
    </message>
    <message>
        <source>Select Next Word</source>
        <translation>Nächstes Wort auswählen</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Show the Desktop</source>
        <translation>Arbeitsfläche anzeigen</translation>
    </message>
    <message>
        <source>Show Downloads (Firefox)</source>
        <translation>Downloads anzeigen (Firefox)</translation>
    </message>
    <message>
        <source>Show History</source>
        <translation>Chronik anzeigen</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Super (the Windows or logo key)</source>
        <translation>Super (Windows- oder Logo-Taste)</translation>
    </message>
    <message>
        <source>Switch Applications</source>
        <translation>Anwendungen wechseln</translation>
    </message>
    <message>
        <source>Switch Windows of an Application (GNOME)</source>
        <translation>Fenster einer Anwendung wechseln (GNOME)</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Open a Terminal</source>
        <translation>Terminal öffnen</translation>
    </message>
    <message>
        <source>Copy in a Terminal</source>
        <translation>In einem Terminal kopieren</translation>
    </message>
    <message>
        <source>Paste in a Terminal</source>
        <translation>In einem Terminal einfügen</translation>
    </message>
    <message>
        <source>Text Console</source>
        <translation>Textkonsole</translation>
    </message>
    <message>
        <source>Tile Left</source>
        <translation>Links anordnen</translation>
    </message>
    <message>
        <source>Tile Right</source>
        <translation>Rechts anordnen</translation>
    </message>
    <message>
        <source>Zoom On or Off (GNOME)</source>
        <translation>Bildschirmlupe ein oder aus (GNOME)</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Type a Character by Its Code</source>
        <translation>Zeichen über seinen Code eingeben</translation>
    </message>
    <message>
        <source>Up Arrow</source>
        <translation>Pfeil nach oben</translation>
    </message>
    <message>
        <source>Previous Word</source>
        <translation>Vorheriges Wort</translation>
    </message>
    <message>
        <source>Next Word</source>
        <translation>Nächstes Wort</translation>
    </message>
    <message>
        <source>Next Workspace (GNOME)</source>
        <translation>Nächste Arbeitsfläche (GNOME)</translation>
    </message>
    <message>
        <source>Workspace on the Left (Xfce, KDE Plasma)</source>
        <translation>Arbeitsfläche links (Xfce, KDE Plasma)</translation>
    </message>
    <message>
        <source>Workspace on the Right (Xfce, KDE Plasma)</source>
        <translation>Arbeitsfläche rechts (Xfce, KDE Plasma)</translation>
    </message>
    <message>
        <source>Previous Workspace (GNOME)</source>
        <translation>Vorherige Arbeitsfläche (GNOME)</translation>
    </message>
    <message>
        <source>Zoom In (GNOME)</source>
        <translation>Vergrößern (GNOME)</translation>
    </message>
    <message>
        <source>Zoom In (KDE Plasma)</source>
        <translation>Vergrößern (KDE Plasma)</translation>
    </message>
    <message>
        <source>Zoom Out (GNOME)</source>
        <translation>Verkleinern (GNOME)</translation>
    </message>
    <message>
        <source>Zoom Out (KDE Plasma)</source>
        <translation>Verkleinern (KDE Plasma)</translation>
    </message>
    <message>
        <source>Keyboard Symbols</source>
        <translation>Tastatursymbole</translation>
    </message>
    <message>
        <source>About Zelkora</source>
        <translation>Über Zelkora</translation>
    </message>
    <message>
        <source>Collection View</source>
        <translation>Sammlungsansicht</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Listenansicht</translation>
    </message>
    <message>
        <source>Mute Copy Sounds</source>
        <translation>Kopiertöne stummschalten</translation>
    </message>
    <message>
        <source>Paste Mode</source>
        <translation>Einfügemodus</translation>
    </message>
    <message>
        <source>Normal Paste</source>
        <translation>Normal einfügen</translation>
    </message>
    <message>
        <source>Open Paste Stack</source>
        <translation>Einfügestapel öffnen</translation>
    </message>
    <message>
        <source>Sequential, Newest First</source>
        <translation>Der Reihe nach, neueste zuerst</translation>
    </message>
    <message>
        <source>Sequential, Oldest First</source>
        <translation>Der Reihe nach, älteste zuerst</translation>
    </message>
    <message>
        <source>Bottom Edge</source>
        <translation>Unterer Rand</translation>
    </message>
    <message>
        <source>Floating</source>
        <translation>Frei schwebend</translation>
    </message>
    <message>
        <source>Left Edge</source>
        <translation>Linker Rand</translation>
    </message>
    <message>
        <source>Right Edge</source>
        <translation>Rechter Rand</translation>
    </message>
    <message>
        <source>Top Edge</source>
        <translation>Oberer Rand</translation>
    </message>
    <message>
        <source>Quit Zelkora</source>
        <translation>Zelkora beenden</translation>
    </message>
    <message>
        <source>Rate Zelkora</source>
        <translation>Zelkora bewerten</translation>
    </message>
    <message>
        <source>Capture Text from Screen</source>
        <translation>Text vom Bildschirm erfassen</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Studio View</source>
        <translation>Studioansicht</translation>
    </message>
    <message>
        <source>Unmute Copy Sounds</source>
        <translation>Kopiertöne einschalten</translation>
    </message>
    <message>
        <source>Welcome Screen</source>
        <translation>Willkommensbildschirm</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message>
        <source>Window Position</source>
        <translation>Fensterposition</translation>
    </message>
</context>
<context>
    <name>StatusIcon</name>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Bildschirmfoto</translation>
    </message>
</context>
<context>
    <name>StatusMenu</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Floating Position</source>
        <translation>Freie Position</translation>
    </message>
    <message>
        <source>Left Position</source>
        <translation>Position links</translation>
    </message>
    <message>
        <source>Right Position</source>
        <translation>Position rechts</translation>
    </message>
    <message>
        <source>Top Position</source>
        <translation>Position oben</translation>
    </message>
    <message>
        <source>Bottom Position</source>
        <translation>Position unten</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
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
        <source>Collection View</source>
        <translation>Sammlungsansicht</translation>
    </message>
    <message>
        <source>Normal Paste</source>
        <translation>Normal einfügen</translation>
    </message>
    <message>
        <source>Sequential Newest First</source>
        <translation>Der Reihe nach, neueste zuerst</translation>
    </message>
    <message>
        <source>Sequential Oldest First</source>
        <translation>Der Reihe nach, älteste zuerst</translation>
    </message>
    <message>
        <source>Open Paste Stack</source>
        <translation>Einfügestapel öffnen</translation>
    </message>
    <message>
        <source>Screen Text Capture</source>
        <translation>Bildschirmtext erfassen</translation>
    </message>
    <message>
        <source>Welcome Screen</source>
        <translation>Willkommensbildschirm</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Nach Aktualisierungen suchen ...</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Rate App</source>
        <translation>App bewerten</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Dump Clipboard Data</source>
        <translation>Daten der Zwischenablage ausgeben</translation>
    </message>
    <message>
        <source>Dump Clipboard</source>
        <translation>Zwischenablage ausgeben</translation>
    </message>
</context>
<context>
    <name>StickyNoteCloseDot</name>
    <message>
        <source>Close (Ctrl+W)</source>
        <translation>Schließen (Strg+W)</translation>
    </message>
    <message>
        <source>Close Sticky Note</source>
        <translation>Notizzettel schließen</translation>
    </message>
</context>
<context>
    <name>TabSelectorView</name>
    <message>
        <source>History and Snippets</source>
        <translation>Verlauf und Textbausteine</translation>
    </message>
</context>
<context>
    <name>TagPopoverView</name>
    <message>
        <source>Tag</source>
        <translation>Schlagwort</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>TitleBarAccessibility</name>
    <message>
        <source>Item buttons</source>
        <translation>Eintragsknöpfe</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Schlagwort</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Show Copy Time</source>
        <translation>Kopierzeit anzeigen</translation>
    </message>
    <message>
        <source>Show Item Number</source>
        <translation>Eintragsnummer anzeigen</translation>
    </message>
    <message>
        <source>Show in Files</source>
        <translation>In der Dateiverwaltung anzeigen</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analysieren</translation>
    </message>
    <message>
        <source>Quick Preview</source>
        <translation>Schnellvorschau</translation>
    </message>
    <message>
        <source>Open Link</source>
        <translation>Link öffnen</translation>
    </message>
    <message>
        <source>Stop Reading</source>
        <translation>Vorlesen beenden</translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation>Vorlesen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Lösen</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Anheften</translation>
    </message>
</context>
<context>
    <name>UnwrittenCopiesMark</name>
    <message>
        <source>Copies not saved</source>
        <translation>Kopien nicht gespeichert</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Copies are not being saved: the disk is full. They are kept until there is room, and saved then.</source>
        <translation>Kopien werden nicht gespeichert: Der Datenträger ist voll. Sie werden aufbewahrt, bis wieder Platz ist, und dann gespeichert.</translation>
    </message>
    <message>
        <source>Copies are not being saved: the clipboard history&apos;s file cannot be written. They are kept and saved once it can be.</source>
        <translation>Kopien werden nicht gespeichert: Die Datei des Zwischenablage-Verlaufs kann nicht geschrieben werden. Sie werden aufbewahrt und gespeichert, sobald es wieder möglich ist.</translation>
    </message>
</context>
</TS>
