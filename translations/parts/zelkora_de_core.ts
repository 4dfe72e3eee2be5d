<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AIError</name>
    <message>
        <source>The language model is not available</source>
        <translation>Das Sprachmodell ist nicht verfügbar</translation>
    </message>
    <message>
        <source>Error generating response: %1</source>
        <translation>Fehler beim Erzeugen der Antwort: %1</translation>
    </message>
</context>
<context>
    <name>AIModelTasks</name>
    <message>
        <source>General Information</source>
        <translation>Allgemeine Informationen</translation>
    </message>
    <message>
        <source>Explain the content and share helpful context or next steps</source>
        <translation>Den Inhalt erklären und hilfreichen Kontext oder nächste Schritte nennen</translation>
    </message>
    <message>
        <source>Summarize</source>
        <translation>Zusammenfassen</translation>
    </message>
    <message>
        <source>Summarize long text into concise overviews</source>
        <translation>Lange Texte zu knappen Übersichten zusammenfassen</translation>
    </message>
    <message>
        <source>Rewrite &amp; Rephrase</source>
        <translation>Umschreiben und umformulieren</translation>
    </message>
    <message>
        <source>Rewrite or rephrase text in different tones or styles</source>
        <translation>Text in anderem Ton oder Stil umschreiben oder umformulieren</translation>
    </message>
    <message>
        <source>Answer Questions</source>
        <translation>Fragen beantworten</translation>
    </message>
    <message>
        <source>Answer questions based on provided context</source>
        <translation>Fragen anhand des gegebenen Kontexts beantworten</translation>
    </message>
    <message>
        <source>Extract Key Info</source>
        <translation>Wichtiges herausziehen</translation>
    </message>
    <message>
        <source>Extract key information like names, dates, or entities</source>
        <translation>Wichtige Informationen wie Namen, Daten oder Entitäten herausziehen</translation>
    </message>
    <message>
        <source>Classify Text</source>
        <translation>Text einordnen</translation>
    </message>
    <message>
        <source>Classify text (e.g., topic, sentiment, intent)</source>
        <translation>Text einordnen (z. B. Thema, Stimmung, Absicht)</translation>
    </message>
    <message>
        <source>Generate Content</source>
        <translation>Inhalte erzeugen</translation>
    </message>
    <message>
        <source>Generate new content (ideas, drafts, replies, stories, etc.)</source>
        <translation>Neue Inhalte erzeugen (Ideen, Entwürfe, Antworten, Geschichten usw.)</translation>
    </message>
    <message>
        <source>Convert to Structure</source>
        <translation>In Struktur umwandeln</translation>
    </message>
    <message>
        <source>Convert text into structured formats like JSON or lists</source>
        <translation>Text in strukturierte Formate wie JSON oder Listen umwandeln</translation>
    </message>
</context>
<context>
    <name>ApertiumTranslator</name>
    <message>
        <source>That language pair is not installed.</source>
        <translation>Dieses Sprachpaar ist nicht installiert.</translation>
    </message>
    <message>
        <source>The clipboard history is locked.</source>
        <translation>Der Verlauf der Zwischenablage ist gesperrt.</translation>
    </message>
    <message>
        <source>Apertium did not finish the translation in time.</source>
        <translation>Apertium hat die Übersetzung nicht rechtzeitig beendet.</translation>
    </message>
    <message>
        <source>Apertium could not be started.</source>
        <translation>Apertium konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Apertium could not translate the text.</source>
        <translation>Apertium konnte den Text nicht übersetzen.</translation>
    </message>
    <message>
        <source>Install Apertium and a language pair to translate on this machine, for example: sudo apt install apertium apertium-eng-spa</source>
        <translation>Installieren Sie Apertium und ein Sprachpaar, um auf diesem Rechner zu übersetzen, zum Beispiel: sudo apt install apertium apertium-eng-spa</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Zelkora runs without a tray icon</source>
        <translation>Zelkora läuft ohne Symbol in der Leiste</translation>
    </message>
    <message>
        <source>Your desktop shows no system tray. Open the clipboard history with “zelkora --action open”, by starting Zelkora again, or with its hotkey when one is set. The icon appears once a tray is there.</source>
        <translation>Ihre Arbeitsumgebung zeigt keinen Systemabschnitt der Leiste. Öffnen Sie den Verlauf der Zwischenablage mit „zelkora --action open“, indem Sie Zelkora erneut starten, oder mit seinem Tastenkürzel, falls eines festgelegt ist. Das Symbol erscheint, sobald die Leiste einen Systemabschnitt hat.</translation>
    </message>
    <message>
        <source>Zelkora detected an unexpected quit last time</source>
        <translation>Zelkora wurde beim letzten Mal unerwartet beendet</translation>
    </message>
    <message>
        <source>Would you like to send a crash report to help us fix the issue? The details will be copied to your clipboard and an email draft will open.</source>
        <translation>Möchten Sie einen Absturzbericht senden, damit wir das Problem beheben können? Die Einzelheiten werden in Ihre Zwischenablage kopiert und ein E-Mail-Entwurf wird geöffnet.</translation>
    </message>
    <message>
        <source>Would you like to copy a crash report to your clipboard, to send it to the developers yourself?</source>
        <translation>Möchten Sie einen Absturzbericht in Ihre Zwischenablage kopieren, um ihn selbst an die Entwickler zu senden?</translation>
    </message>
    <message>
        <source>Send Report</source>
        <translation>Bericht senden</translation>
    </message>
    <message>
        <source>Copy Report</source>
        <translation>Bericht kopieren</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>You can re-enable this in Settings → Support</source>
        <translation>Sie können dies unter Einstellungen → Unterstützung wieder einschalten</translation>
    </message>
    <message>
        <source>Your settings (%1 values) were backed up and reset to factory defaults.</source>
        <translation>Ihre Einstellungen (%1 Werte) wurden gesichert und auf die Werkseinstellungen zurückgesetzt.</translation>
    </message>
    <message>
        <source>Recommended:</source>
        <translation>Empfohlen:</translation>
    </message>
    <message>
        <source>• Restore All Settings — put everything back the way it was.</source>
        <translation>• Alle Einstellungen wiederherstellen – alles wieder so, wie es war.</translation>
    </message>
    <message>
        <source>Other options:</source>
        <translation>Weitere Möglichkeiten:</translation>
    </message>
    <message>
        <source>• Restore In Batches — restore groups one at a time to isolate issues.</source>
        <translation>• In Gruppen wiederherstellen – eine Gruppe nach der anderen, um das Problem einzugrenzen.</translation>
    </message>
    <message>
        <source>• Keep Factory Defaults — continue with a clean slate and keep your backup.</source>
        <translation>• Werkseinstellungen behalten – neu beginnen und die Sicherung aufbewahren.</translation>
    </message>
    <message>
        <source>• More Options — export backup or open delete action.</source>
        <translation>• Weitere Optionen – Sicherung exportieren oder löschen.</translation>
    </message>
    <message>
        <source>Press Esc to keep factory defaults and continue.</source>
        <translation>Drücken Sie Esc, um die Werkseinstellungen zu behalten und fortzufahren.</translation>
    </message>
    <message>
        <source>Safe Mode was triggered because you held Alt at launch.</source>
        <translation>Der abgesicherte Modus wurde gestartet, weil Sie beim Start Alt gedrückt hielten.</translation>
    </message>
    <message>
        <source>Safe Mode Recovery</source>
        <translation>Wiederherstellung im abgesicherten Modus</translation>
    </message>
    <message>
        <source>Restore All Settings</source>
        <translation>Alle Einstellungen wiederherstellen</translation>
    </message>
    <message>
        <source>Restore In Batches…</source>
        <translation>In Gruppen wiederherstellen …</translation>
    </message>
    <message>
        <source>Keep Factory Defaults</source>
        <translation>Werkseinstellungen behalten</translation>
    </message>
    <message>
        <source>More Options…</source>
        <translation>Weitere Optionen …</translation>
    </message>
    <message>
        <source>Restore %1</source>
        <translation>%1 wiederherstellen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Restore Settings In Batches</source>
        <translation>Einstellungen in Gruppen wiederherstellen</translation>
    </message>
    <message>
        <source>Choose a group to restore. After restoring, quit and relaunch to test. Repeat until you find the group that causes the issue.</source>
        <translation>Wählen Sie eine Gruppe zum Wiederherstellen. Beenden und starten Sie danach das Programm neu, um es zu prüfen. Wiederholen Sie dies, bis Sie die Gruppe finden, die das Problem verursacht.</translation>
    </message>
    <message>
        <source>Batch Restored</source>
        <translation>Gruppe wiederhergestellt</translation>
    </message>
    <message>
        <source>Restored %1 of %2. Quit and relaunch to test, or restore another batch.</source>
        <translation>%1 aus „%2“ wiederhergestellt. Beenden und starten Sie das Programm neu, um es zu prüfen, oder stellen Sie eine weitere Gruppe wieder her.</translation>
    </message>
    <message>
        <source>setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Safe Mode Options</source>
        <translation>Optionen des abgesicherten Modus</translation>
    </message>
    <message>
        <source>Additional actions:
• Export Backup to File — save backup as a JSON file you can import from Settings.

Danger Zone:
• Delete Backup — permanently remove your backed-up settings.</source>
        <translation>Weitere Aktionen:
• Sicherung in Datei exportieren – die Sicherung als JSON-Datei speichern, die Sie in den Einstellungen importieren können.

