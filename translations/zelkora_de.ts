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
        <source>The history was not cleared: the store could not take the erase; the items are kept</source>
        <translation>Der Verlauf wurde nicht geleert: Der Speicher konnte das Leeren nicht übernehmen; die Einträge bleiben erhalten</translation>
    </message>
    <message>
        <source>The history was cleared, but the store still holds traces of the items (a copy in its log or their link previews)</source>
        <translation>Der Verlauf wurde geleert, aber der Speicher enthält noch Spuren der Einträge (eine Kopie in seinem Protokoll oder ihre Link-Vorschauen)</translation>
    </message>
    <message>
        <source>The history list was cleared, but the store is not open: the items are erased from it once it opens</source>
        <translation>Die Liste des Verlaufs wurde geleert, aber der Speicher ist nicht geöffnet: Die Einträge werden daraus entfernt, sobald er geöffnet ist</translation>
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
    <name>AppearanceSection</name>
    <message>
        <source>List item font size</source>
        <translation>Schriftgröße der Listeneinträge</translation>
    </message>
    <message>
        <source>%1pt</source>
        <translation>%1 pt</translation>
    </message>
    <message>
        <source>Adjust the font size for clipboard list items</source>
        <translation>Schriftgröße der Einträge in der Liste der Zwischenablage anpassen</translation>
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
        <source>List Style</source>
        <translation>Listenstil</translation>
    </message>
    <message>
        <source>Choose how clipboard items are displayed</source>
        <translation>Wählen Sie, wie Einträge der Zwischenablage angezeigt werden</translation>
    </message>
    <message>
        <source>Only display text items in clipboard history</source>
        <translation>Nur Texteinträge im Verlauf der Zwischenablage anzeigen</translation>
    </message>
    <message>
        <source>More preview lines</source>
        <translation>Mehr Vorschauzeilen</translation>
    </message>
    <message>
        <source>Fewer preview lines</source>
        <translation>Weniger Vorschauzeilen</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Item Spacing: %1</source>
        <translation>Abstand der Einträge: %1</translation>
    </message>
    <message>
        <source>Enable &quot;Fill card&quot; in Images for consistent image cards</source>
        <translation>Schalten Sie „Karte füllen“ unter Bilder ein, damit alle Bildkarten gleich aussehen</translation>
    </message>
    <message>
        <source>Image focus mode</source>
        <translation>Bildfokus-Modus</translation>
    </message>
    <message>
        <source>Fill-card image previews keep a consistent card height (portrait images clip instead of stretching cards).</source>
        <translation>Kartenfüllende Bildvorschauen behalten eine einheitliche Kartenhöhe (Hochformatbilder werden beschnitten, statt die Karte zu strecken).</translation>
    </message>
    <message>
        <source>Show image preview in list</source>
        <translation>Bildvorschau in der Liste anzeigen</translation>
    </message>
    <message>
        <source>Display image preview or just show file name and size</source>
        <translation>Bildvorschau anzeigen oder nur Dateiname und Größe</translation>
    </message>
    <message>
        <source>Show Image File Name</source>
        <translation>Dateinamen von Bildern anzeigen</translation>
    </message>
    <message>
        <source>Display the file name on image previews</source>
        <translation>Den Dateinamen auf Bildvorschauen anzeigen</translation>
    </message>
    <message>
        <source>Show Link Text Overlay</source>
        <translation>Linktext einblenden</translation>
    </message>
    <message>
        <source>Display URL and title over link preview images</source>
        <translation>Adresse und Titel über Vorschaubildern von Links anzeigen</translation>
    </message>
    <message>
        <source>Minimal List Enhancements</source>
        <translation>Ergänzungen der minimalen Liste</translation>
    </message>
    <message>
        <source>Optional additions to minimal list rows</source>
        <translation>Optionale Zusätze für Zeilen der minimalen Liste</translation>
    </message>
    <message>
        <source>Super Compact</source>
        <translation>Extra kompakt</translation>
    </message>
    <message>
        <source>Remove cell padding and borders for a flush list</source>
        <translation>Innenabstände und Rahmen der Zellen entfernen, für eine bündige Liste</translation>
    </message>
    <message>
        <source>Show Source App Icon</source>
        <translation>Symbol der Quellanwendung anzeigen</translation>
    </message>
    <message>
        <source>Display a small app icon inline</source>
        <translation>Ein kleines Anwendungssymbol in der Zeile anzeigen</translation>
    </message>
    <message>
        <source>Show Copy Time</source>
        <translation>Kopierzeit anzeigen</translation>
    </message>
    <message>
        <source>Display compact time like &quot;5m&quot;, &quot;2h&quot;</source>
        <translation>Kompakte Zeitangabe wie „5m“, „2h“ anzeigen</translation>
    </message>
    <message>
        <source>Show Image Thumbnail</source>
        <translation>Bildminiatur anzeigen</translation>
    </message>
    <message>
        <source>Show a small preview instead of the photo icon</source>
        <translation>Eine kleine Vorschau statt des Fotosymbols anzeigen</translation>
    </message>
    <message>
        <source>Item Height: %1</source>
        <translation>Eintragshöhe: %1</translation>
    </message>
    <message>
        <source>Vertical padding for each row</source>
        <translation>Senkrechter Innenabstand jeder Zeile</translation>
    </message>
    <message>
        <source>Item Height</source>
        <translation>Eintragshöhe</translation>
    </message>
</context>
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
    <name>BugReportViewerWindow</name>
    <message>
        <source>Text (*.txt)</source>
        <translation>Text (*.txt)</translation>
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
    <name>CardLayout</name>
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
    <name>CategoriesPage</name>
    <message>
        <source>Smart categories are disabled. Enable to automatically categorize items by type.</source>
        <translation>Intelligente Kategorien sind ausgeschaltet. Schalten Sie sie ein, um Einträge automatisch nach Art zu sortieren.</translation>
    </message>
    <message>
        <source>%1px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>%1 bearbeiten</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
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
    <name>ChatCompletionReply</name>
    <message>
        <source>The server reported an error.</source>
        <translation>Der Server hat einen Fehler gemeldet.</translation>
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
    <message>
        <source>Not cleared: %1</source>
        <translation>Nicht geleert: %1</translation>
    </message>
    <message>
        <source>Clearing…</source>
        <translation>Wird geleert …</translation>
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
    <name>ClipboardHistoryWindowController</name>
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
    <message>
        <source>Clipboard History</source>
        <translation>Zwischenablage-Verlauf</translation>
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
    <name>ClipboardRootView</name>
    <message>
        <source>the history is not open</source>
        <translation>der Verlauf ist nicht geöffnet</translation>
    </message>
    <message>
        <source>the item is no longer in the history</source>
        <translation>der Eintrag ist nicht mehr im Verlauf</translation>
    </message>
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
        <source>the store could not take the erase; the items are back in the history</source>
        <translation>der Speicher konnte das Leeren nicht übernehmen; die Einträge sind wieder im Verlauf</translation>
    </message>
    <message>
        <source>the items are gone from the history, but the store still holds traces of them (a copy in its log or their link previews)</source>
        <translation>die Einträge sind aus dem Verlauf entfernt, aber der Speicher enthält noch Spuren von ihnen (eine Kopie in seinem Protokoll oder ihre Link-Vorschauen)</translation>
    </message>
    <message>
        <source>the store is not open; the items are gone from the history and are erased from the store once it opens</source>
        <translation>der Speicher ist nicht geöffnet; die Einträge sind aus dem Verlauf entfernt und werden aus dem Speicher entfernt, sobald er geöffnet ist</translation>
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
        <source>Record not found</source>
        <translation>Datensatz nicht gefunden</translation>
    </message>
    <message>
        <source>A record of another type has this name</source>
        <translation>Ein Datensatz eines anderen Typs hat diesen Namen</translation>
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
    <message>
        <source>The store cannot be read (%1); sync is stopped until the next start</source>
        <translation>Der Speicher kann nicht gelesen werden (%1); die Synchronisierung ist bis zum nächsten Start angehalten</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>CollectionAppFilterBar</name>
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
    <name>CollectionContentView</name>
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
    <name>CollectionDateFilters</name>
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
    <name>CollectionDetailView</name>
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
    <name>CollectionGridView</name>
    <message>
        <source>Items</source>
        <translation>Einträge</translation>
    </message>
</context>
<context>
    <name>CollectionItemSnippets</name>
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
    <name>CollectionSidebarView</name>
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
    <name>CollectionSnippetGridView</name>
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
    <name>CollectionTrashDelegate</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
</context>
<context>
    <name>CollectionTrashGridView</name>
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
    <name>CollectionWindowController</name>
    <message>
        <source>Collection View</source>
        <translation>Sammlungsansicht</translation>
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
    <name>CopyPreviewCards</name>
    <message>
        <source>Copied content</source>
        <translation>Kopierter Inhalt</translation>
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
</context>
<context>
    <name>CopyPreviewFileShelfView</name>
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
    <name>CopyPreviewImageShelf</name>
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
    <name>CopyPreviewPage</name>
    <message>
        <source>Open on hover at the top of the screen</source>
        <translation>Beim Überfahren am oberen Bildschirmrand öffnen</translation>
    </message>
    <message>
        <source>Show the copy preview at the top of the screen, with the last copied item, when the mouse rests at the middle of the screen&apos;s top edge.</source>
        <translation>Die Kopiervorschau mit dem zuletzt kopierten Eintrag oben auf dem Bildschirm zeigen, wenn der Mauszeiger in der Mitte des oberen Bildschirmrands verweilt.</translation>
    </message>
    <message>
        <source>Hover intent delay</source>
        <translation>Verweildauer vor dem Öffnen</translation>
    </message>
    <message>
        <source>Time cursor must hover before opening preview.</source>
        <translation>So lange muss der Zeiger verweilen, bevor sich die Vorschau öffnet.</translation>
    </message>
    <message>
        <source>Enable on every display</source>
        <translation>Auf jedem Bildschirm einschalten</translation>
    </message>
    <message>
        <source>Let the middle of the top edge of each display open the copy preview on hover.</source>
        <translation>Die Mitte des oberen Rands jedes Bildschirms öffnet beim Überfahren die Kopiervorschau.</translation>
    </message>
    <message>
        <source>Show file shelf on shake</source>
        <translation>Dateiablage beim Schütteln anzeigen</translation>
    </message>
    <message>
        <source>Shake selected files in the file manager to open them in the file shelf.</source>
        <translation>Schütteln Sie ausgewählte Dateien in der Dateiverwaltung, um sie in der Dateiablage zu öffnen.</translation>
    </message>
    <message>
        <source>Single line preview</source>
        <translation>Einzeilige Vorschau</translation>
    </message>
    <message>
        <source>Show one line of text. The window width auto-sizes to fit the content, up to 2× the default width.</source>
        <translation>Eine Textzeile anzeigen. Die Fensterbreite passt sich dem Inhalt an, bis zur doppelten Standardbreite.</translation>
    </message>
    <message>
        <source>No delay</source>
        <translation>Ohne Verzögerung</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
</context>
<context>
    <name>CopyPreviewPanel</name>
    <message>
        <source>Copy Preview</source>
        <translation>Kopiervorschau</translation>
    </message>
