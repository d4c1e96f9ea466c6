<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CatalogPanel</name>
    <message numerus="yes">
        <source>%n Objekte</source>
        <translation>
            <numerusform>%n Objekt</numerusform>
            <numerusform>%n Objekte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message numerus="yes">
        <source>%n Gäste</source>
        <translation>
            <numerusform>%n Gast</numerusform>
            <numerusform>%n Gäste</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Objekte</source>
        <translation>
            <numerusform>%n Objekt</numerusform>
            <numerusform>%n Objekte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Räume</source>
        <translation>
            <numerusform>%n Raum</numerusform>
            <numerusform>%n Räume</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Dubletten</source>
        <translation>
            <numerusform>%n Dubletten</numerusform>
            <numerusform>%n Dubletten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Zeilen ohne Namen</source>
        <translation>
            <numerusform>%n Zeilen ohne Namen</numerusform>
            <numerusform>%n Zeilen ohne Namen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Plätze nicht gefunden</source>
        <translation>
            <numerusform>%n Plätze nicht gefunden</numerusform>
            <numerusform>%n Plätze nicht gefunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Elemente</source>
        <translation>
            <numerusform>%n Elemente</numerusform>
            <numerusform>%n Elemente</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Ebenen</source>
        <translation>
            <numerusform>%n Ebenen</numerusform>
            <numerusform>%n Ebenen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Dreiecke</source>
        <translation>
            <numerusform>%n Dreiecke</numerusform>
            <numerusform>%n Dreiecke</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EditorStore</name>
    <message numerus="yes">
        <source>%n Hinweise – geometrische Planungsprüfung</source>
        <translation>
            <numerusform>%n Hinweis – geometrische Planungsprüfung</numerusform>
            <numerusform>%n Hinweise – geometrische Planungsprüfung</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GuestOperations</name>
    <message numerus="yes">
        <source>%n Gäste gelöscht</source>
        <translation>
            <numerusform>Gast gelöscht</numerusform>
            <numerusform>%n Gäste gelöscht</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Automatisch platziert · %n Gäste ohne Platz</source>
        <translation>
            <numerusform>Automatisch platziert · %n Gast ohne Platz</numerusform>
            <numerusform>Automatisch platziert · %n Gäste ohne Platz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Gäste importiert</source>
        <translation>
            <numerusform>%n Gast importiert</numerusform>
            <numerusform>%n Gäste importiert</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GuestsPage</name>
    <message numerus="yes">
        <source>%n Gäste erkannt</source>
        <translation>
            <numerusform>%n Gast erkannt</numerusform>
            <numerusform>%n Gäste erkannt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> · %n Zeilen ohne Namen</source>
        <translation>
            <numerusform> · %n Zeile ohne Namen</numerusform>
            <numerusform> · %n Zeilen ohne Namen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> · %n Tische oder Plätze nicht im Plan</source>
        <translation>
            <numerusform> · %n Tisch oder Platz nicht im Plan</numerusform>
            <numerusform> · %n Tische oder Plätze nicht im Plan</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Gäste ohne Platz</source>
        <translation>
            <numerusform>%n Gast ohne Platz</numerusform>
            <numerusform>%n Gäste ohne Platz</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>InspectorPanel</name>
    <message numerus="yes">
        <source>%n Objekte</source>
        <translation>
            <numerusform>%n Objekt</numerusform>
            <numerusform>%n Objekte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PagePainter</name>
    <message numerus="yes">
        <source>… %n weitere (Materialliste)</source>
        <translation>
            <numerusform>… %n weitere (Materialliste)</numerusform>
            <numerusform>… %n weitere (Materialliste)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PdfPlan</name>
    <message numerus="yes">
        <source>%n Räume</source>
        <translation>
            <numerusform>%n Raum</numerusform>
            <numerusform>%n Räume</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Beschriftungen ausgelassen (kein Platz)</source>
        <translation>
            <numerusform>%n Beschriftung ausgelassen (kein Platz)</numerusform>
            <numerusform>%n Beschriftungen ausgelassen (kein Platz)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlanningArea</name>
    <message numerus="yes">
        <source>%n Bereiche</source>
        <translation>
            <numerusform>%n Bereich</numerusform>
            <numerusform>%n Bereiche</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Etagen</source>
        <translation>
            <numerusform>%n Etage</numerusform>
            <numerusform>%n Etagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Objekte</source>
        <translation>
            <numerusform>%n Objekt</numerusform>
            <numerusform>%n Objekte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ausgewählt</source>
        <translation>
            <numerusform>%n ausgewählt</numerusform>
            <numerusform>%n ausgewählt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Rooms</name>
    <message numerus="yes">
        <source>%n Sitzplätze erstellt</source>
        <translation>
            <numerusform>%n Sitzplatz erstellt</numerusform>
            <numerusform>%n Sitzplätze erstellt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Selection</name>
    <message numerus="yes">
        <source>%n Objekte kopiert</source>
        <translation>
            <numerusform>%n Objekt kopiert</numerusform>
            <numerusform>%n Objekte kopiert</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StudioSheet</name>
    <message numerus="yes">
        <source>%n Objekte</source>
        <translation>
            <numerusform>%n Objekt</numerusform>
            <numerusform>%n Objekte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Ausgangspläne · vollständig bearbeitbar</source>
        <translation>
            <numerusform>%n Ausgangsplan · vollständig bearbeitbar</numerusform>
            <numerusform>%n Ausgangspläne · vollständig bearbeitbar</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ToolsPanel</name>
    <message numerus="yes">
        <source>%n Sitzplätze</source>
        <translation>
            <numerusform>%n Sitzplatz</numerusform>
            <numerusform>%n Sitzplätze</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VersionsPanel</name>
    <message numerus="yes">
        <source>%n Objekte</source>
        <translation>
            <numerusform>%n Objekt</numerusform>
            <numerusform>%n Objekte</numerusform>
        </translation>
    </message>
</context>
</TS>
