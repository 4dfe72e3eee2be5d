<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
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
    <name>CategoriesPage</name>
    <message>
        <source>Smart categories are disabled. Enable to automatically categorize items by type.</source>
        <translation>Intelligente Kategorien sind ausgeschaltet. Schalten Sie sie ein, um Einträge automatisch nach Art zu sortieren.</translation>
    </message>
    <message>
        <source>%1px</source>
        <translation>%1 px</translation>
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
</context>
<context>
    <name>DiagnosticStepView</name>
    <message>
        <source>Step %1: %2</source>
        <translation>Schritt %1: %2</translation>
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
</context>
<context>
    <name>HelpCenterPage</name>
    <message>
        <source>%1, hotkey</source>
        <translation>%1, Tastenkürzel</translation>
    </message>
    <message>
        <source>%1, modifier keys</source>
        <translation>%1, Zusatztasten</translation>
    </message>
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
    <message>
        <source>Cache Cleared!</source>
        <translation>Zwischenspeicher geleert!</translation>
    </message>
    <message>
        <source>Position Reset!</source>
        <translation>Position zurückgesetzt!</translation>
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
        <source>Copy Last Item</source>
        <translation>Letzten Eintrag kopieren</translation>
    </message>
    <message>
        <source>Paste Last Item</source>
        <translation>Letzten Eintrag einfügen</translation>
    </message>
    <message>
        <source>Clear Clipboard History</source>
        <translation>Verlauf der Zwischenablage leeren</translation>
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
    <name>SnippetsPage</name>
    <message>
        <source>%1 Copy</source>
        <translation>%1 Kopie</translation>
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
</TS>