</context>
<context>
    <name>CopyPreviewRoundButton</name>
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
</context>
<context>
    <name>CopyPreviewTextShelfView</name>
    <message>
        <source>Copied text</source>
        <translation>Kopierter Text</translation>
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
    <name>CopyStackWindowController</name>
    <message>
        <source>Drop here</source>
        <translation>Hier ablegen</translation>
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
    <name>DBusSessionEvents</name>
    <message>
        <source>Clears the clipboard history before the machine sleeps, when asked to</source>
        <translation>Leert den Verlauf der Zwischenablage vor dem Ruhezustand, wenn dies eingestellt ist</translation>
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
    <name>DetachedStickyNoteWindow</name>
    <message>
        <source>Sticky Note</source>
        <translation>Notizzettel</translation>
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
        <source>Images (%1)</source>
        <translation>Bilder (%1)</translation>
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
        <source>More Actions</source>
        <translation>Weitere Aktionen</translation>
    </message>
    <message>
        <source>Edit toolbar</source>
        <translation>Bearbeitungsleiste</translation>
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
        <source>Image</source>
        <translation>Bild</translation>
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
    <name>DiagnosticStepView</name>
    <message>
        <source>Step %1: %2</source>
        <translation>Schritt %1: %2</translation>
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
    <message>
        <source>Uncategorized</source>
        <translation>Ohne Kategorie</translation>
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
    <message>
        <source>could not flush the asset file</source>
        <translation>die Anhangsdatei konnte nicht auf den Datenträger geschrieben werden</translation>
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
        <source>Hide footer</source>
        <translation>Fußleiste ausblenden</translation>
    </message>
    <message>
        <source>Show footer</source>
        <translation>Fußleiste einblenden</translation>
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
    <message>
        <source>Who can write to what is made in “%1” cannot be read.</source>
        <translation>Wer in dem schreiben darf, was in „%1“ angelegt wird, kann nicht ermittelt werden.</translation>
    </message>
    <message>
        <source>Other users can write to what is made in “%1”.</source>
        <translation>Andere Benutzer können in dem schreiben, was in „%1“ angelegt wird.</translation>
    </message>
    <message>
        <source>The user “%1” can write to what is made in “%2”.</source>
        <translation>Der Benutzer „%1“ kann in dem schreiben, was in „%2“ angelegt wird.</translation>
    </message>
    <message>
        <source>The members of the group “%1” can write to what is made in “%2”.</source>
        <translation>Die Mitglieder der Gruppe „%1“ können in dem schreiben, was in „%2“ angelegt wird.</translation>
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
    <name>GeneralPage</name>
    <message>
        <source>Password Not Available</source>
        <translation>Passwort nicht verfügbar</translation>
    </message>
    <message>
        <source>Purr</source>
        <translation>Schnurren</translation>
    </message>
    <message>
        <source>Tink</source>
        <translation>Tink</translation>
    </message>
    <message>
        <source>Pop</source>
        <translation>Plopp</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Glas</translation>
    </message>
    <message>
        <source>Blow</source>
        <translation>Pusten</translation>
    </message>
    <message>
        <source>Bottle</source>
        <translation>Flasche</translation>
    </message>
    <message>
        <source>Frog</source>
        <translation>Frosch</translation>
    </message>
    <message>
        <source>Hero</source>
        <translation>Held</translation>
    </message>
    <message>
        <source>Morse</source>
        <translation>Morse</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>Sosumi</source>
        <translation>Sosumi</translation>
    </message>
    <message>
        <source>Submarine</source>
        <translation>U-Boot</translation>
    </message>
    <message>
        <source>Custom File</source>
        <translation>Eigene Datei</translation>
    </message>
    <message>
        <source>Start at login could not be changed: %1</source>
        <translation>Der Start bei der Anmeldung konnte nicht geändert werden: %1</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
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
        <source>Single-Click Action</source>
        <translation>Aktion bei Einfachklick</translation>
    </message>
    <message>
        <source>What happens when you click a clipboard item</source>
        <translation>Was beim Klick auf einen Eintrag der Zwischenablage geschieht</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Double-Click Action</source>
        <translation>Aktion bei Doppelklick</translation>
    </message>
    <message>
        <source>Configure what double-clicking a clipboard item does</source>
        <translation>Legen Sie fest, was ein Doppelklick auf einen Eintrag der Zwischenablage bewirkt</translation>
    </message>
    <message>
        <source>Zelkora cannot send key presses on this display (the X server lacks the XTest extension): a click will copy the item, and you paste it yourself.</source>
        <translation>Zelkora kann auf dieser Anzeige keine Tastendrücke senden (dem X-Server fehlt die XTest-Erweiterung): Ein Klick kopiert den Eintrag, und Sie fügen ihn selbst ein.</translation>
    </message>
    <message>
        <source>Start at Login</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Open Zelkora when you log in to the desktop</source>
        <translation>Zelkora öffnen, wenn Sie sich am Desktop anmelden</translation>
    </message>
    <message>
        <source>Zelkora runs from a build folder: at login it starts %1.</source>
        <translation>Zelkora läuft aus einem Build-Ordner: Bei der Anmeldung wird %1 gestartet.</translation>
    </message>
    <message>
        <source>Software Updates</source>
        <translation>Softwareaktualisierungen</translation>
    </message>
    <message>
        <source>Installed from a package: updates come with your system&apos;s packages.</source>
        <translation>Aus einem Paket installiert: Aktualisierungen kommen mit den Paketen Ihres Systems.</translation>
    </message>
    <message>
        <source>Automatically Check for Updates</source>
        <translation>Automatisch nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Zelkora will check for new versions in the background.</source>
        <translation>Zelkora sucht im Hintergrund nach neuen Versionen.</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Jetzt prüfen</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Look for a new direct-download version now.</source>
        <translation>Jetzt nach einer neuen Version zum direkten Herunterladen suchen.</translation>
    </message>
    <message>
        <source>Receive Beta Updates</source>
        <translation>Beta-Aktualisierungen erhalten</translation>
    </message>
    <message>
        <source>Get early access to new features before they&apos;re released to everyone.</source>
        <translation>Erhalten Sie frühen Zugang zu neuen Funktionen, bevor sie für alle erscheinen.</translation>
    </message>
    <message>
        <source>Play Sound on Copy</source>
        <translation>Beim Kopieren einen Klang abspielen</translation>
    </message>
    <message>
        <source>Play the copy sound chosen below when something is copied</source>
        <translation>Den unten gewählten Kopierklang abspielen, wenn etwas kopiert wird</translation>
    </message>
    <message>
        <source>On-Device Intelligence</source>
        <translation>Intelligenz auf dem Gerät</translation>
    </message>
    <message>
        <source>Analysis and Writing Tools of items through a language-model server</source>
        <translation>Analyse und Schreibwerkzeuge für Einträge über einen Sprachmodell-Server</translation>
    </message>
    <message>
        <source>Language Model Server</source>
        <translation>Sprachmodell-Server</translation>
    </message>
    <message>
        <source>A server on this machine that speaks the OpenAI chat-completions API (llama.cpp, Ollama, LocalAI); empty: no analysis</source>
        <translation>Ein Server auf diesem Rechner, der die Chat-Completions-API von OpenAI spricht (llama.cpp, Ollama, LocalAI); leer: keine Analyse</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>the server&apos;s default</source>
        <translation>Standard des Servers</translation>
    </message>
    <message>
        <source>The model the server should use, if it serves several</source>
        <translation>Das Modell, das der Server verwenden soll, falls er mehrere anbietet</translation>
    </message>
    <message>
        <source>No server is set: analysis and Writing Tools say so when asked.</source>
        <translation>Kein Server festgelegt: Analyse und Schreibwerkzeuge weisen bei Aufruf darauf hin.</translation>
    </message>
    <message>
        <source>The address is not an http or https address.</source>
        <translation>Die Adresse ist keine http- oder https-Adresse.</translation>
    </message>
    <message>
        <source>The server is on another machine and has not been confirmed: nothing is sent to it.</source>
        <translation>Der Server liegt auf einem anderen Rechner und wurde nicht bestätigt: Es wird nichts an ihn gesendet.</translation>
    </message>
    <message>
        <source>Requests go to %1</source>
        <translation>Anfragen gehen an %1</translation>
    </message>
    <message>
        <source>Item text you analyze or rewrite leaves this machine for %1</source>
        <translation>Text von Einträgen, den Sie analysieren oder umschreiben, verlässt diesen Rechner in Richtung %1</translation>
    </message>
    <message>
        <source>Send Item Text to Another Machine?</source>
        <translation>Text von Einträgen an einen anderen Rechner senden?</translation>
    </message>
    <message>
        <source>The text of the items you analyze or rewrite will leave this machine and go to %1. Use it only if you trust that server and the network to it.</source>
        <translation>Der Text der Einträge, die Sie analysieren oder umschreiben, verlässt diesen Rechner und geht an %1. Verwenden Sie dies nur, wenn Sie diesem Server und dem Netzwerk dorthin vertrauen.</translation>
    </message>
    <message>
        <source>Use This Server</source>
        <translation>Diesen Server verwenden</translation>
    </message>
    <message>
        <source>Keep list items forever</source>
        <translation>Listeneinträge für immer behalten</translation>
    </message>
    <message>
        <source>Never remove items because of their number or age</source>
        <translation>Einträge nie wegen ihrer Anzahl oder ihres Alters entfernen</translation>
    </message>
    <message>
        <source>Maximum items</source>
        <translation>Höchstzahl der Einträge</translation>
    </message>
    <message>
        <source>Limit history</source>
        <translation>Verlauf begrenzen</translation>
    </message>
    <message>
        <source>At least %1 items are kept</source>
        <translation>Mindestens %1 Einträge werden behalten</translation>
    </message>
    <message>
        <source>History limit</source>
        <translation>Verlaufsgrenze</translation>
    </message>
    <message>
        <source>Keep at most this many items, pinned ones included; pinned items are never deleted</source>
        <translation>Höchstens so viele Einträge behalten, angeheftete eingeschlossen; angeheftete Einträge werden nie gelöscht</translation>
    </message>
    <message>
        <source>Keep items for</source>
        <translation>Einträge behalten für</translation>
    </message>
    <message>
        <source>Limit by age</source>
        <translation>Nach Alter begrenzen</translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation>Zeitgrenze</translation>
    </message>
    <message>
        <source>Remove unpinned items older than this</source>
        <translation>Nicht angeheftete Einträge entfernen, die älter sind</translation>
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
        <source>The history holds %1.</source>
        <translation>Der Verlauf enthält %1.</translation>
    </message>
    <message>
        <source>The history holds %1, %2 of them pinned.</source>
        <translation>Der Verlauf enthält %1, davon %2 angeheftet.</translation>
    </message>
    <message>
        <source>Keeping only %1 deletes the oldest unpinned item.</source>
        <translation>Höchstens %1 behalten: Der älteste nicht angeheftete Eintrag wird gelöscht.</translation>
    </message>
    <message>
        <source>Keeping only %1 deletes the %2 oldest unpinned items.</source>
        <translation>Höchstens %1 behalten: Die %2 ältesten nicht angehefteten Einträge werden gelöscht.</translation>
    </message>
    <message>
        <source>Delete Older Items?</source>
        <translation>Ältere Einträge löschen?</translation>
    </message>
    <message>
        <source>Delete Older Items</source>
        <translation>Ältere Einträge löschen</translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>Datenschutz und Sicherheit</translation>
    </message>
    <message>
        <source>Require Password to Open</source>
        <translation>Zum Öffnen Passwort verlangen</translation>
    </message>
    <message>
        <source>Ask for your password before the history is shown</source>
        <translation>Nach Ihrem Passwort fragen, bevor der Verlauf angezeigt wird</translation>
    </message>
    <message>
        <source>turn on the password protection of your clipboard history</source>
        <translation>den Passwortschutz Ihres Verlaufs der Zwischenablage einzuschalten</translation>
    </message>
    <message>
        <source>change the password protection of your clipboard history</source>
        <translation>den Passwortschutz Ihres Verlaufs der Zwischenablage zu ändern</translation>
    </message>
    <message>
        <source>On quit</source>
        <translation>Beim Beenden</translation>
    </message>
    <message>
        <source>Clear history on quit</source>
        <translation>Verlauf beim Beenden leeren</translation>
    </message>
    <message>
        <source>When the screen locks</source>
        <translation>Wenn der Bildschirm gesperrt wird</translation>
    </message>
    <message>
        <source>Clear history when the screen locks</source>
        <translation>Verlauf leeren, wenn der Bildschirm gesperrt wird</translation>
    </message>
    <message>
        <source>When the computer sleeps</source>
        <translation>Wenn der Rechner in den Ruhezustand geht</translation>
    </message>
    <message>
        <source>Clear history when the computer sleeps</source>
        <translation>Verlauf leeren, wenn der Rechner in den Ruhezustand geht</translation>
    </message>
    <message>
        <source>Clear History Automatically</source>
        <translation>Verlauf automatisch leeren</translation>
    </message>
    <message>
        <source>Pinned items are kept</source>
        <translation>Angeheftete Einträge bleiben erhalten</translation>
    </message>
    <message>
        <source>Password Manager Clipboard Privacy</source>
        <translation>Datenschutz für Passwortverwaltungen</translation>
    </message>
    <message>
        <source>How to handle passwords that password managers copy</source>
        <translation>Wie mit Passwörtern umgegangen wird, die Passwortverwaltungen kopieren</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Verbergen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>change how the passwords that password managers copy are kept</source>
        <translation>zu ändern, wie die von Passwortverwaltungen kopierten Passwörter aufbewahrt werden</translation>
    </message>
    <message>
        <source>Require Authentication to Reveal</source>
        <translation>Zum Aufdecken Anmeldung verlangen</translation>
    </message>
    <message>
        <source>Ask for your password before a concealed password is shown</source>
        <translation>Nach Ihrem Passwort fragen, bevor ein verborgenes Passwort angezeigt wird</translation>
    </message>
    <message>
        <source>ask for your password before a concealed password is shown</source>
        <translation>vor dem Anzeigen eines verborgenen Passworts nach Ihrem Passwort fragen zu lassen</translation>
    </message>
    <message>
        <source>stop asking for your password before a concealed password is shown</source>
        <translation>vor dem Anzeigen eines verborgenen Passworts nicht mehr nach Ihrem Passwort fragen zu lassen</translation>
    </message>
    <message>
        <source>Keep the Clipboard When Its Program Quits</source>
        <translation>Zwischenablage behalten, wenn ihr Programm beendet wird</translation>
    </message>
    <message>
        <source>What you copied stays pasteable after the program you copied it from quits</source>
        <translation>Was Sie kopiert haben, bleibt einfügbar, nachdem das Programm beendet wurde, aus dem Sie es kopiert haben</translation>
    </message>
    <message>
        <source>Remove Tracking from Links</source>
        <translation>Verfolgung aus Links entfernen</translation>
    </message>
    <message>
        <source>Copied links lose their tracking parameters</source>
        <translation>Kopierte Links verlieren ihre Verfolgungsparameter</translation>
    </message>
    <message>
        <source>Cleaning mode</source>
        <translation>Bereinigungsmodus</translation>
    </message>
    <message>
        <source>Aggressive also removes parameters some sites need</source>
        <translation>Gründlich entfernt auch Parameter, die manche Seiten brauchen</translation>
    </message>
    <message>
        <source>Safe</source>
        <translation>Sicher</translation>
    </message>
    <message>
        <source>Aggressive</source>
        <translation>Gründlich</translation>
    </message>
    <message>
        <source>Move…</source>
        <translation>Verschieben …</translation>
    </message>
    <message>
        <source>Move Clipboard Data</source>
        <translation>Daten der Zwischenablage verschieben</translation>
    </message>
    <message>
        <source>Use Default</source>
        <translation>Standard verwenden</translation>
    </message>
    <message>
        <source>Move Clipboard Data to the Default Folder</source>
        <translation>Daten der Zwischenablage in den Standardordner verschieben</translation>
    </message>
    <message>
        <source>Clipboard Data Location</source>
        <translation>Speicherort der Zwischenablage-Daten</translation>
    </message>
    <message>
        <source>Now: %1
Default: %2</source>
        <translation>Jetzt: %1
Standard: %2</translation>
    </message>
    <message>
        <source>Clipboard Data Not Moved</source>
        <translation>Daten der Zwischenablage nicht verschoben</translation>
    </message>
    <message>
        <source>Clipboard Data Already Exists There</source>
        <translation>Dort gibt es bereits Daten der Zwischenablage</translation>
    </message>
    <message>
        <source>Choose whether to use the existing database in that folder or replace it with your current clipboard data. Existing files are backed up before replacement.</source>
        <translation>Wählen Sie, ob die vorhandene Datenbank in diesem Ordner verwendet oder durch Ihre aktuellen Daten der Zwischenablage ersetzt werden soll. Vorhandene Dateien werden vor dem Ersetzen gesichert.</translation>
    </message>
    <message>
        <source>Replace With Current Data</source>
        <translation>Durch aktuelle Daten ersetzen</translation>
    </message>
    <message>
        <source>Use Existing Data</source>
        <translation>Vorhandene Daten verwenden</translation>
    </message>
    <message>
        <source>Restart Required</source>
        <translation>Neustart erforderlich</translation>
    </message>
    <message>
        <source>Zelkora will use the selected clipboard data location the next time it launches.</source>
        <translation>Zelkora verwendet den gewählten Speicherort beim nächsten Start.</translation>
    </message>
    <message>
        <source>Moving the clipboard data…</source>
        <translation>Daten der Zwischenablage werden verschoben …</translation>
    </message>
    <message>
        <source>Choose a Folder for the Clipboard Data</source>
        <translation>Einen Ordner für die Daten der Zwischenablage wählen</translation>
    </message>
    <message>
        <source>Window Position</source>
        <translation>Fensterposition</translation>
    </message>
    <message>
        <source>Where the history window opens</source>
        <translation>Wo sich das Verlaufsfenster öffnet</translation>
    </message>
    <message>
        <source>Under the Status Icon</source>
        <translation>Unter dem Statussymbol</translation>
    </message>
    <message>
        <source>Floating Window</source>
        <translation>Schwebendes Fenster</translation>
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
        <source>Always on Top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Keep the history window above other windows</source>
        <translation>Das Verlaufsfenster über anderen Fenstern halten</translation>
    </message>
    <message>
        <source>Show Window on Copy</source>
        <translation>Fenster beim Kopieren anzeigen</translation>
    </message>
    <message>
        <source>Open the history window each time something is copied</source>
        <translation>Das Verlaufsfenster jedes Mal öffnen, wenn etwas kopiert wird</translation>
    </message>
    <message>
        <source>Close After Copying</source>
        <translation>Nach dem Kopieren schließen</translation>
    </message>
    <message>
        <source>Close the window when an item of the list is copied</source>
        <translation>Das Fenster schließen, wenn ein Eintrag der Liste kopiert wird</translation>
    </message>
    <message>
        <source>One Pin Button</source>
        <translation>Ein einziger Anheften-Knopf</translation>
    </message>
    <message>
        <source>One button pins the window and keeps it on top</source>
        <translation>Ein Knopf heftet das Fenster an und hält es im Vordergrund</translation>
    </message>
    <message>
        <source>Appear Animation</source>
        <translation>Einblendeanimation</translation>
    </message>
    <message>
        <source>How the window comes into view</source>
        <translation>Wie das Fenster erscheint</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Überblenden</translation>
    </message>
    <message>
        <source>Slide</source>
        <translation>Gleiten</translation>
    </message>
    <message>
        <source>Instant</source>
        <translation>Sofort</translation>
    </message>
    <message>
        <source>Copy History Window Visibility</source>
        <translation>Sichtbarkeit des Verlaufsfensters</translation>
    </message>
    <message>
        <source>Distance from Edge</source>
        <translation>Abstand zum Rand</translation>
    </message>
    <message>
        <source>Space between the docked window and the screen edge</source>
        <translation>Abstand zwischen dem angedockten Fenster und dem Bildschirmrand</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Hide on a Click Elsewhere</source>
        <translation>Bei Klick außerhalb ausblenden</translation>
    </message>
    <message>
        <source>The window hides when you click outside it</source>
        <translation>Das Fenster wird ausgeblendet, wenn Sie außerhalb davon klicken</translation>
    </message>
    <message>
        <source>Hide after</source>
        <translation>Ausblenden nach</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Cover Panels</source>
        <translation>Leisten überdecken</translation>
    </message>
    <message>
        <source>Let the window lie over the desktop&apos;s panels (at the bottom edge or floating)</source>
        <translation>Das Fenster darf über den Leisten des Desktops liegen (am unteren Rand oder schwebend)</translation>
    </message>
    <message>
        <source>Close When Unused</source>
        <translation>Bei Nichtbenutzung schließen</translation>
    </message>
    <message>
        <source>A window that a copy opened closes when the pointer does not come to it</source>
        <translation>Ein Fenster, das durch Kopieren geöffnet wurde, schließt sich, wenn der Zeiger nicht darauf bewegt wird</translation>
    </message>
    <message>
        <source>Close after</source>
        <translation>Schließen nach</translation>
    </message>
    <message>
        <source>Hot Edge</source>
        <translation>Aktive Kante</translation>
    </message>
    <message>
        <source>Push the pointer against the docked window&apos;s screen edge to show it</source>
        <translation>Schieben Sie den Zeiger gegen den Bildschirmrand des angedockten Fensters, um es anzuzeigen</translation>
    </message>
    <message>
        <source>Close when the pointer leaves</source>
        <translation>Schließen, wenn der Zeiger das Fenster verlässt</translation>
    </message>
    <message>
        <source>Wait before closing</source>
        <translation>Vor dem Schließen warten</translation>
    </message>
    <message>
        <source>Show a marker at the edge</source>
        <translation>Eine Markierung am Rand anzeigen</translation>
    </message>
    <message>
        <source>Wait before showing</source>
        <translation>Vor dem Anzeigen warten</translation>
    </message>
    <message>
        <source>Reach from the edge</source>
        <translation>Reichweite vom Rand</translation>
    </message>
    <message>
        <source>Closing wait</source>
        <translation>Wartezeit vor dem Schließen</translation>
    </message>
    <message>
        <source>Hot Corners</source>
        <translation>Aktive Ecken</translation>
    </message>
    <message>
        <source>Rest the pointer in a chosen screen corner to show the history</source>
        <translation>Lassen Sie den Zeiger in einer gewählten Bildschirmecke ruhen, um den Verlauf anzuzeigen</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Top left corner</source>
        <translation>Ecke oben links</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Top right corner</source>
        <translation>Ecke oben rechts</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Bottom left corner</source>
        <translation>Ecke unten links</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Bottom right corner</source>
        <translation>Ecke unten rechts</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>Ecken</translation>
    </message>
    <message>
        <source>Close in a corner too</source>
        <translation>Auch in einer Ecke schließen</translation>
    </message>
    <message>
        <source>Corner wait</source>
        <translation>Wartezeit in der Ecke</translation>
    </message>
    <message>
        <source>Copy Sound</source>
        <translation>Kopierklang</translation>
    </message>
    <message>
        <source>The sound of the desktop&apos;s sound theme played on each copy</source>
        <translation>Der Klang aus dem Klangthema des Desktops, der bei jedem Kopieren abgespielt wird</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Choose File…</source>
        <translation>Datei wählen …</translation>
    </message>
    <message>
        <source>Choose Sound File</source>
        <translation>Klangdatei wählen</translation>
    </message>
    <message>
        <source>No file</source>
        <translation>Keine Datei</translation>
    </message>
    <message>
        <source>Custom Sound File</source>
        <translation>Eigene Klangdatei</translation>
    </message>
    <message>
        <source>A sound file of your own (WAV, OGG, FLAC, MP3)</source>
        <translation>Eine eigene Klangdatei (WAV, OGG, FLAC, MP3)</translation>
    </message>
    <message>
        <source>Choose a Sound File</source>
        <translation>Eine Klangdatei wählen</translation>
    </message>
    <message>
        <source>Sounds (*.wav *.ogg *.oga *.flac *.mp3 *.m4a *.aiff *.aif)</source>
        <translation>Klänge (*.wav *.ogg *.oga *.flac *.mp3 *.m4a *.aiff *.aif)</translation>
    </message>
    <message>
        <source>Status Icon</source>
        <translation>Statussymbol</translation>
    </message>
    <message>
        <source>The icon of Zelkora in the system tray</source>
        <translation>Das Symbol von Zelkora in der Leiste</translation>
    </message>
    <message>
        <source>Copy Animation</source>
        <translation>Kopieranimation</translation>
    </message>
    <message>
        <source>How the status icon moves when something is copied</source>
        <translation>Wie sich das Statussymbol bewegt, wenn etwas kopiert wird</translation>
    </message>
    <message>
        <source>Spin</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Fly Up</source>
        <translation>Hochfliegen</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation>Blinken</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Pulsieren</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Show Last Copied Item</source>
        <translation>Zuletzt kopierten Eintrag anzeigen</translation>
    </message>
    <message>
        <source>The status icon&apos;s tooltip shows the newest item</source>
        <translation>Der Tooltip des Statussymbols zeigt den neuesten Eintrag</translation>
    </message>
    <message>
        <source> characters</source>
        <translation> Zeichen</translation>
    </message>
    <message>
        <source>Preview length</source>
        <translation>Länge der Vorschau</translation>
    </message>
    <message>
        <source>Search Text in Images</source>
        <translation>Text in Bildern suchen</translation>
    </message>
    <message>
        <source>Recognise the text of copied images so that search finds it</source>
        <translation>Den Text kopierter Bilder erkennen, damit die Suche ihn findet</translation>
    </message>
    <message>
        <source>Object Copy &amp; Paste</source>
        <translation>Objekte kopieren und einfügen</translation>
    </message>
    <message>
        <source>Keep the private formats applications copy (shapes, cells, layers) and paste them back</source>
        <translation>Die eigenen Formate, die Anwendungen kopieren (Formen, Zellen, Ebenen), behalten und wieder einfügen</translation>
    </message>
    <message>
        <source>Middle Button Opens Quick Paste</source>
        <translation>Mittlere Maustaste öffnet Schnelleinfügen</translation>
    </message>
    <message>
        <source>A click of the middle mouse button opens Quick Paste</source>
        <translation>Ein Klick mit der mittleren Maustaste öffnet Schnelleinfügen</translation>
    </message>
    <message>
        <source>Actions for Selected Text</source>
        <translation>Aktionen für ausgewählten Text</translation>
    </message>
    <message>
        <source>Offer copy and paste actions next to text you select</source>
        <translation>Aktionen zum Kopieren und Einfügen neben ausgewähltem Text anbieten</translation>
    </message>
    <message>
        <source>Select the Newest Item</source>
        <translation>Neuesten Eintrag auswählen</translation>
    </message>
    <message>
        <source>The history opens with its newest item selected</source>
        <translation>Der Verlauf öffnet sich mit ausgewähltem neuestem Eintrag</translation>
    </message>
    <message>
        <source>Smart Search Filters</source>
        <translation>Intelligente Suchfilter</translation>
    </message>
    <message>
        <source>Suggest filters such as type: and app: while you search</source>
        <translation>Beim Suchen Filter wie type: und app: vorschlagen</translation>
    </message>
    <message>
        <source>Pinned Items First</source>
        <translation>Angeheftete Einträge zuerst</translation>
    </message>
    <message>
        <source>Show pinned items at the top of the history</source>
        <translation>Angeheftete Einträge oben im Verlauf anzeigen</translation>
    </message>
    <message>
        <source>Clipboard Check Interval</source>
        <translation>Prüfintervall der Zwischenablage</translation>
    </message>
    <message>
        <source>How often the clipboard is looked at when the desktop does not say it changed</source>
        <translation>Wie oft die Zwischenablage geprüft wird, wenn der Desktop keine Änderung meldet</translation>
    </message>
    <message>
        <source>Back Up Settings to the Keyring</source>
        <translation>Einstellungen im Schlüsselbund sichern</translation>
    </message>
    <message>
        <source>Keep a copy of your settings in the desktop&apos;s keyring and restore it after a reinstall</source>
        <translation>Eine Kopie Ihrer Einstellungen im Schlüsselbund des Desktops aufbewahren und nach einer Neuinstallation wiederherstellen</translation>
    </message>
    <message>
        <source>Reset All Settings…</source>
        <translation>Alle Einstellungen zurücksetzen …</translation>
    </message>
    <message>
        <source>Reset All Settings</source>
        <translation>Alle Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Every setting goes back to the one a first start has; your sync choice, storage folder and ignored applications stay</source>
        <translation>Jede Einstellung kehrt zu ihrem Wert beim ersten Start zurück; Ihre Wahl zur Synchronisierung, der Speicherordner und ignorierte Anwendungen bleiben</translation>
    </message>
    <message>
        <source>Every setting goes back to the one a first start has. Your sync choice, your storage folder and your ignored applications stay as they are.