Gefahrenbereich:
• Sicherung löschen – Ihre gesicherten Einstellungen endgültig entfernen.</translation>
    </message>
    <message>
        <source>Export Backup to File…</source>
        <translation>Sicherung in Datei exportieren …</translation>
    </message>
    <message>
        <source>Delete Backup…</source>
        <translation>Sicherung löschen …</translation>
    </message>
    <message>
        <source>Delete Settings Backup?</source>
        <translation>Sicherung der Einstellungen löschen?</translation>
    </message>
    <message>
        <source>This will permanently delete your backed-up settings (%1 values). You cannot undo this.</source>
        <translation>Damit werden Ihre gesicherten Einstellungen (%1 Werte) endgültig gelöscht. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Delete Backup</source>
        <translation>Sicherung löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>No Backup Found</source>
        <translation>Keine Sicherung gefunden</translation>
    </message>
    <message>
        <source>There is no settings backup to export.</source>
        <translation>Es gibt keine Sicherung der Einstellungen zum Exportieren.</translation>
    </message>
    <message>
        <source>Export Backup Settings</source>
        <translation>Gesicherte Einstellungen exportieren</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to export settings: %1</source>
        <translation>Die Einstellungen konnten nicht exportiert werden: %1</translation>
    </message>
    <message>
        <source>Export Successful</source>
        <translation>Export erfolgreich</translation>
    </message>
    <message>
        <source>Backed-up settings exported to %1

%2.</source>
        <translation>Gesicherte Einstellungen nach %1 exportiert

%2.</translation>
    </message>
    <message>
        <source>setting saved</source>
        <translation>Einstellung gespeichert</translation>
    </message>
    <message>
        <source>settings saved</source>
        <translation>Einstellungen gespeichert</translation>
    </message>
</context>
<context>
    <name>AppIntents</name>
    <message>
        <source>Started</source>
        <translation>Gestartet</translation>
    </message>
    <message>
        <source>This action is not available in this build of Zelkora</source>
        <translation>Diese Aktion ist in dieser Ausgabe von Zelkora nicht verfügbar</translation>
    </message>
    <message>
        <source>Nothing to paste at position %1: the clipboard history holds %2 item(s)</source>
        <translation>An Position %1 gibt es nichts einzufügen: Der Verlauf der Zwischenablage enthält %2 Eintrag/Einträge</translation>
    </message>
    <message>
        <source>No enabled transformation paste has the identifier %1</source>
        <translation>Keine eingeschaltete Umwandlungs-Einfügung hat die Kennung %1</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>Geöffnet</translation>
    </message>
    <message>
        <source>Closing</source>
        <translation>Wird beendet</translation>
    </message>
    <message>
        <source>Clearing</source>
        <translation>Wird geleert</translation>
    </message>
    <message>
        <source>Unknown action &quot;%1&quot;; the actions are: %2</source>
        <translation>Unbekannte Aktion „%1“; die Aktionen sind: %2</translation>
    </message>
    <message>
        <source>Cleared</source>
        <translation>Geleert</translation>
    </message>
    <message>
        <source>Failed to clear clipboard history</source>
        <translation>Der Verlauf der Zwischenablage konnte nicht geleert werden</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Concealed text</source>
        <translation>Verborgener Text</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>%1 file(s)</source>
        <translation>%1 Datei(en)</translation>
    </message>
    <message>
        <source>1 file(s)</source>
        <translation>1 Datei(en)</translation>
    </message>
    <message>
        <source>Could not copy the last item: the clipboard did not take it</source>
        <translation>Der letzte Eintrag konnte nicht kopiert werden: Die Zwischenablage hat ihn nicht übernommen</translation>
    </message>
    <message>
        <source>Pasted: %1</source>
        <translation>Eingefügt: %1</translation>
    </message>
    <message>
        <source>Copied: %1, but the paste keystroke could not be sent</source>
        <translation>Kopiert: %1, aber der Tastendruck zum Einfügen konnte nicht gesendet werden</translation>
    </message>
    <message>
        <source>Copied: %1</source>
        <translation>Kopiert: %1</translation>
    </message>
    <message>
        <source>This shortcut has been disabled in Zelkora settings</source>
        <translation>Dieses Tastenkürzel wurde in den Einstellungen von Zelkora ausgeschaltet</translation>
    </message>
    <message>
        <source>No items in clipboard history</source>
        <translation>Keine Einträge im Verlauf der Zwischenablage</translation>
    </message>
    <message>
        <source>Copied — press Ctrl+V to paste</source>
        <translation>Kopiert – drücken Sie Strg+V zum Einfügen</translation>
    </message>
    <message>
        <source>Zelkora asks for authentication to open the clipboard history</source>
        <translation>Zelkora verlangt eine Anmeldung, um den Verlauf der Zwischenablage zu öffnen</translation>
    </message>
    <message>
        <source>The history list was cleared, but the store could not take the erase yet: the cleared items are erased from it once it can</source>
        <translation>Die Liste des Verlaufs wurde geleert, aber der Speicher konnte das Leeren noch nicht übernehmen: Die geleerten Einträge werden daraus entfernt, sobald er es kann</translation>
    </message>
</context>
<context>
    <name>AppLaunch</name>
    <message>
        <source>Automatic Export Failed</source>
        <translation>Automatischer Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>The clipboard data is in a folder other users can change. %1 Move it to a folder of your own in Settings › General › Clipboard Data Location.</source>
        <translation>Die Daten der Zwischenablage liegen in einem Ordner, den andere Benutzer ändern können. %1 Verschieben Sie sie unter Einstellungen › Allgemein › Speicherort der Zwischenablage-Daten in einen eigenen Ordner.</translation>
    </message>
    <message>
        <source>Clipboard Data in an Unsafe Folder</source>
        <translation>Daten der Zwischenablage in einem unsicheren Ordner</translation>
    </message>
    <message>
        <source>Part of the clipboard history could not be read. A copy of it was kept as %1; the history goes on with what could be read.</source>
        <translation>Ein Teil des Verlaufs der Zwischenablage konnte nicht gelesen werden. Eine Kopie davon wurde als %1 aufbewahrt; der Verlauf wird mit dem Lesbaren fortgesetzt.</translation>
    </message>
    <message>
        <source>The clipboard history could not be read. It was kept as %1 and a new history was started.</source>
        <translation>Der Verlauf der Zwischenablage konnte nicht gelesen werden. Er wurde als %1 aufbewahrt und ein neuer Verlauf wurde begonnen.</translation>
    </message>
    <message>
        <source>Copies Are Not Being Saved</source>
        <translation>Kopien werden nicht gespeichert</translation>
    </message>
    <message>
        <source>Copies Lost</source>
        <translation>Kopien verloren</translation>
    </message>
    <message>
        <source>1 copy could not be saved and is lost: %1</source>
        <translation>1 Kopie konnte nicht gespeichert werden und ist verloren: %1</translation>
    </message>
    <message>
        <source>%1 copies could not be saved and are lost: %2</source>
        <translation>%1 Kopien konnten nicht gespeichert werden und sind verloren: %2</translation>
    </message>
    <message>
        <source>Zelkora asks to type the paste</source>
        <translation>Zelkora bittet darum, das Einfügen einzutippen</translation>
    </message>
    <message>
        <source>Answer the desktop&apos;s question whether Zelkora may use your keyboard. The item is copied: press Ctrl+V to paste it this time; once allowed, Zelkora pastes for you.</source>
        <translation>Beantworten Sie die Frage der Arbeitsumgebung, ob Zelkora Ihre Tastatur verwenden darf. Der Eintrag ist kopiert: Drücken Sie diesmal Strg+V, um ihn einzufügen; sobald es erlaubt ist, fügt Zelkora für Sie ein.</translation>
    </message>
</context>
<context>
    <name>AppLaunchGuards</name>
    <message>
        <source>Zelkora is not running</source>
        <translation>Zelkora läuft nicht</translation>
    </message>
    <message>
        <source>Zelkora could not start</source>
        <translation>Zelkora konnte nicht starten</translation>
    </message>
    <message>
        <source>no X display (DISPLAY is not set): Zelkora needs Xwayland in a Wayland session. Start it in a Wayland session with Xwayland, or in an X11 session.</source>
        <translation>keine X-Anzeige (DISPLAY ist nicht gesetzt): Zelkora braucht in einer Wayland-Sitzung Xwayland. Starten Sie es in einer Wayland-Sitzung mit Xwayland oder in einer X11-Sitzung.</translation>
    </message>
    <message>
        <source>no X display (DISPLAY is not set); start Zelkora from an X11 session or from a Wayland session with Xwayland.</source>
        <translation>keine X-Anzeige (DISPLAY ist nicht gesetzt); starten Sie Zelkora in einer X11-Sitzung oder in einer Wayland-Sitzung mit Xwayland.</translation>
    </message>
    <message>
        <source>could not take the bus name %1; a second start and `zelkora --action` cannot reach this instance, which quits.</source>
        <translation>der Busname %1 konnte nicht übernommen werden; ein zweiter Start und `zelkora --action` können diese Instanz nicht erreichen, daher wird sie beendet.</translation>
    </message>
    <message>
        <source>the bus name %1 is held by a process that is not Zelkora (pid %2); this instance quits.</source>
        <translation>der Busname %1 gehört einem Prozess, der nicht Zelkora ist (PID %2); diese Instanz wird beendet.</translation>
    </message>
    <message>
        <source>Zelkora is already running (pid %1); its history is locked, so it asks for your password before showing it.</source>
        <translation>Zelkora läuft bereits (PID %1); sein Verlauf ist gesperrt, daher fragt es nach Ihrem Passwort, bevor es ihn zeigt.</translation>
    </message>
    <message>
        <source>Zelkora is already running (pid %1); its history window is shown.</source>
        <translation>Zelkora läuft bereits (PID %1); sein Verlaufsfenster wird angezeigt.</translation>
    </message>
    <message>
        <source>the running Zelkora (pid %1) did not answer: %2</source>
        <translation>das laufende Zelkora (PID %1) hat nicht geantwortet: %2</translation>
    </message>
    <message>
        <source>Unable to end the running Zelkora (pid %1). Quit it, then start Zelkora again.</source>
        <translation>Das laufende Zelkora (PID %1) konnte nicht beendet werden. Beenden Sie es und starten Sie Zelkora dann erneut.</translation>
    </message>
    <message>
        <source>%1; this instance quits.</source>
        <translation>%1; diese Instanz wird beendet.</translation>
    </message>
