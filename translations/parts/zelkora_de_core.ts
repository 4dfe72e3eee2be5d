<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AIError</name>
    <message>
        <source>The language model is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error generating response: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AIModelTasks</name>
    <message>
        <source>General Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Explain the content and share helpful context or next steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summarize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summarize long text into concise overviews</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rewrite &amp; Rephrase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rewrite or rephrase text in different tones or styles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer Questions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer questions based on provided context</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract Key Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract key information like names, dates, or entities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classify Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classify text (e.g., topic, sentiment, intent)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate new content (ideas, drafts, replies, stories, etc.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert to Structure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert text into structured formats like JSON or lists</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ApertiumTranslator</name>
    <message>
        <source>That language pair is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clipboard history is locked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apertium did not finish the translation in time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apertium could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apertium could not translate the text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install Apertium and a language pair to translate on this machine, for example: sudo apt install apertium apertium-eng-spa</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Zelkora runs without a tray icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your desktop shows no system tray. Open the clipboard history with “zelkora --action open”, by starting Zelkora again, or with its hotkey when one is set. The icon appears once a tray is there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora detected an unexpected quit last time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to send a crash report to help us fix the issue? The details will be copied to your clipboard and an email draft will open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to copy a crash report to your clipboard, to send it to the developers yourself?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can re-enable this in Settings → Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your settings (%1 values) were backed up and reset to factory defaults.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recommended:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Restore All Settings — put everything back the way it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other options:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Restore In Batches — restore groups one at a time to isolate issues.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Keep Factory Defaults — continue with a clean slate and keep your backup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• More Options — export backup or open delete action.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press Esc to keep factory defaults and continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Safe Mode was triggered because you held Alt at launch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Safe Mode Recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore All Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore In Batches…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Factory Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Options…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Settings In Batches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a group to restore. After restoring, quit and relaunch to test. Repeat until you find the group that causes the issue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restored %1 of %2. Quit and relaunch to test, or restore another batch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Safe Mode Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional actions:
• Export Backup to File — save backup as a JSON file you can import from Settings.

Danger Zone:
• Delete Backup — permanently remove your backed-up settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Backup to File…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Backup…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Settings Backup?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will permanently delete your backed-up settings (%1 values). You cannot undo this.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Backup Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no settings backup to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Backup Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to export settings: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backed-up settings exported to %1

%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setting saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>settings saved</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppIntents</name>
    <message>
        <source>Started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This action is not available in this build of Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to paste at position %1: the clipboard history holds %2 item(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No enabled transformation paste has the identifier %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clearing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown action &quot;%1&quot;; the actions are: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to clear clipboard history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Concealed text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 file(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 file(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not copy the last item: the clipboard did not take it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pasted: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied: %1, but the paste keystroke could not be sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This shortcut has been disabled in Zelkora settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No items in clipboard history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied — press Ctrl+V to paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora asks for authentication to open the clipboard history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history list was cleared, but the store could not take the erase yet: the cleared items are erased from it once it can</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppLaunch</name>
    <message>
        <source>Automatic Export Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clipboard data is in a folder other users can change. %1 Move it to a folder of your own in Settings › General › Clipboard Data Location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard Data in an Unsafe Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part of the clipboard history could not be read. A copy of it was kept as %1; the history goes on with what could be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clipboard history could not be read. It was kept as %1 and a new history was started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copies Are Not Being Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copies Lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 copy could not be saved and is lost: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 copies could not be saved and are lost: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora asks to type the paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer the desktop&apos;s question whether Zelkora may use your keyboard. The item is copied: press Ctrl+V to paste it this time; once allowed, Zelkora pastes for you.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppLaunchGuards</name>
    <message>
        <source>Zelkora is not running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora could not start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no X display (DISPLAY is not set): Zelkora needs Xwayland in a Wayland session. Start it in a Wayland session with Xwayland, or in an X11 session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no X display (DISPLAY is not set); start Zelkora from an X11 session or from a Wayland session with Xwayland.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not take the bus name %1; a second start and `zelkora --action` cannot reach this instance, which quits.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the bus name %1 is held by a process that is not Zelkora (pid %2); this instance quits.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora is already running (pid %1); its history is locked, so it asks for your password before showing it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora is already running (pid %1); its history window is shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the running Zelkora (pid %1) did not answer: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to end the running Zelkora (pid %1). Quit it, then start Zelkora again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; this instance quits.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AudioMetadataExtractor</name>
    <message>
        <source>File not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metadata extraction timed out</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AudioPlayerManager</name>
    <message>
        <source>File access denied. The file location may require permission after app restart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio file not found. The file may have been moved or deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to play audio: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file doesn’t exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You don’t have permission to read the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback interrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decode error occurred</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AuthenticationManager</name>
    <message>
        <source>access your clipboard history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reveal concealed clipboard content</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutoExporter</name>
    <message>
        <source>The export folder cannot be used: %1. Choose it again in Settings, Import/Export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no folder is chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was moved or replaced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A copied image could not be saved as PNG.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A copied image could not be saved into %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file name &quot;%1&quot; cannot be used in the export folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copied file %1 could not be saved into %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Export Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder where copied content will be automatically saved</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Category</name>
    <message>
        <source>Pinned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uncategorized</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatCompletionReply</name>
    <message>
        <source>The server reported an error.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClipboardItem</name>
    <message>
        <source>%1 Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Image]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown Item</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClipboardManager</name>
    <message>
        <source>the item has no stored row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stored text cannot be decrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stored row holds no text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stored row cannot be decrypted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CloudDatabase</name>
    <message>
        <source>The record changed on the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record was deleted on the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid record name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid record type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid field name &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported value of field &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid asset field name &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record not found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CloudPushHandler</name>
    <message>
        <source>No cloud database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud database has no device token yet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CloudStoreMirror</name>
    <message>
        <source>The cloud account is not available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CrashMonitor</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Crash Log Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We couldn&apos;t find a crash log from your last session. The crash may have been a normal quit, or the system hasn&apos;t generated a report yet. If you continue experiencing issues, please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DBusSessionEvents</name>
    <message>
        <source>Clears the clipboard history before the machine sleeps, when asked to</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmbeddedCloudDatabase</name>
    <message>
        <source>The cloud database is busy: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloud database error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud container is not open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the cloud container folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud container folder is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud container folder belongs to another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud container file is unreadable (%1); %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was kept aside as %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was left in place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open the cloud container: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud container was made by a newer version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An asset file cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write an asset file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some records could not be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The change token is not valid for this database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The change token has expired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid subscription</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscription not found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForeignStoreCheck</name>
    <message>
        <source>The database in “%1” cannot be used: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be opened (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is damaged (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its layout cannot be read (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the current database cannot be read to compare (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a Zelkora history database of this version (its tables, indexes or triggers differ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” belongs to the user “%2”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder “%1” above it belongs to the user “%2”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Who can write to “%1” cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other users can write to “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user “%1” can write to “%2”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The members of the group “%1” can write to “%2”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other users can write to the folder “%1” above it and could replace what it holds.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GStreamerMediaReader</name>
    <message>
        <source>GStreamer has no %1 (the package gstreamer1.0-libav has the common ones)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file took too long to read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be read: it is damaged, or of a kind GStreamer does not know</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file has no audio track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file has no video track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file has no audio or video track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No frame could be decoded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GlobalHotkeyRegistry</name>
    <message>
        <source>history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quick-paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>append</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>island</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>paste-stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file-shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>screen-text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the History Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append Selected Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reopen the Copy Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Paste Stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Screen Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Item %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformation Paste %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program already uses this shortcut. Choose another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This keyboard has no key for this shortcut. Choose another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored shortcut is not valid. Record it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global shortcuts are not available on this display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the desktop to allow this shortcut.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop refused this shortcut. Allow it in the desktop&apos;s shortcut settings, or choose another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shortcut could not be set up (error %1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryCopy</name>
    <message>
        <source>&quot;%1&quot; can&apos;t be found. It may have been moved or deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file couldn&apos;t be found and was skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>files couldn&apos;t be found and were skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item could not be copied: the clipboard did not take it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This item&apos;s content could not be read from the history: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This item&apos;s text could not be read from the history: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files can&apos;t be found. They may have been moved or deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was copied: text, images and files can&apos;t be copied together.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryDocument</name>
    <message>
        <source>&quot;%1&quot; is missing or not text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is missing or not true/false</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is missing or not a number of seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date between 1970 and 9999</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not Base64 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not valid Base64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>item %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>snippet %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;tags&quot; is missing or not a list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;tags&quot; holds a value that is not text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>snippet folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;sortOrder&quot; is missing or not a whole number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its file is not on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its file %1 is %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document: &quot;snippets&quot; is not a list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document: &quot;snippetFolders&quot; is not a list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not valid JSON (%1 at offset %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be read (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an unexpected character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text ends in a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>illegal escape sequence or character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>illegal UTF8 sequence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not valid Base64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a clipboard history export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a key expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document: &quot;items&quot; appears twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document: &quot;items&quot; is missing or not a list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text ends in the items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text after the document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not valid JSON (%1 outside the items).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is dated in the future (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds nothing Zelkora can keep</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryEditing</name>
    <message>
        <source>there is no item to save into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history is locked; unlock it and save again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the item holds no text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the text is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the item is no longer in the history</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistorySavePipeline</name>
    <message>
        <source>the history store is not open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it waits in memory until the store can take it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>Part of the clipboard history could not be read. A copy of it was kept aside; the history goes on with what could be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clipboard history could not be read. It was kept aside and a new history was started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No loaded clipboard database was found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy did not pass its check (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy could not be renamed to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file “%1” couldn’t be copied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder “Zelkora” couldn’t be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file “%1” couldn’t be removed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistorySync</name>
    <message>
        <source>Nothing was synced: sync starts at the next launch of Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync is disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No network connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud database did not finish the sync in time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network connection lost during sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syncing with the cloud database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network connection lost</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryTransfer</name>
    <message>
        <source>The program is ending.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard database is still loading. Please try again in a moment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clipboard item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clipboard items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>snippets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %1, %2, and %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, and updated %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and updated %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported nothing new</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>duplicate ID skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>duplicate IDs skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>newer item already here was kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>newer items already here were kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 from %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>item was not imported:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>items were not imported:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageTextExtractionError</name>
    <message>
        <source>Invalid image provided for text extraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid image data provided for text extraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to extract text from image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image text search feature is disabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstanceService</name>
    <message>
        <source>Waiting for your answer to the desktop&apos;s question whether Zelkora may type the paste (Remote desktop)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not ready</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemCommands</name>
    <message>
        <source>the temporary folder is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item was not saved as a snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippet saved in “%1”: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippet saved in no folder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The snippet library is not open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item&apos;s text could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image could not be encoded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a local file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item has no content that can be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to Save File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemMenu</name>
    <message>
        <source>it stopped unexpectedly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it ended with status %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KWinFakeInput</name>
    <message>
        <source>Pastes the item you chose into the program in front</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeystrokePermission</name>
    <message>
        <source>Accessibility Access Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora needs to send key presses (the XTest extension of the X server) to paste into other apps automatically. The item was copied to your clipboard, but the Ctrl+V key press could not be sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LanguageModelService</name>
    <message>
        <source>The server answered with status %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clipboard history is locked. Type your password to use it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MultimediaLibrary</name>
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
</context>
<context>
    <name>NetworkHttpStreamClient</name>
    <message>
        <source>The server refused the connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s name was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server closed the connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A secure connection to the server could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server sent the request away from HTTPS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer is too large.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetworkLinkMetadataFetcher</name>
    <message>
        <source>The link leads to this computer or a local network, which link previews do not fetch from.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link is not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A server with the specified hostname could not be found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect to the server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The network connection was lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many redirects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Internet connection appears to be offline.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server answered with an error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server requires authentication.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A secure connection to the server could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PamPasswordVerifier</name>
    <message>
        <source>The system knows no name for this user.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordAuthenticationManager</name>
    <message>
        <source>That password is not right. Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora could not check the password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora could not check the password: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No password given: the clipboard history stays locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No password given: nothing was changed or revealed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordPromptDialog</name>
    <message>
        <source>Zelkora: Password Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Zelkora is locked&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Confirm your password&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type your password to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type your password first.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasteIntoPreviousApplication</name>
    <message>
        <source>Item copied to clipboard. Press Ctrl+V to paste.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PostgresCloudDatabase</name>
    <message>
        <source>The server is not set up for the cloud database (run the setup script as an administrator): </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot connect to the cloud database %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot prepare the cloud database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud database %1 is reached as a role that bypasses row-level security; connect as a login role of your own that is not a superuser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud database was set up for a newer version of the program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud database was set up for an older version of the program (run the setup script again as an administrator to upgrade it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud database is not set up (run the setup script as an administrator)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud container cannot be read by this role</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot listen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot listen for changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot look for changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot prune the change history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some records could not be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud container cannot be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An asset file cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The write was rolled back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot query records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The change token is not valid for this database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The change token has expired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read subscriptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid subscription</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save the subscription</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot delete the subscription</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PostgresConnectionParameters</name>
    <message>
        <source>No cloud database connection string is set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud database connection string cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud database connection string holds a password; keep the password in the keyring instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud database service &quot;%1&quot; is not defined in a PostgreSQL service file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrivateFileWriter</name>
    <message>
        <source>The file was not opened.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtAudioPlayback</name>
    <message>
        <source>The file doesn’t exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You don’t have permission to read the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file couldn’t be opened as audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file contains no playable audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only local files can be played.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtMediaPlaybackFactory</name>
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
</context>
<context>
    <name>QtMediaPlayer</name>
    <message>
        <source>The file cannot be played.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickPastePanel</name>
    <message>
        <source>Paste failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SafeMode</name>
    <message>
        <source>Window &amp; Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appearance &amp; Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Behavior &amp; Hotkeys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data &amp; Sync</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsDocument</name>
    <message>
        <source>The file is not valid JSON (%1 at offset %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a settings document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings document has no &quot;version&quot; text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings document&apos;s &quot;exportDate&quot; is not an ISO 8601 date and time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings document&apos;s &quot;appVersion&quot; is not text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings document has no &quot;settings&quot; object.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported type (the value of &quot;%1&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value of &quot;%1&quot; is not %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a switch (true or false)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base64 data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnippetRecords</name>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty snippet</source>
        <translation type="unfinished"></translation>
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
        <source>Last Used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alphabetical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Order</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SoundPlayer</name>
    <message>
        <source>No sound file is chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound file&apos;s location is not a full path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound file does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound file is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound file cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound file is larger than 20 MB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a sound file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StoreInstanceLock</name>
    <message>
        <source>cannot open the store&apos;s lock file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another instance is using the store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot lock the store&apos;s lock file: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyncStatusToasts</name>
    <message>
        <source>Setting up sync...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading from the cloud database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading to the cloud database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloud database download completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloud database upload completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloud database download failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloud database upload failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TagLibFileReader</name>
    <message>
        <source>The file couldn’t be opened as audio.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TesseractTextRecognizer</name>
    <message>
        <source>The text recognizer could not be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to extract text from image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid image provided for text extraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This build of Zelkora was made without Tesseract: a build with the packages libtesseract-dev and libleptonica-dev installed recognizes text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextToSpeechManager</name>
    <message>
        <source>No text to read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransformationEngine</name>
    <message>
        <source>The top level is neither an object nor an array</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not convert formatted data to string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not convert minified data to string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Base64 string</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransformationError</name>
    <message>
        <source>Unsupported transformation action: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformation failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transform rule is disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transform condition not met</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid transformation parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VaultManager</name>
    <message>
        <source>The file “%1” could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file “%1” could not be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image data could not be retrieved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This item type cannot be saved to the vault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File URL could not be found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation already in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save item: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save index: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A vault operation is already in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to clear vault: the folder “%1” does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to clear vault: “%1” could not be removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save vault index: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VaultStore</name>
    <message>
        <source>%1 saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>duplicate skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>duplicates skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 concealed left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No items to save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 file (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another vault operation is running</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