The history keeps at most %1 again</source>
        <translation>Jede Einstellung kehrt zu ihrem Wert beim ersten Start zurück. Ihre Wahl zur Synchronisierung, Ihr Speicherordner und Ihre ignorierten Anwendungen bleiben, wie sie sind.

Der Verlauf behält dann wieder höchstens %1</translation>
    </message>
    <message>
        <source>, which deletes its %1.</source>
        <translation> und löscht dabei %1.</translation>
    </message>
    <message>
        <source>oldest unpinned item</source>
        <translation>ältesten nicht angehefteten Eintrag</translation>
    </message>
    <message>
        <source>oldest unpinned items</source>
        <translation>älteste nicht angeheftete Einträge</translation>
    </message>
    <message>
        <source>; none of its items is deleted.</source>
        <translation>; keiner seiner Einträge wird gelöscht.</translation>
    </message>
    <message>
        <source>Reset All Settings?</source>
        <translation>Alle Einstellungen zurücksetzen?</translation>
    </message>
    <message>
        <source>Reset Settings</source>
        <translation>Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>reset all settings</source>
        <translation>alle Einstellungen zurückzusetzen</translation>
    </message>
    <message>
        <source>Deleting…</source>
        <translation>Wird gelöscht …</translation>
    </message>
    <message>
        <source>Not deleted: the store could not take the deletion; the items are kept</source>
        <translation>Nicht gelöscht: Der Speicher konnte das Löschen nicht übernehmen; die Einträge bleiben erhalten</translation>
    </message>
    <message>
        <source>Not fully deleted: the items are gone from the history, but the store still holds traces of them (a copy in its log or their link previews)</source>
        <translation>Nicht vollständig gelöscht: Die Einträge sind aus dem Verlauf entfernt, aber der Speicher enthält noch Spuren von ihnen (eine Kopie in seinem Protokoll oder ihre Link-Vorschauen)</translation>
    </message>
    <message>
        <source>Not deleted from the store yet: it is not open; the items are gone from the history and are erased from the store once it opens</source>
        <translation>Noch nicht aus dem Speicher gelöscht: Er ist nicht geöffnet; die Einträge sind aus dem Verlauf entfernt und werden aus dem Speicher gelöscht, sobald er geöffnet ist</translation>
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
        <source>More options</source>
        <translation>Weitere Optionen</translation>
    </message>
    <message>
        <source>List style</source>
        <translation>Listenstil</translation>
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
    <message>
        <source>Auto-hide enabled</source>
        <translation>Automatisch ausblenden ein</translation>
    </message>
    <message>
        <source>Auto-hide disabled</source>
        <translation>Automatisch ausblenden aus</translation>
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
    <name>HelpCenterPage</name>
    <message>
        <source>Join</source>
        <translation>Beitreten</translation>
    </message>
    <message>
        <source>Join the Zelkora chat</source>
        <translation>Dem Zelkora-Chat beitreten</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Chat with other users, get help, and share feedback</source>
        <translation>Mit anderen Nutzern chatten, Hilfe erhalten und Rückmeldungen geben</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open the feature request and roadmap board</source>
        <translation>Die Übersicht der Funktionswünsche und Pläne öffnen</translation>
    </message>
    <message>
        <source>Feature Requests &amp; Roadmap</source>
        <translation>Funktionswünsche und Pläne</translation>
    </message>
    <message>
        <source>Vote on features and submit ideas</source>
        <translation>Über Funktionen abstimmen und Ideen einreichen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Crash Report Prompts</source>
        <translation>Nachfrage nach Absturzberichten</translation>
    </message>
    <message>
        <source>Show a prompt to send crash reports when the app detects an unexpected quit</source>
        <translation>Anbieten, einen Absturzbericht zu senden, wenn das Programm ein unerwartetes Beenden erkennt</translation>
    </message>
    <message>
        <source>Sync Troubleshooting</source>
        <translation>Fehlerbehebung der Synchronisierung</translation>
    </message>
    <message>
        <source>Diagnose Sync Issues</source>
        <translation>Probleme der Synchronisierung untersuchen</translation>
    </message>
    <message>
        <source>Open Sync Debug Log</source>
        <translation>Fehlerprotokoll der Synchronisierung öffnen</translation>
    </message>
    <message>
        <source>Having sync issues?</source>
        <translation>Probleme mit der Synchronisierung?</translation>
    </message>
    <message>
        <source>Use the diagnostics tool to identify and fix common sync problems</source>
        <translation>Verwenden Sie das Diagnosewerkzeug, um häufige Probleme der Synchronisierung zu finden und zu beheben</translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation>Fehlerbehebung</translation>
    </message>
    <message>
        <source>Dump Clipboard Data Menu Option</source>
        <translation>Menüeintrag „Daten der Zwischenablage ausgeben“</translation>
    </message>
    <message>
        <source>Show a &apos;Dump Clipboard Data&apos; option in the tray icon&apos;s right-click menu for debugging clipboard issues</source>
        <translation>Einen Eintrag „Daten der Zwischenablage ausgeben“ im Kontextmenü des Symbols in der Leiste anzeigen, um Probleme der Zwischenablage zu untersuchen</translation>
    </message>
    <message>
        <source>Memory Stats Overlay</source>
        <translation>Speicherstatistik einblenden</translation>
    </message>
    <message>
        <source>Show live memory stats (app memory, cache counts) in both horizontal and vertical clipboard views</source>
        <translation>Aktuelle Speicherwerte (Speicher des Programms, Zwischenspeicher) in der waagerechten und der senkrechten Ansicht der Zwischenablage anzeigen</translation>
    </message>
    <message>
        <source>Clear Thumbnail Cache</source>
        <translation>Zwischenspeicher der Miniaturen leeren</translation>
    </message>
    <message>
        <source>If you&apos;re experiencing crashes when viewing clipboard history, clearing the thumbnail cache may help. This won&apos;t delete your clipboard items.</source>
        <translation>Wenn es beim Anzeigen des Verlaufs zu Abstürzen kommt, kann das Leeren des Zwischenspeichers der Miniaturen helfen. Ihre Einträge werden dabei nicht gelöscht.</translation>
    </message>
    <message>
        <source>Reset Size &amp;&amp; Position</source>
        <translation>Größe &amp;&amp; Position zurücksetzen</translation>
    </message>
    <message>
        <source>Reset Window Size &amp; Position</source>
        <translation>Fenstergröße und -position zurücksetzen</translation>
    </message>
    <message>
        <source>If windows are appearing off-screen or have incorrect sizes, use this to reset all window positions to their defaults.</source>
        <translation>Wenn Fenster außerhalb des Bildschirms erscheinen oder falsche Größen haben, setzen Sie hiermit alle Fensterpositionen auf ihre Standardwerte zurück.</translation>
    </message>
    <message>
        <source>Click Behavior Debugger</source>
        <translation>Klickverhalten untersuchen</translation>
    </message>
    <message>
        <source>Open Debug Window</source>
        <translation>Fehlersuchfenster öffnen</translation>
    </message>
    <message>
        <source>Trace what single and double clicks on history items do</source>
        <translation>Verfolgen, was Einfach- und Doppelklicks auf Einträge des Verlaufs bewirken</translation>
    </message>
    <message>
        <source>Cache Cleared!</source>
        <translation>Zwischenspeicher geleert!</translation>
    </message>
    <message>
        <source>Position Reset!</source>
        <translation>Position zurückgesetzt!</translation>
    </message>
    <message>
        <source>%1, hotkey</source>
        <translation>%1, Tastenkürzel</translation>
    </message>
    <message>
        <source>%1, modifier keys</source>
        <translation>%1, Zusatztasten</translation>
    </message>
    <message>
        <source>Failed to save report: %1</source>
        <translation>Der Bericht konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Failed to delete report: %1</source>
        <translation>Der Bericht konnte nicht gelöscht werden: %1</translation>
    </message>
    <message>
        <source>Failed to create email: %1</source>
        <translation>Die E-Mail konnte nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>No e-mail program is set up. Send %1 to %2 another way.</source>
        <translation>Es ist kein E-Mail-Programm eingerichtet. Senden Sie %1 auf anderem Weg an %2.</translation>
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
    <name>HistoryModes</name>
    <message>
        <source>1 Hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>1 Day</source>
        <translation>1 Tag</translation>
    </message>
    <message>
        <source>1 Week</source>
        <translation>1 Woche</translation>
    </message>
    <message>
        <source>1 Month</source>
        <translation>1 Monat</translation>
    </message>
    <message>
        <source>1 Year</source>
        <translation>1 Jahr</translation>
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
    <name>HotEdgeIndicatorPanel</name>
    <message>
        <source>Show or hide the clipboard history</source>
        <translation>Zwischenablage-Verlauf ein- oder ausblenden</translation>
    </message>
</context>
<context>
    <name>HotkeyField</name>
    <message>
        <source>The numbered paste hotkeys are then turned off.</source>
        <translation>Die nummerierten Tastenkürzel zum Einfügen werden dann ausgeschaltet.</translation>
    </message>
    <message>
        <source>“%1” is then turned off.</source>
        <translation>„%1“ wird dann ausgeschaltet.</translation>
    </message>
    <message>
        <source>Shortcut Already in Use</source>
        <translation>Tastenkürzel bereits belegt</translation>
    </message>
    <message>
        <source>%1 is the shortcut of “%2”. Move it here?</source>
        <translation>%1 ist das Tastenkürzel von „%2“. Hierher verschieben?</translation>
    </message>
    <message>
        <source>Move Shortcut</source>
        <translation>Tastenkürzel verschieben</translation>
    </message>
    <message>
        <source>“%1” has this shortcut too. Choose another one.</source>
        <translation>„%1“ hat dieses Tastenkürzel ebenfalls. Wählen Sie ein anderes.</translation>
    </message>
    <message>
        <source>Registered with KDE&apos;s global shortcuts: works in every window.</source>
        <translation>Bei den globalen Tastenkürzeln von KDE registriert: wirkt in jedem Fenster.</translation>
    </message>
    <message>
        <source>Allowed by the desktop as “%1”: works in every window.</source>
        <translation>Vom Desktop als „%1“ erlaubt: wirkt in jedem Fenster.</translation>
    </message>
    <message>
        <source>Allowed by the desktop: works in every window.</source>
        <translation>Vom Desktop erlaubt: wirkt in jedem Fenster.</translation>
    </message>
    <message>
        <source>A %1 keyboard shortcut: works in every window.</source>
        <translation>Ein Tastenkürzel von %1: wirkt in jedem Fenster.</translation>
    </message>
    <message>
        <source>Works only while an X11 window is in front: in other windows it needs a desktop shortcut.</source>
        <translation>Wirkt nur, solange ein X11-Fenster im Vordergrund ist: In anderen Fenstern braucht es ein Tastenkürzel des Desktops.</translation>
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
    <name>IgnorePage</name>
    <message>
        <source>Ignored Applications</source>
        <translation>Ignorierte Anwendungen</translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation>Anwendung hinzufügen</translation>
    </message>
    <message>
        <source>Add an application to ignore</source>
        <translation>Eine zu ignorierende Anwendung hinzufügen</translation>
    </message>
    <message>
        <source>Remove All Applications</source>
        <translation>Alle Anwendungen entfernen</translation>
    </message>
    <message>
        <source>Remove every application from the list</source>
        <translation>Alle Anwendungen aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Ignore copies from these applications</source>
        <translation>Kopien aus diesen Anwendungen ignorieren</translation>
    </message>
    <message>
        <source>No applications are ignored</source>
        <translation>Keine Anwendungen werden ignoriert</translation>
    </message>
    <message>
        <source>Add an application with + to keep its copies out of the history, or to silence its copy sound and preview.</source>
        <translation>Fügen Sie mit + eine Anwendung hinzu, um ihre Kopien aus dem Verlauf herauszuhalten oder ihren Kopierklang und ihre Vorschau abzuschalten.</translation>
    </message>
    <message>
        <source>The saved list of ignored applications could not be read (%1). Ignoring goes on as it was read at start; the first change here replaces the list and keeps the old one aside.</source>
        <translation>Die gespeicherte Liste der ignorierten Anwendungen konnte nicht gelesen werden (%1). Es wird weiter so ignoriert, wie beim Start gelesen; die erste Änderung hier ersetzt die Liste und legt die alte beiseite.</translation>
    </message>
    <message>
        <source>Keep copies from this application out of the history</source>
        <translation>Kopien aus dieser Anwendung aus dem Verlauf heraushalten</translation>
    </message>
    <message>
        <source>No copy sound for this application</source>
        <translation>Kein Kopierklang für diese Anwendung</translation>
    </message>
    <message>
        <source>No copy preview for this application</source>
        <translation>Keine Kopiervorschau für diese Anwendung</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Remove %1 from ignore list</source>
        <translation>%1 aus der Liste der ignorierten Anwendungen entfernen</translation>
    </message>