</context>
<context>
    <name>AudioMetadataExtractor</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Metadata extraction timed out</source>
        <translation>Das Auslesen der Metadaten hat zu lange gedauert</translation>
    </message>
</context>
<context>
    <name>AudioPlayerManager</name>
    <message>
        <source>File access denied. The file location may require permission after app restart.</source>
        <translation>Zugriff auf die Datei verweigert. Der Speicherort der Datei braucht nach einem Neustart des Programms möglicherweise eine Freigabe.</translation>
    </message>
    <message>
        <source>Audio file not found. The file may have been moved or deleted.</source>
        <translation>Audiodatei nicht gefunden. Die Datei wurde möglicherweise verschoben oder gelöscht.</translation>
    </message>
    <message>
        <source>Failed to play audio: %1</source>
        <translation>Audio konnte nicht abgespielt werden: %1</translation>
    </message>
    <message>
        <source>The file doesn’t exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>You don’t have permission to read the file.</source>
        <translation>Sie haben keine Berechtigung, die Datei zu lesen.</translation>
    </message>
    <message>
        <source>Playback interrupted</source>
        <translation>Wiedergabe unterbrochen</translation>
    </message>
    <message>
        <source>Decode error occurred</source>
        <translation>Fehler beim Dekodieren</translation>
    </message>
</context>
<context>
    <name>AuthenticationManager</name>
    <message>
        <source>access your clipboard history</source>
        <translation>auf den Verlauf Ihrer Zwischenablage zuzugreifen</translation>
    </message>
    <message>
        <source>reveal concealed clipboard content</source>
        <translation>verborgene Inhalte der Zwischenablage anzuzeigen</translation>
    </message>
</context>
<context>
    <name>AutoExporter</name>
    <message>
        <source>The export folder cannot be used: %1. Choose it again in Settings, Import/Export.</source>
        <translation>Der Exportordner kann nicht verwendet werden: %1. Wählen Sie ihn unter Einstellungen, Import/Export erneut.</translation>
    </message>
    <message>
        <source>no folder is chosen</source>
        <translation>Es ist kein Ordner gewählt</translation>
    </message>
    <message>
        <source>it cannot be found</source>
        <translation>Er wurde nicht gefunden</translation>
    </message>
    <message>
        <source>it was moved or replaced</source>
        <translation>Er wurde verschoben oder ersetzt</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>Er kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>A copied image could not be saved as PNG.</source>
        <translation>Ein kopiertes Bild konnte nicht als PNG gespeichert werden.</translation>
    </message>
    <message>
        <source>A copied image could not be saved into %1: %2</source>
        <translation>Ein kopiertes Bild konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The file name &quot;%1&quot; cannot be used in the export folder</source>
        <translation>Der Dateiname „%1“ kann im Exportordner nicht verwendet werden</translation>
    </message>
    <message>
        <source>The copied file %1 could not be saved into %2: %3</source>
        <translation>Die kopierte Datei %1 konnte nicht in %2 gespeichert werden: %3</translation>
    </message>
    <message>
        <source>Select Export Folder</source>
        <translation>Exportordner auswählen</translation>
    </message>
    <message>
        <source>Choose a folder where copied content will be automatically saved</source>
        <translation>Wählen Sie einen Ordner, in dem kopierte Inhalte automatisch gespeichert werden</translation>
    </message>
</context>
<context>
    <name>Category</name>
    <message>
        <source>Pinned</source>
        <translation>Angeheftet</translation>
    </message>
    <message>
        <source>All Categories</source>
        <translation>Alle Kategorien</translation>
    </message>
    <message>
        <source>Uncategorized</source>
        <translation>Ohne Kategorie</translation>
    </message>
</context>
<context>
    <name>ChatCompletionReply</name>
    <message>
        <source>The server reported an error.</source>
        <translation>Der Server hat einen Fehler gemeldet.</translation>
    </message>
</context>
<context>
    <name>ClipboardItem</name>
    <message>
        <source>%1 Object</source>
        <translation>%1-Objekt</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>App Object</source>
        <translation>Programmobjekt</translation>
    </message>
    <message>
        <source>%1 Files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>%1 Images</source>
        <translation>%1 Bilder</translation>
    </message>
    <message>
        <source>[Image]</source>
        <translation>[Bild]</translation>
    </message>
    <message>
        <source>Image from %1</source>
        <translation>Bild von %1</translation>
    </message>
    <message>
        <source>Unknown Item</source>
        <translation>Unbekannter Eintrag</translation>
    </message>
</context>
<context>
    <name>ClipboardManager</name>
    <message>
        <source>the item has no stored row</source>
        <translation>Der Eintrag hat keine gespeicherte Zeile</translation>
    </message>
    <message>
        <source>the stored text cannot be decrypted</source>
        <translation>Der gespeicherte Text kann nicht entschlüsselt werden</translation>
    </message>
    <message>
        <source>the stored row holds no text</source>
        <translation>Die gespeicherte Zeile enthält keinen Text</translation>
    </message>
    <message>
        <source>the stored row cannot be decrypted</source>
        <translation>Die gespeicherte Zeile kann nicht entschlüsselt werden</translation>
    </message>
</context>
<context>
    <name>CloudDatabase</name>
    <message>
        <source>The record changed on the server</source>
        <translation>Der Datensatz wurde auf dem Server geändert</translation>
    </message>
    <message>
        <source>The record was deleted on the server</source>
        <translation>Der Datensatz wurde auf dem Server gelöscht</translation>
    </message>
    <message>
        <source>Invalid record name</source>
        <translation>Ungültiger Name des Datensatzes</translation>
    </message>
    <message>
        <source>Invalid record type</source>
        <translation>Ungültiger Typ des Datensatzes</translation>
    </message>
    <message>
        <source>Invalid field name &quot;%1&quot;</source>
        <translation>Ungültiger Feldname „%1“</translation>
    </message>
    <message>
        <source>Unsupported value of field &quot;%1&quot;</source>
        <translation>Nicht unterstützter Wert im Feld „%1“</translation>
    </message>
    <message>
        <source>Invalid asset field name &quot;%1&quot;</source>
        <translation>Ungültiger Name des Dateifelds „%1“</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>Nicht gespeichert</translation>
    </message>
    <message>
        <source>Record not found</source>
        <translation>Datensatz nicht gefunden</translation>
    </message>
</context>
<context>
    <name>CloudPushHandler</name>
    <message>
        <source>No cloud database</source>
        <translation>Keine Cloud-Datenbank</translation>
    </message>
    <message>
        <source>The cloud database has no device token yet</source>
        <translation>Die Cloud-Datenbank hat noch kein Gerätekennzeichen</translation>
    </message>
</context>
<context>
    <name>CloudStoreMirror</name>
    <message>
        <source>The cloud account is not available</source>
        <translation>Das Cloud-Konto ist nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>CrashMonitor</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No Crash Log Available</source>
        <translation>Kein Absturzprotokoll verfügbar</translation>
    </message>
    <message>
        <source>We couldn&apos;t find a crash log from your last session. The crash may have been a normal quit, or the system hasn&apos;t generated a report yet. If you continue experiencing issues, please try again later.</source>
        <translation>Es wurde kein Absturzprotokoll Ihrer letzten Sitzung gefunden. Vielleicht wurde das Programm normal beendet, oder das System hat noch keinen Bericht erstellt. Wenn die Probleme weiter auftreten, versuchen Sie es bitte später erneut.</translation>
    </message>
</context>
<context>
    <name>DBusSessionEvents</name>
    <message>
        <source>Clears the clipboard history before the machine sleeps, when asked to</source>
        <translation>Leert den Verlauf der Zwischenablage vor dem Ruhezustand, wenn dies eingestellt ist</translation>
    </message>
