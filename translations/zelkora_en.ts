<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>CardContextMenu</name>
    <message numerus="yes">
        <source>Copy %n Items</source>
        <translation>
            <numerusform>Copy %n Item</numerusform>
            <numerusform>Copy %n Items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Merge %n Items</source>
        <translation>
            <numerusform>Merge %n Item</numerusform>
            <numerusform>Merge %n Items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %n Items</source>
        <translation>
            <numerusform>Delete %n Item</numerusform>
            <numerusform>Delete %n Items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CopyPreviewFileShelfView</name>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
</context>
</TS>