</context>
<context>
    <name>IgnoredAppPicker</name>
    <message>
        <source>Select Application to Ignore</source>
        <translation>Zu ignorierende Anwendung auswählen</translation>
    </message>
    <message>
        <source>Choose an application to exclude from clipboard monitoring</source>
        <translation>Wählen Sie eine Anwendung, die von der Überwachung der Zwischenablage ausgenommen wird</translation>
    </message>
    <message>
        <source>Search applications</source>
        <translation>Anwendungen suchen</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>%1 (ignored already)</source>
        <translation>%1 (bereits ignoriert)</translation>
    </message>
    <message>
        <source>Seen in your history</source>
        <translation>In Ihrem Verlauf gesehen</translation>
    </message>
    <message>
        <source>Copied from %1</source>
        <translation>Kopiert aus %1</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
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
    <name>ImportExportPage</name>
    <message>
        <source>The file cannot be read (%1).</source>
        <translation>Die Datei kann nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>The file is %1.</source>
        <translation>Die Datei ist %1.</translation>
    </message>
    <message>
        <source>Automatic Export</source>
        <translation>Automatischer Export</translation>
    </message>
    <message>
        <source>Export Automatically</source>
        <translation>Automatisch exportieren</translation>
    </message>
    <message>
        <source>Save every copied image and file into a folder as soon as it is copied</source>
        <translation>Jedes kopierte Bild und jede kopierte Datei sofort beim Kopieren in einem Ordner speichern</translation>
    </message>
    <message>
        <source>Choose Export Folder</source>
        <translation>Exportordner wählen</translation>
    </message>
    <message>
        <source>Export Folder</source>
        <translation>Exportordner</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Erforderlich</translation>
    </message>
    <message>
        <source>Select a folder to save exported files</source>
        <translation>Wählen Sie einen Ordner für exportierte Dateien</translation>
    </message>
    <message>
        <source>Select Folder…</source>
        <translation>Ordner wählen …</translation>
    </message>
    <message>
        <source>Change…</source>
        <translation>Ändern …</translation>
    </message>
    <message>
        <source>File Name Prefix</source>
        <translation>Präfix des Dateinamens</translation>
    </message>
    <message>
        <source>Copied Images</source>
        <translation>Kopierte Bilder</translation>
    </message>
    <message>
        <source>Copied images</source>
        <translation>Kopierte Bilder</translation>
    </message>
    <message>
        <source>Copied Files</source>
        <translation>Kopierte Dateien</translation>
    </message>
    <message>
        <source>Copied files</source>
        <translation>Kopierte Dateien</translation>
    </message>
    <message>
        <source>Content to Export</source>
        <translation>Zu exportierende Inhalte</translation>
    </message>
    <message>
        <source>Skip Duplicates</source>
        <translation>Duplikate überspringen</translation>
    </message>
    <message>
        <source>Content already exported is not saved again</source>
        <translation>Bereits exportierte Inhalte werden nicht erneut gespeichert</translation>
    </message>
    <message>
        <source>Maximum Number of Files</source>
        <translation>Höchstzahl der Dateien</translation>
    </message>
    <message>
        <source>Fewer Files</source>
        <translation>Weniger Dateien</translation>
    </message>
    <message>
        <source>More Files</source>
        <translation>Mehr Dateien</translation>
    </message>
    <message>
        <source>Limit Number of Files</source>
        <translation>Anzahl der Dateien begrenzen</translation>
    </message>
    <message>
        <source>The oldest exported files are deleted when the folder holds more</source>
        <translation>Die ältesten exportierten Dateien werden gelöscht, wenn der Ordner mehr enthält</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportieren …</translation>
    </message>
    <message>
        <source>Export Clipboard History</source>
        <translation>Verlauf der Zwischenablage exportieren</translation>
    </message>
    <message>
        <source>Save your clipboard history and snippets to a JSON file</source>
        <translation>Ihren Verlauf der Zwischenablage und Ihre Textbausteine in einer JSON-Datei speichern</translation>
    </message>
    <message>
        <source>What is exported</source>
        <translation>Was exportiert wird</translation>
    </message>
    <message>
        <source>• Every history item, pinned ones included, with its text, images and file locations</source>
        <translation>• Jeder Eintrag des Verlaufs, angeheftete eingeschlossen, mit Text, Bildern und Speicherorten von Dateien</translation>
    </message>
    <message>
        <source>• Your snippets and snippet folders</source>
        <translation>• Ihre Textbausteine und deren Ordner</translation>
    </message>
    <message>
        <source>• Concealed items only when you choose to include them (the file is not encrypted)</source>
        <translation>• Verborgene Einträge nur, wenn Sie sie einschließen (die Datei ist nicht verschlüsselt)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>Importieren …</translation>
    </message>
    <message>
        <source>Import Clipboard History</source>
        <translation>Verlauf der Zwischenablage importieren</translation>
    </message>
    <message>
        <source>Add the items and snippets of a history export file</source>
        <translation>Die Einträge und Textbausteine einer exportierten Verlaufsdatei hinzufügen</translation>
    </message>
    <message>
        <source>How importing works</source>
        <translation>So funktioniert das Importieren</translation>
    </message>
    <message>
        <source>• Items are merged into your history; nothing is deleted</source>
        <translation>• Einträge werden mit Ihrem Verlauf zusammengeführt; nichts wird gelöscht</translation>
    </message>
    <message>
        <source>• An item that is here already is replaced by the file&apos;s, unless yours is newer</source>
        <translation>• Ein bereits vorhandener Eintrag wird durch den aus der Datei ersetzt, außer Ihrer ist neuer</translation>
    </message>
    <message>
        <source>• A file that cannot be read changes nothing</source>
        <translation>• Eine Datei, die nicht gelesen werden kann, ändert nichts</translation>
    </message>
    <message>
        <source>Include Concealed Items?</source>
        <translation>Verborgene Einträge einschließen?</translation>
    </message>
    <message>
        <source>%1 of your history is concealed (a password or another secret). It is left out of the export unless you include it; the export file is not encrypted.</source>
        <translation>%1 Ihres Verlaufs ist verborgen (ein Passwort oder ein anderes Geheimnis). Er wird beim Export ausgelassen, außer Sie schließen ihn ein; die Exportdatei ist nicht verschlüsselt.</translation>
    </message>
    <message>
        <source>%1 of your history are concealed (passwords and other secrets). They are left out of the export unless you include them; the export file is not encrypted.</source>
        <translation>%1 Ihres Verlaufs sind verborgen (Passwörter und andere Geheimnisse). Sie werden beim Export ausgelassen, außer Sie schließen sie ein; die Exportdatei ist nicht verschlüsselt.</translation>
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
        <source>Leave Out</source>
        <translation>Auslassen</translation>
    </message>
    <message>
        <source>Include…</source>
        <translation>Einschließen …</translation>
    </message>
    <message>
        <source>Exporting clipboard history to %1…
%2 of %3</source>
        <translation>Verlauf der Zwischenablage wird nach %1 exportiert …
%2 von %3</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to export clipboard history: %1</source>
        <translation>Der Verlauf der Zwischenablage konnte nicht exportiert werden: %1</translation>
    </message>
    <message>
        <source>Your clipboard history has been exported to %1</source>
        <translation>Ihr Verlauf der Zwischenablage wurde nach %1 exportiert</translation>
    </message>
    <message>
        <source>%1 was left out.</source>
        <translation>%1 wurde ausgelassen.</translation>
    </message>
    <message>
        <source>%1 were left out.</source>
        <translation>%1 wurden ausgelassen.</translation>
    </message>
    <message>
        <source>concealed item</source>
        <translation>verborgener Eintrag</translation>
    </message>
    <message>
        <source>concealed items</source>
        <translation>verborgene Einträge</translation>
    </message>
    <message>
        <source>Export Successful</source>
        <translation>Export erfolgreich</translation>
    </message>
    <message>
        <source>Import Failed</source>
        <translation>Import fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to import clipboard history: %1</source>
        <translation>Der Verlauf der Zwischenablage konnte nicht importiert werden: %1</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, the most Zelkora imports.</source>
        <translation>Die Datei ist größer als %1 MB, das Höchstmaß, das Zelkora importiert.</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>%1 wird gelesen …</translation>
    </message>
    <message>
        <source>Importing clipboard history from %1…</source>
        <translation>Verlauf der Zwischenablage wird aus %1 importiert …</translation>
    </message>
    <message>
        <source>Clipboard database is still loading. Please try again in a moment.</source>
        <translation>Die Datenbank der Zwischenablage wird noch geladen. Bitte versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>The file could not be read again (%1).</source>
        <translation>Die Datei konnte nicht erneut gelesen werden (%1).</translation>
    </message>
    <message>
        <source>The import was cancelled.</source>
        <translation>Der Import wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Import Successful</source>
        <translation>Import erfolgreich</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Raise the Limit to %1</source>
        <translation>Grenze auf %1 anheben</translation>
    </message>
    <message>
        <source>Import the Newest %1</source>
        <translation>Die neuesten %1 importieren</translation>
    </message>
    <message>
        <source>Import More Items Than Your History Keeps?</source>
        <translation>Mehr Einträge importieren, als Ihr Verlauf behält?</translation>
    </message>
    <message>
        <source>The file holds %1, and your history keeps at most %2 (it holds %3 now). The next copy would remove the oldest items to stay within the limit.

Raise the limit to %4 to keep them all%5.</source>
        <translation>Die Datei enthält %1, und Ihr Verlauf behält höchstens %2 (er enthält jetzt %3). Beim nächsten Kopieren würden die ältesten Einträge entfernt, um innerhalb der Grenze zu bleiben.

Heben Sie die Grenze auf %4 an, um alle zu behalten%5.</translation>
    </message>
    <message>
        <source>new item</source>
        <translation>neuen Eintrag</translation>
    </message>
    <message>
        <source>new items</source>
        <translation>neue Einträge</translation>
    </message>
    <message>
        <source>, or import only the newest %1 of the file</source>
        <translation>, oder importieren Sie nur die neuesten %1 der Datei</translation>
    </message>
    <message>
        <source>App Settings</source>
        <translation>Programmeinstellungen</translation>
    </message>
    <message>
        <source>Export Settings</source>
        <translation>Einstellungen exportieren</translation>
    </message>
    <message>
        <source>Save your preferences to a JSON file</source>
        <translation>Ihre Einstellungen in einer JSON-Datei speichern</translation>
    </message>
    <message>
        <source>Import Settings</source>
        <translation>Einstellungen importieren</translation>
    </message>
    <message>
        <source>Load preferences from a settings export file</source>
        <translation>Einstellungen aus einer exportierten Einstellungsdatei laden</translation>
    </message>
    <message>
        <source>What is included</source>
        <translation>Was enthalten ist</translation>
    </message>
    <message>
        <source>• Appearance and themes</source>
        <translation>• Darstellung und Erscheinungsbilder</translation>
    </message>
    <message>
        <source>• Behavior, hotkeys and sync choices</source>
        <translation>• Verhalten, Tastenkürzel und Wahl zur Synchronisierung</translation>
    </message>
    <message>
        <source>• Window and list settings</source>
        <translation>• Einstellungen für Fenster und Liste</translation>
    </message>
    <message>
        <source>• Preview settings</source>
        <translation>• Einstellungen der Vorschau</translation>
    </message>
    <message>
        <source>Failed to export settings: %1</source>
        <translation>Die Einstellungen konnten nicht exportiert werden: %1</translation>
    </message>
    <message>
        <source>Your settings have been exported to %1

%2.</source>
        <translation>Ihre Einstellungen wurden nach %1 exportiert.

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
    <message>
        <source>Failed to import settings: %1</source>
        <translation>Die Einstellungen konnten nicht importiert werden: %1</translation>
    </message>
    <message>
        <source>The file is larger than 16 MB, which no settings export is.</source>
        <translation>Die Datei ist größer als 16 MB; so groß ist kein Export von Einstellungen.</translation>
    </message>
    <message>
        <source>This will replace your current settings with the imported ones.

File: %1
Exported: %2
Settings count: %3</source>
        <translation>Ihre aktuellen Einstellungen werden durch die importierten ersetzt.

Datei: %1
Exportiert: %2
Anzahl der Einstellungen: %3</translation>
    </message>
    <message>
        <source>
App version: %1</source>
        <translation>
Programmversion: %1</translation>
    </message>
    <message>
        <source>Import Settings?</source>
        <translation>Einstellungen importieren?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; would turn on a password that Zelkora cannot ask for on this system</source>
        <translation>„%1“ würde ein Passwort einschalten, nach dem Zelkora auf diesem System nicht fragen kann</translation>
    </message>
    <message>
        <source>%1 been imported.</source>
        <translation>%1 importiert.</translation>
    </message>
    <message>
        <source>setting has</source>
        <translation>Einstellung wurde</translation>
    </message>
    <message>
        <source>settings have</source>
        <translation>Einstellungen wurden</translation>
    </message>
    <message>
        <source>

Brought into their range: %1</source>
        <translation>

In ihren gültigen Bereich gebracht: %1</translation>
    </message>
    <message>
        <source>

%1 not imported:
• </source>
        <translation>

%1 nicht importiert:
• </translation>
    </message>
    <message>
        <source>

Some settings may require restarting the app to take effect.</source>
        <translation>

Manche Einstellungen wirken erst nach einem Neustart des Programms.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; %2</source>
        <translation>„%1“ %2</translation>
    </message>
    <message>
        <source>needs your password, which Zelkora cannot ask for on this system</source>
        <translation>braucht Ihr Passwort, nach dem Zelkora auf diesem System nicht fragen kann</translation>
    </message>
    <message>
        <source>import settings that lower the protection of your history</source>
        <translation>Einstellungen zu importieren, die den Schutz Ihres Verlaufs verringern</translation>
    </message>
    <message>
        <source>needs your password</source>
        <translation>braucht Ihr Passwort</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
    <name>ItemDragCoordinator</name>
    <message>
        <source>Drag the item again to drop it.</source>
        <translation>Ziehen Sie den Eintrag erneut, um ihn abzulegen.</translation>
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
    <name>ItemTranslationPresenter</name>
    <message>
        <source>Translation</source>
        <translation>Übersetzung</translation>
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
    <name>LanguageTools</name>
    <message>
        <source>the history is not open</source>
        <translation>der Verlauf ist nicht geöffnet</translation>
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
    <name>LoadableModule</name>
    <message>
        <source>this build of Zelkora was made without %1 (a build with %2 installed has it)</source>
        <translation>diese Ausgabe von Zelkora wurde ohne %1 erstellt (eine Ausgabe, bei der %2 installiert war, hat es)</translation>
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
    <name>MemoryStatsOverlay</name>
    <message>
        <source>Memory statistics</source>
        <translation>Speicherstatistik</translation>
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
    <message>
        <source>The multimedia library cannot be opened: %1</source>
        <translation>Die Multimedia-Bibliothek kann nicht geöffnet werden: %1</translation>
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
    <name>NetworkLibrary</name>
    <message>
        <source>The network library cannot be opened: %1</source>
        <translation>Die Netzwerkbibliothek kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>The network library cannot be opened.</source>
        <translation>Die Netzwerkbibliothek kann nicht geöffnet werden.</translation>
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
    <name>PasteHotkeyRow</name>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>Umwandlung</translation>
    </message>
    <message>
        <source>Enable %1</source>
        <translation>%1 einschalten</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Text or regex</source>
        <translation>Text oder regulärer Ausdruck</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Replacement</source>
        <translation>Ersetzung</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingabe</translation>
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
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Clipboard item</source>
        <translation>Eintrag der Zwischenablage</translation>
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
    <name>PdfPages</name>
    <message>
        <source>The PDF library cannot be opened: %1</source>
        <translation>Die PDF-Bibliothek kann nicht geöffnet werden: %1</translation>
    </message>
