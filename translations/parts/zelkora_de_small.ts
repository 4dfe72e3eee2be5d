<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AIAnalysisPopupView</name>
    <message>
        <source>What should the language model do?</source>
        <translation>Was soll das Sprachmodell tun?</translation>
    </message>
    <message>
        <source>Custom Instructions</source>
        <translation>Eigene Anweisungen</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Custom request</source>
        <translation>Eigene Anfrage</translation>
    </message>
    <message>
        <source>Apply &amp;&amp; Analyze</source>
        <translation>Anwenden &amp;&amp; analysieren</translation>
    </message>
    <message>
        <source>Apply &amp; Analyze</source>
        <translation>Anwenden &amp; analysieren</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Analyzing content...</source>
        <translation>Inhalt wird analysiert …</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>ORIGINAL CONTENT</source>
        <translation>URSPRÜNGLICHER INHALT</translation>
    </message>
    <message>
        <source>ANALYSIS</source>
        <translation>ANALYSE</translation>
    </message>
    <message>
        <source>Copy Analysis</source>
        <translation>Analyse kopieren</translation>
    </message>
    <message>
        <source>Copy analysis to clipboard</source>
        <translation>Analyse in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>No language model server is set. Set its address under On-Device Intelligence in Settings › General.</source>
        <translation>Es ist kein Sprachmodell-Server festgelegt. Legen Sie seine Adresse unter „Intelligenz auf dem Gerät“ in Einstellungen › Allgemein fest.</translation>
    </message>
    <message>
        <source>The language model is currently unavailable: the server&apos;s address in Settings › General is not valid, or it is on another machine and was not confirmed.</source>
        <translation>Das Sprachmodell ist zurzeit nicht verfügbar: Die Adresse des Servers in Einstellungen › Allgemein ist ungültig, oder er läuft auf einem anderen Rechner und wurde nicht bestätigt.</translation>
    </message>
    <message>
        <source>The analysis was stopped.</source>
        <translation>Die Analyse wurde gestoppt.</translation>
    </message>
    <message>
        <source>…

(The answer goes on: %1 in all. Copy Analysis copies all of it.)</source>
        <translation>…

(Die Antwort geht weiter: insgesamt %1. „Analyse kopieren“ kopiert sie vollständig.)</translation>
    </message>
    <message>
        <source>character</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>characters</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>Add your own request to tailor the model&apos;s response</source>
        <translation>Fügen Sie eine eigene Anfrage hinzu, um die Antwort des Modells anzupassen</translation>
    </message>
</context>
<context>
    <name>AIAnalysisWindowController</name>
    <message>
        <source>Language Model Analysis</source>
        <translation>Sprachmodell-Analyse</translation>
    </message>
</context>
<context>
    <name>AboutWindow</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Package</source>
        <translation>Paket</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Direkt</translation>
    </message>
    <message>
        <source>Public domain</source>
        <translation>Gemeinfrei</translation>
    </message>
    <message>
        <source>About Zelkora</source>
        <translation>Über Zelkora</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation>Installationsart</translation>
    </message>
    <message>
        <source>Build Date</source>
        <translation>Build-Datum</translation>
    </message>
    <message>
        <source>Installed from a package: updates come from your distribution&apos;s package manager.</source>
        <translation>Aus einem Paket installiert: Aktualisierungen kommen über die Paketverwaltung Ihrer Distribution.</translation>
    </message>
    <message>
        <source>Libraries</source>
        <translation>Bibliotheken</translation>
    </message>
    <message>
        <source>Made with ❤️ by the Zelkora team</source>
        <translation>Mit ❤️ gemacht vom Zelkora-Team</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Nach Aktualisierungen suchen …</translation>
    </message>
    <message>
        <source>Visit Website</source>
        <translation>Website besuchen</translation>
    </message>
