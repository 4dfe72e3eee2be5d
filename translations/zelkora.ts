<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="en">
<context>
    <name>AIAnalysisPopupView</name>
    <message>
        <source>What should the language model do?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Instructions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply &amp;&amp; Analyze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply &amp; Analyze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyzing content...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORIGINAL CONTENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ANALYSIS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy analysis to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No language model server is set. Set its address under On-Device Intelligence in Settings › General.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language model is currently unavailable: the server&apos;s address in Settings › General is not valid, or it is on another machine and was not confirmed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The analysis was stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>…

(The answer goes on: %1 in all. Copy Analysis copies all of it.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add your own request to tailor the model&apos;s response</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AIAnalysisWindowController</name>
    <message>
        <source>Language Model Analysis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
    <name>AboutWindow</name>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Public domain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed from a package: updates come from your distribution&apos;s package manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Libraries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Made with ❤️ by the Zelkora team</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit Website</source>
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
        <source>The history was not cleared: the store could not take the erase; the items are kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history was cleared, but the store still holds traces of the items (a copy in its log or their link previews)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history list was cleared, but the store is not open: the items are erased from it once it opens</source>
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
        <source>1 copy could not be saved and is lost: %1</source>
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
    <name>AppearanceSection</name>
    <message>
        <source>List item font size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1pt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust the font size for clipboard list items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose how clipboard items are displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only display text items in clipboard history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More preview lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fewer preview lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item Spacing: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable &quot;Fill card&quot; in Images for consistent image cards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image focus mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill-card image previews keep a consistent card height (portrait images clip instead of stretching cards).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show image preview in list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display image preview or just show file name and size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Image File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display the file name on image previews</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Link Text Overlay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display URL and title over link preview images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimal List Enhancements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optional additions to minimal list rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super Compact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove cell padding and borders for a flush list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Source App Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display a small app icon inline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Copy Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display compact time like &quot;5m&quot;, &quot;2h&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Image Thumbnail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show a small preview instead of the photo icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item Height: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical padding for each row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item Height</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AudioCard</name>
    <message>
        <source>Audio file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 by %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, from %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, duration %2</source>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BugReportViewerWindow</name>
    <message>
        <source>Text (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardContextMenu</name>
    <message>
        <source>Item actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Copy %n Items</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Merge %n Items</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %n Items</source>
        <translation type="unfinished">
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardFileContent</name>
    <message>
        <source>file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardLayout</name>
    <message>
        <source>%1h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardPainter</name>
    <message>
        <source>OBJECT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIDEO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEXT+IMAGE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IMAGE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUDIO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LINK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COLOR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ITEM</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Item text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history is not open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardView</name>
    <message>
        <source>Save Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CategoriesPage</name>
    <message>
        <source>Smart categories are disabled. Enable to automatically categorize items by type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1px</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1</source>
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
    <name>CategoryFilterDropdown</name>
    <message>
        <source>All Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtering by: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter by category</source>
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
    <name>ChatCompletionReply</name>
    <message>
        <source>The server reported an error.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChipScrollArrow</name>
    <message>
        <source>Scroll Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChromeItemOrder</name>
    <message>
        <source>List Style Toggle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boards</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClearHistoryDialog</name>
    <message>
        <source>Clear History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to erase your Clipboard History?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Pinned items too</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not cleared: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clearing…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClearHistoryKeepPeriods</name>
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
        <source>Nothing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClickDebugWindow</name>
    <message>
        <source>Click Behavior Debug Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This window stays open while you use the app — tap items in the vertical history list to see what each click does.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy All Logs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClipboardHistoryWindowController</name>
    <message>
        <source>Window Position</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard History</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClipboardInspectorWindow</name>
    <message>
        <source>Clipboard Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decoded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raw Hex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Current Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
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
    <name>ClipboardRootView</name>
    <message>
        <source>the history is not open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the item is no longer in the history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an item to save it as a snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the store could not take the erase; the items are back in the history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the items are gone from the history, but the store still holds traces of them (a copy in its log or their link previews)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the store is not open; the items are gone from the history and are erased from the store once it opens</source>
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
        <source>Record not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A record of another type has this name</source>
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
    <message>
        <source>The store cannot be read (%1); sync is stopped until the next start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CollectionAppFilterBar</name>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CollectionContentView</name>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Studio View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection View</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CollectionDateFilters</name>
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
</context>
<context>
    <name>CollectionDetailView</name>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy &amp;&amp; Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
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
    <name>CollectionGridView</name>
    <message>
        <source>Items</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CollectionItemSnippets</name>
    <message>
        <source>Text Snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippet %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CollectionSidebarView</name>
    <message>
        <source>Collections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Snippets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apps</source>
        <translation type="unfinished"></translation>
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
    <name>CollectionSnippetGridView</name>
    <message>
        <source>Snippets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make Public</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make Private</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Snippet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CollectionTrashDelegate</name>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CollectionTrashGridView</name>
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
    <name>CollectionWindowController</name>
    <message>
        <source>Collection View</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompactSpeechControlBar</name>
    <message>
        <source>Speech</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContextMenuStrings</name>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste as Plain Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste to %1 as Plain Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy as Plain Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy File Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Recognized Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Recognized Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyze Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open as Sticky Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippet…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conceal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Text…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transform Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make Plain Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Transformations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformation Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Link Tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split Text…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Tag…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Tag…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read All Aloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open With…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to File…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annotate in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin to Screen with %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopiedFile</name>
    <message>
        <source>a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a FIFO (named pipe)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>readable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a local file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in a hidden folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a private file with several names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a file of a pseudo file system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>above the size limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyPreviewCards</name>
    <message>
        <source>Copied content</source>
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
</context>
<context>
    <name>CopyPreviewFileShelfView</name>
    <message>
        <source>File shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Drop here</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyPreviewImageShelf</name>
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
    <name>CopyPreviewPage</name>
    <message>
        <source>Open on hover at the top of the screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the copy preview at the top of the screen, with the last copied item, when the mouse rests at the middle of the screen&apos;s top edge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hover intent delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time cursor must hover before opening preview.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable on every display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let the middle of the top edge of each display open the copy preview on hover.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show file shelf on shake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shake selected files in the file manager to open them in the file shelf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single line preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show one line of text. The window width auto-sizes to fit the content, up to 2× the default width.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyPreviewPanel</name>
    <message>
        <source>Copy Preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyPreviewRoundButton</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detach shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyPreviewTextShelfView</name>
    <message>
        <source>Copied text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyStackView</name>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Copy Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy this file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files in stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy files to see them here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyStackWindowController</name>
    <message>
        <source>Drop here</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CountText</name>
    <message>
        <source>byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bytes</source>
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
    <name>CreateFolderDialog</name>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomTagEditor</name>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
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
    <name>DebugLogWindow</name>
    <message>
        <source>Debug Log Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record the program&apos;s debug log, to copy it into a bug report.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;span style=&apos;color:red&apos;&gt;●&lt;/span&gt; &lt;span style=&apos;color:red&apos;&gt;Recording&lt;/span&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter by text...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug log capture is disabled.
Enable it to start recording support logs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press Start Capture to begin recording logs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for logs...
Reproduce the issue in the app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Logs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetachedCardView</name>
    <message>
        <source>Sticky note text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sticky note card</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetachedShelfFileTile</name>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetachedShelfStackTile</name>
    <message>
        <source>Shelf Stack</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetachedShelfView</name>
    <message>
        <source>Stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear All Files</source>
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
        <source>New Board Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop files or text here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shelf Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag all %1</source>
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
        <source>Board Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetachedShelfWindow</name>
    <message>
        <source>File Shelf</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetachedStickyNoteWindow</name>
    <message>
        <source>Sticky Note</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetailActions</name>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy as Plain Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item has nothing to save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images cannot be saved as .%1 files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image could not be encoded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item has no image.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
    <message>
        <source>Clipboard Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bullet List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbered List</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetailText</name>
    <message>
        <source>Plain Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markdown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiagnosticStepView</name>
    <message>
        <source>Step %1: %2</source>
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
    <name>EditFormatting</name>
    <message>
        <source>UPPERCASE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lowercase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title Case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sentence case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Extra Spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim Whitespace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Line Breaks</source>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uncategorized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bulleted List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbered List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-saved</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>could not flush the asset file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EnhancedReviewDialog</name>
    <message>
        <source>App Review</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileShelf</name>
    <message>
        <source>Default</source>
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
    <message>
        <source>Disable Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter by category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard Vault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture screen text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter by Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Boards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Boards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Screen Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save All to Vault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include Text Items</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FooterText</name>
    <message>
        <source>Just now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🔄 Syncing clipboard items...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync ⚪ Not synced yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync ✅ Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync ❌ Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Last sync: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Click to sync now</source>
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
    <message>
        <source>Who can write to what is made in “%1” cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other users can write to what is made in “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user “%1” can write to what is made in “%2”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The members of the group “%1” can write to what is made in “%2”.</source>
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
    <name>GStreamerVideoFrameExtractor</name>
    <message>
        <source>The file has no known duration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeneralPage</name>
    <message>
        <source>Password Not Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Morse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sosumi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submarine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start at login could not be changed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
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
        <source>Single-Click Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What happens when you click a clipboard item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double-Click Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure what double-clicking a clipboard item does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora cannot send key presses on this display (the X server lacks the XTest extension): a click will copy the item, and you paste it yourself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start at Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Zelkora when you log in to the desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora runs from a build folder: at login it starts %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed from a package: updates come with your system&apos;s packages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora will check for new versions in the background.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Look for a new direct-download version now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receive Beta Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get early access to new features before they&apos;re released to everyone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play Sound on Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play the copy sound chosen below when something is copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On-Device Intelligence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analysis and Writing Tools of items through a language-model server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language Model Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A server on this machine that speaks the OpenAI chat-completions API (llama.cpp, Ollama, LocalAI); empty: no analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server&apos;s default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The model the server should use, if it serves several</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No server is set: analysis and Writing Tools say so when asked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The address is not an http or https address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server is on another machine and has not been confirmed: nothing is sent to it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requests go to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item text you analyze or rewrite leaves this machine for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Item Text to Another Machine?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text of the items you analyze or rewrite will leave this machine and go to %1. Use it only if you trust that server and the network to it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use This Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep list items forever</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never remove items because of their number or age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least %1 items are kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep at most this many items, pinned ones included; pinned items are never deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep items for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit by age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove unpinned items older than this</source>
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
        <source>The history holds %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history holds %1, %2 of them pinned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keeping only %1 deletes the oldest unpinned item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keeping only %1 deletes the %2 oldest unpinned items.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Older Items?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Older Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy &amp; Security</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Require Password to Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask for your password before the history is shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>turn on the password protection of your clipboard history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change the password protection of your clipboard history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear history on quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the screen locks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear history when the screen locks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the computer sleeps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear history when the computer sleeps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear History Automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinned items are kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password Manager Clipboard Privacy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to handle passwords that password managers copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change how the passwords that password managers copy are kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Require Authentication to Reveal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask for your password before a concealed password is shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ask for your password before a concealed password is shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop asking for your password before a concealed password is shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the Clipboard When Its Program Quits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What you copied stays pasteable after the program you copied it from quits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Tracking from Links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied links lose their tracking parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggressive also removes parameters some sites need</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Safe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggressive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Clipboard Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Clipboard Data to the Default Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard Data Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now: %1
Default: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard Data Not Moved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard Data Already Exists There</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose whether to use the existing database in that folder or replace it with your current clipboard data. Existing files are backed up before replacement.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace With Current Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Existing Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora will use the selected clipboard data location the next time it launches.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving the clipboard data…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a Folder for the Clipboard Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where the history window opens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Under the Status Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Floating Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the history window above other windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Window on Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the history window each time something is copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close After Copying</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the window when an item of the list is copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One Pin Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One button pins the window and keeps it on top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appear Animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How the window comes into view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy History Window Visibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance from Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space between the docked window and the screen edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> px</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide on a Click Elsewhere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window hides when you click outside it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cover Panels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let the window lie over the desktop&apos;s panels (at the bottom edge or floating)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close When Unused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A window that a copy opened closes when the pointer does not come to it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Push the pointer against the docked window&apos;s screen edge to show it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close when the pointer leaves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait before closing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show a marker at the edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait before showing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reach from the edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot Corners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rest the pointer in a chosen screen corner to show the history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top left corner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top right corner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom left corner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom right corner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close in a corner too</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corner wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound of the desktop&apos;s sound theme played on each copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose File…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Sound File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Sound File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A sound file of your own (WAV, OGG, FLAC, MP3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a Sound File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sounds (*.wav *.ogg *.oga *.flac *.mp3 *.m4a *.aiff *.aif)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The icon of Zelkora in the system tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How the status icon moves when something is copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fly Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Last Copied Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The status icon&apos;s tooltip shows the newest item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Text in Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognise the text of copied images so that search finds it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object Copy &amp; Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the private formats applications copy (shapes, cells, layers) and paste them back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle Button Opens Quick Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A click of the middle mouse button opens Quick Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions for Selected Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offer copy and paste actions next to text you select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the Newest Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history opens with its newest item selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart Search Filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suggest filters such as type: and app: while you search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinned Items First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show pinned items at the top of the history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard Check Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How often the clipboard is looked at when the desktop does not say it changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back Up Settings to the Keyring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep a copy of your settings in the desktop&apos;s keyring and restore it after a reinstall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset All Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset All Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every setting goes back to the one a first start has; your sync choice, storage folder and ignored applications stay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every setting goes back to the one a first start has. Your sync choice, your storage folder and your ignored applications stay as they are.

The history keeps at most %1 again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, which deletes its %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oldest unpinned item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oldest unpinned items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; none of its items is deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset All Settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reset all settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not deleted: the store could not take the deletion; the items are kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not fully deleted: the items are gone from the history, but the store still holds traces of them (a copy in its log or their link previews)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not deleted from the store yet: it is not open; the items are gone from the history and are erased from the store once it opens</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GlobalHotkeyRegistry</name>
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
        <translation type="unfinished"></translation>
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
    <name>HeaderLayout</name>
    <message>
        <source>Switch to card view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to normal list view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to minimal list view</source>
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
    <message>
        <source>Floating Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Edge</source>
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
    <message>
        <source>Minimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card</source>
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
    <message>
        <source>%1, hotkey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, modifier keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save report: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete report: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create email: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No e-mail program is set up. Send %1 to %2 another way.</source>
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
    <name>HistoryModes</name>
    <message>
        <source>1 Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Year</source>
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
    <name>HorizontalClipboardView</name>
    <message>
        <source>Clipboard tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History cards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window is pinned (always on top, auto-hide disabled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window is unpinned (allows other windows to cover, auto-hide enabled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window is pinned (always on top)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window is unpinned (allows other windows to cover)</source>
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
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse Tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show All History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippet Folders</source>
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
    <name>HotkeyField</name>
    <message>
        <source>The numbered paste hotkeys are then turned off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is then turned off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcut Already in Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the shortcut of “%2”. Move it here?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” has this shortcut too. Choose another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registered with KDE&apos;s global shortcuts: works in every window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allowed by the desktop as “%1”: works in every window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allowed by the desktop: works in every window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A %1 keyboard shortcut: works in every window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Works only while an X11 window is in front: in other windows it needs a desktop shortcut.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HoverPreviewController</name>
    <message>
        <source>Content truncated for performance (extremely large text) - full text available when copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content truncated for performance - full text available when copied</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IgnorePage</name>
    <message>
        <source>Ignored Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add an application to ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove every application from the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore copies from these applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No applications are ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add an application with + to keep its copies out of the history, or to silence its copy sound and preview.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved list of ignored applications could not be read (%1). Ignoring goes on as it was read at start; the first change here replaces the list and keeps the old one aside.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep copies from this application out of the history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No copy sound for this application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No copy preview for this application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1 from ignore list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IgnoredAppPicker</name>
    <message>
        <source>Select Application to Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an application to exclude from clipboard monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (ignored already)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seen in your history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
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
    <name>ImportExportPage</name>
    <message>
        <source>The file cannot be read (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save every copied image and file into a folder as soon as it is copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Export Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a folder to save exported files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name Prefix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content to Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip Duplicates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content already exported is not saved again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum Number of Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fewer Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit Number of Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The oldest exported files are deleted when the folder holds more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Clipboard History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save your clipboard history and snippets to a JSON file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What is exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Every history item, pinned ones included, with its text, images and file locations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Your snippets and snippet folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Concealed items only when you choose to include them (the file is not encrypted)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Clipboard History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the items and snippets of a history export file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How importing works</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Items are merged into your history; nothing is deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• An item that is here already is replaced by the file&apos;s, unless yours is newer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• A file that cannot be read changes nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include Concealed Items?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of your history is concealed (a password or another secret). It is left out of the export unless you include it; the export file is not encrypted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of your history are concealed (passwords and other secrets). They are left out of the export unless you include them; the export file is not encrypted.</source>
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
        <source>Leave Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting clipboard history to %1…
%2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to export clipboard history: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your clipboard history has been exported to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 were left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>concealed item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>concealed items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to import clipboard history: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, the most Zelkora imports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing clipboard history from %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard database is still loading. Please try again in a moment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be read again (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raise the Limit to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import the Newest %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import More Items Than Your History Keeps?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds %1, and your history keeps at most %2 (it holds %3 now). The next copy would remove the oldest items to stay within the limit.

Raise the limit to %4 to keep them all%5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, or import only the newest %1 of the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save your preferences to a JSON file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load preferences from a settings export file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What is included</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Appearance and themes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Behavior, hotkeys and sync choices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Window and list settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Preview settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to export settings: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your settings have been exported to %1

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
    <message>
        <source>Failed to import settings: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is larger than 16 MB, which no settings export is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will replace your current settings with the imported ones.

File: %1
Exported: %2
Settings count: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
App version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; would turn on a password that Zelkora cannot ask for on this system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 been imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setting has</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>settings have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Brought into their range: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

%1 not imported:
• </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Some settings may require restarting the app to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>needs your password, which Zelkora cannot ask for on this system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import settings that lower the protection of your history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>needs your password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoRows</name>
    <message>
        <source>dddd, MMMM d, yyyy &apos;at&apos; h:mm AP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items</source>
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
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site</source>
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
    <name>ItemDragCoordinator</name>
    <message>
        <source>Drag the item again to drop it.</source>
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
    <name>ItemRowDelegate</name>
    <message>
        <source>Design preserved with the copy</source>
        <translation type="unfinished"></translation>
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
    <name>ItemTranslationPresenter</name>
    <message>
        <source>Translation</source>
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
    <name>KeyboardSymbols</name>
    <message>
        <source>Ctrl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AltGr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+Super+Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+Shift+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+F2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+`</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+U</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+F4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+Ins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super+Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super+Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super+H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super+Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super+Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+F7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+F8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super+PgUp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super+PgDown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+U</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+J</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+[</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Backspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+1…8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+Super+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+Super+8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+Super+=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+Super+-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super+=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super+-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Super+I</source>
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
    <name>LanguageTools</name>
    <message>
        <source>the history is not open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkOpener</name>
    <message>
        <source>Open Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open this link with another application?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoadableModule</name>
    <message>
        <source>this build of Zelkora was made without %1 (a build with %2 installed has it)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalizedStrings</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>−</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the category “%1”? The items in it stay in your history.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Category?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Your First Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make categories to sort your clipboard items into groups of your own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Custom Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Assign an item to a category from its menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Filter the history by category from the footer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Smart categories sort items by their kind on their own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Deleting a category keeps the items that were in it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw a coloured border around categorised items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the category&apos;s colour on items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the category&apos;s symbol on items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the category&apos;s name on items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Borders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Labels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a category name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark items of your own categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark items of the smart categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Indicators For</source>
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
    <message>
        <source>Show in Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How long the preview stays before it hides.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide the preview by itself</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show a preview after each copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The size of the picture or text shown in the preview.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Test Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try the preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows a preview of the program&apos;s icon; nothing is copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the copied text in the preview instead of only its kind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview copied text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History &amp; Snippets Tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause / Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Text from Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design preserved with the copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save All to Vault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save %1 Selected to Vault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Awesome!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We&apos;d love to hear what you think.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enjoying Zelkora?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No thanks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you take a moment to rate Zelkora? It helps others find it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not really</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background opacity: %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item Spacing: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space between items in the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window opacity: %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed Card Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give every card the same height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show a picture and title for copied links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let the link picture fill the card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link Previews</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size of the link preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link Preview Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import/Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Legal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size of the source application&apos;s icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Icon Size: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour of the cell borders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw a border around each item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Cell Borders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border Width: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thickness of the cell borders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show a larger preview while the pointer rests on an item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hover Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let the image fill the card, cropping it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size of image previews in the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Preview Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show only the beginning of long texts in the hover preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit Text Preview Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Rich Text Formatting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection Border Width: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thickness of the border around the selected item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the icon of the application the item was copied from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Source App Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many lines of text an item shows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Preview Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Only Text Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the bar at the top of each item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Item Title Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title Bar Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How the title bar of each item looks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No settings found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot Edges and Corners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy History Window Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Tint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SNIPPET</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll folders left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll folders right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippets cannot be saved here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The changes were not saved: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder was not saved: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folders cannot be saved here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippet Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter snippet name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The snippet was not saved: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippets are texts you use again and again: signatures, addresses, replies.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip: press Option+Z anywhere to open Quick Paste and paste a snippet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Snippets Yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder “%1” will be deleted. Its snippets stay in the library, outside any folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Folder?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill the circle with the colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emoji</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bulleted List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbered List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new snippet folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The snippet library is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make Private</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make Public</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search snippets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History and Snippets tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new snippet or right-click any history item to save it here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No snippets yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss this tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag &amp; Drop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag snippets onto folder chips above to organize them into folders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip: Drag &amp; Drop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip: press Option+Z to paste a snippet from the Quick Paste window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show History and Snippets tabs in the history window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collections View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Studio View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blueberry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campfire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Candy Shop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crayon Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frosted Glass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lava Lamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strawberry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Link Tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim Whitespace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put a bullet in front of every line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Bullets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number every line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Line Numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decode Base64 to text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base64 Decode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encode the text as Base64</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base64 Encode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join the words, each after the first capitalized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>camelCase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capitalize the first letter of every word, lower-case the rest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capitalize Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove tracking parameters from a link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clean URLs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep copied text as plain text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Formatting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put every comma-separated value on a line of its own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma List to Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower-case words joined by full stops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dot.case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put an empty line between the lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double-Space Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write line breaks as \n and \r</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escape Newlines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escape the characters a regular expression gives a meaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escape for Regex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep only the e-mail addresses, one per line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract Email Addresses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep only the numbers, one per line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract Numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep only the web links, one per line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract Links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace matches of a regular expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find and Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indent JSON, one member per line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace the text with a new random UUID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate UUID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read hexadecimal digits back into text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hex Decode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the text&apos;s bytes as hexadecimal digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hex Encode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn HTML entities back into characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML Decode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escape the characters HTML gives a meaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML Encode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indent every line by four spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indent Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join the lines with commas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower-case words joined by hyphens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kebab-case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines to Comma List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert all letters to small letters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lowercase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The MD5 digest of the text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MD5 Hash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the white space from JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minify JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aLtErNaTe lOwEr AnD uPpEr CaSe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mocking Case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the text in Morse code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Morse Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number the lines that are not empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join the words, each capitalized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PascalCase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put a text in front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Prefix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text to put in front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put every line in double quotes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quote Each Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove accents and other marks from letters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Accents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove every space, tab and line break</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All Spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep only the first of equal lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Duplicate Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove lines that are empty or blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Empty Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn line breaks into spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Line Breaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove spaces and tabs, keep line breaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Spaces and Tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the last line first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the characters backwards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the last word first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift every letter by 13 places</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROT13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace curly quotes, dashes and ellipses with plain characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plain ASCII Punctuation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper-case words joined by underscores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCREAMING_SNAKE_CASE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capitalize the first letter of every sentence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sentence case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The SHA-256 digest of the text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHA-256 Hash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the lines in a random order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shuffle Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make a lower-case, hyphenated name for links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slugify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn straight quotes into curly quotes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart Quotes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower-case words joined by underscores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>snake_case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort the lines alphabetically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace every four spaces with a tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spaces to Tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove HTML tags, keep the text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strip HTML Tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Markdown marks, keep the text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strip Markdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put a text after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Suffix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text to put after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace every tab with four spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tabs to Spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capitalize the first letter of every word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title Case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse runs of white space into one space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim Spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove white space at the start of every line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim Leading Whitespace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove line breaks at the end of the text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim Trailing Newlines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove white space at the end of the text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim Trailing Spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove white space at the end of every line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim Trailing Spaces on All Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn \n and \r into line breaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unescape Newlines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove one level of indentation from every line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unindent Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert all letters to capitals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UPPERCASE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decode percent-encoded text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL Decode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent-encode the text for a link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL Encode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count the words, characters and lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the text in square brackets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrap in Brackets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the text in parentheses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrap in Parentheses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the text in double quotes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrap in Quotes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the text in single quotes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrap in Single Quotes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Vault…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Vault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all %1 files from the vault? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the 1 file from the vault? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include Text Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vault Save Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save All Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Selected Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vault Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keeps what you copy, as many items as you choose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep important items accessible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find anything in your clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag and drop preview files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transform text with custom rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Transformations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror your history to your own cloud database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key Features</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your clipboard, upgraded. Instantly recall anything you&apos;ve copied — text, files, images, links, even audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora will start automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep your clipboard history ready the moment you log in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Zelkora Automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start at Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Personalized appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard history ready to use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimized for your workflow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Copy History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your clipboard history is now smarter, faster, and fully customized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re All Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Got It!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thank you for using Zelkora!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What&apos;s New in Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Pinned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the saved report file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build a report of the program&apos;s version, system, settings and recent log lines. It is saved as a text file in your Documents folder, under Zelkora Bug Reports, and goes nowhere else unless you pass it on. It holds no clipboard content.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a mail to %1 with the report attached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate Bug Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the saved report in the file manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose where to save the bug report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Bug Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read it through before sending: it holds no clipboard content.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bug Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The report as it was saved: copy it or save it elsewhere to pass it on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bug Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join other Zelkora users to ask questions and share tips.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit Forum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Questions, answers and tips from other users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Community Forum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the Zelkora community forum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Community</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The welcome tour shows the main features again; What&apos;s New lists the changes of this version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guides</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Welcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome tour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes in this version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your clipboard history on your phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora Mobile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora on the Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora on Facebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora on X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write to us and describe what happened; a bug report helps us find the cause.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Need help?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We usually answer within two working days.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help &amp; Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MemoryStatsOverlay</name>
    <message>
        <source>Memory statistics</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MinimalRowText</name>
    <message>
        <source>Multiple images (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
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
        <source>Audio file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple images</source>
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
    <message>
        <source>The multimedia library cannot be opened: %1</source>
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
    <name>NetworkLibrary</name>
    <message>
        <source>The network library cannot be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The network library cannot be opened.</source>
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
    <name>OverflowMenuButton</name>
    <message>
        <source>More options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min. ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hr. ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Floating Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Edge</source>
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
    <name>PasteHotkeyRow</name>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text or regex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replacement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input</source>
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
        <translation type="unfinished"></translation>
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
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard item</source>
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
    <name>PdfPages</name>
    <message>
        <source>The PDF library cannot be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PostgresCloudDatabase</name>
    <message>
        <source>The server is not set up for the cloud database (run the setup script as an administrator): %1</source>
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
    <name>PostgresLibrary</name>
    <message>
        <source>The PostgreSQL client library cannot be loaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PostgreSQL client library lacks %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreviewHoverFeedbackPanel</name>
    <message>
        <source>Notch hover feedback</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreviewHoverFeedbackView</name>
    <message>
        <source>Notch hover feedback</source>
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
    <name>QuickLookContent</name>
    <message>
        <source>Image</source>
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
        <source>The PDF could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 – %2</source>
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
    <name>QuickPasteFiles</name>
    <message>
        <source>Image %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickPasteItemsModel</name>
    <message>
        <source>%1 Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickPasteListRows</name>
    <message>
        <source>yr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 ago</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickPastePage</name>
    <message>
        <source>Quick Paste Hotkey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens Quick Paste at the pointer from any program: the digits 1 to 0 paste an item, Return the selected one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shortcut follows the labels of your keyboard layout. Esc closes Quick Paste.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where Quick Paste opens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the window near the cursor or centered on the current display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At Cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Quick Paste with %1</source>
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
    <name>QuickPasteTabBar</name>
    <message>
        <source>Tabs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickPasteTabs</name>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickPasteView</name>
    <message>
        <source>Quick Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1–9, 0 to paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Quick Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home and End switch tabs while the search is empty; Up and Down choose a row, Return or its number pastes it, Escape closes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Paste items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy something, or change the search.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippet folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpin Quick Paste window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin Quick Paste window open after pasting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to prepare files for the file manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add custom folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No snippets
Save an item as a snippet to use it here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No items
Nothing matches the search.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select %1 Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access Required
Grant access to your %1 folder to see files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Files
Nothing matches the search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vault is Empty
Save items to your vault for permanent storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Files
This folder is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Files
Your %1 folder is empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickPasteWindowController</name>
    <message>
        <source>Quick Paste</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReviewPromptPresenter</name>
    <message>
        <source>App Review</source>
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
    <name>SaveFileWriting</name>
    <message>
        <source>only %1 of %2 bytes could be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not every byte could be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file could not be written out</source>
        <translation type="unfinished"></translation>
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
    <name>SecretServiceProcess</name>
    <message>
        <source>The keyring helper ended without an answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The keyring helper&apos;s answer was not understood</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The secret service failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry is too large to be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The keyring helper could not be started: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No such entry in the secret service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry&apos;s name cannot be kept in the secret service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The secret is too large for the secret service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The keyring helper %1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The keyring helper could not be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The secret service did not answer in time</source>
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
    <name>SelectionOverlayView</name>
    <message>
        <source>Screen text capture</source>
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
    <name>SettingsFileNotices</name>
    <message>
        <source>Settings Could Not Be Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora could not read its settings file and started with the default settings. The file was left in place: no settings are saved over it until it can be read or is removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora could not read its settings file and started with the default settings. The file was kept in the settings folder as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings Are Not Being Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora could not write its settings file. Your changes stay in use while Zelkora runs and are written with the next change once the file can be written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsGuards</name>
    <message>
        <source>Zelkora cannot ask for your password on this system yet, so this protection cannot be turned on: it would lock you out. The setting stays off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora could not check your password on this system, so this protection cannot be turned on: it would lock you out. The setting stays off.

The system said: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password Not Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This change needs your password, and Zelkora cannot ask for it on this system yet. The setting stays as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password Required</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsSearch</name>
    <message>
        <source>Privacy &amp; Security</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy History Window Visibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single-Click Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double-Click Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep list items forever</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start at Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play Sound on Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On-Device Intelligence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language Model Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Transparency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Transparency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List item font size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item Spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection Border Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show image preview in list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Footer Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Require Password to Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear History Automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard Data Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password Manager Clipboard Privacy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Require Authentication to Reveal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Tracking from Links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Window on Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close After Copying</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One Pin Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appear Animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance from Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide on a Click Elsewhere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cover Panels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close When Unused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot Corners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Sound File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fly Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Last Copied Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Text in Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object Copy &amp; Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle Button Opens Quick Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions for Selected Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the Newest Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart Search Filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinned Items First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard Check Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back Up Settings to the Keyring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset All Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open on hover at the top of the screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hover intent delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable on every display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show file shelf on shake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste History Items with Hotkeys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Hotkeys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize Individual Hotkeys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the History Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append Selected Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append to Last Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reopen the Copy Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reopen Copy Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Desktop Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Paste Hotkey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show source app icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show source app icon on image thumbnails</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show pin button in title bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep window open after pasting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show popup preview window on hover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where Quick Paste opens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At Cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Transformations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Clipboard History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync File Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagnose Sync Issues</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Clipboard History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Clipboard History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash Report Prompts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feature Requests &amp; Roadmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Having sync issues?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Troubleshooting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dump Clipboard Data Menu Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory Stats Overlay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Thumbnail Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Window Size &amp; Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Behavior Debugger</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsSection</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snippets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import/Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Legal</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Search results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light / Dark / System appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep History Window on Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsWindowController</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShareMenu</name>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the image could not be encoded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item could not be handed to the mail program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be saved</source>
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
    <name>ShortcutRecorder</name>
    <message>
        <source>Ctrl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to record a new shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keypad %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This key cannot be a shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Ctrl, Alt, Shift or Super</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcut: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>recording</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShortcutsPage</name>
    <message>
        <source>Open Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the clipboard history window (starts Zelkora when it is not running)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quits Zelkora a few seconds later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Clipboard History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deletes the history, keeping pinned items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Last Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Puts the newest item on the clipboard again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Last Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copies the newest item and pastes it into the window in front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens the Quick Paste panel, as its hotkey does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows or hides the clipboard history window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append to Last Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds the selected text to the newest item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reopen Copy Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the preview of the newest copy again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows or hides the paste stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens the file shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Capture Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Captures an area of the screen and copies the text in it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Item 1 to 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>paste-1 to paste-10 paste the first ten items of the history; transformation-ID runs the transformation paste with that identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pastes reach Wayland programs through sway&apos;s virtual keyboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Into Wayland programs Zelkora pastes through GNOME&apos;s remote desktop, always with Ctrl+V (GNOME does not tell which program is in front). GNOME asks you at the first such paste after each start of Zelkora (GNOME 43 keeps no answer across starts), and that paste is yours to press; without it, or when you refuse, Zelkora copies the item for you to press Ctrl+V.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Into Wayland programs Zelkora pastes through KWin&apos;s fake input, which KWin allows the installed Zelkora (its desktop entry names it); without it Zelkora copies the item for you to press Ctrl+V.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In this Wayland session the hotkeys above are KDE global shortcuts: they work in every window, and System Settings › Shortcuts lists them under Zelkora (change them here).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In this Wayland session the hotkeys above are the desktop&apos;s global shortcuts, through its portal: they work in every window once the desktop allowed them (each hotkey says).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In this Wayland session the hotkeys above work only while a Zelkora window or another X11 program&apos;s window is in front. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To use them in every window, add the lines of &quot;sway Hotkeys&quot; above to sway&apos;s config (~/.config/sway/config) and reload it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To use them in every window, let Zelkora add them to GNOME&apos;s keyboard shortcuts (GNOME Shortcuts above), or add a custom shortcut in GNOME Settings › Keyboard › Custom Shortcuts with one of the commands above.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To use them in every window, add a custom shortcut in System Settings › Shortcuts with one of the commands above.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To use them in every window, bind one of the commands above to a key in your desktop&apos;s keyboard settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the History Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the clipboard history window from anywhere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the shortcut anywhere to open the history window; press it again to close it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append Selected Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the selected text after the clipboard&apos;s item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select text in any program and press the shortcut: it is added, after a space, to the end of the history item the clipboard holds, which moves to the top with the joined text, now on the clipboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reopen the Copy Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the preview of the last copy again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the shortcut to bring back the panel at the top of the screen with the newest copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Paste Stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collect copied items and paste them one by one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a floating window to collect copies. Items are pasted in order when you press Ctrl+V, and the window closes when the stack is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the detachable shelf window for collecting files and text drops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the shortcut anywhere to open the floating File Shelf. Drop files, images, or selected text into it; selected text becomes a .txt file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Screen Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a region of the screen to extract text via OCR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the shortcut anywhere to select a screen region and extract text via OCR. The captured text is added to your clipboard history.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear History Shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Clear History Shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the clear history dialog via a keyboard shortcut while the clipboard window is open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the shortcut while the clipboard window is focused to show the clear history dialog.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Hotkeys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste History Items with Hotkeys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Alt+Shift+1 to 9 and 0 paste the first ten items of the history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize Individual Hotkeys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assign your own shortcut to each paste slot instead of Ctrl+Alt+Shift+1-0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Desktop Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions you can bind to a key in your desktop&apos;s keyboard settings, or run from a terminal or a script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a custom shortcut in your desktop&apos;s keyboard settings with one of these commands. A switched-off action answers that it has been disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sway Hotkeys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sway gives programs no hotkeys of their own in a Wayland session. Add these lines to sway&apos;s config (~/.config/sway/config) and reload it: each hotkey that is on then works in every window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the sway Config Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hotkey is on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the Hotkeys to %1&apos;s Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hotkeys in Every Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 gives programs no hotkeys of their own in a Wayland session: add the hotkeys that are on to %1&apos;s keyboard shortcuts, each running zelkora --action. Press again after changing them here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1&apos;s keyboard settings could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hotkey is on: %1 has no Zelkora shortcut now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 now runs Zelkora for %2: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset All Hotkeys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every hotkey back to its default combination</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnippetEditSheet</name>
    <message>
        <source>Edit Snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The snippet library is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The snippet could not be saved: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnippetList</name>
    <message>
        <source>%1d ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>now</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnippetManager</name>
    <message>
        <source>The snippet library could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clipboard store is not open yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The snippet no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clipboard store is not open.</source>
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
    <name>SnippetSheetWindow</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnippetSheets</name>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnippetStoreMapping</name>
    <message>
        <source>The private snippet was not saved: the key that encrypts private content is not available yet (the keyring has not answered). Nothing was stored in the clear; try again in a moment.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SnippetsPage</name>
    <message>
        <source>%1 Copy</source>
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
    <name>SpeechButtons</name>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpeechControlBar</name>
    <message>
        <source>Speech</source>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
    <message>
        <source>New Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semicolon</source>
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
        <source>Pipe |</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma+Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>newline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set delimiter to &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type any character or multi-character string to split by (supports \n, \t, \r escape sequences)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SplitDialogWindowController</name>
    <message>
        <source>Split Text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusBarController</name>
    <message>
        <source>Zelkora Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard History</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusBarStrings</name>
    <message>
        <source>Add Bookmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to Address Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centre (LibreOffice)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align Left (LibreOffice)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align Right (LibreOffice)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Third-Level Characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow Keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit and Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing Keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Formatting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifier Keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigation Keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Navigation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows and Workspaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Formatting (LibreOffice)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Window or Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi Key (accents and symbols)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smaller Font (LibreOffice)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Previous Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Next Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End of Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start of Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down Arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emoji Picker (GTK)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter (keypad)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find and Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Next (KDE, LibreOffice)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to Tab 1 to 8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Hidden Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Private Window (Chromium)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Larger Font (LibreOffice)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invert Colours (KDE Plasma)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Justify (LibreOffice)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End of Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start of Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock the Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide the Window (GNOME)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activities or Application Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parent Folder</source>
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
        <source>Paste the Selection (Primary)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Private Window (Firefox)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload Without Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reopen Closed Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize the Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run a Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record the Screen (GNOME)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Reader On or Off (GNOME)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot of an Area (KDE Plasma)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot of the Screen (GNOME)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot Tool (GNOME), Full Screen (Xfce, KDE Plasma)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot of the Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select to End of Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select to Start of Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select to End of Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select to Start of Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Previous Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Next Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the Desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Downloads (Firefox)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super (the Windows or logo key)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Windows of an Application (GNOME)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a Terminal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy in a Terminal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste in a Terminal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Console</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom On or Off (GNOME)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a Character by Its Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up Arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Workspace (GNOME)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workspace on the Left (Xfce, KDE Plasma)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workspace on the Right (Xfce, KDE Plasma)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Workspace (GNOME)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In (GNOME)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In (KDE Plasma)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out (GNOME)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out (KDE Plasma)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard Symbols</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute Copy Sounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Paste Stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sequential, Newest First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sequential, Oldest First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Floating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Text from Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Studio View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmute Copy Sounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Position</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusIcon</name>
    <message>
        <source>%1 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusIconOptions</name>
    <message>
        <source>Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documents, Filled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Star</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Star in a Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scissors</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusMenu</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Floating Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Studio View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sequential Newest First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sequential Oldest First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Paste Stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Text Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dump Clipboard Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dump Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SteppedValueRow</name>
    <message>
        <source>Decrease</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StickyNoteCloseDot</name>
    <message>
        <source>Close (Ctrl+W)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Sticky Note</source>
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
    <name>StoreLocation</name>
    <message>
        <source>The database could not be copied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database could not be moved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” could not be renamed to “%2”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Another user could delete or replace the clipboard history there: choose a folder that only you can change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora cannot write to that folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No loaded clipboard database was found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StyleOptionCard</name>
    <message>
        <source>Item %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyncDiagnosticsSheet</name>
    <message>
        <source>The cloud database answers and lets this machine in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud database refused this machine (check the connection string, the role and its password).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud database lets this machine in but restricts it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud database is temporarily unavailable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cloud database did not answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Diagnostics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow these steps to troubleshoot sync issues</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Cloud Database Answers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using the Same Version Everywhere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Diagnostics (Optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync is Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora is set to sync with the cloud database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try this if sync isn&apos;t working:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Turn the switch below off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Turn it back on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Restart Zelkora: a change of this switch takes effect at the next launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync is Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn sync on below, then restart Zelkora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your PostgreSQL server: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The container shared by the Zelkora instances of this machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asking the cloud database…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Does it answer?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can this machine read and write its rows?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every machine must use the same server, database and role</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is kept in the keyring; store it again on the Sync page when it changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A server on another machine is reached with verified TLS only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history database takes %1 in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free space on that disk: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync stops saving when the disk is full; free some room if it is nearly so.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes from other machines arrive by themselves while Zelkora runs; no notification permission is needed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Sync Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show a message when sync events happen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the same version of Zelkora on every machine that syncs: an older one may not read what a newer one wrote.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Quit Zelkora from its status icon on every machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Start it again: the sync switch, the connection string and the password are read at launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Copy something and wait a moment for it on the other machines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Diagnostics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If sync still isn&apos;t working, the report helps find out why</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What diagnostics include:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>✓ Sync configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>✓ Cloud database status and connectivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>✓ Local database statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>✓ Recent sync activity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>🔒 No clipboard content and no password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate Diagnostics Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagnostics Report Preview:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Diagnostics to Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After copying diagnostics, you can include them in a bug report.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No cloud database is open in this session (sync was off at launch, or it could not start).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync is off: no cloud database is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading rows: not checked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync reports: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading rows: checking…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading rows: works (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading rows: failed (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing rows: the last sync failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing rows: the last sync cycle worked (%1 records uploaded this session).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing rows: sync is not running in this session.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyncPage</name>
    <message>
        <source>Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Clipboard History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror the history, categories, snippets and link previews to the cloud database; takes effect at the next launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show a message when sync events happen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync File Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied files travel with their items, up to the size below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Largest File to Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Larger files stay on this machine; their items still sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>✔ Sync is on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Concealed items and private snippets stay on this machine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloud Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This machine only (the shared container)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A PostgreSQL server (several machines)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection string (without the password)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection String</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password (kept in the keyring)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A server that is not this machine is reached with verified TLS (sslmode=verify-full). Changes take effect at the next launch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved. Zelkora connects to %1 at the next launch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No keyring is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type the password first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The keyring did not take the password: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is in the keyring; it is used from the next launch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The keyring did not answer: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No password is stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetch what other machines copied and send what this one copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Just now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last sync: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Troubleshooting</source>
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
        <source>Security and Privacy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• Concealed items and private snippets never leave this machine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• A server on another machine is reached over verified TLS only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• The server password is kept in your desktop&apos;s keyring, never in the settings file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• On a shared server each role sees only its own rows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>• The diagnostic report holds counts and states, never clipboard content or a password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved: the settings file could not be written.</source>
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
    <name>TabSelectorView</name>
    <message>
        <source>History and Snippets</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TagLibAudioTagReader</name>
    <message>
        <source>The audio tag library cannot be opened: %1</source>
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
    <name>TagPopoverView</name>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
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
    <name>TextPreviewPopoverManager</name>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextSelectionPopupController</name>
    <message>
        <source>Text selection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextSelectionPopupView</name>
    <message>
        <source>Text selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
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
        <translation type="unfinished"></translation>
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
    <name>ToastPresenter</name>
    <message>
        <source>Sync failed: %1</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
    <name>ToolbarOrderEditors</name>
    <message>
        <source>Copy Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in Files</source>
        <translation type="unfinished"></translation>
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
        <source>Text to Speech</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag to reorder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose which buttons appear in the item title bar. Drag to reorder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose which icons appear in the header toolbar. Drag to reorder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overflow Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List Style Toggle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Footer Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose which icons appear in the footer toolbar. Drag to reorder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colored Footer Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use colored icons for sync, trash, pause, and quit buttons.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransformRuleEditor</name>
    <message>
        <source>Edit Rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule name (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text or regular expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replacement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When to Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically on every copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only from the item menu or a paste hotkey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransformRuleRow</name>
    <message>
        <source>Text Formatting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL Cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Formatting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sanitization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Transform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URLs Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contains Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1</source>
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
    <name>TransformationsPage</name>
    <message>
        <source>Loading transformations…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Transformations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change copied text with rules: automatically as it is copied, from the item menu&apos;s Transform Text, or with a paste hotkey.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Text Transformations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic rules run on every copied text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformation Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No transformation rules yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Default Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to Default Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transformation Paste Hotkeys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set a shortcut and choose the transformation it should apply before pasting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Hotkey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>⚠ These hotkeys cannot paste here: this display does not let Zelkora send key presses (the X server lacks the XTest extension). A press only beeps; the clipboard stays as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No transformation paste hotkeys yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hotkey %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TranslationView</name>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looking for language pairs…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Apertium language pair is installed. Install one to translate, for example: sudo apt install apertium-eng-spa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translating…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayRules</name>
    <message>
        <source>No copied items yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No text items in clipboard history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No matches found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No items on this board yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No matches found for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnifiedContextMenu</name>
    <message>
        <source>Current: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnwrittenCopiesMark</name>
    <message>
        <source>Copies not saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copies are not being saved: the disk is full. They are kept until there is room, and saved then.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copies are not being saved: the clipboard history&apos;s file cannot be written. They are kept and saved once it can be.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateController</name>
    <message>
        <source>the network is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the answer is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server answered HTTP %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no update feed is set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the update server did not answer in time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the feed is not signed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the feed&apos;s signature does not verify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the feed is not an appcast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the feed has no serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its serial %1 is older than %2, already seen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the release names no archive digest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora %1 is the newest version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora %1 is available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 The archive&apos;s SHA-256 digest is %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its download page is open in your browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose &quot;Check for Updates...&quot; in the tray menu to open its download page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates come from your package manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelkora was installed from a package; your distribution&apos;s package manager updates it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No update feed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This build of Zelkora names no update feed: its updates come from where you got it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t read the update feed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t check for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates are only taken over HTTPS: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update feed could not be trusted: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update feed was an old one played back: %1</source>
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
    <name>VaultMenuButton</name>
    <message>
        <source>Clipboard Vault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving</source>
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
<context>
    <name>WebPreviewPanel</name>
    <message>
        <source>Web Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
    <message>
        <source>Opens the quick paste window instantly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One-Click Pasting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click once on any item to paste immediately</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History &amp; Snippets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access both clipboard history and saved snippets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor Positioning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pastes directly where your cursor is located</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the same cloud database on every computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For a PostgreSQL server: its address and login in the settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep enough space for the history on the server</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetItemActionPrompts</name>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WritingToolsPanel</name>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the history is not open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XdgAutostartLoginItem</name>
    <message>
        <source>cannot remove %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the program&apos;s path cannot be started from an entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot make %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