</context>
<context>
    <name>PostgresCloudDatabase</name>
    <message>
        <source>The server is not set up for the cloud database (run the setup script as an administrator): %1</source>
        <translation>Der Server ist nicht für die Cloud-Datenbank eingerichtet (führen Sie das Einrichtungsskript als Administrator aus): %1</translation>
    </message>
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
    <name>PostgresLibrary</name>
    <message>
        <source>The PostgreSQL client library cannot be loaded: %1</source>
        <translation>Die PostgreSQL-Clientbibliothek kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>The PostgreSQL client library lacks %1</source>
        <translation>Der PostgreSQL-Clientbibliothek fehlt %1</translation>
    </message>
</context>
<context>
    <name>PreviewHoverFeedbackPanel</name>
    <message>
        <source>Notch hover feedback</source>
        <translation>Rückmeldung beim Überfahren der Kerbe</translation>
    </message>
</context>
<context>
    <name>PreviewHoverFeedbackView</name>
    <message>
        <source>Notch hover feedback</source>
        <translation>Rückmeldung beim Überfahren der Kerbe</translation>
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
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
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
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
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
    <name>QuickPastePage</name>
    <message>
        <source>Quick Paste Hotkey</source>
        <translation>Tastenkürzel für Schnelleinfügen</translation>
    </message>
    <message>
        <source>Opens Quick Paste at the pointer from any program: the digits 1 to 0 paste an item, Return the selected one</source>
        <translation>Öffnet Schnelleinfügen am Zeiger aus jedem Programm: Die Ziffern 1 bis 0 fügen einen Eintrag ein, die Eingabetaste den ausgewählten</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>The shortcut follows the labels of your keyboard layout. Esc closes Quick Paste.</source>
        <translation>Das Tastenkürzel folgt der Beschriftung Ihrer Tastaturbelegung. Esc schließt Schnelleinfügen.</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Window Position</source>
        <translation>Fensterposition</translation>
    </message>
    <message>
        <source>Where Quick Paste opens</source>
        <translation>Wo sich Schnelleinfügen öffnet</translation>
    </message>
    <message>
        <source>Open the window near the cursor or centered on the current display.</source>
        <translation>Das Fenster nahe am Zeiger oder mittig auf dem aktuellen Bildschirm öffnen.</translation>
    </message>
    <message>
        <source>At Cursor</source>
        <translation>Am Zeiger</translation>
    </message>
    <message>
        <source>Screen Center</source>
        <translation>Bildschirmmitte</translation>
    </message>
    <message>
        <source>Open Quick Paste with %1</source>
        <translation>Schnelleinfügen mit %1 öffnen</translation>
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
    <name>ReviewPromptPresenter</name>
    <message>
        <source>App Review</source>
        <translation>App-Bewertung</translation>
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
        <translation>Filter %1 entfernen</translation>
    </message>
</context>
<context>
    <name>SecretServiceProcess</name>
    <message>
        <source>The keyring helper ended without an answer</source>
        <translation>Der Schlüsselbund-Helfer wurde ohne Antwort beendet</translation>
    </message>
    <message>
        <source>The keyring helper&apos;s answer was not understood</source>
        <translation>Die Antwort des Schlüsselbund-Helfers wurde nicht verstanden</translation>
    </message>
    <message>
        <source>The secret service failed</source>
        <translation>Der Geheimnisdienst ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The entry is too large to be read</source>
        <translation>Der Eintrag ist zu groß, um gelesen zu werden</translation>
    </message>
    <message>
        <source>The keyring helper could not be started: %1</source>
        <translation>Der Schlüsselbund-Helfer konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>No such entry in the secret service</source>
        <translation>Diesen Eintrag gibt es im Geheimnisdienst nicht</translation>
    </message>
    <message>
        <source>The entry&apos;s name cannot be kept in the secret service</source>
        <translation>Der Name des Eintrags kann im Geheimnisdienst nicht gespeichert werden</translation>
    </message>
    <message>
        <source>The secret is too large for the secret service</source>
        <translation>Das Geheimnis ist zu groß für den Geheimnisdienst</translation>
    </message>
    <message>
        <source>The keyring helper %1 is missing</source>
        <translation>Der Schlüsselbund-Helfer %1 fehlt</translation>
    </message>
    <message>
        <source>The keyring helper could not be started</source>
        <translation>Der Schlüsselbund-Helfer konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>The secret service did not answer in time</source>
        <translation>Der Geheimnisdienst hat nicht rechtzeitig geantwortet</translation>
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
    <name>SelectionOverlayView</name>
    <message>
        <source>Screen text capture</source>
        <translation>Text vom Bildschirm erfassen</translation>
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
    <name>SettingsFileNotices</name>
    <message>
        <source>Settings Could Not Be Read</source>
        <translation>Einstellungen konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>Zelkora could not read its settings file and started with the default settings. The file was left in place: no settings are saved over it until it can be read or is removed.</source>
        <translation>Zelkora konnte seine Einstellungsdatei nicht lesen und wurde mit den Standardeinstellungen gestartet. Die Datei wurde unverändert gelassen: Es werden keine Einstellungen darüber gespeichert, bis sie gelesen werden kann oder entfernt wird.</translation>
    </message>
    <message>
        <source>Zelkora could not read its settings file and started with the default settings. The file was kept in the settings folder as %1.</source>
        <translation>Zelkora konnte seine Einstellungsdatei nicht lesen und wurde mit den Standardeinstellungen gestartet. Die Datei wurde im Einstellungsordner als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>Settings Are Not Being Saved</source>
        <translation>Einstellungen werden nicht gespeichert</translation>
    </message>
    <message>
        <source>Zelkora could not write its settings file. Your changes stay in use while Zelkora runs and are written with the next change once the file can be written.</source>
        <translation>Zelkora konnte seine Einstellungsdatei nicht schreiben. Ihre Änderungen bleiben wirksam, solange Zelkora läuft, und werden mit der nächsten Änderung gespeichert, sobald die Datei geschrieben werden kann.</translation>
    </message>
</context>
<context>
    <name>SettingsGuards</name>
    <message>
        <source>Zelkora cannot ask for your password on this system yet, so this protection cannot be turned on: it would lock you out. The setting stays off.</source>
        <translation>Zelkora kann auf diesem System noch nicht nach Ihrem Passwort fragen, daher kann dieser Schutz nicht eingeschaltet werden: Er würde Sie aussperren. Die Einstellung bleibt aus.</translation>
    </message>
    <message>
        <source>Zelkora could not check your password on this system, so this protection cannot be turned on: it would lock you out. The setting stays off.

The system said: %1.</source>
        <translation>Zelkora konnte Ihr Passwort auf diesem System nicht prüfen, daher kann dieser Schutz nicht eingeschaltet werden: Er würde Sie aussperren. Die Einstellung bleibt aus.

Das System meldete: %1.</translation>
    </message>
    <message>
        <source>Password Not Available</source>
        <translation>Passwort nicht verfügbar</translation>
    </message>
    <message>
        <source>This change needs your password, and Zelkora cannot ask for it on this system yet. The setting stays as it is.</source>
        <translation>Diese Änderung braucht Ihr Passwort, und Zelkora kann auf diesem System noch nicht danach fragen. Die Einstellung bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>Password Required</source>
        <translation>Passwort erforderlich</translation>
    </message>
</context>
<context>
    <name>SettingsSearch</name>
    <message>
        <source>Privacy &amp; Security</source>
        <translation>Datenschutz und Sicherheit</translation>
    </message>
    <message>
        <source>Copy History Window Visibility</source>
        <translation>Sichtbarkeit des Verlaufsfensters</translation>
    </message>
    <message>
        <source>Single-Click Action</source>
        <translation>Aktion bei Einfachklick</translation>
    </message>
    <message>
        <source>Double-Click Action</source>
        <translation>Aktion bei Doppelklick</translation>
    </message>
    <message>
        <source>Keep list items forever</source>
        <translation>Listeneinträge für immer behalten</translation>
    </message>
    <message>
        <source>History limit</source>
        <translation>Verlaufsgrenze</translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation>Zeitgrenze</translation>
    </message>
    <message>
        <source>Start at Login</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Play Sound on Copy</source>
        <translation>Beim Kopieren einen Klang abspielen</translation>
    </message>
    <message>
        <source>On-Device Intelligence</source>
        <translation>Intelligenz auf dem Gerät</translation>
    </message>
    <message>
        <source>Language Model Server</source>
        <translation>Sprachmodell-Server</translation>
    </message>
    <message>
        <source>Window Transparency</source>
        <translation>Fenstertransparenz</translation>
    </message>
    <message>
        <source>Background Transparency</source>
        <translation>Hintergrundtransparenz</translation>
    </message>
    <message>
        <source>List item font size</source>
        <translation>Schriftgröße der Listeneinträge</translation>
    </message>
    <message>
        <source>List Style</source>
        <translation>Listenstil</translation>
    </message>
    <message>
        <source>Item Spacing</source>
        <translation>Abstand der Einträge</translation>
    </message>
    <message>
        <source>Selection Border Width</source>
        <translation>Rahmenbreite der Auswahl</translation>
    </message>
    <message>
        <source>Show image preview in list</source>
        <translation>Bildvorschau in der Liste anzeigen</translation>
    </message>
    <message>
        <source>Header Icons</source>
        <translation>Symbole der Kopfleiste</translation>
    </message>
    <message>
        <source>Footer Icons</source>
        <translation>Symbole der Fußleiste</translation>
    </message>
    <message>
        <source>Require Password to Open</source>
        <translation>Zum Öffnen Passwort verlangen</translation>
    </message>
    <message>
        <source>Clear History Automatically</source>
        <translation>Verlauf automatisch leeren</translation>
    </message>
    <message>
        <source>Clipboard Data Location</source>
        <translation>Speicherort der Zwischenablage-Daten</translation>
    </message>
    <message>
        <source>Password Manager Clipboard Privacy</source>
        <translation>Datenschutz für Passwortverwaltungen</translation>
    </message>
    <message>
        <source>Require Authentication to Reveal</source>
        <translation>Zum Aufdecken Anmeldung verlangen</translation>
    </message>
    <message>
        <source>Remove Tracking from Links</source>
        <translation>Verfolgung aus Links entfernen</translation>
    </message>
    <message>
        <source>Window Position</source>
        <translation>Fensterposition</translation>
    </message>
    <message>
        <source>Always on Top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Show Window on Copy</source>
        <translation>Fenster beim Kopieren anzeigen</translation>
    </message>
    <message>
        <source>Close After Copying</source>
        <translation>Nach dem Kopieren schließen</translation>
    </message>
    <message>
        <source>One Pin Button</source>
        <translation>Ein einziger Anheften-Knopf</translation>
    </message>
    <message>
        <source>Appear Animation</source>
        <translation>Einblendeanimation</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Überblenden</translation>
    </message>
    <message>
        <source>Slide</source>
        <translation>Gleiten</translation>
    </message>
    <message>
        <source>Instant</source>
        <translation>Sofort</translation>
    </message>
    <message>
        <source>Distance from Edge</source>
        <translation>Abstand zum Rand</translation>
    </message>
    <message>
        <source>Hide on a Click Elsewhere</source>
        <translation>Bei Klick außerhalb ausblenden</translation>
    </message>
    <message>
        <source>Cover Panels</source>
        <translation>Leisten überdecken</translation>
    </message>
    <message>
        <source>Close When Unused</source>
        <translation>Bei Nichtbenutzung schließen</translation>
    </message>
    <message>
        <source>Hot Edge</source>
        <translation>Aktive Kante</translation>
    </message>
    <message>
        <source>Hot Corners</source>
        <translation>Aktive Ecken</translation>
    </message>
    <message>
        <source>Copy Sound</source>
        <translation>Kopierklang</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Custom Sound File</source>
        <translation>Eigene Klangdatei</translation>
    </message>
    <message>
        <source>Status Icon</source>
        <translation>Statussymbol</translation>
    </message>
    <message>
        <source>Copy Animation</source>
        <translation>Kopieranimation</translation>
    </message>
    <message>
        <source>Spin</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Fly Up</source>
        <translation>Hochfliegen</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation>Blinken</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Pulsieren</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Show Last Copied Item</source>
        <translation>Zuletzt kopierten Eintrag anzeigen</translation>
    </message>
    <message>
        <source>Search Text in Images</source>
        <translation>Text in Bildern suchen</translation>
    </message>
    <message>
        <source>Object Copy &amp; Paste</source>
        <translation>Objekte kopieren und einfügen</translation>
    </message>
    <message>
        <source>Middle Button Opens Quick Paste</source>
        <translation>Mittlere Maustaste öffnet Schnelleinfügen</translation>
    </message>
    <message>
        <source>Actions for Selected Text</source>
        <translation>Aktionen für ausgewählten Text</translation>
    </message>
    <message>
        <source>Select the Newest Item</source>
        <translation>Neuesten Eintrag auswählen</translation>
    </message>
    <message>
        <source>Smart Search Filters</source>
        <translation>Intelligente Suchfilter</translation>
    </message>
    <message>
        <source>Pinned Items First</source>
        <translation>Angeheftete Einträge zuerst</translation>
    </message>
    <message>
        <source>Clipboard Check Interval</source>
        <translation>Prüfintervall der Zwischenablage</translation>
    </message>
    <message>
        <source>Back Up Settings to the Keyring</source>
        <translation>Einstellungen im Schlüsselbund sichern</translation>
    </message>
    <message>
        <source>Reset All Settings</source>
        <translation>Alle Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Open on hover at the top of the screen</source>
        <translation>Beim Überfahren am oberen Bildschirmrand öffnen</translation>
    </message>
    <message>
        <source>Hover intent delay</source>
        <translation>Verweildauer vor dem Öffnen</translation>
    </message>
    <message>
        <source>Enable on every display</source>
        <translation>Auf jedem Bildschirm einschalten</translation>
    </message>
    <message>
        <source>Show file shelf on shake</source>
        <translation>Dateiablage beim Schütteln anzeigen</translation>
    </message>
    <message>
        <source>Paste History Items with Hotkeys</source>
        <translation>Einträge des Verlaufs mit Tastenkürzeln einfügen</translation>
    </message>
    <message>
        <source>Paste Hotkeys</source>
        <translation>Tastenkürzel zum Einfügen</translation>
    </message>
    <message>
        <source>Customize Individual Hotkeys</source>
        <translation>Einzelne Tastenkürzel anpassen</translation>
    </message>
    <message>
        <source>Open the History Window</source>
        <translation>Das Verlaufsfenster öffnen</translation>
    </message>
    <message>
        <source>History Window</source>
        <translation>Verlaufsfenster</translation>
    </message>
    <message>
        <source>Append Selected Text</source>
        <translation>Ausgewählten Text anhängen</translation>
    </message>
    <message>
        <source>Append to Last Copy</source>
        <translation>An letzte Kopie anhängen</translation>
    </message>
    <message>
        <source>Reopen the Copy Preview</source>
        <translation>Die Kopiervorschau erneut öffnen</translation>
    </message>
    <message>
        <source>Reopen Copy Preview</source>
        <translation>Kopiervorschau erneut öffnen</translation>
    </message>
    <message>
        <source>Desktop Actions</source>
        <translation>Desktop-Aktionen</translation>
    </message>
    <message>
        <source>Show Desktop Actions</source>
        <translation>Desktop-Aktionen anzeigen</translation>
    </message>
    <message>
        <source>Quick Paste Hotkey</source>
        <translation>Tastenkürzel für Schnelleinfügen</translation>
    </message>
    <message>
        <source>Show source app icon</source>
        <translation>Symbol der Quellanwendung anzeigen</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Show source app icon on image thumbnails</source>
        <translation>Symbol der Quellanwendung auf Bildminiaturen anzeigen</translation>
    </message>
    <message>
        <source>Show pin button in title bar</source>
        <translation>Anheften-Knopf in der Titelleiste anzeigen</translation>
    </message>
    <message>
        <source>Keep window open after pasting</source>
        <translation>Fenster nach dem Einfügen offen lassen</translation>
    </message>
    <message>
        <source>Show popup preview window on hover</source>
        <translation>Beim Überfahren ein Vorschaufenster anzeigen</translation>
    </message>
    <message>
        <source>Where Quick Paste opens</source>
        <translation>Wo sich Schnelleinfügen öffnet</translation>
    </message>
    <message>
        <source>At Cursor</source>
        <translation>Am Zeiger</translation>
    </message>
    <message>
        <source>Screen Center</source>
        <translation>Bildschirmmitte</translation>
    </message>
    <message>
        <source>Ignored Applications</source>
        <translation>Ignorierte Anwendungen</translation>
    </message>
    <message>
        <source>Text Transformations</source>
        <translation>Textumwandlungen</translation>
    </message>
    <message>
        <source>Sync Clipboard History</source>
        <translation>Verlauf der Zwischenablage synchronisieren</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>Sync File Contents</source>
        <translation>Dateiinhalte synchronisieren</translation>
    </message>
    <message>
        <source>Manual Sync</source>
        <translation>Manuelle Synchronisierung</translation>
    </message>
    <message>
        <source>Sync Status</source>
        <translation>Status der Synchronisierung</translation>
    </message>
    <message>
        <source>Diagnose Sync Issues</source>
        <translation>Probleme der Synchronisierung untersuchen</translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation>Fehlerbehebung</translation>
    </message>
    <message>
        <source>Export Automatically</source>
        <translation>Automatisch exportieren</translation>
    </message>
    <message>
        <source>Automatic Export</source>
        <translation>Automatischer Export</translation>
    </message>
    <message>
        <source>Export Clipboard History</source>
        <translation>Verlauf der Zwischenablage exportieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Import Clipboard History</source>
        <translation>Verlauf der Zwischenablage importieren</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export Settings</source>
        <translation>Einstellungen exportieren</translation>
    </message>
    <message>
        <source>App Settings</source>
        <translation>Programmeinstellungen</translation>
    </message>
    <message>
        <source>Import Settings</source>
        <translation>Einstellungen importieren</translation>
    </message>
    <message>
        <source>Crash Report Prompts</source>
        <translation>Nachfrage nach Absturzberichten</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Feature Requests &amp; Roadmap</source>
        <translation>Funktionswünsche und Pläne</translation>
    </message>
    <message>
        <source>Having sync issues?</source>
        <translation>Probleme mit der Synchronisierung?</translation>
    </message>
    <message>
        <source>Sync Troubleshooting</source>
        <translation>Fehlerbehebung der Synchronisierung</translation>
    </message>
    <message>
        <source>Dump Clipboard Data Menu Option</source>
        <translation>Menüeintrag „Daten der Zwischenablage ausgeben“</translation>
    </message>
    <message>
        <source>Memory Stats Overlay</source>
        <translation>Speicherstatistik einblenden</translation>
    </message>
    <message>
        <source>Clear Thumbnail Cache</source>
        <translation>Zwischenspeicher der Miniaturen leeren</translation>
    </message>
    <message>
        <source>Reset Window Size &amp; Position</source>
        <translation>Fenstergröße und -position zurücksetzen</translation>
    </message>
    <message>
        <source>Click Behavior Debugger</source>
        <translation>Klickverhalten untersuchen</translation>
    </message>
