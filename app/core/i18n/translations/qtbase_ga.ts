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
<context>
    <name>QFileDialog</name>
    <message>
        <source>Back</source>
        <translation>Siar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Oscail</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Oscail</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Sábháil</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Comhaid</translation>
    </message>
    <message>
        <source>Show </source>
        <translation>Taispeáin </translation>
    </message>
    <message>
        <source>'%1' is write protected.
Do you want to delete it anyway?</source>
        <translation>Tá '%1' cosanta ar scríobh.
An bhfuil fonn ort é a scriosadh mar sin féin?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete '%1'?</source>
        <translation>An bhfuil tú cinnte gur mian leat '%1' a scriosadh?</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation>Liosta áiteanna agus leabharmharcanna</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>&amp;Ainm an chomhaid:</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Scrios</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Fillteán Nua</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Máthairfhillteán</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>Fillteán &amp;Nua</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Bain</translation>
    </message>
    <message>
        <source>Look in:</source>
        <translation>Féach i:</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Cruthaigh Fillteán Nua</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Comhaid den chineál:</translation>
    </message>
    <message>
        <source>Find Directory</source>
        <translation>Aimsigh Fillteán</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>Taispeáin comhaid &amp;fholaithe</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Sábháil Mar</translation>
    </message>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation>%1
Níor aimsíodh an fillteán.
Deimhnigh go bhfuil ainm an fhillteáin ceart.</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Barra taoibh</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Amharc Liosta</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Roghnaigh</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Scrios</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Gach comhad (*)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Gach Comhad (*)</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Fillteáin</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Athainmnigh</translation>
    </message>
    <message>
        <source>Could not delete directory.</source>
        <translation>Níorbh fhéidir an fillteán a scriosadh.</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Fillteán:</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>Tá %1 ann cheana.
An bhfuil fonn ort é a ionadú?</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Ar aghaidh</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Téigh ar aghaidh</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Téigh go dtí an máthairfhillteán</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Áiteanna Le Déanaí</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Téigh siar</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Athraigh go mód amhairc mionsonraí</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Cruthaigh Fillteán Nua</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Amharc Mionsonraí</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
Níor aimsíodh an comhad.
Deimhnigh go bhfuil ainm an chomhaid ceart.</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Athraigh go mód amhairc liosta</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Kind</source>
        <translation>Saghas</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Ainm</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Méid</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Cineál</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Mo Ríomhaire</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Ríomhaire</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Dáta Athraithe</translation>
    </message>
</context>
</TS>