</context>
<context>
    <name>EmbeddedCloudDatabase</name>
    <message>
        <source>The cloud database is busy: %1</source>
        <translation>Die Cloud-Datenbank ist beschäftigt: %1</translation>
    </message>
    <message>
        <source>Cloud database error: %1</source>
        <translation>Fehler der Cloud-Datenbank: %1</translation>
    </message>
    <message>
        <source>The cloud container is not open</source>
        <translation>Der Cloud-Container ist nicht geöffnet</translation>
    </message>
    <message>
        <source>Cannot create the cloud container folder</source>
        <translation>Der Ordner des Cloud-Containers kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>The cloud container folder is not a folder</source>
        <translation>Der Ordner des Cloud-Containers ist kein Ordner</translation>
    </message>
    <message>
        <source>The cloud container folder belongs to another user</source>
        <translation>Der Ordner des Cloud-Containers gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>The cloud container file is unreadable (%1); %2</source>
        <translation>Die Datei des Cloud-Containers ist nicht lesbar (%1); %2</translation>
    </message>
    <message>
        <source>it was kept aside as %1</source>
        <translation>sie wurde als %1 beiseitegelegt</translation>
    </message>
    <message>
        <source>it was left in place</source>
        <translation>sie wurde an ihrem Ort gelassen</translation>
    </message>
    <message>
        <source>Cannot open the cloud container: %1</source>
        <translation>Der Cloud-Container kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The cloud container was made by a newer version</source>
        <translation>Der Cloud-Container wurde von einer neueren Version angelegt</translation>
    </message>
    <message>
        <source>An asset file cannot be read</source>
        <translation>Eine Anhangsdatei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot write an asset file: %1</source>
        <translation>Eine Anhangsdatei kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Record not found</source>
        <translation>Datensatz nicht gefunden</translation>
    </message>
    <message>
        <source>Some records could not be written</source>
        <translation>Einige Datensätze konnten nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Invalid query</source>
        <translation>Ungültige Abfrage</translation>
    </message>
    <message>
        <source>The change token is not valid for this database</source>
        <translation>Das Änderungskennzeichen gilt nicht für diese Datenbank</translation>
    </message>
    <message>
        <source>The change token has expired</source>
        <translation>Das Änderungskennzeichen ist abgelaufen</translation>
    </message>
    <message>
        <source>Invalid subscription</source>
        <translation>Ungültiges Abonnement</translation>
    </message>
    <message>
        <source>Subscription not found</source>
        <translation>Abonnement nicht gefunden</translation>
    </message>
</context>
<context>
    <name>ForeignStoreCheck</name>
    <message>
        <source>The database in “%1” cannot be used: %2.</source>
        <translation>Die Datenbank in „%1“ kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>Sie ist keine normale Datei</translation>
    </message>
    <message>
        <source>it cannot be opened (%1)</source>
        <translation>Sie kann nicht geöffnet werden (%1)</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>Sie kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>it is damaged (%1)</source>
        <translation>Sie ist beschädigt (%1)</translation>
    </message>
    <message>
        <source>its layout cannot be read (%1)</source>
        <translation>Ihr Aufbau kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>the current database cannot be read to compare (%1)</source>
        <translation>Die aktuelle Datenbank kann zum Vergleich nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>it is not a Zelkora history database of this version (its tables, indexes or triggers differ)</source>
        <translation>Sie ist keine Verlaufsdatenbank von Zelkora in dieser Version (ihre Tabellen, Indizes oder Trigger weichen ab)</translation>
    </message>
    <message>
        <source>“%1” cannot be read.</source>
        <translation>„%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>“%1” is not a folder.</source>
        <translation>„%1“ ist kein Ordner.</translation>
    </message>
    <message>
        <source>“%1” belongs to the user “%2”.</source>
        <translation>„%1“ gehört dem Benutzer „%2“.</translation>
    </message>
    <message>
        <source>The folder “%1” above it belongs to the user “%2”.</source>
        <translation>Der übergeordnete Ordner „%1“ gehört dem Benutzer „%2“.</translation>
    </message>
    <message>
        <source>Who can write to “%1” cannot be read.</source>
        <translation>Wer in „%1“ schreiben darf, kann nicht ermittelt werden.</translation>
    </message>
    <message>
        <source>Other users can write to “%1”.</source>
        <translation>Andere Benutzer können in „%1“ schreiben.</translation>
    </message>
    <message>
        <source>The user “%1” can write to “%2”.</source>
        <translation>Der Benutzer „%1“ kann in „%2“ schreiben.</translation>
    </message>
    <message>
        <source>The members of the group “%1” can write to “%2”.</source>
        <translation>Die Mitglieder der Gruppe „%1“ können in „%2“ schreiben.</translation>
    </message>
    <message>
        <source>Other users can write to the folder “%1” above it and could replace what it holds.</source>
        <translation>Andere Benutzer können in den übergeordneten Ordner „%1“ schreiben und seinen Inhalt ersetzen.</translation>
    </message>
</context>
<context>
    <name>GStreamerMediaReader</name>
    <message>
        <source>GStreamer has no %1 (the package gstreamer1.0-libav has the common ones)</source>
        <translation>GStreamer fehlt: %1 (das Paket gstreamer1.0-libav enthält die gängigen)</translation>
    </message>
    <message>
        <source>The file cannot be read</source>
        <translation>Die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The file took too long to read</source>
        <translation>Das Lesen der Datei hat zu lange gedauert</translation>
    </message>
    <message>
        <source>The file cannot be read: it is damaged, or of a kind GStreamer does not know</source>
        <translation>Die Datei kann nicht gelesen werden: Sie ist beschädigt oder von einer Art, die GStreamer nicht kennt</translation>
    </message>
    <message>
        <source>The file has no audio track</source>
        <translation>Die Datei hat keine Tonspur</translation>
    </message>
    <message>
        <source>The file has no video track</source>
        <translation>Die Datei hat keine Videospur</translation>
    </message>
    <message>
        <source>The file has no audio or video track</source>
        <translation>Die Datei hat weder Ton- noch Videospur</translation>
    </message>
    <message>
        <source>No frame could be decoded</source>
        <translation>Es konnte kein Bild dekodiert werden</translation>
    </message>
</context>
<context>
    <name>GStreamerVideoFrameExtractor</name>
    <message>
        <source>The file has no known duration</source>
        <translation>Die Dauer der Datei ist unbekannt</translation>
    </message>
</context>
<context>
    <name>GlobalHotkeyRegistry</name>
    <message>
        <source>Open the History Window</source>
        <translation>Verlaufsfenster öffnen</translation>
    </message>
    <message>
        <source>Quick Paste</source>
        <translation>Schnelleinfügen</translation>
    </message>
    <message>
        <source>Append Selected Text</source>
        <translation>Ausgewählten Text anhängen</translation>
    </message>
    <message>
        <source>Reopen the Copy Preview</source>
        <translation>Kopiervorschau erneut öffnen</translation>
    </message>
    <message>
        <source>Open Paste Stack</source>
        <translation>Einfügestapel öffnen</translation>
    </message>
    <message>
        <source>Open File Shelf</source>
        <translation>Dateiablage öffnen</translation>
    </message>
    <message>
        <source>Capture Screen Text</source>
        <translation>Bildschirmtext erfassen</translation>
    </message>
    <message>
        <source>Paste Item %1</source>
        <translation>Eintrag %1 einfügen</translation>
    </message>
    <message>
        <source>Transformation Paste %1</source>
        <translation>Umwandlungs-Einfügung %1</translation>
    </message>
    <message>
        <source>Another program already uses this shortcut. Choose another one.</source>
        <translation>Ein anderes Programm verwendet dieses Tastenkürzel bereits. Wählen Sie ein anderes.</translation>
    </message>
    <message>
        <source>This keyboard has no key for this shortcut. Choose another one.</source>
        <translation>Diese Tastatur hat keine Taste für dieses Tastenkürzel. Wählen Sie ein anderes.</translation>
    </message>
    <message>
        <source>The stored shortcut is not valid. Record it again.</source>
        <translation>Das gespeicherte Tastenkürzel ist ungültig. Nehmen Sie es erneut auf.</translation>
    </message>
    <message>
        <source>Global shortcuts are not available on this display.</source>
        <translation>Globale Tastenkürzel sind auf dieser Anzeige nicht verfügbar.</translation>
    </message>
    <message>
        <source>Waiting for the desktop to allow this shortcut.</source>
        <translation>Es wird gewartet, bis die Arbeitsumgebung dieses Tastenkürzel erlaubt.</translation>
    </message>
    <message>
        <source>The desktop refused this shortcut. Allow it in the desktop&apos;s shortcut settings, or choose another one.</source>
        <translation>Die Arbeitsumgebung hat dieses Tastenkürzel abgelehnt. Erlauben Sie es in den Tastenkürzel-Einstellungen der Arbeitsumgebung oder wählen Sie ein anderes.</translation>
    </message>
    <message>
        <source>The shortcut could not be set up (error %1).</source>
        <translation>Das Tastenkürzel konnte nicht eingerichtet werden (Fehler %1).</translation>
    </message>
</context>
<context>
    <name>HistoryCopy</name>
    <message>
        <source>&quot;%1&quot; can&apos;t be found. It may have been moved or deleted.</source>
        <translation>„%1“ wurde nicht gefunden. Die Datei wurde möglicherweise verschoben oder gelöscht.</translation>
    </message>
    <message>
        <source>file couldn&apos;t be found and was skipped.</source>
        <translation>Datei wurde nicht gefunden und übersprungen.</translation>
    </message>
    <message>
        <source>files couldn&apos;t be found and were skipped.</source>
        <translation>Dateien wurden nicht gefunden und übersprungen.</translation>
    </message>
    <message>
        <source>The item could not be copied: the clipboard did not take it.</source>
        <translation>Der Eintrag konnte nicht kopiert werden: Die Zwischenablage hat ihn nicht übernommen.</translation>
    </message>
    <message>
        <source>This item&apos;s content could not be read from the history: %1</source>
        <translation>Der Inhalt dieses Eintrags konnte nicht aus dem Verlauf gelesen werden: %1</translation>
    </message>
    <message>
        <source>This item&apos;s text could not be read from the history: %1</source>
        <translation>Der Text dieses Eintrags konnte nicht aus dem Verlauf gelesen werden: %1</translation>
    </message>
    <message>
        <source>These files can&apos;t be found. They may have been moved or deleted.</source>
        <translation>Diese Dateien wurden nicht gefunden. Sie wurden möglicherweise verschoben oder gelöscht.</translation>
    </message>
    <message>
        <source>Nothing was copied: text, images and files can&apos;t be copied together.</source>
        <translation>Es wurde nichts kopiert: Text, Bilder und Dateien können nicht zusammen kopiert werden.</translation>
    </message>