</context>
<context>
    <name>SettingsSection</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Quick Paste</source>
        <translation>Schnelleinfügen</translation>
    </message>
    <message>
        <source>Copy Preview</source>
        <translation>Kopiervorschau</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>Snippets</source>
        <translation>Textbausteine</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Import/Export</source>
        <translation>Import/Export</translation>
    </message>
    <message>
        <source>Transformations</source>
        <translation>Umwandlungen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Fehlersuche</translation>
    </message>
    <message>
        <source>Legal</source>
        <translation>Rechtliches</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Search results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>%1 appearance</source>
        <translation>Erscheinungsbild %1</translation>
    </message>
    <message>
        <source>Light / Dark / System appearance</source>
        <translation>Erscheinungsbild Hell / Dunkel / System</translation>
    </message>
    <message>
        <source>Keep History Window on Top</source>
        <translation>Verlaufsfenster im Vordergrund halten</translation>
    </message>
    <message>
        <source>%1 page</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Go to %1</source>
        <translation>Zu %1 wechseln</translation>
    </message>
</context>
<context>
    <name>SettingsWindowController</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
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
    <name>ShelfXButton</name>
    <message>
        <source>Remove top shelf item</source>
        <translation>Obersten Ablage-Eintrag entfernen</translation>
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
    <name>ShortcutsPage</name>
    <message>
        <source>Open Zelkora</source>
        <translation>Zelkora öffnen</translation>
    </message>
    <message>
        <source>Shows the clipboard history window (starts Zelkora when it is not running)</source>
        <translation>Zeigt das Verlaufsfenster der Zwischenablage (startet Zelkora, wenn es nicht läuft)</translation>
    </message>
    <message>
        <source>Quit Zelkora</source>
        <translation>Zelkora beenden</translation>
    </message>
    <message>
        <source>Quits Zelkora a few seconds later</source>
        <translation>Beendet Zelkora einige Sekunden später</translation>
    </message>
    <message>
        <source>Clear Clipboard History</source>
        <translation>Verlauf der Zwischenablage leeren</translation>
    </message>
    <message>
        <source>Deletes the history, keeping pinned items</source>
        <translation>Löscht den Verlauf und behält angeheftete Einträge</translation>
    </message>
    <message>
        <source>Copy Last Item</source>
        <translation>Letzten Eintrag kopieren</translation>
    </message>
    <message>
        <source>Puts the newest item on the clipboard again</source>
        <translation>Legt den neuesten Eintrag erneut in die Zwischenablage</translation>
    </message>
    <message>
        <source>Paste Last Item</source>
        <translation>Letzten Eintrag einfügen</translation>
    </message>
    <message>
        <source>Copies the newest item and pastes it into the window in front</source>
        <translation>Kopiert den neuesten Eintrag und fügt ihn in das Fenster im Vordergrund ein</translation>
    </message>
    <message>
        <source>Quick Paste</source>
        <translation>Schnelleinfügen</translation>
    </message>
    <message>
        <source>Opens the Quick Paste panel, as its hotkey does</source>
        <translation>Öffnet Schnelleinfügen, wie sein Tastenkürzel</translation>
    </message>
    <message>
        <source>History Window</source>
        <translation>Verlaufsfenster</translation>
    </message>
    <message>
        <source>Shows or hides the clipboard history window</source>
        <translation>Zeigt oder verbirgt das Verlaufsfenster der Zwischenablage</translation>
    </message>
    <message>
        <source>Append to Last Copy</source>
        <translation>An letzte Kopie anhängen</translation>
    </message>
    <message>
        <source>Adds the selected text to the newest item</source>
        <translation>Hängt den ausgewählten Text an den neuesten Eintrag an</translation>
    </message>
    <message>
        <source>Reopen Copy Preview</source>
        <translation>Kopiervorschau erneut öffnen</translation>
    </message>
    <message>
        <source>Shows the preview of the newest copy again</source>
        <translation>Zeigt die Vorschau der neuesten Kopie erneut</translation>
    </message>
    <message>
        <source>Paste Stack</source>
        <translation>Einfügestapel</translation>
    </message>
    <message>
        <source>Shows or hides the paste stack</source>
        <translation>Zeigt oder verbirgt den Einfügestapel</translation>
    </message>
    <message>
        <source>File Shelf</source>
        <translation>Dateiablage</translation>
    </message>
    <message>
        <source>Opens the file shelf</source>
        <translation>Öffnet die Dateiablage</translation>
    </message>
    <message>
        <source>Screen Capture Text</source>
        <translation>Text vom Bildschirm erfassen</translation>
    </message>
    <message>
        <source>Captures an area of the screen and copies the text in it</source>
        <translation>Erfasst einen Bereich des Bildschirms und kopiert den Text darin</translation>
    </message>
    <message>
        <source>Paste Item 1 to 10</source>
        <translation>Eintrag 1 bis 10 einfügen</translation>
    </message>
    <message>
        <source>paste-1 to paste-10 paste the first ten items of the history; transformation-ID runs the transformation paste with that identifier</source>
        <translation>paste-1 bis paste-10 fügen die ersten zehn Einträge des Verlaufs ein; transformation-ID führt das Einfügen mit der Umwandlung dieser Kennung aus</translation>
    </message>
    <message>
        <source>Pastes reach Wayland programs through sway&apos;s virtual keyboard.</source>
        <translation>Eingefügtes erreicht Wayland-Programme über die virtuelle Tastatur von sway.</translation>
    </message>
    <message>
        <source>Into Wayland programs Zelkora pastes through GNOME&apos;s remote desktop, always with Ctrl+V (GNOME does not tell which program is in front). GNOME asks you at the first such paste after each start of Zelkora (GNOME 43 keeps no answer across starts), and that paste is yours to press; without it, or when you refuse, Zelkora copies the item for you to press Ctrl+V.</source>
        <translation>In Wayland-Programme fügt Zelkora über die Fernsteuerung von GNOME ein, immer mit Strg+V (GNOME verrät nicht, welches Programm im Vordergrund ist). GNOME fragt Sie beim ersten solchen Einfügen nach jedem Start von Zelkora (GNOME 43 merkt sich keine Antwort über Starts hinweg), und dieses Einfügen drücken Sie selbst; ohne sie oder wenn Sie ablehnen, kopiert Zelkora den Eintrag, und Sie drücken Strg+V.</translation>
    </message>
    <message>
        <source>Into Wayland programs Zelkora pastes through KWin&apos;s fake input, which KWin allows the installed Zelkora (its desktop entry names it); without it Zelkora copies the item for you to press Ctrl+V.</source>
        <translation>In Wayland-Programme fügt Zelkora über die simulierte Eingabe von KWin ein, die KWin dem installierten Zelkora erlaubt (sein Desktop-Eintrag nennt sie); ohne sie kopiert Zelkora den Eintrag, und Sie drücken Strg+V.</translation>
    </message>
    <message>
        <source>In this Wayland session the hotkeys above are KDE global shortcuts: they work in every window, and System Settings › Shortcuts lists them under Zelkora (change them here).</source>
        <translation>In dieser Wayland-Sitzung sind die Tastenkürzel oben globale Tastenkürzel von KDE: Sie wirken in jedem Fenster, und die Systemeinstellungen › Kurzbefehle führen sie unter Zelkora (ändern Sie sie hier).</translation>
    </message>
    <message>
        <source>In this Wayland session the hotkeys above are the desktop&apos;s global shortcuts, through its portal: they work in every window once the desktop allowed them (each hotkey says).</source>
        <translation>In dieser Wayland-Sitzung sind die Tastenkürzel oben globale Tastenkürzel des Desktops über sein Portal: Sie wirken in jedem Fenster, sobald der Desktop sie erlaubt hat (jedes Tastenkürzel zeigt es an).</translation>
    </message>
    <message>
        <source>In this Wayland session the hotkeys above work only while a Zelkora window or another X11 program&apos;s window is in front. </source>
        <translation>In dieser Wayland-Sitzung wirken die Tastenkürzel oben nur, solange ein Fenster von Zelkora oder eines anderen X11-Programms im Vordergrund ist. </translation>
    </message>
    <message>
        <source>To use them in every window, add the lines of &quot;sway Hotkeys&quot; above to sway&apos;s config (~/.config/sway/config) and reload it.</source>
        <translation>Um sie in jedem Fenster zu nutzen, fügen Sie die Zeilen von „Tastenkürzel für sway“ oben in die Konfiguration von sway (~/.config/sway/config) ein und laden Sie sie neu.</translation>
    </message>
    <message>
        <source>To use them in every window, let Zelkora add them to GNOME&apos;s keyboard shortcuts (GNOME Shortcuts above), or add a custom shortcut in GNOME Settings › Keyboard › Custom Shortcuts with one of the commands above.</source>
        <translation>Um sie in jedem Fenster zu nutzen, lassen Sie Zelkora sie zu den Tastenkürzeln von GNOME hinzufügen (GNOME-Tastenkürzel oben), oder fügen Sie in den GNOME-Einstellungen › Tastatur › Eigene Tastenkürzel ein eigenes Tastenkürzel mit einem der Befehle oben hinzu.</translation>
    </message>
    <message>
        <source>To use them in every window, add a custom shortcut in System Settings › Shortcuts with one of the commands above.</source>
        <translation>Um sie in jedem Fenster zu nutzen, fügen Sie in den Systemeinstellungen › Kurzbefehle einen eigenen Kurzbefehl mit einem der Befehle oben hinzu.</translation>
    </message>
    <message>
        <source>To use them in every window, bind one of the commands above to a key in your desktop&apos;s keyboard settings.</source>
        <translation>Um sie in jedem Fenster zu nutzen, legen Sie in den Tastatureinstellungen Ihres Desktops einen der Befehle oben auf eine Taste.</translation>
    </message>
    <message>
        <source>Open the History Window</source>
        <translation>Das Verlaufsfenster öffnen</translation>
    </message>
    <message>
        <source>Show or hide the clipboard history window from anywhere</source>
        <translation>Das Verlaufsfenster der Zwischenablage von überall zeigen oder verbergen</translation>
    </message>
    <message>
        <source>Press the shortcut anywhere to open the history window; press it again to close it.</source>
        <translation>Drücken Sie das Tastenkürzel irgendwo, um das Verlaufsfenster zu öffnen; drücken Sie es erneut, um es zu schließen.</translation>
    </message>
    <message>
        <source>Append Selected Text</source>
        <translation>Ausgewählten Text anhängen</translation>
    </message>
    <message>
        <source>Add the selected text after the clipboard&apos;s item</source>
        <translation>Den ausgewählten Text hinter den Eintrag der Zwischenablage anhängen</translation>
    </message>
    <message>
        <source>Select text in any program and press the shortcut: it is added, after a space, to the end of the history item the clipboard holds, which moves to the top with the joined text, now on the clipboard.</source>
        <translation>Wählen Sie in einem beliebigen Programm Text aus und drücken Sie das Tastenkürzel: Er wird nach einem Leerzeichen an das Ende des Eintrags angehängt, den die Zwischenablage enthält; dieser rückt mit dem verbundenen Text nach oben und liegt nun in der Zwischenablage.</translation>
    </message>
    <message>
        <source>Reopen the Copy Preview</source>
        <translation>Die Kopiervorschau erneut öffnen</translation>
    </message>
    <message>
        <source>Show the preview of the last copy again</source>
        <translation>Die Vorschau der letzten Kopie erneut zeigen</translation>
    </message>
    <message>
        <source>Press the shortcut to bring back the panel at the top of the screen with the newest copy.</source>
        <translation>Drücken Sie das Tastenkürzel, um die Leiste oben auf dem Bildschirm mit der neuesten Kopie zurückzuholen.</translation>
    </message>
    <message>
        <source>Open Paste Stack</source>
        <translation>Einfügestapel öffnen</translation>
    </message>
    <message>
        <source>Collect copied items and paste them one by one</source>
        <translation>Kopierte Einträge sammeln und nacheinander einfügen</translation>
    </message>
    <message>
        <source>Open a floating window to collect copies. Items are pasted in order when you press Ctrl+V, and the window closes when the stack is empty.</source>
        <translation>Ein schwebendes Fenster zum Sammeln von Kopien öffnen. Die Einträge werden der Reihe nach eingefügt, wenn Sie Strg+V drücken, und das Fenster schließt sich, wenn der Stapel leer ist.</translation>
    </message>
    <message>
        <source>Open File Shelf</source>
        <translation>Dateiablage öffnen</translation>
    </message>
    <message>
        <source>Open the detachable shelf window for collecting files and text drops</source>
        <translation>Das abtrennbare Ablagefenster zum Sammeln abgelegter Dateien und Texte öffnen</translation>
    </message>
    <message>
        <source>Press the shortcut anywhere to open the floating File Shelf. Drop files, images, or selected text into it; selected text becomes a .txt file.</source>
        <translation>Drücken Sie das Tastenkürzel irgendwo, um die schwebende Dateiablage zu öffnen. Legen Sie Dateien, Bilder oder ausgewählten Text darin ab; ausgewählter Text wird zu einer .txt-Datei.</translation>
    </message>
    <message>
        <source>Capture Screen Text</source>
        <translation>Text vom Bildschirm erfassen</translation>
    </message>
    <message>
        <source>Select a region of the screen to extract text via OCR</source>
        <translation>Einen Bereich des Bildschirms auswählen und seinen Text per Texterkennung entnehmen</translation>
    </message>
    <message>
        <source>Press the shortcut anywhere to select a screen region and extract text via OCR. The captured text is added to your clipboard history.</source>
        <translation>Drücken Sie das Tastenkürzel irgendwo, um einen Bildschirmbereich auszuwählen und seinen Text per Texterkennung zu entnehmen. Der erfasste Text wird Ihrem Verlauf der Zwischenablage hinzugefügt.</translation>
    </message>
    <message>
        <source>Clear History Shortcut</source>
        <translation>Tastenkürzel zum Leeren des Verlaufs</translation>
    </message>
    <message>
        <source>Enable Clear History Shortcut</source>
        <translation>Tastenkürzel zum Leeren des Verlaufs einschalten</translation>
    </message>
    <message>
        <source>Show the clear history dialog via a keyboard shortcut while the clipboard window is open</source>
        <translation>Den Dialog zum Leeren des Verlaufs per Tastenkürzel zeigen, während das Fenster der Zwischenablage offen ist</translation>
    </message>
    <message>
        <source>Press the shortcut while the clipboard window is focused to show the clear history dialog.</source>
        <translation>Drücken Sie das Tastenkürzel, während das Fenster der Zwischenablage den Fokus hat, um den Dialog zum Leeren des Verlaufs zu zeigen.</translation>
    </message>
    <message>
        <source>Paste Hotkeys</source>
        <translation>Tastenkürzel zum Einfügen</translation>
    </message>
    <message>
        <source>Paste History Items with Hotkeys</source>
        <translation>Einträge des Verlaufs mit Tastenkürzeln einfügen</translation>
    </message>
    <message>
        <source>Ctrl+Alt+Shift+1 to 9 and 0 paste the first ten items of the history</source>
        <translation>Strg+Alt+Umschalt+1 bis 9 und 0 fügen die ersten zehn Einträge des Verlaufs ein</translation>
    </message>
    <message>
        <source>Customize Individual Hotkeys</source>
        <translation>Einzelne Tastenkürzel anpassen</translation>
    </message>
    <message>
        <source>Assign your own shortcut to each paste slot instead of Ctrl+Alt+Shift+1-0</source>
        <translation>Jedem Einfügeplatz ein eigenes Tastenkürzel statt Strg+Alt+Umschalt+1–0 zuweisen</translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation>Eintrag %1</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Desktop Actions</source>
        <translation>Desktop-Aktionen</translation>
    </message>
    <message>
        <source>Show Desktop Actions</source>
        <translation>Desktop-Aktionen anzeigen</translation>
    </message>
    <message>
        <source>Actions you can bind to a key in your desktop&apos;s keyboard settings, or run from a terminal or a script</source>
        <translation>Aktionen, die Sie in den Tastatureinstellungen Ihres Desktops auf eine Taste legen oder aus einem Terminal oder Skript ausführen können</translation>
    </message>
    <message>
        <source>%1 command</source>
        <translation>Befehl für %1</translation>
    </message>
    <message>
        <source>Add a custom shortcut in your desktop&apos;s keyboard settings with one of these commands. A switched-off action answers that it has been disabled.</source>
        <translation>Fügen Sie in den Tastatureinstellungen Ihres Desktops ein eigenes Tastenkürzel mit einem dieser Befehle hinzu. Eine ausgeschaltete Aktion antwortet, dass sie ausgeschaltet ist.</translation>
    </message>
    <message>
        <source>sway Hotkeys</source>
        <translation>Tastenkürzel für sway</translation>
    </message>
    <message>
        <source>sway gives programs no hotkeys of their own in a Wayland session. Add these lines to sway&apos;s config (~/.config/sway/config) and reload it: each hotkey that is on then works in every window.</source>
        <translation>sway gibt Programmen in einer Wayland-Sitzung keine eigenen Tastenkürzel. Fügen Sie diese Zeilen in die Konfiguration von sway (~/.config/sway/config) ein und laden Sie sie neu: Jedes eingeschaltete Tastenkürzel wirkt dann in jedem Fenster.</translation>
    </message>
    <message>
        <source>Copy Lines</source>
        <translation>Zeilen kopieren</translation>
    </message>
    <message>
        <source>Copy the sway Config Lines</source>
        <translation>Die Konfigurationszeilen für sway kopieren</translation>
    </message>
    <message>
        <source>No hotkey is on.</source>
        <translation>Kein Tastenkürzel ist eingeschaltet.</translation>
    </message>
    <message>
        <source>%1 Shortcuts</source>
        <translation>Tastenkürzel von %1</translation>
    </message>
    <message>
        <source>Add to %1</source>
        <translation>Zu %1 hinzufügen</translation>
    </message>
    <message>
        <source>Add the Hotkeys to %1&apos;s Shortcuts</source>
        <translation>Die Tastenkürzel zu den Tastenkürzeln von %1 hinzufügen</translation>
    </message>
    <message>
        <source>Hotkeys in Every Window</source>
        <translation>Tastenkürzel in jedem Fenster</translation>
    </message>
    <message>
        <source>%1 gives programs no hotkeys of their own in a Wayland session: add the hotkeys that are on to %1&apos;s keyboard shortcuts, each running zelkora --action. Press again after changing them here.</source>
        <translation>%1 gibt Programmen in einer Wayland-Sitzung keine eigenen Tastenkürzel: Fügen Sie die eingeschalteten Tastenkürzel zu den Tastenkürzeln von %1 hinzu, jedes mit zelkora --action. Drücken Sie erneut, nachdem Sie sie hier geändert haben.</translation>
    </message>
    <message>
        <source>%1&apos;s keyboard settings could not be written.</source>
        <translation>Die Tastatureinstellungen von %1 konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>No hotkey is on: %1 has no Zelkora shortcut now.</source>
        <translation>Kein Tastenkürzel ist eingeschaltet: %1 hat jetzt kein Tastenkürzel für Zelkora.</translation>
    </message>
    <message>
        <source>%1 now runs Zelkora for %2: %3.</source>
        <translation>%1 startet Zelkora jetzt für %2: %3.</translation>
    </message>
    <message>
        <source>shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Reset Shortcuts</source>
        <translation>Tastenkürzel zurücksetzen</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Alle zurücksetzen</translation>
    </message>
    <message>
        <source>Reset All Hotkeys</source>
        <translation>Alle Tastenkürzel zurücksetzen</translation>
    </message>
    <message>
        <source>Every hotkey back to its default combination</source>
        <translation>Jedes Tastenkürzel zurück auf seine Standardkombination</translation>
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
    <message>
        <source>The clipboard store is not open.</source>
        <translation>Der Speicher der Zwischenablage ist nicht geöffnet.</translation>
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
    <name>SnippetStoreMapping</name>
    <message>
        <source>The private snippet was not saved: the key that encrypts private content is not available yet (the keyring has not answered). Nothing was stored in the clear; try again in a moment.</source>
        <translation>Der private Textbaustein wurde nicht gespeichert: Der Schlüssel, der private Inhalte verschlüsselt, ist noch nicht verfügbar (der Schlüsselbund hat nicht geantwortet). Es wurde nichts unverschlüsselt gespeichert; versuchen Sie es gleich noch einmal.</translation>
    </message>
