<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ga">
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Cealaigh</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Athdhéan</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Gearr</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Cóipeáil</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Greamaigh</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Scrios</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Roghnaigh Gach Rud</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Cealaigh</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Athdhéan</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Gearr</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Cóipeáil</translation>
    </message>
    <message>
        <source>Copy &amp;Link Location</source>
        <translation>Cóipeáil &amp;Seoladh an Naisc</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Greamaigh</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Scrios</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Roghnaigh Gach Rud</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sábháil</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Sábháil Gach Rud</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Oscail</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Tá</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Tá do &amp;Chách</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Níl</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>Ní&amp;l do Chách</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Tobscoir</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Atriail</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Déan neamhaird</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Dún</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cealaigh</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Cuileáil</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Cabhair</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Cuir i bhfeidhm</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Athshocraigh</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Athchóirigh na Réamhshocruithe</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Show Details...</source>
        <translation>Taispeáin Sonraí...</translation>
    </message>
    <message>
        <source>Hide Details...</source>
        <translation>Folaigh Sonraí...</translation>
    </message>
</context>
<context>
    <name>QAbstractSpinBox</name>
    <message>
        <source>&amp;Select All</source>
        <translation>&amp;Roghnaigh Gach Rud</translation>
    </message>
    <message>
        <source>&amp;Step up</source>
        <translation>&amp;Méadaigh</translation>
    </message>
    <message>
        <source>Step &amp;down</source>
        <translation>&amp;Laghdaigh</translation>
    </message>
</context>
<context>
    <name>QShortcut</name>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Iomlaoid</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Éalú</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Táb</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Spás</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Aisfhilleadh</translation>
    </message>
</context>
</TS>