</context>
<context>
    <name>HistoryDocument</name>
    <message>
        <source>&quot;%1&quot; is missing or not text</source>
        <translation>„%1“ fehlt oder ist kein Text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not text</source>
        <translation>„%1“ ist kein Text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is missing or not true/false</source>
        <translation>„%1“ fehlt oder ist nicht true/false</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is missing or not a number of seconds</source>
        <translation>„%1“ fehlt oder ist keine Anzahl von Sekunden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date between 1970 and 9999</source>
        <translation>„%1“ ist kein Datum zwischen 1970 und 9999</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an identifier</source>
        <translation>„%1“ ist keine Kennung</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not Base64 text</source>
        <translation>„%1“ ist kein Base64-Text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not valid Base64</source>
        <translation>„%1“ ist kein gültiges Base64</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a URL</source>
        <translation>„%1“ ist keine URL</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list</source>
        <translation>„%1“ ist keine Liste</translation>
    </message>
    <message>
        <source>item %1</source>
        <translation>Eintrag %1</translation>
    </message>
    <message>
        <source>not an object</source>
        <translation>kein Objekt</translation>
    </message>
    <message>
        <source>snippet %1</source>
        <translation>Textbaustein %1</translation>
    </message>
    <message>
        <source>&quot;tags&quot; is missing or not a list</source>
        <translation>„tags“ fehlt oder ist keine Liste</translation>
    </message>
    <message>
        <source>&quot;tags&quot; holds a value that is not text</source>
        <translation>„tags“ enthält einen Wert, der kein Text ist</translation>
    </message>
    <message>
        <source>snippet folder %1</source>
        <translation>Textbaustein-Ordner %1</translation>
    </message>
    <message>
        <source>&quot;sortOrder&quot; is missing or not a whole number</source>
        <translation>„sortOrder“ fehlt oder ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>its file is not on this computer</source>
        <translation>seine Datei liegt nicht auf diesem Rechner</translation>
    </message>
    <message>
        <source>its file %1 is %2</source>
        <translation>seine Datei %1 ist %2</translation>
    </message>
    <message>
        <source>The document: &quot;snippets&quot; is not a list</source>
        <translation>Das Dokument: „snippets“ ist keine Liste</translation>
    </message>
    <message>
        <source>The document: &quot;snippetFolders&quot; is not a list</source>
        <translation>Das Dokument: „snippetFolders“ ist keine Liste</translation>
    </message>
    <message>
        <source>The file is not valid JSON (%1 at offset %2).</source>
        <translation>Die Datei ist kein gültiges JSON (%1 an Position %2).</translation>
    </message>
    <message>
        <source>The file could not be read (%1).</source>
        <translation>Die Datei konnte nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>an unexpected character</source>
        <translation>ein unerwartetes Zeichen</translation>
    </message>
    <message>
        <source>the text ends in a value</source>
        <translation>der Text endet mitten in einem Wert</translation>
    </message>
    <message>
        <source>illegal escape sequence or character</source>
        <translation>ungültige Escape-Sequenz oder ungültiges Zeichen</translation>
    </message>
    <message>
        <source>illegal UTF8 sequence</source>
        <translation>ungültige UTF-8-Sequenz</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not valid Base64</source>
        <translation>%1: „%2“ ist kein gültiges Base64</translation>
    </message>
    <message>
        <source>The file is not a clipboard history export.</source>
        <translation>Die Datei ist kein Export eines Zwischenablage-Verlaufs.</translation>
    </message>
    <message>
        <source>a key expected</source>
        <translation>ein Schlüssel erwartet</translation>
    </message>
    <message>
        <source>The document: &quot;items&quot; appears twice</source>
        <translation>Das Dokument: „items“ kommt zweimal vor</translation>
    </message>
    <message>
        <source>The document: &quot;items&quot; is missing or not a list</source>
        <translation>Das Dokument: „items“ fehlt oder ist keine Liste</translation>
    </message>
    <message>
        <source>the text ends in the items</source>
        <translation>der Text endet mitten in den Einträgen</translation>
    </message>
    <message>
        <source>%1: not an object</source>
        <translation>%1: kein Objekt</translation>
    </message>
    <message>
        <source>text after the document</source>
        <translation>Text nach dem Dokument</translation>
    </message>
    <message>
        <source>The file is not valid JSON (%1 outside the items).</source>
        <translation>Die Datei ist kein gültiges JSON (%1 außerhalb der Einträge).</translation>
    </message>
    <message>
        <source>The document</source>
        <translation>Das Dokument</translation>
    </message>
    <message>
        <source>it is dated in the future (%1)</source>
        <translation>er ist in die Zukunft datiert (%1)</translation>
    </message>
    <message>
        <source>it holds nothing Zelkora can keep</source>
        <translation>er enthält nichts, was Zelkora aufbewahren kann</translation>
    </message>
</context>
<context>
    <name>HistoryEditing</name>
    <message>
        <source>there is no item to save into</source>
        <translation>Es gibt keinen Eintrag, in den gespeichert werden kann</translation>
    </message>
    <message>
        <source>the history is locked; unlock it and save again</source>
        <translation>Der Verlauf ist gesperrt; entsperren Sie ihn und speichern Sie erneut</translation>
    </message>
    <message>
        <source>the item holds no text</source>
        <translation>Der Eintrag enthält keinen Text</translation>
    </message>
    <message>
        <source>the text is empty</source>
        <translation>Der Text ist leer</translation>
    </message>
    <message>
        <source>the item is no longer in the history</source>
        <translation>Der Eintrag ist nicht mehr im Verlauf</translation>
    </message>
</context>
<context>
    <name>HistorySavePipeline</name>
    <message>
        <source>the history store is not open</source>
        <translation>Der Speicher des Verlaufs ist nicht geöffnet</translation>
    </message>
    <message>
        <source>it waits in memory until the store can take it</source>
        <translation>Er wartet im Arbeitsspeicher, bis der Speicher ihn aufnehmen kann</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>Part of the clipboard history could not be read. A copy of it was kept aside; the history goes on with what could be read.</source>
        <translation>Ein Teil des Verlaufs der Zwischenablage konnte nicht gelesen werden. Eine Kopie davon wurde beiseitegelegt; der Verlauf wird mit dem Lesbaren fortgesetzt.</translation>
    </message>
    <message>
        <source>The clipboard history could not be read. It was kept aside and a new history was started.</source>
        <translation>Der Verlauf der Zwischenablage konnte nicht gelesen werden. Er wurde beiseitegelegt und ein neuer Verlauf wurde begonnen.</translation>
    </message>
    <message>
        <source>No loaded clipboard database was found.</source>
        <translation>Es wurde keine geladene Datenbank der Zwischenablage gefunden.</translation>
    </message>
    <message>
        <source>The copy did not pass its check (%1).</source>
        <translation>Die Kopie hat die Prüfung nicht bestanden (%1).</translation>
    </message>
    <message>
        <source>The copy could not be renamed to %1.</source>
        <translation>Die Kopie konnte nicht in %1 umbenannt werden.</translation>
    </message>
    <message>
        <source>The file “%1” couldn’t be copied.</source>
        <translation>Die Datei „%1“ konnte nicht kopiert werden.</translation>
    </message>
    <message>
        <source>The folder “Zelkora” couldn’t be created.</source>
        <translation>Der Ordner „Zelkora“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The file “%1” couldn’t be removed.</source>
        <translation>Die Datei „%1“ konnte nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>HistorySync</name>
    <message>
        <source>Nothing was synced: sync starts at the next launch of Zelkora</source>
        <translation>Es wurde nichts synchronisiert: Die Synchronisierung beginnt beim nächsten Start von Zelkora</translation>
    </message>
    <message>
        <source>Sync is disabled</source>
        <translation>Die Synchronisierung ist ausgeschaltet</translation>
    </message>
    <message>
        <source>No network connection</source>
        <translation>Keine Netzwerkverbindung</translation>
    </message>
    <message>
        <source>The cloud database did not finish the sync in time</source>
        <translation>Die Cloud-Datenbank hat die Synchronisierung nicht rechtzeitig beendet</translation>
    </message>
    <message>
        <source>Network connection lost during sync</source>
        <translation>Netzwerkverbindung während der Synchronisierung verloren</translation>
    </message>
    <message>
        <source>Syncing with the cloud database...</source>
        <translation>Synchronisierung mit der Cloud-Datenbank …</translation>
    </message>
    <message>
        <source>Sync completed</source>
        <translation>Synchronisierung abgeschlossen</translation>
    </message>
    <message>
        <source>Network connection lost</source>
        <translation>Netzwerkverbindung verloren</translation>
    </message>