</context>
<context>
    <name>SnippetsPage</name>
    <message>
        <source>%1 Copy</source>
        <translation>%1 Kopie</translation>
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
    <name>SplitCopyDialog</name>
    <message>
        <source>(empty)</source>
        <translation>(leer)</translation>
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
        <source>Type any character or multi-character string to split by (supports \n, \t, \r escape sequences)</source>
        <translation>Geben Sie ein beliebiges Zeichen oder eine Zeichenfolge ein, an der aufgeteilt wird (Escape-Sequenzen \n, \t, \r werden unterstützt)</translation>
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
    <name>StatusIconOptions</name>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Zwischenablage</translation>
    </message>
    <message>
        <source>Documents, Filled</source>
        <translation>Dokumente, gefüllt</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>Stern</translation>
    </message>
    <message>
        <source>Star in a Circle</source>
        <translation>Stern im Kreis</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Schlagwort</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Scissors</source>
        <translation>Schere</translation>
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
    <name>SteppedValueRow</name>
    <message>
        <source>Decrease</source>
        <translation>Verringern</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>Erhöhen</translation>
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
    <name>StoreLocation</name>
    <message>
        <source>The database could not be copied.</source>
        <translation>Die Datenbank konnte nicht kopiert werden.</translation>
    </message>
    <message>
        <source>The database could not be moved: %1</source>
        <translation>Die Datenbank konnte nicht verschoben werden: %1</translation>
    </message>
    <message>
        <source>“%1” could not be renamed to “%2”.</source>
        <translation>„%1“ konnte nicht in „%2“ umbenannt werden.</translation>
    </message>
    <message>
        <source>Choose a folder.</source>
        <translation>Wählen Sie einen Ordner.</translation>
    </message>
    <message>
        <source>%1 Another user could delete or replace the clipboard history there: choose a folder that only you can change.</source>
        <translation>%1 Ein anderer Benutzer könnte den Verlauf der Zwischenablage dort löschen oder ersetzen: Wählen Sie einen Ordner, den nur Sie ändern können.</translation>
    </message>
    <message>
        <source>Zelkora cannot write to that folder.</source>
        <translation>Zelkora kann nicht in diesen Ordner schreiben.</translation>
    </message>
    <message>
        <source>No loaded clipboard database was found.</source>
        <translation>Es wurde keine geladene Datenbank der Zwischenablage gefunden.</translation>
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
    <name>SyncDiagnosticsSheet</name>
    <message>
        <source>The cloud database answers and lets this machine in.</source>
        <translation>Die Cloud-Datenbank antwortet und lässt diesen Rechner zu.</translation>
    </message>
    <message>
        <source>The cloud database refused this machine (check the connection string, the role and its password).</source>
        <translation>Die Cloud-Datenbank hat diesen Rechner abgewiesen (prüfen Sie die Verbindungszeichenkette, die Rolle und ihr Passwort).</translation>
    </message>
    <message>
        <source>The cloud database lets this machine in but restricts it.</source>
        <translation>Die Cloud-Datenbank lässt diesen Rechner zu, schränkt ihn aber ein.</translation>
    </message>
    <message>
        <source>The cloud database is temporarily unavailable.</source>
        <translation>Die Cloud-Datenbank ist vorübergehend nicht erreichbar.</translation>
    </message>
    <message>
        <source>The cloud database did not answer.</source>
        <translation>Die Cloud-Datenbank hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>Sync Diagnostics</source>
        <translation>Diagnose der Synchronisierung</translation>
    </message>
    <message>
        <source>Follow these steps to troubleshoot sync issues</source>
        <translation>Folgen Sie diesen Schritten, um Probleme der Synchronisierung zu beheben</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>The Cloud Database Answers</source>
        <translation>Die Cloud-Datenbank antwortet</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>Using the Same Version Everywhere</source>
        <translation>Überall dieselbe Version verwenden</translation>
    </message>
    <message>
        <source>Restart Zelkora</source>
        <translation>Zelkora neu starten</translation>
    </message>
    <message>
        <source>Send Diagnostics (Optional)</source>
        <translation>Diagnose senden (optional)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Sync is Enabled</source>
        <translation>Synchronisierung ist eingeschaltet</translation>
    </message>
    <message>
        <source>Zelkora is set to sync with the cloud database</source>
        <translation>Zelkora ist zum Synchronisieren mit der Cloud-Datenbank eingerichtet</translation>
    </message>
    <message>
        <source>Try this if sync isn&apos;t working:</source>
        <translation>Versuchen Sie Folgendes, wenn die Synchronisierung nicht funktioniert:</translation>
    </message>
    <message>
        <source>1. Turn the switch below off</source>
        <translation>1. Schalten Sie den Schalter unten aus</translation>
    </message>
    <message>
        <source>2. Turn it back on</source>
        <translation>2. Schalten Sie ihn wieder ein</translation>
    </message>
    <message>
        <source>3. Restart Zelkora: a change of this switch takes effect at the next launch</source>
        <translation>3. Starten Sie Zelkora neu: Eine Änderung dieses Schalters wirkt beim nächsten Start</translation>
    </message>
    <message>
        <source>Sync is Disabled</source>
        <translation>Synchronisierung ist ausgeschaltet</translation>
    </message>
    <message>
        <source>Turn sync on below, then restart Zelkora</source>
        <translation>Schalten Sie die Synchronisierung unten ein und starten Sie Zelkora dann neu</translation>
    </message>
    <message>
        <source>Your PostgreSQL server: %1</source>
        <translation>Ihr PostgreSQL-Server: %1</translation>
    </message>
    <message>
        <source>The container shared by the Zelkora instances of this machine</source>
        <translation>Der gemeinsame Container der Zelkora-Instanzen auf diesem Rechner</translation>
    </message>
    <message>
        <source>Asking the cloud database…</source>
        <translation>Die Cloud-Datenbank wird gefragt …</translation>
    </message>
    <message>
        <source>Does it answer?</source>
        <translation>Antwortet sie?</translation>
    </message>
    <message>
        <source>Can this machine read and write its rows?</source>
        <translation>Kann dieser Rechner seine Zeilen lesen und schreiben?</translation>
    </message>
    <message>
        <source>Every machine must use the same server, database and role</source>
        <translation>Jeder Rechner muss denselben Server, dieselbe Datenbank und dieselbe Rolle verwenden</translation>
    </message>
    <message>
        <source>The password is kept in the keyring; store it again on the Sync page when it changed</source>
        <translation>Das Passwort liegt im Schlüsselbund; speichern Sie es auf der Seite Synchronisierung erneut, wenn es sich geändert hat</translation>
    </message>
    <message>
        <source>A server on another machine is reached with verified TLS only</source>
        <translation>Ein Server auf einem anderen Rechner wird nur über geprüftes TLS erreicht</translation>
    </message>
    <message>
        <source>The history database takes %1 in %2.</source>
        <translation>Die Verlaufsdatenbank belegt %1 in %2.</translation>
    </message>
    <message>
        <source>Free space on that disk: %1.</source>
        <translation>Freier Platz auf diesem Datenträger: %1.</translation>
    </message>
    <message>
        <source>Sync stops saving when the disk is full; free some room if it is nearly so.</source>
        <translation>Die Synchronisierung speichert nicht mehr, wenn der Datenträger voll ist; schaffen Sie Platz, wenn er fast voll ist.</translation>
    </message>
    <message>
        <source>Changes from other machines arrive by themselves while Zelkora runs; no notification permission is needed.</source>
        <translation>Änderungen von anderen Rechnern kommen von selbst an, während Zelkora läuft; eine Berechtigung für Benachrichtigungen ist nicht nötig.</translation>
    </message>
    <message>
        <source>Show Sync Messages</source>
        <translation>Meldungen der Synchronisierung anzeigen</translation>
    </message>
    <message>
        <source>Show a message when sync events happen</source>
        <translation>Eine Meldung anzeigen, wenn bei der Synchronisierung etwas geschieht</translation>
    </message>
    <message>
        <source>This version: %1</source>
        <translation>Diese Version: %1</translation>
    </message>
    <message>
        <source>Use the same version of Zelkora on every machine that syncs: an older one may not read what a newer one wrote.</source>
        <translation>Verwenden Sie auf jedem synchronisierenden Rechner dieselbe Version von Zelkora: Eine ältere kann womöglich nicht lesen, was eine neuere geschrieben hat.</translation>
    </message>
    <message>
        <source>1. Quit Zelkora from its status icon on every machine</source>
        <translation>1. Beenden Sie Zelkora auf jedem Rechner über sein Statussymbol</translation>
    </message>
    <message>
        <source>2. Start it again: the sync switch, the connection string and the password are read at launch</source>
        <translation>2. Starten Sie es erneut: Der Schalter der Synchronisierung, die Verbindungszeichenkette und das Passwort werden beim Start gelesen</translation>
    </message>
    <message>
        <source>3. Copy something and wait a moment for it on the other machines</source>
        <translation>3. Kopieren Sie etwas und warten Sie einen Moment, bis es auf den anderen Rechnern ankommt</translation>
    </message>
    <message>
        <source>Send Diagnostics</source>
        <translation>Diagnose senden</translation>
    </message>
    <message>
        <source>If sync still isn&apos;t working, the report helps find out why</source>
        <translation>Wenn die Synchronisierung weiterhin nicht funktioniert, hilft der Bericht, den Grund zu finden</translation>
    </message>
    <message>
        <source>What diagnostics include:</source>
        <translation>Was die Diagnose enthält:</translation>
    </message>
    <message>
        <source>✓ Sync configuration</source>
        <translation>✓ Konfiguration der Synchronisierung</translation>
    </message>
    <message>
        <source>✓ Cloud database status and connectivity</source>
        <translation>✓ Status und Erreichbarkeit der Cloud-Datenbank</translation>
    </message>
    <message>
        <source>✓ Local database statistics</source>
        <translation>✓ Statistik der lokalen Datenbank</translation>
    </message>
    <message>
        <source>✓ Recent sync activity</source>
        <translation>✓ Letzte Vorgänge der Synchronisierung</translation>
    </message>
    <message>
        <source>🔒 No clipboard content and no password</source>
        <translation>🔒 Keine Inhalte der Zwischenablage und kein Passwort</translation>
    </message>
    <message>
        <source>Generate Diagnostics Report</source>
        <translation>Diagnosebericht erstellen</translation>
    </message>
    <message>
        <source>Diagnostics Report Preview:</source>
        <translation>Vorschau des Diagnoseberichts:</translation>
    </message>
    <message>
        <source>Copy Diagnostics to Clipboard</source>
        <translation>Diagnose in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>After copying diagnostics, you can include them in a bug report.</source>
        <translation>Nach dem Kopieren können Sie die Diagnose in einen Fehlerbericht einfügen.</translation>
    </message>
    <message>
        <source>No cloud database is open in this session (sync was off at launch, or it could not start).</source>
        <translation>In dieser Sitzung ist keine Cloud-Datenbank geöffnet (die Synchronisierung war beim Start aus oder konnte nicht starten).</translation>
    </message>
    <message>
        <source>Sync is off: no cloud database is open.</source>
        <translation>Die Synchronisierung ist aus: Es ist keine Cloud-Datenbank geöffnet.</translation>
    </message>
    <message>
        <source>Reading rows: not checked.</source>
        <translation>Zeilen lesen: nicht geprüft.</translation>
    </message>
    <message>
        <source>Sync reports: %1</source>
        <translation>Die Synchronisierung meldet: %1</translation>
    </message>
    <message>
        <source>Reading rows: checking…</source>
        <translation>Zeilen lesen: wird geprüft …</translation>
    </message>
    <message>
        <source>Reading rows: works (%1).</source>
        <translation>Zeilen lesen: funktioniert (%1).</translation>
    </message>
    <message>
        <source>Reading rows: failed (%1).</source>
        <translation>Zeilen lesen: fehlgeschlagen (%1).</translation>
    </message>
    <message>
        <source>Writing rows: the last sync failed: %1</source>
        <translation>Zeilen schreiben: Die letzte Synchronisierung ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Writing rows: the last sync cycle worked (%1 records uploaded this session).</source>
        <translation>Zeilen schreiben: Der letzte Durchgang der Synchronisierung hat funktioniert (%1 Datensätze in dieser Sitzung hochgeladen).</translation>
    </message>
    <message>
        <source>Writing rows: sync is not running in this session.</source>
        <translation>Zeilen schreiben: Die Synchronisierung läuft in dieser Sitzung nicht.</translation>
    </message>
