<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CardLayout</name>
    <message>
        <source>%1d</source>
        <translation>%1 T.</translation>
    </message>
    <message>
        <source>%1h</source>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <source>%1m</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>now</source>
        <translation>jetzt</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation>vor %1 Min.</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation>vor %1 Std.</translation>
    </message>
</context>
<context>
    <name>ChipScrollArrow</name>
    <message>
        <source>Scroll Left</source>
        <translation>Nach links blättern</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>Nach rechts blättern</translation>
    </message>
</context>
<context>
    <name>CompactSpeechControlBar</name>
    <message>
        <source>Speech</source>
        <translation>Sprachausgabe</translation>
    </message>
</context>
<context>
    <name>ContextMenuStrings</name>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste to %1</source>
        <translation>In %1 einfügen</translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation>Als reinen Text einfügen</translation>
    </message>
    <message>
        <source>Paste to %1 as Plain Text</source>
        <translation>In %1 als reinen Text einfügen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy as Plain Text</source>
        <translation>Als reinen Text kopieren</translation>
    </message>
    <message>
        <source>Copy File Path</source>
        <translation>Dateipfad kopieren</translation>
    </message>
    <message>
        <source>Paste Recognized Text</source>
        <translation>Erkannten Text einfügen</translation>
    </message>
    <message>
        <source>Copy Recognized Text</source>
        <translation>Erkannten Text kopieren</translation>
    </message>
    <message>
        <source>Analyze Text</source>
        <translation>Text analysieren</translation>
    </message>
    <message>
        <source>Writing Tools</source>
        <translation>Schreibwerkzeuge</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Lösen</translation>
    </message>
    <message>
        <source>Open as Sticky Note</source>
        <translation>Als Notizzettel öffnen</translation>
    </message>
    <message>
        <source>Screenshot Tools</source>
        <translation>Bildschirmfoto-Werkzeuge</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>In der Dateiverwaltung anzeigen</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern als</translation>
    </message>
    <message>
        <source>Snippet…</source>
        <translation>Textbaustein …</translation>
    </message>
    <message>
        <source>File…</source>
        <translation>Datei …</translation>
    </message>
    <message>
        <source>Conceal</source>
        <translation>Verbergen</translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Edit Text…</source>
        <translation>Text bearbeiten …</translation>
    </message>
    <message>
        <source>Transform Text</source>
        <translation>Text umwandeln</translation>
    </message>
    <message>
        <source>Make Plain Text</source>
        <translation>In reinen Text umwandeln</translation>
    </message>
    <message>
        <source>No Transformations</source>
        <translation>Keine Umwandlungen</translation>
    </message>
    <message>
        <source>Transformation Settings…</source>
        <translation>Einstellungen der Umwandlungen …</translation>
    </message>
    <message>
        <source>Remove Link Tracking</source>
        <translation>Link-Tracking entfernen</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>Übersetzen</translation>
    </message>
    <message>
        <source>Split Text…</source>
        <translation>Text aufteilen …</translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation>Vorlesen</translation>
    </message>
    <message>
        <source>Add Tag…</source>
        <translation>Schlagwort hinzufügen …</translation>
    </message>
    <message>
        <source>Edit Tag…</source>
        <translation>Schlagwort bearbeiten …</translation>
    </message>
    <message>
        <source>Remove Tag</source>
        <translation>Schlagwort entfernen</translation>
    </message>
    <message>
        <source>Move to Category</source>
        <translation>In Kategorie verschieben</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>Anordnen</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Alle kopieren</translation>
    </message>
    <message>
        <source>Merge Text</source>
        <translation>Text zusammenführen</translation>
    </message>
    <message>
        <source>Read All Aloud</source>
        <translation>Alle vorlesen</translation>
    </message>
    <message>
        <source>Pin All</source>
        <translation>Alle anheften</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>No Category</source>
        <translation>Keine Kategorie</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Open With…</source>
        <translation>Öffnen mit …</translation>
    </message>
    <message>
        <source>Save to File…</source>
        <translation>In Datei speichern …</translation>
    </message>
    <message>
        <source>Annotate in %1</source>
        <translation>In %1 beschriften</translation>
    </message>
    <message>
        <source>Pin to Screen with %1</source>
        <translation>Mit %1 an den Bildschirm heften</translation>
    </message>