</context>
<context>
    <name>HistoryTransfer</name>
    <message>
        <source>The program is ending.</source>
        <translation>Das Programm wird beendet.</translation>
    </message>
    <message>
        <source>Item %1: %2</source>
        <translation>Eintrag %1: %2</translation>
    </message>
    <message>
        <source>Clipboard database is still loading. Please try again in a moment.</source>
        <translation>Die Datenbank der Zwischenablage wird noch geladen. Bitte versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>clipboard item</source>
        <translation>Eintrag der Zwischenablage</translation>
    </message>
    <message>
        <source>clipboard items</source>
        <translation>Einträge der Zwischenablage</translation>
    </message>
    <message>
        <source>snippet</source>
        <translation>Textbaustein</translation>
    </message>
    <message>
        <source>snippets</source>
        <translation>Textbausteine</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Imported %1</source>
        <translation>%1 importiert</translation>
    </message>
    <message>
        <source>Imported %1 and %2</source>
        <translation>%1 und %2 importiert</translation>
    </message>
    <message>
        <source>Imported %1, %2, and %3</source>
        <translation>%1, %2 und %3 importiert</translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation>%1 aktualisiert</translation>
    </message>
    <message>
        <source>%1, and updated %2</source>
        <translation>%1, und %2 aktualisiert</translation>
    </message>
    <message>
        <source>%1 and updated %2</source>
        <translation>%1 und %2 aktualisiert</translation>
    </message>
    <message>
        <source>Imported nothing new</source>
        <translation>Nichts Neues importiert</translation>
    </message>
    <message>
        <source>duplicate ID skipped</source>
        <translation>doppelte Kennung übersprungen</translation>
    </message>
    <message>
        <source>duplicate IDs skipped</source>
        <translation>doppelte Kennungen übersprungen</translation>
    </message>
    <message>
        <source>newer item already here was kept</source>
        <translation>neuerer vorhandener Eintrag wurde behalten</translation>
    </message>
    <message>
        <source>newer items already here were kept</source>
        <translation>neuere vorhandene Einträge wurden behalten</translation>
    </message>
    <message>
        <source>%1 from %2</source>
        <translation>%1 aus %2</translation>
    </message>
    <message>
        <source>item was not imported:</source>
        <translation>Eintrag wurde nicht importiert:</translation>
    </message>
    <message>
        <source>items were not imported:</source>
        <translation>Einträge wurden nicht importiert:</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
</context>
<context>
    <name>ImageTextExtractionError</name>
    <message>
        <source>Invalid image provided for text extraction</source>
        <translation>Ungültiges Bild für die Texterkennung</translation>
    </message>
    <message>
        <source>Invalid image data provided for text extraction</source>
        <translation>Ungültige Bilddaten für die Texterkennung</translation>
    </message>
    <message>
        <source>Failed to extract text from image</source>
        <translation>Aus dem Bild konnte kein Text erkannt werden</translation>
    </message>
    <message>
        <source>Image text search feature is disabled</source>
        <translation>Die Textsuche in Bildern ist ausgeschaltet</translation>
    </message>
</context>
<context>
    <name>InstanceService</name>
    <message>
        <source>Waiting for your answer to the desktop&apos;s question whether Zelkora may type the paste (Remote desktop)…</source>
        <translation>Es wird auf Ihre Antwort auf die Frage der Arbeitsumgebung gewartet, ob Zelkora das Einfügen eintippen darf (Entfernte Arbeitsfläche) …</translation>
    </message>
    <message>
        <source>Not ready</source>
        <translation>Nicht bereit</translation>
    </message>
</context>
<context>
    <name>ItemCommands</name>
    <message>
        <source>the temporary folder is not available</source>
        <translation>Der temporäre Ordner ist nicht verfügbar</translation>
    </message>
    <message>
        <source>Text Snippet</source>
        <translation>Textbaustein</translation>
    </message>
    <message>
        <source>%1 Images</source>
        <translation>%1 Bilder</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>%1 Files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>Snippet</source>
        <translation>Textbaustein</translation>
    </message>
    <message>
        <source>The item was not saved as a snippet</source>
        <translation>Der Eintrag wurde nicht als Textbaustein gespeichert</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Snippet saved in “%1”: %2</source>
        <translation>Textbaustein in „%1“ gespeichert: %2</translation>
    </message>
    <message>
        <source>Snippet saved in no folder: %1</source>
        <translation>Textbaustein ohne Ordner gespeichert: %1</translation>
    </message>
    <message>
        <source>The snippet library is not open.</source>
        <translation>Die Textbaustein-Sammlung ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The item&apos;s text could not be read: %1</source>
        <translation>Der Text des Eintrags konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The image could not be read.</source>
        <translation>Das Bild konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The image could not be encoded.</source>
        <translation>Das Bild konnte nicht kodiert werden.</translation>
    </message>
    <message>
        <source>The file is not a local file.</source>
        <translation>Die Datei ist keine lokale Datei.</translation>
    </message>
    <message>
        <source>The item has no content that can be saved.</source>
        <translation>Der Eintrag hat keinen Inhalt, der gespeichert werden kann.</translation>
    </message>
    <message>
        <source>Failed to Save File</source>
        <translation>Datei konnte nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>ItemMenu</name>
    <message>
        <source>it stopped unexpectedly</source>
        <translation>Es wurde unerwartet beendet</translation>
    </message>
    <message>
        <source>it ended with status %1</source>
        <translation>Es wurde mit Status %1 beendet</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>KWinFakeInput</name>
    <message>
        <source>Pastes the item you chose into the program in front</source>
        <translation>Fügt den gewählten Eintrag in das Programm im Vordergrund ein</translation>
    </message>
</context>
<context>
    <name>KeystrokePermission</name>
    <message>
        <source>Accessibility Access Required</source>
        <translation>Zugriff für Barrierefreiheit erforderlich</translation>
    </message>
    <message>
        <source>Zelkora needs to send key presses (the XTest extension of the X server) to paste into other apps automatically. The item was copied to your clipboard, but the Ctrl+V key press could not be sent.</source>
        <translation>Zelkora muss Tastendrücke senden (über die XTest-Erweiterung des X-Servers), um automatisch in andere Programme einzufügen. Der Eintrag wurde in Ihre Zwischenablage kopiert, aber der Tastendruck Strg+V konnte nicht gesendet werden.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>LanguageModelService</name>
    <message>
        <source>The server answered with status %1.</source>
        <translation>Der Server hat mit Status %1 geantwortet.</translation>
    </message>
    <message>
        <source>The clipboard history is locked. Type your password to use it.</source>
        <translation>Der Verlauf der Zwischenablage ist gesperrt. Geben Sie Ihr Passwort ein, um ihn zu verwenden.</translation>
    </message>
</context>
<context>
    <name>MultimediaLibrary</name>
    <message>
        <source>This build of Zelkora was made without playback: a build with the packages qt6-multimedia-dev and libgstreamer1.0-dev installed plays sounds and films here.</source>
        <translation>Diese Ausgabe von Zelkora wurde ohne Wiedergabe erstellt: Eine Ausgabe, die mit den installierten Paketen qt6-multimedia-dev und libgstreamer1.0-dev erstellt wurde, spielt hier Töne und Filme ab.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Playback needs the packages %1: install them to play sounds and films here.</source>
        <translation>Die Wiedergabe braucht die Pakete %1: Installieren Sie sie, um hier Töne und Filme abzuspielen.</translation>
    </message>
</context>
<context>
    <name>NetworkHttpStreamClient</name>
    <message>
        <source>The server refused the connection.</source>
        <translation>Der Server hat die Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>The server&apos;s name was not found.</source>
        <translation>Der Name des Servers wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The server closed the connection.</source>
        <translation>Der Server hat die Verbindung geschlossen.</translation>
    </message>
    <message>
        <source>A secure connection to the server could not be made.</source>
        <translation>Es konnte keine sichere Verbindung zum Server hergestellt werden.</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>Der Server ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>The server sent the request away from HTTPS.</source>
        <translation>Der Server hat die Anfrage von HTTPS weg umgeleitet.</translation>
    </message>
    <message>
        <source>The answer is too large.</source>
        <translation>Die Antwort ist zu groß.</translation>
    </message>
</context>
<context>
    <name>NetworkLinkMetadataFetcher</name>
    <message>
        <source>The link leads to this computer or a local network, which link previews do not fetch from.</source>
        <translation>Der Link führt zu diesem Rechner oder in ein lokales Netzwerk, woraus Linkvorschauen nichts abrufen.</translation>
    </message>
    <message>
        <source>The request was cancelled.</source>
        <translation>Die Anfrage wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Bei der Anfrage wurde die Zeit überschritten.</translation>
    </message>
    <message>
        <source>The link is not supported.</source>
        <translation>Der Link wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>A server with the specified hostname could not be found.</source>
        <translation>Ein Server mit dem angegebenen Namen wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Could not connect to the server.</source>
        <translation>Es konnte keine Verbindung zum Server hergestellt werden.</translation>
    </message>
    <message>
        <source>The network connection was lost.</source>
        <translation>Die Netzwerkverbindung wurde unterbrochen.</translation>
    </message>
    <message>
        <source>Too many redirects.</source>
        <translation>Zu viele Weiterleitungen.</translation>
    </message>
    <message>
        <source>The Internet connection appears to be offline.</source>
        <translation>Die Internetverbindung scheint getrennt zu sein.</translation>
    </message>
    <message>
        <source>The server answered with an error.</source>
        <translation>Der Server hat mit einem Fehler geantwortet.</translation>
    </message>
    <message>
        <source>The server requires authentication.</source>
        <translation>Der Server verlangt eine Anmeldung.</translation>
    </message>
    <message>
        <source>The page could not be read.</source>
        <translation>Die Seite konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>A secure connection to the server could not be made.</source>
        <translation>Es konnte keine sichere Verbindung zum Server hergestellt werden.</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Ein unbekannter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>PamPasswordVerifier</name>
    <message>
        <source>The system knows no name for this user.</source>
        <translation>Das System kennt keinen Namen für diesen Benutzer.</translation>
    </message>