</context>
<context>
    <name>BugReportViewerWindow</name>
    <message>
        <source>Text (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
</context>
<context>
    <name>CategoryIndicatorButton</name>
    <message>
        <source>Category: %1</source>
        <translation>Kategorie: %1</translation>
    </message>
    <message>
        <source>Uncategorized</source>
        <translation>Ohne Kategorie</translation>
    </message>
</context>
<context>
    <name>ClearHistoryDialog</name>
    <message>
        <source>Clear History</source>
        <translation>Verlauf leeren</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>Are you sure you want to erase your Clipboard History?</source>
        <translation>Möchten Sie den Verlauf der Zwischenablage wirklich leeren?</translation>
    </message>
    <message>
        <source>Delete Pinned items too</source>
        <translation>Angeheftete Einträge ebenfalls löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Keep...</source>
        <translation>Behalten …</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Keep: %1</source>
        <translation>Behalten: %1</translation>
    </message>
</context>
<context>
    <name>ClearHistoryKeepPeriods</name>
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
        <translation>Diesen Monat</translation>
    </message>
    <message>
        <source>Last 3 Months</source>
        <translation>Letzte 3 Monate</translation>
    </message>
    <message>
        <source>This Year</source>
        <translation>Dieses Jahr</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Nichts</translation>
    </message>
</context>
<context>
    <name>ClickDebugWindow</name>
    <message>
        <source>Click Behavior Debug Log</source>
        <translation>Debug-Protokoll des Klickverhaltens</translation>
    </message>
    <message>
        <source>This window stays open while you use the app — tap items in the vertical history list to see what each click does.</source>
        <translation>Dieses Fenster bleibt geöffnet, während Sie das Programm verwenden – klicken Sie auf Einträge in der senkrechten Verlaufsliste, um zu sehen, was jeder Klick bewirkt.</translation>
    </message>
    <message>
        <source>Email Logs</source>
        <translation>Protokolle per E-Mail senden</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation>Kopiert!</translation>
    </message>
    <message>
        <source>Copy All Logs</source>
        <translation>Alle Protokolle kopieren</translation>
    </message>
</context>
<context>
    <name>CreateFolderDialog</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
</context>
<context>
    <name>DebugLogWindow</name>
    <message>
        <source>Debug Log Capture</source>
        <translation>Debug-Protokoll aufzeichnen</translation>
    </message>
    <message>
        <source>Record the program&apos;s debug log, to copy it into a bug report.</source>
        <translation>Zeichnen Sie das Debug-Protokoll des Programms auf, um es in einen Fehlerbericht zu kopieren.</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>&lt;span style=&apos;color:red&apos;&gt;●&lt;/span&gt; &lt;span style=&apos;color:red&apos;&gt;Recording&lt;/span&gt;</source>
        <translation>&lt;span style=&apos;color:red&apos;&gt;●&lt;/span&gt; &lt;span style=&apos;color:red&apos;&gt;Aufnahme läuft&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufnahme läuft</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Start Capture</source>
        <translation>Aufzeichnung starten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Filter by text...</source>
        <translation>Nach Text filtern …</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Email Logs</source>
        <translation>Protokolle per E-Mail senden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>All Categories</source>
        <translation>Alle Kategorien</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation>%1 ausgewählt</translation>
    </message>
    <message>
        <source>Debug log capture is disabled.
Enable it to start recording support logs.</source>
        <translation>Die Aufzeichnung des Debug-Protokolls ist deaktiviert.
Aktivieren Sie sie, um Protokolle für den Support aufzuzeichnen.</translation>
    </message>
    <message>
        <source>Press Start Capture to begin recording logs.</source>
        <translation>Klicken Sie auf „Aufzeichnung starten“, um mit der Aufzeichnung der Protokolle zu beginnen.</translation>
    </message>
    <message>
        <source>Waiting for logs...
Reproduce the issue in the app.</source>
        <translation>Warten auf Protokolle …
Führen Sie das Problem im Programm erneut herbei.</translation>
    </message>
    <message>
        <source>%1 entry</source>
        <translation>%1 Eintrag</translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation>%1 Einträge</translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation>Kopiert!</translation>
    </message>
    <message>
        <source>Copy Logs</source>
        <translation>Protokolle kopieren</translation>
    </message>
</context>
<context>
    <name>EditFormatting</name>
    <message>
        <source>UPPERCASE</source>
        <translation>GROSSBUCHSTABEN</translation>
    </message>
    <message>
        <source>lowercase</source>
        <translation>kleinbuchstaben</translation>
    </message>
    <message>
        <source>Title Case</source>
        <translation>Wortanfänge groß</translation>
    </message>
    <message>
        <source>Sentence case</source>
        <translation>Satzanfang groß</translation>
    </message>
    <message>
        <source>Remove Extra Spaces</source>
        <translation>Überzählige Leerzeichen entfernen</translation>
    </message>
    <message>
        <source>Trim Whitespace</source>
        <translation>Leerraum an den Enden entfernen</translation>
    </message>
    <message>
        <source>Remove Line Breaks</source>
        <translation>Zeilenumbrüche entfernen</translation>
    </message>
</context>
<context>
    <name>EditTextDialog</name>
    <message>
        <source>Uncategorized</source>
        <translation>Ohne Kategorie</translation>
    </message>
    <message>
        <source>Edit Text</source>
        <translation>Text bearbeiten</translation>
    </message>
    <message>
        <source>Set Category</source>
        <translation>Kategorie festlegen</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>Umwandeln</translation>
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
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>Bulleted List</source>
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
        <source>Larger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Done (Esc)</source>
        <translation>Fertig (Esc)</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Revert to Original Text and Formatting</source>
        <translation>Auf ursprünglichen Text und ursprüngliche Formatierung zurücksetzen</translation>
    </message>
    <message>
        <source>character</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>characters</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>word</source>
        <translation>Wort</translation>
    </message>
    <message>
        <source>words</source>
        <translation>Wörter</translation>
    </message>
    <message>
        <source>line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>lines</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Auto-saved</source>
        <translation>Automatisch gespeichert</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>Unpin clipboard entry</source>
        <translation>Eintrag der Zwischenablage lösen</translation>
    </message>
    <message>
        <source>Pin clipboard entry</source>
        <translation>Eintrag der Zwischenablage anheften</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Smart Categories</source>
        <translation>Intelligente Kategorien</translation>
    </message>
</context>
<context>
    <name>EditTextWindowController</name>
    <message>
        <source>Edit Text</source>
        <translation>Text bearbeiten</translation>
    </message>
</context>
<context>
    <name>EditableRichTextView</name>
    <message>
        <source>Edit text</source>
        <translation>Text bearbeiten</translation>
    </message>
</context>
<context>
    <name>QuickPasteFiles</name>
    <message>
        <source>Image %1</source>
        <translation>Bild %1</translation>
    </message>
    <message>
        <source>Text %1</source>
        <translation>Text %1</translation>
    </message>
</context>
<context>
    <name>QuickPasteItemsModel</name>
    <message>
        <source>%1 Images</source>
        <translation>%1 Bilder</translation>
    </message>
    <message>
        <source>%1 Files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>Unknown Item</source>
        <translation>Unbekannter Eintrag</translation>
    </message>
    <message>
        <source>Image from %1</source>
        <translation>Bild von %1</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
</context>
<context>
    <name>QuickPasteListRows</name>
    <message>
        <source>yr.</source>
        <translation>J.</translation>
    </message>
    <message>
        <source>mo.</source>
        <translation>Mon.</translation>
    </message>
    <message>
        <source>wk.</source>
        <translation>Wo.</translation>
    </message>
    <message>
        <source>day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>hr.</source>
        <translation>Std.</translation>
    </message>
    <message>
        <source>min.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>now</source>
        <translation>jetzt</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tagen</translation>
    </message>
    <message>
        <source>in %1 %2</source>
        <translation>in %1 %2</translation>
    </message>
    <message>
        <source>%1 %2 ago</source>
        <translation>vor %1 %2</translation>
    </message>
</context>
<context>
    <name>QuickPasteTabBar</name>
    <message>
        <source>Tabs</source>
        <translation>Reiter</translation>
    </message>
</context>
<context>
    <name>QuickPasteTabs</name>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Snippets</source>
        <translation>Textbausteine</translation>
    </message>
    <message>
        <source>Vault</source>
        <translation>Tresor</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Schreibtisch</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
</context>
<context>
    <name>QuickPasteView</name>
    <message>
        <source>Quick Paste</source>
        <translation>Schnelleinfügen</translation>
    </message>
    <message>
        <source>1–9, 0 to paste</source>
        <translation>1–9, 0 zum Einfügen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close Quick Paste</source>
        <translation>Schnelleinfügen schließen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Home and End switch tabs while the search is empty; Up and Down choose a row, Return or its number pastes it, Escape closes</source>
        <translation>Pos1 und Ende wechseln den Reiter, solange die Suche leer ist; Auf und Ab wählen eine Zeile, Eingabe oder ihre Nummer fügt sie ein, Esc schließt</translation>
    </message>
    <message>
        <source>Quick Paste items</source>
        <translation>Einträge für Schnelleinfügen</translation>
    </message>
    <message>
        <source>No items</source>
        <translation>Keine Einträge</translation>
    </message>
    <message>
        <source>Copy something, or change the search.</source>
        <translation>Kopieren Sie etwas oder ändern Sie die Suche.</translation>
    </message>
    <message>
        <source>Snippet folders</source>
        <translation>Ordner für Textbausteine</translation>
    </message>
    <message>
        <source>Snippets</source>
        <translation>Textbausteine</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Unpin Quick Paste window</source>
        <translation>Fenster für Schnelleinfügen lösen</translation>
    </message>
    <message>
        <source>Pin Quick Paste window open after pasting</source>
        <translation>Fenster für Schnelleinfügen nach dem Einfügen geöffnet lassen</translation>
    </message>
    <message>
        <source>Failed to prepare files for the file manager</source>
        <translation>Die Dateien konnten nicht für die Dateiverwaltung vorbereitet werden</translation>
    </message>
    <message>
        <source>Remove Folder</source>
        <translation>Ordner entfernen</translation>
    </message>
    <message>
        <source>Add custom folder</source>
        <translation>Eigenen Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>No snippets
Save an item as a snippet to use it here.</source>
        <translation>Keine Textbausteine
Speichern Sie einen Eintrag als Textbaustein, um ihn hier zu verwenden.</translation>
    </message>
    <message>
        <source>No items
Nothing matches the search.</source>
        <translation>Keine Einträge
Nichts passt zur Suche.</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Vault</source>
        <translation>Tresor</translation>
    </message>
    <message>
        <source>Change Folder</source>
        <translation>Ordner ändern</translation>
    </message>
    <message>
        <source>Select %1 Folder</source>
        <translation>Ordner „%1“ auswählen</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen …</translation>
    </message>
    <message>
        <source>Access Required
Grant access to your %1 folder to see files</source>
        <translation>Zugriff erforderlich
Gewähren Sie Zugriff auf Ihren Ordner „%1“, um Dateien zu sehen</translation>
    </message>
    <message>
        <source>No Files
Nothing matches the search</source>
        <translation>Keine Dateien
Nichts passt zur Suche</translation>
    </message>
    <message>
        <source>Vault is Empty
Save items to your vault for permanent storage</source>
        <translation>Der Tresor ist leer
Speichern Sie Einträge im Tresor, um sie dauerhaft aufzubewahren</translation>
    </message>
    <message>
        <source>No Files
This folder is empty</source>
        <translation>Keine Dateien
Dieser Ordner ist leer</translation>
    </message>
    <message>
        <source>No Files
Your %1 folder is empty</source>
        <translation>Keine Dateien
Ihr Ordner „%1“ ist leer</translation>
    </message>
</context>
<context>
    <name>QuickPasteWindowController</name>
    <message>
        <source>Quick Paste</source>
        <translation>Schnelleinfügen</translation>
    </message>
</context>
<context>
    <name>SelectionOverlayView</name>
    <message>
        <source>Screen text capture</source>
        <translation>Text vom Bildschirm erfassen</translation>
    </message>
</context>
<context>
    <name>SnippetList</name>
    <message>
        <source>%1d ago</source>
        <translation>vor %1 T.</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation>vor %1 Std.</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation>vor %1 Min.</translation>
    </message>
    <message>
        <source>now</source>
        <translation>jetzt</translation>
    </message>
</context>
<context>
    <name>SnippetSheetWindow</name>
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
    <name>SnippetSheets</name>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
</context>
<context>
    <name>SplitCopyDialog</name>
    <message>
        <source>New Line</source>
        <translation>Neue Zeile</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>Pipe |</source>
        <translation>Senkrechter Strich |</translation>
    </message>
    <message>
        <source>Double Space</source>
        <translation>Doppeltes Leerzeichen</translation>
    </message>
    <message>
        <source>Comma+Space</source>
        <translation>Komma+Leerzeichen</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <source>newline</source>
        <translation>Zeilenumbruch</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Set delimiter to &apos;%1&apos;</source>
        <translation>Trennzeichen auf „%1“ setzen</translation>
    </message>
    <message>
        <source>Split Text</source>
        <translation>Text aufteilen</translation>
    </message>
    <message>
        <source>Delimiter</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <source>Type a delimiter, e.g. , or \n</source>
        <translation>Geben Sie ein Trennzeichen ein, z. B. , oder \n</translation>
    </message>
    <message>
        <source>Type any character or multi-character string to split by (supports \n, \t, \r escape sequences)</source>
        <translation>Geben Sie ein beliebiges Zeichen oder eine Zeichenfolge ein, an der aufgeteilt wird (Escape-Sequenzen \n, \t, \r werden unterstützt)</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Vorgaben</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Trim whitespace from each item</source>
        <translation>Leerraum an den Enden jedes Teils entfernen</translation>
    </message>
    <message>
        <source>Remove spaces and line breaks at both ends of each piece</source>
        <translation>Entfernt Leerzeichen und Zeilenumbrüche an beiden Enden jedes Teils</translation>
    </message>
    <message>
        <source>Skip empty items</source>
        <translation>Leere Teile überspringen</translation>
    </message>
    <message>
        <source>Leave out pieces with nothing in them</source>
        <translation>Lässt Teile ohne Inhalt weg</translation>
    </message>
    <message>
        <source>Keep delimiter in results</source>
        <translation>Trennzeichen in den Ergebnissen behalten</translation>
    </message>
    <message>
        <source>End every piece but the last with the delimiter</source>
        <translation>Beendet jeden Teil außer dem letzten mit dem Trennzeichen</translation>
    </message>
    <message>
        <source>Ignore case when matching delimiter</source>
        <translation>Groß-/Kleinschreibung beim Trennzeichen ignorieren</translation>
    </message>
    <message>
        <source>Match the delimiter in capitals and small letters alike</source>
        <translation>Findet das Trennzeichen in Groß- und Kleinbuchstaben gleichermaßen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Preview (%1)</source>
        <translation>Vorschau (%1)</translation>
    </message>
    <message>
        <source>item</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>items</source>
        <translation>Einträge</translation>
    </message>
</context>
<context>
    <name>SplitDialogWindowController</name>
    <message>
        <source>Split Text</source>
        <translation>Text aufteilen</translation>
    </message>
</context>
<context>
    <name>StyleOptionCard</name>
    <message>
        <source>Item %1</source>
        <translation>Eintrag %1</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Sample text</source>
        <translation>Beispieltext</translation>
    </message>
</context>
<context>
    <name>TextSelectionPopupController</name>
    <message>
        <source>Text selection</source>
        <translation>Textauswahl</translation>
    </message>
</context>
<context>
    <name>TextSelectionPopupView</name>
    <message>
        <source>Text selection</source>
        <translation>Textauswahl</translation>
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
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
</context>
<context>
    <name>TranslationView</name>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Übersetzung</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>Übersetzen</translation>
    </message>
    <message>
        <source>Language pair</source>
        <translation>Sprachpaar</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Looking for language pairs…</source>
        <translation>Sprachpaare werden gesucht …</translation>
    </message>
    <message>
        <source>No Apertium language pair is installed. Install one to translate, for example: sudo apt install apertium-eng-spa</source>
        <translation>Es ist kein Apertium-Sprachpaar installiert. Installieren Sie eines, um zu übersetzen, zum Beispiel: sudo apt install apertium-eng-spa</translation>
    </message>
    <message>
        <source>Translating…</source>
        <translation>Wird übersetzt …</translation>
    </message>
</context>
<context>
    <name>UpdateController</name>
    <message>
        <source>the network is not available</source>
        <translation>das Netzwerk ist nicht verfügbar</translation>
    </message>
    <message>
        <source>the answer is too large</source>
        <translation>die Antwort ist zu groß</translation>
    </message>
    <message>
        <source>the server answered HTTP %1</source>
        <translation>der Server antwortete mit HTTP %1</translation>
    </message>
    <message>
        <source>no update feed is set</source>
        <translation>es ist kein Aktualisierungs-Feed festgelegt</translation>
    </message>
    <message>
        <source>the update server did not answer in time</source>
        <translation>der Aktualisierungsserver hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>the feed is not signed</source>
        <translation>der Feed ist nicht signiert</translation>
    </message>
    <message>
        <source>the feed&apos;s signature does not verify</source>
        <translation>die Signatur des Feeds lässt sich nicht bestätigen</translation>
    </message>
    <message>
        <source>the feed is not an appcast</source>
        <translation>der Feed ist kein Appcast</translation>
    </message>
    <message>
        <source>the feed has no serial number</source>
        <translation>der Feed hat keine Seriennummer</translation>
    </message>
    <message>
        <source>its serial %1 is older than %2, already seen</source>
        <translation>seine Seriennummer %1 ist älter als die bereits gesehene %2</translation>
    </message>
    <message>
        <source>the release names no archive digest</source>
        <translation>die Version nennt keine Prüfsumme des Archivs</translation>
    </message>
    <message>
        <source>You&apos;re up to date</source>
        <translation>Zelkora ist auf dem neuesten Stand</translation>
    </message>
    <message>
        <source>Zelkora %1 is the newest version.</source>
        <translation>Zelkora %1 ist die neueste Version.</translation>
    </message>
    <message>
        <source>Zelkora %1 is available</source>
        <translation>Zelkora %1 ist verfügbar</translation>
    </message>
    <message>
        <source>%1 The archive&apos;s SHA-256 digest is %2.</source>
        <translation>%1 Die SHA-256-Prüfsumme des Archivs ist %2.</translation>
    </message>
    <message>
        <source>Its download page is open in your browser.</source>
        <translation>Die Download-Seite ist in Ihrem Browser geöffnet.</translation>
    </message>
    <message>
        <source>Choose &quot;Check for Updates...&quot; in the tray menu to open its download page.</source>
        <translation>Wählen Sie „Nach Aktualisierungen suchen …“ im Menü der Leiste, um die Download-Seite zu öffnen.</translation>
    </message>
    <message>
        <source>Updates come from your package manager</source>
        <translation>Aktualisierungen kommen über Ihre Paketverwaltung</translation>
    </message>
    <message>
        <source>Zelkora was installed from a package; your distribution&apos;s package manager updates it.</source>
        <translation>Zelkora wurde aus einem Paket installiert; die Paketverwaltung Ihrer Distribution aktualisiert es.</translation>
    </message>
    <message>
        <source>No update feed</source>
        <translation>Kein Aktualisierungs-Feed</translation>
    </message>
    <message>
        <source>This build of Zelkora names no update feed: its updates come from where you got it.</source>
        <translation>Dieser Build von Zelkora nennt keinen Aktualisierungs-Feed: Aktualisierungen erhalten Sie dort, wo Sie ihn bezogen haben.</translation>
    </message>
    <message>
        <source>Couldn&apos;t read the update feed</source>
        <translation>Der Aktualisierungs-Feed konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Couldn&apos;t check for updates</source>
        <translation>Es konnte nicht nach Aktualisierungen gesucht werden</translation>
    </message>
    <message>
        <source>Update refused</source>
        <translation>Aktualisierung abgelehnt</translation>
    </message>
    <message>
        <source>Updates are only taken over HTTPS: %1</source>
        <translation>Aktualisierungen werden nur über HTTPS angenommen: %1</translation>
    </message>
    <message>
        <source>The update feed could not be trusted: %1</source>
        <translation>Dem Aktualisierungs-Feed konnte nicht vertraut werden: %1</translation>
    </message>
    <message>
        <source>The update feed was an old one played back: %1</source>
        <translation>Der Aktualisierungs-Feed war ein alter, erneut eingespielter: %1</translation>
    </message>
</context>
<context>
    <name>WelcomeWindow</name>
    <message>
        <source>Start at login could not be changed: %1</source>
        <translation>Der Start bei der Anmeldung konnte nicht geändert werden: %1</translation>
    </message>
    <message>
        <source>Open Zelkora Anytime</source>
        <translation>Zelkora jederzeit öffnen</translation>
    </message>
    <message>
        <source>Click the Zelkora icon in the system tray to open your clipboard history anytime.</source>
        <translation>Klicken Sie auf das Zelkora-Symbol in der Leiste, um den Verlauf Ihrer Zwischenablage jederzeit zu öffnen.</translation>
    </message>
    <message>
        <source>Access your clipboard instantly from anywhere</source>
        <translation>Greifen Sie von überall sofort auf Ihre Zwischenablage zu</translation>
    </message>
    <message>
        <source>Opens the quick paste window instantly</source>
        <translation>Öffnet das Fenster für Schnelleinfügen sofort</translation>
    </message>
    <message>
        <source>One-Click Pasting</source>
        <translation>Einfügen mit einem Klick</translation>
    </message>
    <message>
        <source>Click once on any item to paste immediately</source>
        <translation>Klicken Sie einmal auf einen Eintrag, um ihn sofort einzufügen</translation>
    </message>
    <message>
        <source>History &amp; Snippets</source>
        <translation>Verlauf &amp; Textbausteine</translation>
    </message>
    <message>
        <source>Access both clipboard history and saved snippets</source>
        <translation>Zugriff auf den Verlauf der Zwischenablage und gespeicherte Textbausteine</translation>
    </message>
    <message>
        <source>Cursor Positioning</source>
        <translation>An der Cursorposition</translation>
    </message>
    <message>
        <source>Pastes directly where your cursor is located</source>
        <translation>Fügt direkt dort ein, wo sich Ihr Cursor befindet</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Try it now!</source>
        <translation>Probieren Sie es jetzt aus!</translation>
    </message>
    <message>
        <source>The Quick Paste panel</source>
        <translation>Das Fenster für Schnelleinfügen</translation>
    </message>
    <message>
        <source>Quick Paste with Alt+Z</source>
        <translation>Schnelleinfügen mit Alt+Z</translation>
    </message>
    <message>
        <source>Press Alt+Z</source>
        <translation>Drücken Sie Alt+Z</translation>
    </message>
    <message>
        <source>Pick Your List Style</source>
        <translation>Wählen Sie Ihre Listendarstellung</translation>
    </message>
    <message>
        <source>Watch the list change as you select different styles!</source>
        <translation>Sehen Sie zu, wie sich die Liste ändert, wenn Sie eine andere Darstellung wählen!</translation>
    </message>
    <message>
        <source>Show Preview</source>
        <translation>Vorschau anzeigen</translation>
    </message>
    <message>
        <source>Add Sample Entries</source>
        <translation>Beispieleinträge hinzufügen</translation>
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
        <source>Cards</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>Sync Clipboard Across Your Computers</source>
        <translation>Zwischenablage zwischen Ihren Computern synchronisieren</translation>
    </message>
    <message>
        <source>Zelkora keeps your history in its cloud database: the one built into Zelkora, or a PostgreSQL server you choose in the settings.</source>
        <translation>Zelkora bewahrt Ihren Verlauf in seiner Cloud-Datenbank auf: der in Zelkora eingebauten oder einem PostgreSQL-Server, den Sie in den Einstellungen wählen.</translation>
    </message>
    <message>
        <source>Enable Sync</source>
        <translation>Synchronisierung aktivieren</translation>
    </message>
    <message>
        <source>Before You Turn Sync On</source>
        <translation>Bevor Sie die Synchronisierung einschalten</translation>
    </message>
    <message>
        <source>Use the same cloud database on every computer</source>
        <translation>Verwenden Sie auf jedem Computer dieselbe Cloud-Datenbank</translation>
    </message>
    <message>
        <source>For a PostgreSQL server: its address and login in the settings</source>
        <translation>Für einen PostgreSQL-Server: seine Adresse und Anmeldedaten in den Einstellungen</translation>
    </message>
    <message>
        <source>Keep enough space for the history on the server</source>
        <translation>Halten Sie auf dem Server genug Platz für den Verlauf frei</translation>
    </message>
    <message>
        <source>Great! Zelkora will sync with these settings.</source>
        <translation>Prima! Zelkora synchronisiert mit diesen Einstellungen.</translation>
    </message>
    <message>
        <source>Open Sync Settings…</source>
        <translation>Einstellungen der Synchronisierung öffnen …</translation>
    </message>
    <message>
        <source>Check for updates automatically</source>
        <translation>Automatisch nach Aktualisierungen suchen</translation>
    </message>
</context>
<context>
    <name>WritingToolsPanel</name>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Writing Tools</source>
        <translation>Schreibwerkzeuge</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation>Kopiert!</translation>
    </message>
    <message>
        <source>Saving…</source>
        <translation>Wird gespeichert …</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>Gespeichert!</translation>
    </message>
    <message>
        <source>the history is not open</source>
        <translation>der Verlauf ist nicht geöffnet</translation>
    </message>
</context>
</TS>