</context>
<context>
    <name>CopyStackView</name>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Copy Preview</source>
        <translation>Kopiervorschau</translation>
    </message>
    <message>
        <source>Close Copy Preview</source>
        <translation>Kopiervorschau schließen</translation>
    </message>
    <message>
        <source>Copy this file</source>
        <translation>Diese Datei kopieren</translation>
    </message>
    <message>
        <source>No files in stack</source>
        <translation>Keine Dateien im Stapel</translation>
    </message>
    <message>
        <source>Copy files to see them here.</source>
        <translation>Kopieren Sie Dateien, um sie hier zu sehen.</translation>
    </message>
    <message>
        <source>Copied Files</source>
        <translation>Kopierte Dateien</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Einträge</translation>
    </message>
</context>
<context>
    <name>CustomTagEditor</name>
    <message>
        <source>Tag</source>
        <translation>Schlagwort</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>DetachedShelfFileTile</name>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Ausgewählt</translation>
    </message>
</context>
<context>
    <name>DetachedShelfStackTile</name>
    <message>
        <source>Shelf Stack</source>
        <translation>Stapel der Ablage</translation>
    </message>
</context>
<context>
    <name>DetachedShelfView</name>
    <message>
        <source>Stack</source>
        <translation>Stapel</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>File Shelf</source>
        <translation>Dateiablage</translation>
    </message>
    <message>
        <source>File Count</source>
        <translation>Anzahl der Dateien</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Clear All Files</source>
        <translation>Alle Dateien entfernen</translation>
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
        <source>New Board Name</source>
        <translation>Name der neuen Sammlung</translation>
    </message>
    <message>
        <source>Save Board</source>
        <translation>Sammlung speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Boards</source>
        <translation>Sammlungen</translation>
    </message>
    <message>
        <source>Drop files or text here</source>
        <translation>Dateien oder Text hier ablegen</translation>
    </message>
    <message>
        <source>Shelf Files</source>
        <translation>Dateien der Ablage</translation>
    </message>
    <message>
        <source>Drag all %1</source>
        <translation>Alle %1 ziehen</translation>
    </message>
    <message>
        <source>item</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>items</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Board Name</source>
        <translation>Name der Sammlung</translation>
    </message>
    <message>
        <source>Save Name</source>
        <translation>Namen speichern</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>Active Board</source>
        <translation>Aktive Sammlung</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>DetachedShelfWindow</name>
    <message>
        <source>File Shelf</source>
        <translation>Dateiablage</translation>
    </message>
</context>
<context>
    <name>DetailActions</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation>URL öffnen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Show in Files</source>
        <translation>In Dateien anzeigen</translation>
    </message>
    <message>
        <source>Copy as Plain Text</source>
        <translation>Als reinen Text kopieren</translation>
    </message>
    <message>
        <source>Save as File</source>
        <translation>Als Datei speichern</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp *.tiff *.webp)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.gif *.bmp *.tiff *.webp)</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>The item has nothing to save.</source>
        <translation>Der Eintrag enthält nichts zum Speichern.</translation>
    </message>
    <message>
        <source>The image could not be read.</source>
        <translation>Das Bild konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Images cannot be saved as .%1 files.</source>
        <translation>Bilder können nicht als .%1-Dateien gespeichert werden.</translation>
    </message>
    <message>
        <source>The image could not be encoded.</source>
        <translation>Das Bild konnte nicht kodiert werden.</translation>
    </message>
    <message>
        <source>The item has no image.</source>
        <translation>Der Eintrag hat kein Bild.</translation>
    </message>
</context>
<context>
    <name>DetailPanelResizeHandle</name>
    <message>
        <source>Resize detail panel</source>
        <translation>Größe der Detailansicht ändern</translation>
    </message>