</context>
<context>
    <name>PasswordAuthenticationManager</name>
    <message>
        <source>That password is not right. Try again.</source>
        <translation>Das Passwort ist nicht richtig. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Zelkora could not check the password.</source>
        <translation>Zelkora konnte das Passwort nicht prüfen.</translation>
    </message>
    <message>
        <source>Zelkora could not check the password: %1.</source>
        <translation>Zelkora konnte das Passwort nicht prüfen: %1.</translation>
    </message>
    <message>
        <source>No password given: the clipboard history stays locked</source>
        <translation>Kein Passwort eingegeben: Der Verlauf der Zwischenablage bleibt gesperrt</translation>
    </message>
    <message>
        <source>No password given: nothing was changed or revealed</source>
        <translation>Kein Passwort eingegeben: Es wurde nichts geändert oder angezeigt</translation>
    </message>
</context>
<context>
    <name>PasswordPromptDialog</name>
    <message>
        <source>Zelkora: Password Required</source>
        <translation>Zelkora: Passwort erforderlich</translation>
    </message>
    <message>
        <source>Password Required</source>
        <translation>Passwort erforderlich</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>&lt;b&gt;Zelkora is locked&lt;/b&gt;</source>
        <translation>&lt;b&gt;Zelkora ist gesperrt&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Confirm your password&lt;/b&gt;</source>
        <translation>&lt;b&gt;Bestätigen Sie Ihr Passwort&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Type your password to %1.</source>
        <translation>Geben Sie Ihr Passwort ein, um %1.</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Wird geprüft …</translation>
    </message>
    <message>
        <source>Type your password first.</source>
        <translation>Geben Sie zuerst Ihr Passwort ein.</translation>
    </message>
</context>
<context>
    <name>PasteIntoPreviousApplication</name>
    <message>
        <source>Item copied to clipboard. Press Ctrl+V to paste.</source>
        <translation>Eintrag in die Zwischenablage kopiert. Drücken Sie Strg+V zum Einfügen.</translation>
    </message>
</context>
<context>
    <name>PostgresCloudDatabase</name>
    <message>
        <source>Cannot connect to the cloud database %1: %2</source>
        <translation>Keine Verbindung zur Cloud-Datenbank %1 möglich: %2</translation>
    </message>
    <message>
        <source>Cannot prepare the cloud database</source>
        <translation>Die Cloud-Datenbank kann nicht vorbereitet werden</translation>
    </message>
    <message>
        <source>The cloud database %1 is reached as a role that bypasses row-level security; connect as a login role of your own that is not a superuser</source>
        <translation>Die Cloud-Datenbank %1 wird mit einer Rolle erreicht, die die Sicherheit auf Zeilenebene umgeht; verbinden Sie sich mit einer eigenen Anmelderolle, die kein Superuser ist</translation>
    </message>
    <message>
        <source>The cloud database was set up for a newer version of the program</source>
        <translation>Die Cloud-Datenbank wurde für eine neuere Version des Programms eingerichtet</translation>
    </message>
    <message>
        <source>The cloud database was set up for an older version of the program (run the setup script again as an administrator to upgrade it)</source>
        <translation>Die Cloud-Datenbank wurde für eine ältere Version des Programms eingerichtet (führen Sie das Einrichtungsskript erneut als Administrator aus, um sie zu aktualisieren)</translation>
    </message>
    <message>
        <source>The cloud database is not set up (run the setup script as an administrator)</source>
        <translation>Die Cloud-Datenbank ist nicht eingerichtet (führen Sie das Einrichtungsskript als Administrator aus)</translation>
    </message>
    <message>
        <source>The cloud container cannot be read by this role</source>
        <translation>Der Cloud-Container kann mit dieser Rolle nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot listen</source>
        <translation>Lauschen nicht möglich</translation>
    </message>
    <message>
        <source>Cannot listen for changes</source>
        <translation>Auf Änderungen kann nicht gelauscht werden</translation>
    </message>
    <message>
        <source>Cannot look for changes</source>
        <translation>Nach Änderungen kann nicht gesucht werden</translation>
    </message>
    <message>
        <source>Cannot prune the change history</source>
        <translation>Der Änderungsverlauf kann nicht gekürzt werden</translation>
    </message>
    <message>
        <source>Cannot read assets</source>
        <translation>Anhänge können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Some records could not be written</source>
        <translation>Einige Datensätze konnten nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot write</source>
        <translation>Schreiben nicht möglich</translation>
    </message>
    <message>
        <source>The cloud container cannot be written</source>
        <translation>In den Cloud-Container kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>An asset file cannot be read</source>
        <translation>Eine Anhangsdatei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The write was rolled back</source>
        <translation>Das Schreiben wurde rückgängig gemacht</translation>
    </message>
    <message>
        <source>Cannot read records</source>
        <translation>Datensätze können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Invalid query</source>
        <translation>Ungültige Abfrage</translation>
    </message>
    <message>
        <source>Cannot query records</source>
        <translation>Datensätze können nicht abgefragt werden</translation>
    </message>
    <message>
        <source>Cannot read changes</source>
        <translation>Änderungen können nicht gelesen werden</translation>
    </message>
    <message>
        <source>The change token is not valid for this database</source>
        <translation>Das Änderungskennzeichen gilt nicht für diese Datenbank</translation>
    </message>
    <message>
        <source>The change token has expired</source>
        <translation>Das Änderungskennzeichen ist abgelaufen</translation>
    </message>
    <message>
        <source>Cannot read subscriptions</source>
        <translation>Abonnements können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Invalid subscription</source>
        <translation>Ungültiges Abonnement</translation>
    </message>
    <message>
        <source>Cannot save the subscription</source>
        <translation>Das Abonnement kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Cannot delete the subscription</source>
        <translation>Das Abonnement kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>The server is not set up for the cloud database (run the setup script as an administrator): %1</source>
        <translation>Der Server ist nicht für die Cloud-Datenbank eingerichtet (führen Sie das Einrichtungsskript als Administrator aus): %1</translation>
    </message>
</context>
<context>
    <name>PostgresConnectionParameters</name>
    <message>
        <source>No cloud database connection string is set</source>
        <translation>Es ist keine Verbindungszeichenkette für die Cloud-Datenbank festgelegt</translation>
    </message>
    <message>
        <source>The cloud database connection string cannot be read</source>
        <translation>Die Verbindungszeichenkette der Cloud-Datenbank kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The cloud database connection string holds a password; keep the password in the keyring instead</source>
        <translation>Die Verbindungszeichenkette der Cloud-Datenbank enthält ein Passwort; bewahren Sie das Passwort stattdessen im Schlüsselbund auf</translation>
    </message>
    <message>
        <source>The cloud database service &quot;%1&quot; is not defined in a PostgreSQL service file</source>
        <translation>Der Dienst „%1“ der Cloud-Datenbank ist in keiner PostgreSQL-Dienstdatei festgelegt</translation>
    </message>
</context>
<context>
    <name>PrivateFileWriter</name>
    <message>
        <source>The file was not opened.</source>
        <translation>Die Datei wurde nicht geöffnet.</translation>
    </message>
</context>
<context>
    <name>QtAudioPlayback</name>
    <message>
        <source>The file doesn’t exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>You don’t have permission to read the file.</source>
        <translation>Sie haben keine Berechtigung, die Datei zu lesen.</translation>
    </message>
    <message>
        <source>The file couldn’t be opened as audio.</source>
        <translation>Die Datei konnte nicht als Audio geöffnet werden.</translation>
    </message>
    <message>
        <source>The file contains no playable audio.</source>
        <translation>Die Datei enthält kein abspielbares Audio.</translation>
    </message>
    <message>
        <source>Only local files can be played.</source>
        <translation>Nur lokale Dateien können abgespielt werden.</translation>
    </message>
</context>
<context>
    <name>QtMediaPlaybackFactory</name>
    <message>
        <source>Only files on this computer can be played.</source>
        <translation>Nur Dateien auf diesem Rechner können abgespielt werden.</translation>
    </message>
    <message>
        <source>The file is no longer there.</source>
        <translation>Die Datei ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Die Datei kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>QtMediaPlayer</name>
    <message>
        <source>The file cannot be played.</source>
        <translation>Die Datei kann nicht abgespielt werden.</translation>
    </message>
</context>
<context>
    <name>QuickPastePanel</name>
    <message>
        <source>Paste failed</source>
        <translation>Einfügen fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>SafeMode</name>
    <message>
        <source>Window &amp; Layout</source>
        <translation>Fenster und Anordnung</translation>
    </message>
    <message>
        <source>Appearance &amp; Display</source>
        <translation>Darstellung und Anzeige</translation>
    </message>
    <message>
        <source>Behavior &amp; Hotkeys</source>
        <translation>Verhalten und Tastenkürzel</translation>
    </message>
    <message>
        <source>Data &amp; Sync</source>
        <translation>Daten und Synchronisierung</translation>
    </message>
</context>
<context>
    <name>SettingsDocument</name>
    <message>
        <source>The file is not valid JSON (%1 at offset %2).</source>
        <translation>Die Datei ist kein gültiges JSON (%1 an Position %2).</translation>
    </message>
    <message>
        <source>The file is not a settings document.</source>
        <translation>Die Datei ist kein Einstellungsdokument.</translation>
    </message>
    <message>
        <source>The settings document has no &quot;version&quot; text.</source>
        <translation>Das Einstellungsdokument hat keinen Text „version“.</translation>
    </message>
    <message>
        <source>The settings document&apos;s &quot;exportDate&quot; is not an ISO 8601 date and time.</source>
        <translation>„exportDate“ im Einstellungsdokument ist kein Datum mit Uhrzeit nach ISO 8601.</translation>
    </message>
    <message>
        <source>The settings document&apos;s &quot;appVersion&quot; is not text.</source>
        <translation>„appVersion“ im Einstellungsdokument ist kein Text.</translation>
    </message>
    <message>
        <source>The settings document has no &quot;settings&quot; object.</source>
        <translation>Das Einstellungsdokument hat kein Objekt „settings“.</translation>
    </message>
    <message>
        <source>Unsupported type (the value of &quot;%1&quot;).</source>
        <translation>Nicht unterstützter Typ (der Wert von „%1“).</translation>
    </message>
    <message>
        <source>The value of &quot;%1&quot; is not %2.</source>
        <translation>Der Wert von „%1“ ist nicht %2.</translation>
    </message>
    <message>
        <source>a switch (true or false)</source>
        <translation>ein Schalter (true oder false)</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>eine ganze Zahl</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Base64 data</source>
        <translation>Base64-Daten</translation>
    </message>