</context>
<context>
    <name>SyncPage</name>
    <message>
        <source>Sync</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>Sync Clipboard History</source>
        <translation>Verlauf der Zwischenablage synchronisieren</translation>
    </message>
    <message>
        <source>Mirror the history, categories, snippets and link previews to the cloud database; takes effect at the next launch</source>
        <translation>Verlauf, Kategorien, Textbausteine und Linkvorschauen in die Cloud-Datenbank spiegeln; wirkt beim nächsten Start</translation>
    </message>
    <message>
        <source>Sync Messages</source>
        <translation>Meldungen der Synchronisierung</translation>
    </message>
    <message>
        <source>Show a message when sync events happen</source>
        <translation>Eine Meldung anzeigen, wenn bei der Synchronisierung etwas geschieht</translation>
    </message>
    <message>
        <source>Sync File Contents</source>
        <translation>Dateiinhalte synchronisieren</translation>
    </message>
    <message>
        <source>Copied files travel with their items, up to the size below</source>
        <translation>Kopierte Dateien reisen mit ihren Einträgen mit, bis zur Größe unten</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>Largest File to Sync</source>
        <translation>Größte zu synchronisierende Datei</translation>
    </message>
    <message>
        <source>Larger files stay on this machine; their items still sync</source>
        <translation>Größere Dateien bleiben auf diesem Rechner; ihre Einträge werden trotzdem synchronisiert</translation>
    </message>
    <message>
        <source>✔ Sync is on</source>
        <translation>✔ Synchronisierung ist eingeschaltet</translation>
    </message>
    <message>
        <source>Concealed items and private snippets stay on this machine.</source>
        <translation>Verborgene Einträge und private Textbausteine bleiben auf diesem Rechner.</translation>
    </message>
    <message>
        <source>Cloud Database</source>
        <translation>Cloud-Datenbank</translation>
    </message>
    <message>
        <source>This machine only (the shared container)</source>
        <translation>Nur dieser Rechner (der gemeinsame Container)</translation>
    </message>
    <message>
        <source>A PostgreSQL server (several machines)</source>
        <translation>Ein PostgreSQL-Server (mehrere Rechner)</translation>
    </message>
    <message>
        <source>Connection string (without the password)</source>
        <translation>Verbindungszeichenkette (ohne das Passwort)</translation>
    </message>
    <message>
        <source>Connection String</source>
        <translation>Verbindungszeichenkette</translation>
    </message>
    <message>
        <source>Password (kept in the keyring)</source>
        <translation>Passwort (im Schlüsselbund aufbewahrt)</translation>
    </message>
    <message>
        <source>Server Password</source>
        <translation>Serverpasswort</translation>
    </message>
    <message>
        <source>Save Password</source>
        <translation>Passwort speichern</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove Password</source>
        <translation>Passwort entfernen</translation>
    </message>
    <message>
        <source>A server that is not this machine is reached with verified TLS (sslmode=verify-full). Changes take effect at the next launch.</source>
        <translation>Ein Server, der nicht dieser Rechner ist, wird über geprüftes TLS erreicht (sslmode=verify-full). Änderungen wirken beim nächsten Start.</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>Saved. Zelkora connects to %1 at the next launch.</source>
        <translation>Gespeichert. Zelkora verbindet sich beim nächsten Start mit %1.</translation>
    </message>
    <message>
        <source>No keyring is available.</source>
        <translation>Kein Schlüsselbund verfügbar.</translation>
    </message>
    <message>
        <source>Type the password first.</source>
        <translation>Geben Sie zuerst das Passwort ein.</translation>
    </message>
    <message>
        <source>The keyring did not take the password: %1</source>
        <translation>Der Schlüsselbund hat das Passwort nicht angenommen: %1</translation>
    </message>
    <message>
        <source>The password is in the keyring; it is used from the next launch.</source>
        <translation>Das Passwort liegt im Schlüsselbund; es wird ab dem nächsten Start verwendet.</translation>
    </message>
    <message>
        <source>The keyring did not answer: %1</source>
        <translation>Der Schlüsselbund hat nicht geantwortet: %1</translation>
    </message>
    <message>
        <source>No password is stored.</source>
        <translation>Es ist kein Passwort gespeichert.</translation>
    </message>
    <message>
        <source>Sync Status</source>
        <translation>Status der Synchronisierung</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>Jetzt synchronisieren</translation>
    </message>
    <message>
        <source>Manual Sync</source>
        <translation>Manuelle Synchronisierung</translation>
    </message>
    <message>
        <source>Fetch what other machines copied and send what this one copied</source>
        <translation>Holen, was andere Rechner kopiert haben, und senden, was dieser kopiert hat</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Wird synchronisiert …</translation>
    </message>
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
        <source>Last sync: %1</source>
        <translation>Letzte Synchronisierung: %1</translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation>Fehlerbehebung</translation>
    </message>
    <message>
        <source>Diagnose Sync Issues</source>
        <translation>Probleme der Synchronisierung untersuchen</translation>
    </message>
    <message>
        <source>Open Sync Debug Log</source>
        <translation>Fehlerprotokoll der Synchronisierung öffnen</translation>
    </message>
    <message>
        <source>Having sync issues?</source>
        <translation>Probleme mit der Synchronisierung?</translation>
    </message>
    <message>
        <source>Use the diagnostics tool to identify and fix common sync problems</source>
        <translation>Verwenden Sie das Diagnosewerkzeug, um häufige Probleme der Synchronisierung zu finden und zu beheben</translation>
    </message>
    <message>
        <source>Security and Privacy</source>
        <translation>Sicherheit und Datenschutz</translation>
    </message>
    <message>
        <source>• Concealed items and private snippets never leave this machine.</source>
        <translation>• Verborgene Einträge und private Textbausteine verlassen diesen Rechner nie.</translation>
    </message>
    <message>
        <source>• A server on another machine is reached over verified TLS only.</source>
        <translation>• Ein Server auf einem anderen Rechner wird nur über geprüftes TLS erreicht.</translation>
    </message>
    <message>
        <source>• The server password is kept in your desktop&apos;s keyring, never in the settings file.</source>
        <translation>• Das Serverpasswort liegt im Schlüsselbund Ihres Desktops, nie in der Einstellungsdatei.</translation>
    </message>
    <message>
        <source>• On a shared server each role sees only its own rows.</source>
        <translation>• Auf einem gemeinsamen Server sieht jede Rolle nur ihre eigenen Zeilen.</translation>
    </message>
    <message>
        <source>• The diagnostic report holds counts and states, never clipboard content or a password.</source>
        <translation>• Der Diagnosebericht enthält Zahlen und Zustände, nie Inhalte der Zwischenablage oder ein Passwort.</translation>
    </message>
    <message>
        <source>Not saved: the settings file could not be written.</source>
        <translation>Nicht gespeichert: Die Einstellungsdatei konnte nicht geschrieben werden.</translation>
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
    <name>TabSelectorView</name>
    <message>
        <source>History and Snippets</source>
        <translation>Verlauf und Textbausteine</translation>
    </message>
</context>
<context>
    <name>TagLibAudioTagReader</name>
    <message>
        <source>The audio tag library cannot be opened: %1</source>
        <translation>Die Bibliothek für Audio-Metadaten kann nicht geöffnet werden: %1</translation>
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
    <name>TextPreviewPopoverManager</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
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
    <name>TextToSpeechManager</name>
    <message>
        <source>No text to read</source>
        <translation>Kein Text zum Vorlesen</translation>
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
    <name>ToolbarOrderEditors</name>
    <message>
        <source>Copy Time</source>
        <translation>Kopierzeit</translation>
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
        <source>Text to Speech</source>
        <translation>Vorlesen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Drag to reorder</source>
        <translation>Zum Umsortieren ziehen</translation>
    </message>
    <message>
        <source>(H)</source>
        <translation>(K)</translation>
    </message>
    <message>
        <source>Reset order</source>
        <translation>Reihenfolge zurücksetzen</translation>
    </message>
    <message>
        <source>Choose which buttons appear in the item title bar. Drag to reorder.</source>
        <translation>Wählen Sie, welche Knöpfe in der Titelleiste der Einträge erscheinen. Zum Umsortieren ziehen.</translation>
    </message>
    <message>
        <source>Content Type</source>
        <translation>Inhaltsart</translation>
    </message>
    <message>
        <source>Header Icons</source>
        <translation>Symbole der Kopfleiste</translation>
    </message>
    <message>
        <source>Choose which icons appear in the header toolbar. Drag to reorder.</source>
        <translation>Wählen Sie, welche Symbole in der Kopfleiste erscheinen. Zum Umsortieren ziehen.</translation>
    </message>
    <message>
        <source>Overflow Menu</source>
        <translation>Überlaufmenü</translation>
    </message>
    <message>
        <source>List Style Toggle</source>
        <translation>Umschalter für den Listenstil</translation>
    </message>
    <message>
        <source>Footer Icons</source>
        <translation>Symbole der Fußleiste</translation>
    </message>
    <message>
        <source>Choose which icons appear in the footer toolbar. Drag to reorder.</source>
        <translation>Wählen Sie, welche Symbole in der Fußleiste erscheinen. Zum Umsortieren ziehen.</translation>
    </message>
    <message>
        <source>Colored Footer Icons</source>
        <translation>Farbige Symbole in der Fußleiste</translation>
    </message>
    <message>
        <source>Use colored icons for sync, trash, pause, and quit buttons.</source>
        <translation>Farbige Symbole für die Knöpfe Synchronisierung, Papierkorb, Pause und Beenden verwenden.</translation>
    </message>
</context>
<context>
    <name>TransformRuleEditor</name>
    <message>
        <source>Edit Rule</source>
        <translation>Regel bearbeiten</translation>
    </message>
    <message>
        <source>Add Rule</source>
        <translation>Regel hinzufügen</translation>
    </message>
    <message>
        <source>Rule name (optional)</source>
        <translation>Name der Regel (optional)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>Umwandlung</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Text or regular expression</source>
        <translation>Text oder regulärer Ausdruck</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Replacement</source>
        <translation>Ersetzung</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>When to Apply</source>
        <translation>Wann anwenden</translation>
    </message>
    <message>
        <source>Automatically on every copy</source>
        <translation>Automatisch bei jedem Kopieren</translation>
    </message>
    <message>
        <source>Only from the item menu or a paste hotkey</source>
        <translation>Nur über das Menü des Eintrags oder ein Tastenkürzel zum Einfügen</translation>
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
    <name>TransformRuleRow</name>
    <message>
        <source>Text Formatting</source>
        <translation>Textformatierung</translation>
    </message>
    <message>
        <source>URL Cleaning</source>
        <translation>Adressbereinigung</translation>
    </message>
    <message>
        <source>Code Formatting</source>
        <translation>Codeformatierung</translation>
    </message>
    <message>
        <source>Sanitization</source>
        <translation>Bereinigung</translation>
    </message>
    <message>
        <source>Text Transform</source>
        <translation>Textumwandlung</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Beides</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>Immer</translation>
    </message>
    <message>
        <source>Text Only</source>
        <translation>Nur Text</translation>
    </message>
    <message>
        <source>URLs Only</source>
        <translation>Nur Adressen</translation>
    </message>
    <message>
        <source>Code Only</source>
        <translation>Nur Code</translation>
    </message>
    <message>
        <source>Minimum Length</source>
        <translation>Mindestlänge</translation>
    </message>
    <message>
        <source>Maximum Length</source>
        <translation>Höchstlänge</translation>
    </message>
    <message>
        <source>Contains Text</source>
        <translation>Enthält Text</translation>
    </message>
    <message>
        <source>Enable %1</source>
        <translation>%1 einschalten</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>%1 bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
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
    <name>TransformationsPage</name>
    <message>
        <source>Loading transformations…</source>
        <translation>Umwandlungen werden geladen …</translation>
    </message>
    <message>
        <source>Text Transformations</source>
        <translation>Textumwandlungen</translation>
    </message>
    <message>
        <source>Change copied text with rules: automatically as it is copied, from the item menu&apos;s Transform Text, or with a paste hotkey.</source>
        <translation>Kopierten Text mit Regeln ändern: automatisch beim Kopieren, über „Text umwandeln“ im Menü des Eintrags oder mit einem Tastenkürzel zum Einfügen.</translation>
    </message>
    <message>
        <source>Enable Text Transformations</source>
        <translation>Textumwandlungen einschalten</translation>
    </message>
    <message>
        <source>Automatic rules run on every copied text</source>
        <translation>Automatische Regeln laufen bei jedem kopierten Text</translation>
    </message>
    <message>
        <source>Transformation Rules</source>
        <translation>Umwandlungsregeln</translation>
    </message>
    <message>
        <source>Add Rule</source>
        <translation>Regel hinzufügen</translation>
    </message>
    <message>
        <source>No transformation rules yet.</source>
        <translation>Noch keine Umwandlungsregeln.</translation>
    </message>
    <message>
        <source>Add Default Rules</source>
        <translation>Standardregeln hinzufügen</translation>
    </message>
    <message>
        <source>Reset to Default Rules</source>
        <translation>Auf Standardregeln zurücksetzen</translation>
    </message>
    <message>
        <source>Transformation Paste Hotkeys</source>
        <translation>Tastenkürzel zum Einfügen mit Umwandlung</translation>
    </message>
    <message>
        <source>Set a shortcut and choose the transformation it should apply before pasting.</source>
        <translation>Legen Sie ein Tastenkürzel fest und wählen Sie die Umwandlung, die es vor dem Einfügen anwenden soll.</translation>
    </message>
    <message>
        <source>Add Hotkey</source>
        <translation>Tastenkürzel hinzufügen</translation>
    </message>
    <message>
        <source>⚠ These hotkeys cannot paste here: this display does not let Zelkora send key presses (the X server lacks the XTest extension). A press only beeps; the clipboard stays as it is.</source>
        <translation>⚠ Diese Tastenkürzel können hier nicht einfügen: Diese Anzeige lässt Zelkora keine Tastendrücke senden (dem X-Server fehlt die XTest-Erweiterung). Ein Druck piept nur; die Zwischenablage bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>No transformation paste hotkeys yet.</source>
        <translation>Noch keine Tastenkürzel zum Einfügen mit Umwandlung.</translation>
    </message>
    <message>
        <source>Hotkey %1</source>
        <translation>Tastenkürzel %1</translation>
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
    <message>
        <source>Saving…</source>
        <translation>Wird gespeichert …</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Nicht gespeichert: %1</translation>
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
    <message>
        <source>Not saved: %1</source>
        <translation>Nicht gespeichert: %1</translation>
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
</context>
<context>
    <name>WidgetItemActionPrompts</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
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
<context>
    <name>XdgAutostartLoginItem</name>
    <message>
        <source>cannot remove %1</source>
        <translation>%1 kann nicht entfernt werden</translation>
    </message>
    <message>
        <source>the program&apos;s path cannot be started from an entry</source>
        <translation>der Pfad des Programms kann aus keinem Starteintrag gestartet werden</translation>
    </message>
    <message>
        <source>cannot make %1</source>
        <translation>%1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
</TS>