</context>
<context>
    <name>DetailPreviewPanel</name>
    <message>
        <source>Detail Preview</source>
        <translation>Detailvorschau</translation>
    </message>
    <message>
        <source>Detail header</source>
        <translation>Kopfzeile der Details</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Clipboard Item</source>
        <translation>Eintrag der Zwischenablage</translation>
    </message>
    <message>
        <source>Plain</source>
        <translation>Rein</translation>
    </message>
    <message>
        <source>Rich</source>
        <translation>Formatiert</translation>
    </message>
    <message>
        <source>More Actions</source>
        <translation>Weitere Aktionen</translation>
    </message>
    <message>
        <source>Edit toolbar</source>
        <translation>Bearbeitungsleiste</translation>
    </message>
    <message>
        <source>B</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>I</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>S</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>Bullet List</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>Numbered List</source>
        <translation>Nummerierte Liste</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Kleiner</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Transform Text</source>
        <translation>Text umwandeln</translation>
    </message>
    <message>
        <source>Clear Formatting</source>
        <translation>Formatierung entfernen</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Edit error</source>
        <translation>Fehler beim Bearbeiten</translation>
    </message>
    <message>
        <source>Select an item to preview</source>
        <translation>Wählen Sie einen Eintrag für die Vorschau</translation>
    </message>
    <message>
        <source>Item text</source>
        <translation>Text des Eintrags</translation>
    </message>
    <message>
        <source>Concealed Content</source>
        <translation>Verborgener Inhalt</translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen …</translation>
    </message>
    <message>
        <source>Loading image</source>
        <translation>Bild wird geladen</translation>
    </message>
    <message>
        <source>more file</source>
        <translation>weitere Datei</translation>
    </message>
    <message>
        <source>more files</source>
        <translation>weitere Dateien</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Ausgeklappt</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>Eingeklappt</translation>
    </message>
    <message>
        <source>The text could not be put on the clipboard.</source>
        <translation>Der Text konnte nicht in die Zwischenablage gelegt werden.</translation>
    </message>
    <message>
        <source>The item could not be put on the clipboard.</source>
        <translation>Der Eintrag konnte nicht in die Zwischenablage gelegt werden.</translation>
    </message>
    <message>
        <source>The file could not be opened.</source>
        <translation>Die Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The image could not be opened: %1</source>
        <translation>Das Bild konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The image could not be opened.</source>
        <translation>Das Bild konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The file could not be saved: %1</source>
        <translation>Die Datei konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>No mail program took the item.</source>
        <translation>Kein E-Mail-Programm hat den Eintrag übernommen.</translation>
    </message>
    <message>
        <source>the history is not open</source>
        <translation>der Verlauf ist nicht geöffnet</translation>
    </message>
    <message>
        <source>Not saved.</source>
        <translation>Nicht gespeichert.</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Nicht gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>DetailText</name>
    <message>
        <source>Plain Text</source>
        <translation>Reiner Text</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>Formatierter Text</translation>
    </message>
    <message>
        <source>Markdown</source>
        <translation>Markdown</translation>
    </message>
</context>
<context>
    <name>FileShelf</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>FilterDropdownMenu</name>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Already chosen</source>
        <translation>Bereits ausgewählt</translation>
    </message>
</context>
<context>
    <name>HorizontalClipboardView</name>
    <message>
        <source>Clipboard tray</source>
        <translation>Leiste der Zwischenablage</translation>
    </message>
    <message>
        <source>History cards</source>
        <translation>Karten des Verlaufs</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>Fenster lösen</translation>
    </message>
    <message>
        <source>Pin Window</source>
        <translation>Fenster anheften</translation>
    </message>
    <message>
        <source>Window is pinned (always on top, auto-hide disabled)</source>
        <translation>Fenster ist angeheftet (immer im Vordergrund, automatisches Ausblenden aus)</translation>
    </message>
    <message>
        <source>Window is unpinned (allows other windows to cover, auto-hide enabled)</source>
        <translation>Fenster ist gelöst (andere Fenster dürfen es verdecken, automatisches Ausblenden an)</translation>
    </message>
    <message>
        <source>Window is pinned (always on top)</source>
        <translation>Fenster ist angeheftet (immer im Vordergrund)</translation>
    </message>
    <message>
        <source>Window is unpinned (allows other windows to cover)</source>
        <translation>Fenster ist gelöst (andere Fenster dürfen es verdecken)</translation>
    </message>
    <message>
        <source>Auto-hide enabled</source>
        <translation>Automatisch ausblenden ist an</translation>
    </message>
    <message>
        <source>Auto-hide disabled</source>
        <translation>Automatisch ausblenden ist aus</translation>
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
        <source>Boards</source>
        <translation>Sammlungen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Collapse Tray</source>
        <translation>Leiste einklappen</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>Create Board</source>
        <translation>Sammlung erstellen</translation>
    </message>
    <message>
        <source>Save Board</source>
        <translation>Sammlung speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Board Name</source>
        <translation>Name der Sammlung</translation>
    </message>
    <message>
        <source>Save Name</source>
        <translation>Namen speichern</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>Show All History</source>
        <translation>Ganzen Verlauf anzeigen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Snippet Folders</source>
        <translation>Ordner der Textbausteine</translation>
    </message>
</context>
<context>
    <name>HoverPreviewController</name>
    <message>
        <source>Content truncated for performance (extremely large text) - full text available when copied</source>
        <translation>Inhalt aus Leistungsgründen gekürzt (sehr langer Text) – der ganze Text steht beim Kopieren zur Verfügung</translation>
    </message>
    <message>
        <source>Content truncated for performance - full text available when copied</source>
        <translation>Inhalt aus Leistungsgründen gekürzt – der ganze Text steht beim Kopieren zur Verfügung</translation>
    </message>