</context>
<context>
    <name>SnippetManager</name>
    <message>
        <source>The snippet library could not be saved: %1</source>
        <translation>Die Textbaustein-Sammlung konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The clipboard store is not open yet.</source>
        <translation>Der Speicher der Zwischenablage ist noch nicht geöffnet.</translation>
    </message>
    <message>
        <source>The snippet no longer exists.</source>
        <translation>Den Textbaustein gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>The folder no longer exists.</source>
        <translation>Den Ordner gibt es nicht mehr.</translation>
    </message>
</context>
<context>
    <name>SnippetRecords</name>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Empty snippet</source>
        <translation>Leerer Textbaustein</translation>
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
        <source>Last Used</source>
        <translation>Zuletzt verwendet</translation>
    </message>
    <message>
        <source>Alphabetical</source>
        <translation>Alphabetisch</translation>
    </message>
    <message>
        <source>Date Created</source>
        <translation>Erstellungsdatum</translation>
    </message>
    <message>
        <source>Custom Order</source>
        <translation>Eigene Reihenfolge</translation>
    </message>
</context>
<context>
    <name>SnippetStoreMapping</name>
    <message>
        <source>The private snippet was not saved: the key that encrypts private content is not available yet (the keyring has not answered). Nothing was stored in the clear; try again in a moment.</source>
        <translation>Der private Textbaustein wurde nicht gespeichert: Der Schlüssel, der private Inhalte verschlüsselt, ist noch nicht verfügbar (der Schlüsselbund hat nicht geantwortet). Es wurde nichts unverschlüsselt gespeichert; versuchen Sie es gleich noch einmal.</translation>
    </message>
</context>
<context>
    <name>SoundPlayer</name>
    <message>
        <source>No sound file is chosen.</source>
        <translation>Es ist keine Tondatei gewählt.</translation>
    </message>
    <message>
        <source>The sound file&apos;s location is not a full path.</source>
        <translation>Der Ort der Tondatei ist kein vollständiger Pfad.</translation>
    </message>
    <message>
        <source>The sound file does not exist.</source>
        <translation>Die Tondatei existiert nicht.</translation>
    </message>
    <message>
        <source>The sound file is not a regular file.</source>
        <translation>Die Tondatei ist keine normale Datei.</translation>
    </message>
    <message>
        <source>The sound file cannot be read.</source>
        <translation>Die Tondatei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The sound file is larger than 20 MB.</source>
        <translation>Die Tondatei ist größer als 20 MB.</translation>
    </message>
    <message>
        <source>The file is not a sound file.</source>
        <translation>Die Datei ist keine Tondatei.</translation>
    </message>
</context>
<context>
    <name>StoreInstanceLock</name>
    <message>
        <source>cannot open the store&apos;s lock file: %1</source>
        <translation>die Sperrdatei des Speichers kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>another instance is using the store</source>
        <translation>eine andere Instanz verwendet den Speicher</translation>
    </message>
    <message>
        <source>cannot lock the store&apos;s lock file: %1</source>
        <translation>die Sperrdatei des Speichers kann nicht gesperrt werden: %1</translation>
    </message>
</context>
<context>
    <name>SyncStatusToasts</name>
    <message>
        <source>Setting up sync...</source>
        <translation>Synchronisierung wird eingerichtet …</translation>
    </message>
    <message>
        <source>Downloading from the cloud database...</source>
        <translation>Herunterladen aus der Cloud-Datenbank …</translation>
    </message>
    <message>
        <source>Uploading to the cloud database...</source>
        <translation>Hochladen in die Cloud-Datenbank …</translation>
    </message>
    <message>
        <source>Cloud database download completed</source>
        <translation>Herunterladen aus der Cloud-Datenbank abgeschlossen</translation>
    </message>
    <message>
        <source>Cloud database upload completed</source>
        <translation>Hochladen in die Cloud-Datenbank abgeschlossen</translation>
    </message>
    <message>
        <source>Cloud database download failed</source>
        <translation>Herunterladen aus der Cloud-Datenbank fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cloud database upload failed</source>
        <translation>Hochladen in die Cloud-Datenbank fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>TagLibFileReader</name>
    <message>
        <source>The file couldn’t be opened as audio.</source>
        <translation>Die Datei konnte nicht als Audio geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>TesseractTextRecognizer</name>
    <message>
        <source>The text recognizer could not be started</source>
        <translation>Die Texterkennung konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>Failed to extract text from image</source>
        <translation>Aus dem Bild konnte kein Text erkannt werden</translation>
    </message>
    <message>
        <source>Invalid image provided for text extraction</source>
        <translation>Ungültiges Bild für die Texterkennung</translation>
    </message>
    <message>
        <source>This build of Zelkora was made without Tesseract: a build with the packages libtesseract-dev and libleptonica-dev installed recognizes text</source>
        <translation>Diese Ausgabe von Zelkora wurde ohne Tesseract erstellt: Eine Ausgabe, die mit den installierten Paketen libtesseract-dev und libleptonica-dev erstellt wurde, erkennt Text</translation>
    </message>
</context>
<context>
    <name>TextToSpeechManager</name>
    <message>
        <source>No text to read</source>
        <translation>Kein Text zum Vorlesen</translation>
    </message>
</context>
<context>
    <name>TransformationEngine</name>
    <message>
        <source>The top level is neither an object nor an array</source>
        <translation>Die oberste Ebene ist weder ein Objekt noch ein Array</translation>
    </message>
    <message>
        <source>Could not convert formatted data to string</source>
        <translation>Die formatierten Daten konnten nicht in Text umgewandelt werden</translation>
    </message>
    <message>
        <source>Could not convert minified data to string</source>
        <translation>Die verkleinerten Daten konnten nicht in Text umgewandelt werden</translation>
    </message>
    <message>
        <source>Invalid Base64 string</source>
        <translation>Ungültige Base64-Zeichenkette</translation>
    </message>
</context>
<context>
    <name>TransformationError</name>
    <message>
        <source>Unsupported transformation action: %1</source>
        <translation>Nicht unterstützte Umwandlungsaktion: %1</translation>
    </message>
    <message>
        <source>Transformation failed: %1</source>
        <translation>Umwandlung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Transform rule is disabled</source>
        <translation>Die Umwandlungsregel ist ausgeschaltet</translation>
    </message>
    <message>
        <source>Transform condition not met</source>
        <translation>Die Bedingung der Umwandlung ist nicht erfüllt</translation>
    </message>
    <message>
        <source>Invalid transformation parameters</source>
        <translation>Ungültige Parameter der Umwandlung</translation>
    </message>
</context>
<context>
    <name>VaultManager</name>
    <message>
        <source>The file “%1” could not be read</source>
        <translation>Die Datei „%1“ konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>The file “%1” could not be read: %2</source>
        <translation>Die Datei „%1“ konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Image data could not be retrieved</source>
        <translation>Die Bilddaten konnten nicht abgerufen werden</translation>
    </message>
    <message>
        <source>This item type cannot be saved to the vault</source>
        <translation>Diese Art von Eintrag kann nicht im Tresor gespeichert werden</translation>
    </message>
    <message>
        <source>File URL could not be found</source>
        <translation>Die Datei-URL wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Operation already in progress</source>
        <translation>Ein Vorgang läuft bereits</translation>
    </message>
    <message>
        <source>Failed to save item: %1</source>
        <translation>Der Eintrag konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Failed to save index: %1</source>
        <translation>Das Verzeichnis konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>A vault operation is already in progress</source>
        <translation>Ein Vorgang im Tresor läuft bereits</translation>
    </message>
    <message>
        <source>Failed to clear vault: the folder “%1” does not exist</source>
        <translation>Der Tresor konnte nicht geleert werden: Der Ordner „%1“ existiert nicht</translation>
    </message>
    <message>
        <source>Failed to clear vault: “%1” could not be removed</source>
        <translation>Der Tresor konnte nicht geleert werden: „%1“ konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>Failed to save vault index: %1</source>
        <translation>Das Verzeichnis des Tresors konnte nicht gespeichert werden: %1</translation>
    </message>
</context>
<context>
    <name>VaultStore</name>
    <message>
        <source>%1 saved</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>duplicate skipped</source>
        <translation>Duplikat übersprungen</translation>
    </message>
    <message>
        <source>duplicates skipped</source>
        <translation>Duplikate übersprungen</translation>
    </message>
    <message>
        <source>%1 concealed left out</source>
        <translation>%1 verborgene ausgelassen</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>No items to save</source>
        <translation>Keine Einträge zum Speichern</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>%1 file (%2)</source>
        <translation>%1 Datei (%2)</translation>
    </message>
    <message>
        <source>%1 files (%2)</source>
        <translation>%1 Dateien (%2)</translation>
    </message>
    <message>
        <source>Another vault operation is running</source>
        <translation>Ein anderer Vorgang im Tresor läuft</translation>
    </message>
</context>
</TS>
