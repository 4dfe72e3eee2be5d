<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="en">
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
        <translation type="unfinished"></translation>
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
    <name>OmniscientSnippetGridView</name>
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
        <translation type="unfinished"></translation>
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
</context>
</TS>