</context>
<context>
    <name>ImagePreviewContent</name>
    <message>
        <source>Preview image</source>
        <translation>Vorschaubild</translation>
    </message>
</context>
<context>
    <name>InfoRows</name>
    <message>
        <source>dddd, MMMM d, yyyy &apos;at&apos; h:mm AP</source>
        <translation>dddd, d. MMMM yyyy &apos;um&apos; HH:mm</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Abmessungen</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Dateigröße</translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1-Datei</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Einträge</translation>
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
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>Formatierter Text</translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation>Reiner Text</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Wörter</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>Angeheftet</translation>
    </message>
    <message>
        <source>Link Title</source>
        <translation>Titel des Links</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Website</translation>
    </message>
</context>
<context>
    <name>LinkOpener</name>
    <message>
        <source>Open Link</source>
        <translation>Link öffnen</translation>
    </message>
    <message>
        <source>Open this link with another application?</source>
        <translation>Diesen Link mit einer anderen Anwendung öffnen?</translation>
    </message>
</context>
<context>
    <name>MemoryStatsOverlay</name>
    <message>
        <source>Memory statistics</source>
        <translation>Speicherstatistik</translation>
    </message>
</context>
<context>
    <name>OverflowMenuButton</name>
    <message>
        <source>More options</source>
        <translation>Weitere Optionen</translation>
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
        <translation>Karte</translation>
    </message>
    <message>
        <source>now</source>
        <translation>jetzt</translation>
    </message>
    <message>
        <source>%1 min. ago</source>
        <translation>vor %1 Min.</translation>
    </message>
    <message>
        <source>%1 hr. ago</source>
        <translation>vor %1 Std.</translation>
    </message>
    <message>
        <source>%1 ago</source>
        <translation>vor %1</translation>
    </message>
    <message>
        <source>day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tagen</translation>
    </message>
    <message>
        <source>Hide Toolbar</source>
        <translation>Werkzeugleiste ausblenden</translation>
    </message>
    <message>
        <source>Show Toolbar</source>
        <translation>Werkzeugleiste anzeigen</translation>
    </message>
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
</context>
<context>
    <name>PasteStackItemRow</name>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove from the stack</source>
        <translation>Aus dem Stapel entfernen</translation>
    </message>
    <message>
        <source>Next to paste</source>
        <translation>Wird als Nächstes eingefügt</translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation>Eintrag %1</translation>
    </message>
</context>
<context>
    <name>PasteStackView</name>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Clipboard item</source>
        <translation>Eintrag der Zwischenablage</translation>
    </message>
    <message>
        <source>%1 remaining</source>
        <translation>%1 übrig</translation>
    </message>
    <message>
        <source>item</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>items</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Paste Stack</source>
        <translation>Einfügestapel</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Paste order</source>
        <translation>Einfügereihenfolge</translation>
    </message>
    <message>
        <source>Newest first</source>
        <translation>Neueste zuerst</translation>
    </message>
    <message>
        <source>Oldest first</source>
        <translation>Älteste zuerst</translation>
    </message>
    <message>
        <source>Copy items to add them to the stack</source>
        <translation>Kopieren Sie Einträge, um sie dem Stapel hinzuzufügen</translation>
    </message>
    <message>
        <source>Paste stack items</source>
        <translation>Einträge des Einfügestapels</translation>
    </message>
    <message>
        <source>Paste to pop</source>
        <translation>Einfügen nimmt den obersten Eintrag</translation>
    </message>
</context>
<context>
    <name>PasteStackWindowController</name>
    <message>
        <source>Resize</source>
        <translation>Größe ändern</translation>
    </message>
</context>
<context>
    <name>QuickLookContent</name>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>The file is no longer there.</source>
        <translation>Die Datei ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The PDF could not be read.</source>
        <translation>Das PDF konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>Formatierter Text</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>QuickLookHelper</name>
    <message>
        <source>Quick Preview: %1</source>
        <translation>Schnellvorschau: %1</translation>
    </message>
</context>
<context>
    <name>QuickLookMediaView</name>
    <message>
        <source>Artwork</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Playback is not available.</source>
        <translation>Die Wiedergabe ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausieren</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
</context>
<context>
    <name>SearchTokenCapsule</name>
    <message>
        <source>Remove filter %1</source>
        <translation>Filter %1 entfernen</translation>
    </message>
</context>
<context>
    <name>SelectableText</name>
    <message>
        <source>Preview text</source>
        <translation>Vorschautext</translation>
    </message>
    <message>
        <source>Click to open in browser</source>
        <translation>Klicken, um im Browser zu öffnen</translation>
    </message>
    <message>
        <source>… %1 not shown</source>
        <translation>… %1 nicht angezeigt</translation>
    </message>
    <message>
        <source>more character</source>
        <translation>weiteres Zeichen</translation>
    </message>
    <message>
        <source>more characters</source>
        <translation>weitere Zeichen</translation>
    </message>
</context>
<context>
    <name>ShareMenu</name>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Image.png</source>
        <translation>Bild.png</translation>
    </message>
    <message>
        <source>Text.txt</source>
        <translation>Text.txt</translation>
    </message>
    <message>
        <source>the image could not be encoded</source>
        <translation>das Bild konnte nicht kodiert werden</translation>
    </message>
    <message>
        <source>The item could not be handed to the mail program</source>
        <translation>Der Eintrag konnte nicht an das E-Mail-Programm übergeben werden</translation>
    </message>
    <message>
        <source>The file could not be saved</source>
        <translation>Die Datei konnte nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>ShortcutRecorder</name>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>Click to record</source>
        <translation>Zum Aufnehmen klicken</translation>
    </message>
    <message>
        <source>Click to record a new shortcut</source>
        <translation>Klicken, um ein neues Tastenkürzel aufzunehmen</translation>
    </message>
    <message>
        <source>Keypad %1</source>
        <translation>Ziffernblock %1</translation>
    </message>
    <message>
        <source>Invalid Shortcut</source>
        <translation>Ungültiges Tastenkürzel</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>This key cannot be a shortcut</source>
        <translation>Diese Taste kann kein Tastenkürzel sein</translation>
    </message>
    <message>
        <source>Add Ctrl, Alt, Shift or Super</source>
        <translation>Strg, Alt, Umschalt oder Super hinzufügen</translation>
    </message>
    <message>
        <source>Recording...</source>
        <translation>Aufnahme …</translation>
    </message>
    <message>
        <source>Shortcut: %1</source>
        <translation>Tastenkürzel: %1</translation>
    </message>
    <message>
        <source>recording</source>
        <translation>Aufnahme</translation>
    </message>
</context>
<context>
    <name>SpeechButtons</name>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausieren</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
</context>
<context>
    <name>SpeechControlBar</name>
    <message>
        <source>Speech</source>
        <translation>Sprachausgabe</translation>
    </message>
</context>
<context>
    <name>TextPreviewPopoverManager</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>TokenSuggestionPopover</name>
    <message>
        <source>Filter suggestions</source>
        <translation>Filtervorschläge</translation>
    </message>
</context>
<context>
    <name>TokenizedSearchField</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>Suchtext</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Suche leeren</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Filter suggestions</source>
        <translation>Filtervorschläge</translation>
    </message>
</context>
<context>
    <name>TrayRules</name>
    <message>
        <source>No copied items yet</source>
        <translation>Noch keine kopierten Einträge</translation>
    </message>
    <message>
        <source>No text items in clipboard history</source>
        <translation>Keine Texteinträge im Verlauf der Zwischenablage</translation>
    </message>
    <message>
        <source>No matches found</source>
        <translation>Keine Treffer gefunden</translation>
    </message>
    <message>
        <source>No items on this board yet</source>
        <translation>Noch keine Einträge in dieser Sammlung</translation>
    </message>
    <message>
        <source>No matches found for &apos;%1&apos;</source>
        <translation>Keine Treffer für „%1“ gefunden</translation>
    </message>
</context>
<context>
    <name>UnifiedContextMenu</name>
    <message>
        <source>Current: %1</source>
        <translation>Aktuell: %1</translation>
    </message>
    <message>
        <source>Remove from Category</source>
        <translation>Aus Kategorie entfernen</translation>
    </message>
    <message>
        <source>Item menu</source>
        <translation>Eintragsmenü</translation>
    </message>
</context>
<context>
    <name>VaultMenuButton</name>
    <message>
        <source>Clipboard Vault</source>
        <translation>Tresor der Zwischenablage</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Wird gespeichert</translation>
    </message>
</context>
<context>
    <name>WebPreviewPanel</name>
    <message>
        <source>Web Preview</source>
        <translation>Webvorschau</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <translation>Im Browser öffnen</translation>
    </message>
    <message>
        <source>Web Page</source>
        <translation>Webseite</translation>
    </message>
    <message>
        <source>Failed to load</source>
        <translation>Laden fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>WidgetItemActionPrompts</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
</TS>
