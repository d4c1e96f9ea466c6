<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Änderungen in der Projektdatei sichern?</source>
        <translation>Save the changes to the project file?</translation>
    </message>
    <message>
        <source>Eine lokale Rettungskopie ist bereits gesichert. Die Projektdatei wird nur durch Sichern aktualisiert.</source>
        <translation>A local recovery copy is already saved. Only saving updates the project file.</translation>
    </message>
    <message>
        <source>Sichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Nur Rettungskopie behalten</source>
        <translation>Keep Recovery Copy Only</translation>
    </message>
</context>
<context>
    <name>AppResources</name>
    <message>
        <source>Die Datei ist größer als 200 MB.</source>
        <translation>The file is larger than 200 MB.</translation>
    </message>
</context>
<context>
    <name>Audit</name>
    <message>
        <source>Träger fehlt</source>
        <translation>Support missing</translation>
    </message>
    <message>
        <source>Außerhalb des Raums</source>
        <translation>Outside the room</translation>
    </message>
    <message>
        <source>Raumhöhe überschritten</source>
        <translation>Room height exceeded</translation>
    </message>
    <message>
        <source>Montagehöhe prüfen</source>
        <translation>Check the mounting height</translation>
    </message>
    <message>
        <source>%1 steht erhöht ohne Trägerbezug.</source>
        <translation>%1 stands raised without a support.</translation>
    </message>
</context>
<context>
    <name>CatalogPanel</name>
    <message>
        <source>Projektvorlagen</source>
        <translation>Project Templates</translation>
    </message>
    <message>
        <source> · Favorit</source>
        <translation> · Favourite</translation>
    </message>
    <message>
        <source>Objekte</source>
        <translation>Objects</translation>
    </message>
    <message>
        <source>Favorit</source>
        <translation>Favourite</translation>
    </message>
    <message>
        <source>Alle</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Favoriten</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>Baukasten</source>
        <translation>Catalogue</translation>
    </message>
    <message>
        <source>BAUKASTEN</source>
        <translation>CATALOGUE</translation>
    </message>
    <message>
        <source>Objekt suchen …</source>
        <translation>Search objects …</translation>
    </message>
    <message>
        <source>Suche löschen</source>
        <translation>Clear search</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Filter zurücksetzen</source>
        <translation>Reset filters</translation>
    </message>
    <message>
        <source>Alle Unterkategorien</source>
        <translation>All subcategories</translation>
    </message>
    <message numerus="yes">
        <source>%n Objekte</source>
        <translation>
            <numerusform>%n object</numerusform>
            <numerusform>%n objects</numerusform>
        </translation>
    </message>
    <message>
        <source>Keine passenden Favoriten</source>
        <translation>No matching favourites</translation>
    </message>
    <message>
        <source>Keine passenden Objekte</source>
        <translation>No matching objects</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>das Argument „%1“ fehlt.</source>
        <translation>the argument “%1” is missing.</translation>
    </message>
    <message>
        <source>das Argument „%1“ hat den falschen Typ.</source>
        <translation>the argument “%1” has the wrong type.</translation>
    </message>
    <message>
        <source>das Argument „%1“ muss eine ganze Zahl sein.</source>
        <translation>the argument “%1” must be a whole number.</translation>
    </message>
    <message>
        <source>der Typ „%1“ steht nicht im Katalog.</source>
        <translation>the type “%1” is not in the catalogue.</translation>
    </message>
    <message>
        <source>eine Projektdatei und eine Datei mit Schritten angeben.</source>
        <translation>give a project file and a file with steps.</translation>
    </message>
    <message>
        <source>das Ziel mit -o angeben.</source>
        <translation>give the target with -o.</translation>
    </message>
    <message>
        <source>„%1“ braucht einen Wert.</source>
        <translation>“%1” needs a value.</translation>
    </message>
    <message>
        <source>unbekannte Option „%1“.</source>
        <translation>unknown option “%1”.</translation>
    </message>
    <message>
        <source>Format und eine Datei angeben.</source>
        <translation>give a format and a file.</translation>
    </message>
    <message>
        <source>die Ausgabedatei mit -o angeben.</source>
        <translation>give the output file with -o.</translation>
    </message>
    <message>
        <source>ein Regelwerk gibt es nur für escape-plan.</source>
        <translation>a rule set exists only for escape-plan.</translation>
    </message>
    <message>
        <source>Papier, Maßstab und Seiten gibt es nur für pdf.</source>
        <translation>paper, scale and pages exist only for pdf.</translation>
    </message>
    <message>
        <source>unbekanntes Papierformat „%1“ (A4, A3, A2, A1 oder A0).</source>
        <translation>unknown paper size “%1” (A4, A3, A2, A1 or A0).</translation>
    </message>
    <message>
        <source>mindestens zwei Dateien angeben.</source>
        <translation>give at least two files.</translation>
    </message>
    <message numerus="yes">
        <source>%n Gäste</source>
        <translation>
            <numerusform>%n guest</numerusform>
            <numerusform>%n guests</numerusform>
        </translation>
    </message>
    <message>
        <source>ein Projekt und eine Gästeliste angeben.</source>
        <translation>give a project and a guest list.</translation>
    </message>
    <message>
        <source>--duplicates ist skip oder add.</source>
        <translation>--duplicates is skip or add.</translation>
    </message>
    <message>
        <source>genau ein Projekt angeben.</source>
        <translation>give exactly one project.</translation>
    </message>
    <message>
        <source>--json oder --csv, nicht beides.</source>
        <translation>--json or --csv, not both.</translation>
    </message>
    <message>
        <source>import, assign, list oder catering angeben.</source>
        <translation>give import, assign, list or catering.</translation>
    </message>
    <message>
        <source>unbekannter Unterbefehl „%1“ (import, assign, list oder catering).</source>
        <translation>unknown subcommand “%1” (import, assign, list or catering).</translation>
    </message>
    <message>
        <source>validate DATEI...</source>
        <translation>validate FILE...</translation>
    </message>
    <message>
        <source>Prüft Projektdateien und -ordner; eine Zeile je Datei, Status 0 wenn alle gültig sind.</source>
        <translation>Checks project files and folders; one line per file, status 0 when all are valid.</translation>
    </message>
    <message>
        <source>info DATEI [--json]</source>
        <translation>info FILE [--json]</translation>
    </message>
    <message>
        <source>Zeigt Titel, Kennung, die Räume mit Geschoss, Größe, Fläche und Objektzahl und die Objekte gesamt.</source>
        <translation>Shows the title, the ID, the rooms with floor, size, area and object count, and the objects in total.</translation>
    </message>
    <message>
        <source>audit DATEI [--room RAUM] [--json]</source>
        <translation>audit FILE [--room ROOM] [--json]</translation>
    </message>
    <message>
        <source>Geometrische Planungsprüfung des aktiven (oder des angegebenen) Raums: eine Zeile „Titel: Detail“ je Hinweis, mit --json eine Liste aus {&quot;title&quot;, &quot;detail&quot;, &quot;objectIDs&quot;}.</source>
        <translation>Geometric planning check of the active (or the given) room: one line “title: detail” per note, with --json a list of {&quot;title&quot;, &quot;detail&quot;, &quot;objectIDs&quot;}.</translation>
    </message>
    <message>
        <source>materials DATEI [-o AUSGABE]</source>
        <translation>materials FILE [-o OUTPUT]</translation>
    </message>
    <message>
        <source>Schreibt die Materialliste als CSV (wie der Export des Editors) in AUSGABE oder auf die Standardausgabe.</source>
        <translation>Writes the material list as CSV (like the editor&apos;s export) to OUTPUT or to standard output.</translation>
    </message>
    <message>
        <source>merge DATEI DATEI... -o ZIEL</source>
        <translation>merge FILE FILE... -o TARGET</translation>
    </message>
    <message>
        <source>Führt die weiteren Projekte in das erste zusammen, prüft es und sichert es als Datei (.json) oder Projektordner (sonst).</source>
        <translation>Merges the further projects into the first one, checks it and saves it as a file (.json) or a project folder (otherwise).</translation>
    </message>
    <message>
        <source>apply DATEI SCHRITTE -o ZIEL</source>
        <translation>apply FILE STEPS -o TARGET</translation>
    </message>
    <message>
        <source>Führt die Editor-Operationen der JSON-Liste SCHRITTE ohne Fenster aus, sichert das Ergebnis und meldet den Zustand als JSON.</source>
        <translation>Runs the editor operations of the JSON list STEPS without a window, saves the result and reports the state as JSON.</translation>
    </message>
    <message>
        <source>underlay add PROJEKT DATEI -o ZIEL [--room RAUM] [--units mm|cm|m|in] [--scale METER_JE_EINHEIT] [--page N] | underlay list PROJEKT [--json]</source>
        <translation>underlay add PROJECT FILE -o TARGET [--room ROOM] [--units mm|cm|m|in] [--scale METRES_PER_UNIT] [--page N] | underlay list PROJECT [--json]</translation>
    </message>
    <message>
        <source>Legt einen Hallenplan (DXF, PDF-Seite, PNG, JPEG) unter einen Raum und sichert das Projekt als ZIEL, oder listet die Hallenpläne: Kennung, Name, Format, Elemente, Ebenen und Ausdehnung in Metern im Raum (minX, minZ, maxX, maxZ).</source>
        <translation>Puts a hall plan (DXF, PDF page, PNG, JPEG) under a room and saves the project as TARGET, or lists the hall plans: ID, name, format, elements, layers and extent in metres in the room (minX, minZ, maxX, maxZ).</translation>
    </message>
    <message>
        <source>venue-check DATEI [--room RAUM] [--rules REGELWERK] [--json]</source>
        <translation>venue-check FILE [--room ROOM] [--rules RULES] [--json]</translation>
    </message>
    <message>
        <source>Prüft den aktiven (oder den angegebenen) Raum nach der Versammlungsstättenverordnung (Regelwerk des Projekts, Vorgabe „Muster“): Besucher, Ausgangsbreite, längster Rettungsweg und die Befunde; Status 0 ohne, 1 mit Befunden. Mit --json {&quot;room&quot;, &quot;rules&quot;, &quot;applies&quot;, &quot;visitors&quot;, &quot;exitWidth&quot;, &quot;requiredExitWidth&quot;, &quot;longestRoute&quot;, &quot;findings&quot;} mit Längen in Metern.</source>
        <translation>Checks the active (or the given) room under the places-of-assembly regulation (the project&apos;s rule set, default “Muster”): visitors, exit width, longest escape route and the findings; status 0 without, 1 with findings. With --json {&quot;room&quot;, &quot;rules&quot;, &quot;applies&quot;, &quot;visitors&quot;, &quot;exitWidth&quot;, &quot;requiredExitWidth&quot;, &quot;longestRoute&quot;, &quot;findings&quot;} with lengths in metres.</translation>
    </message>
    <message>
        <source>guests import PROJEKT DATEI -o ZIEL [--duplicates skip|add] | guests assign PROJEKT -o ZIEL | guests list PROJEKT [--json|--csv] | guests catering PROJEKT [-o AUSGABE]</source>
        <translation>guests import PROJECT FILE -o TARGET [--duplicates skip|add] | guests assign PROJECT -o TARGET | guests list PROJECT [--json|--csv] | guests catering PROJECT [-o OUTPUT]</translation>
    </message>
    <message>
        <source>Gästeliste: importiert CSV/TSV (UTF-8 oder Windows-1252, Spalten nach den Überschriften; Dubletten gleichen Namens und gleicher Gruppe werden übersprungen oder mit --duplicates add übernommen), platziert automatisch (Gruppen zusammen, feste Plätze bleiben), listet die Gäste mit Tisch und Platz (als Text, JSON oder CSV) oder schreibt die Menüs je Tisch als CSV.</source>
        <translation>Guest list: imports CSV/TSV (UTF-8 or Windows-1252, columns by their headings; duplicates of the same name and group are skipped or taken with --duplicates add), places automatically (groups together, fixed seats stay), lists the guests with table and seat (as text, JSON or CSV) or writes the menus per table as CSV.</translation>
    </message>
    <message>
        <source>Aufruf: kovela-cli BEFEHL [ARGUMENTE]

Befehle:
</source>
        <translation>Usage: kovela-cli COMMAND [ARGUMENTS]

Commands:
</translation>
    </message>
    <message>
        <source>
&quot;kovela-cli BEFEHL --help&quot; zeigt die Hilfe eines Befehls.
</source>
        <translation>
&quot;kovela-cli COMMAND --help&quot; shows the help of a command.
</translation>
    </message>
    <message>
        <source>Aufruf: kovela-cli </source>
        <translation>Usage: kovela-cli </translation>
    </message>
    <message>
        <source>kovela-cli: unbekannter Befehl „%1“.
</source>
        <translation>kovela-cli: unknown command “%1”.
</translation>
    </message>
    <message>
        <source>genau eine Datei angeben.</source>
        <translation>give exactly one file.</translation>
    </message>
    <message>
        <source>Titel: </source>
        <translation>Title: </translation>
    </message>
    <message>
        <source>Kennung: </source>
        <translation>ID: </translation>
    </message>
    <message>
        <source>Räume: </source>
        <translation>Rooms: </translation>
    </message>
    <message>
        <source> (Geschoss </source>
        <translation> (floor </translation>
    </message>
    <message numerus="yes">
        <source>%n Objekte</source>
        <translation>
            <numerusform>%n object</numerusform>
            <numerusform>%n objects</numerusform>
        </translation>
    </message>
    <message>
        <source> · aktiv</source>
        <translation> · active</translation>
    </message>
    <message>
        <source>Objekte gesamt: </source>
        <translation>Objects in total: </translation>
    </message>
    <message>
        <source>ein Projekt und eine Datei angeben.</source>
        <translation>give a project and a file.</translation>
    </message>
    <message>
        <source>--units ist mm, cm, m oder in.</source>
        <translation>--units is mm, cm, m or in.</translation>
    </message>
    <message>
        <source>--units und --scale schließen einander aus.</source>
        <translation>--units and --scale exclude each other.</translation>
    </message>
    <message>
        <source>--scale ist eine positive Zahl (Meter je Einheit).</source>
        <translation>--scale is a positive number (metres per unit).</translation>
    </message>
    <message>
        <source>--page ist eine Seitenzahl ab 1.</source>
        <translation>--page is a page number from 1.</translation>
    </message>
    <message>
        <source>Raum „%1“ gibt es in %2 nicht.</source>
        <translation>There is no room “%1” in %2.</translation>
    </message>
    <message>
        <source>Hallenplan „%1“ (%2, %3 Elemente) in Raum „%4“</source>
        <translation>hall plan “%1” (%2, %3 elements) in room “%4”</translation>
    </message>
    <message>
        <source>add oder list angeben.</source>
        <translation>give add or list.</translation>
    </message>
    <message>
        <source>unbekannter Unterbefehl „%1“ (add oder list).</source>
        <translation>unknown subcommand “%1” (add or list).</translation>
    </message>
    <message>
        <source>keine Datei angegeben.</source>
        <translation>no file given.</translation>
    </message>
    <message>
        <source>gültig (%1, %2)</source>
        <translation>valid (%1, %2)</translation>
    </message>
    <message numerus="yes">
        <source>%n Räume</source>
        <translation>
            <numerusform>%n room</numerusform>
            <numerusform>%n rooms</numerusform>
        </translation>
    </message>
    <message>
        <source>Das Regelwerk „%1“ gibt es nicht.</source>
        <translation>There is no rule set “%1”.</translation>
    </message>
    <message>
        <source>Das Regelwerk „%1“ des Projekts gibt es nicht.</source>
        <translation>The project&apos;s rule set “%1” does not exist.</translation>
    </message>
    <message>
        <source>Raum: %1</source>
        <translation>Room: %1</translation>
    </message>
    <message>
        <source>Regelwerk: %1</source>
        <translation>Rules: %1</translation>
    </message>
    <message>
        <source>Besucher: %1 (%2 Sitzplätze)</source>
        <translation>Visitors: %1 (%2 seats)</translation>
    </message>
    <message>
        <source>Ausgangsbreite: %1 m, erforderlich %2 m</source>
        <translation>Exit width: %1 m, required %2 m</translation>
    </message>
    <message>
        <source>Längster Rettungsweg: %1 m, zulässig %2 m</source>
        <translation>Longest escape route: %1 m, allowed %2 m</translation>
    </message>
    <message>
        <source>Die Versammlungsstättenverordnung gilt nicht: höchstens %1 Besucher.</source>
        <translation>The places-of-assembly regulation does not apply: at most %1 visitors.</translation>
    </message>
    <message>
        <source>Keine Befunde.</source>
        <translation>No findings.</translation>
    </message>
    <message>
        <source>ungültiger Maßstab „%1“ (20, 25, 50, 75, 100, 200, 250, 500, 1000 oder auto).</source>
        <translation>invalid scale “%1” (20, 25, 50, 75, 100, 200, 250, 500, 1000 or auto).</translation>
    </message>
    <message>
        <source>unbekanntes Format „%1“ (dxf, pdf, json, escape-plan, seating, placecards oder glb).</source>
        <translation>unknown format “%1” (dxf, pdf, json, escape-plan, seating, placecards or glb).</translation>
    </message>
    <message>
        <source>Raum, Geschoss, Gelände und Qualität gibt es nur für glb.</source>
        <translation>room, floor, site and quality exist only for glb.</translation>
    </message>
    <message>
        <source>export dxf|pdf|json|escape-plan|seating|placecards|glb DATEI -o AUSGABE [--paper A4|A3|A2|A1|A0] [--landscape] [--scale N|auto] [--per-floor] [--no-labels] [--no-materials] [--rules REGELWERK] [--room RAUM | --floor N | --site] [--quality work|detail|studio]</source>
        <translation>export dxf|pdf|json|escape-plan|seating|placecards|glb FILE -o OUTPUT [--paper A4|A3|A2|A1|A0] [--landscape] [--scale N|auto] [--per-floor] [--no-labels] [--no-materials] [--rules RULESET] [--room ROOM | --floor N | --site] [--quality work|detail|studio]</translation>
    </message>
    <message>
        <source>Exportiert DXF in Millimetern, den PDF-Aufbauplan oder das Projekt-JSON, Byte für Byte wie der Editor. Für pdf: Papierformat (Vorgabe A4), Querformat, Maßstab 1:N (20, 25, 50, 75, 100, 200, 250, 500, 1000) oder auto (der größte, der passt; Vorgabe 1:100 · 2^n), eine Seite je Geschoss statt je Raum, ohne Beschriftung, ohne Materialliste. escape-plan: der Bestuhlungs- und Rettungswegeplan des aktiven Raums (1:100 oder 1:200) nach dem Regelwerk des Projekts oder --rules. seating: Sitzplan mit Namen, „Wer sitzt wo“, Tischlisten und Menüs je Tisch; placecards: Tischkarten zum Falten, A4 mit Schnittmarken. glb: das 3-D-Modell (glTF 2.0) des aktiven oder angegebenen Raums, eines Geschosses oder des ganzen Geländes, wie die 3-D-Ansicht es in der Qualität (Vorgabe detail) zeigt; in Metern, y nach oben.</source>
        <translation>Exports DXF in millimetres, the PDF setup plan or the project JSON, byte for byte as the editor does. For pdf: paper size (default A4), landscape, scale 1:N (20, 25, 50, 75, 100, 200, 250, 500, 1000) or auto (the largest that fits; default 1:100 · 2^n), one page per floor instead of per room, without labels, without the material list. escape-plan: the seating and escape-route plan of the active room (1:100 or 1:200) by the project&apos;s rule set or --rules. seating: seating chart with names, “Who sits where”, table lists and menus per table; placecards: folding place cards, A4 with crop marks. glb: the 3-D model (glTF 2.0) of the active or given room, one floor or the whole site, as the 3-D view shows it in the quality (default detail); in metres, y up.</translation>
    </message>
    <message>
        <source>model add PROJEKT MODELL -o ZIEL --name NAME [--category KATEGORIE] [--size BxTxH] [--unit mm|cm|m|in] | model convert MODELL ZIEL.glb</source>
        <translation>model add PROJECT MODEL -o TARGET --name NAME [--category CATEGORY] [--size WxDxH] [--unit mm|cm|m|in] | model convert MODEL TARGET.glb</translation>
    </message>
    <message>
        <source>Eigene Modelle (.glb, .gltf, .obj, .fbx, .dae, .3ds, .stl, .ply): add wandelt das Modell in einem eigenen Prozess um (höchstens 30 s), legt es mit Original in den Katalog „Eigene Modelle“ des Projekts (Kategorie, Vorgabe Ausstattung; Größe in Metern, Vorgabe: gemessen in der vermuteten oder angegebenen Einheit) und sichert das Projekt als ZIEL. convert schreibt das Modell in Kovelas Format (.glb mit Arbeitskopie aus höchstens 20.000 Dreiecken); gelesen werden nur Dateien im Ordner des Modells.</source>
        <translation>Own models (.glb, .gltf, .obj, .fbx, .dae, .3ds, .stl, .ply): add converts the model in a process of its own (at most 30 s), puts it with its original into the project&apos;s catalogue group “Own models” (category, default Furnishings; size in metres, default: measured in the guessed or given unit) and saves the project as TARGET. convert writes the model in Kovela&apos;s format (.glb with a work copy of at most 20,000 triangles); only files in the model&apos;s folder are read.</translation>
    </message>
    <message>
        <source>Schritt %1 („%2“): </source>
        <translation>Step %1 (“%2”): </translation>
    </message>
    <message>
        <source>Die Datei mit den Schritten ist zu groß.</source>
        <translation>The file with the steps is too large.</translation>
    </message>
    <message>
        <source>Die Schritte müssen eine JSON-Liste sein.</source>
        <translation>The steps must be a JSON list.</translation>
    </message>
    <message>
        <source>Schritt %1: unbekannte Operation „%2“.</source>
        <translation>Step %1: unknown operation “%2”.</translation>
    </message>
    <message>
        <source>nur eines von --room, --floor und --site angeben.</source>
        <translation>give only one of --room, --floor and --site.</translation>
    </message>
    <message>
        <source>ungültiges Geschoss „%1“ (eine ganze Zahl).</source>
        <translation>invalid floor “%1” (a whole number).</translation>
    </message>
    <message>
        <source>unbekannte Qualität „%1“ (work, detail oder studio).</source>
        <translation>unknown quality “%1” (work, detail or studio).</translation>
    </message>
    <message>
        <source>Dublette: </source>
        <translation>Duplicate: </translation>
    </message>
    <message>
        <source> – übernommen</source>
        <translation> – added</translation>
    </message>
    <message>
        <source> – übersprungen</source>
        <translation> – skipped</translation>
    </message>
    <message>
        <source>%1 importiert</source>
        <translation>%1 imported</translation>
    </message>
    <message numerus="yes">
        <source>%n Dubletten</source>
        <translation>
            <numerusform>%n duplicate</numerusform>
            <numerusform>%n duplicates</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Zeilen ohne Namen</source>
        <translation>
            <numerusform>%n row without a name</numerusform>
            <numerusform>%n rows without a name</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Plätze nicht gefunden</source>
        <translation>
            <numerusform>%n place not found</numerusform>
            <numerusform>%n places not found</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 platziert, %2 ohne Platz</source>
        <translation>%1 placed, %2 without a seat</translation>
    </message>
    <message>
        <source>abgesagt</source>
        <translation>declined</translation>
    </message>
    <message>
        <source>ohne Platz</source>
        <translation>without a seat</translation>
    </message>
    <message numerus="yes">
        <source>%n Dreiecke</source>
        <translation>
            <numerusform>%n triangle</numerusform>
            <numerusform>%n triangles</numerusform>
        </translation>
    </message>
    <message>
        <source>eine Modelldatei und das Ziel (.glb) angeben.</source>
        <translation>give a model file and the target (.glb).</translation>
    </message>
    <message>
        <source>%1 (Arbeitskopie %2), %3 × %4 × %5 Einheiten</source>
        <translation>%1 (work copy %2), %3 × %4 × %5 units</translation>
    </message>
    <message>
        <source>nicht gelesen (außerhalb des Modellordners oder kein Bild): %1</source>
        <translation>not read (outside the model&apos;s folder or not an image): %1</translation>
    </message>
    <message>
        <source>„%1“ braucht beim Lesen mehr als 8 GB Speicher und wird nicht übernommen.</source>
        <translation>“%1” needs more than 8 GB of memory to read and is not taken.</translation>
    </message>
    <message>
        <source>ein Projekt und eine Modelldatei angeben.</source>
        <translation>give a project and a model file.</translation>
    </message>
    <message>
        <source>den Namen mit --name angeben.</source>
        <translation>give the name with --name.</translation>
    </message>
    <message>
        <source>--category ist eine von: %1.</source>
        <translation>--category is one of: %1.</translation>
    </message>
    <message>
        <source>--size ist BxTxH in Metern, je über 0 und höchstens 500, z. B. 1.2x0.8x0.75.</source>
        <translation>--size is WxDxH in metres, each above 0 and at most 500, e.g. 1.2x0.8x0.75.</translation>
    </message>
    <message>
        <source>--unit ist mm, cm, m oder in.</source>
        <translation>--unit is mm, cm, m or in.</translation>
    </message>
    <message>
        <source>Eigenes Modell „%1“ (%2, %3 × %4 × %5 m, %6, gemessen in %7) unter „%8 / %9“</source>
        <translation>Own model “%1” (%2, %3 × %4 × %5 m, %6, measured in %7) under “%8 / %9”</translation>
    </message>
    <message>
        <source>convert oder add angeben.</source>
        <translation>give convert or add.</translation>
    </message>
    <message>
        <source>unbekannter Unterbefehl „%1“ (convert oder add).</source>
        <translation>unknown subcommand “%1” (convert or add).</translation>
    </message>
    <message>
        <source>Das Modell hat %1 Dreiecke; erlaubt sind höchstens 10 Millionen.</source>
        <translation>The model has %1 triangles; at most 10 million are allowed.</translation>
    </message>
    <message>
        <source>Das Modell hat %1 Flächen; erlaubt sind höchstens 10 Millionen.</source>
        <translation>The model has %1 faces; at most 10 million are allowed.</translation>
    </message>
    <message>
        <source>Das Modell hat zu viele Eckpunkte.</source>
        <translation>The model has too many vertices.</translation>
    </message>
    <message>
        <source>Das Modell enthält ungültige Koordinaten (keine Zahl oder unendlich).</source>
        <translation>The model contains invalid coordinates (not a number or infinite).</translation>
    </message>
    <message>
        <source>Das Modell ist beschädigt: Index außerhalb der Eckpunkte.</source>
        <translation>The model is damaged: index outside the vertices.</translation>
    </message>
    <message>
        <source>„%1“ ist keine lesbare Datei.</source>
        <translation>“%1” is not a readable file.</translation>
    </message>
    <message>
        <source>„%1“ ist zu groß (%2 MB); Modelle dürfen höchstens 1 GB groß sein.</source>
        <translation>“%1” is too large (%2 MB); models may be at most 1 GB.</translation>
    </message>
    <message>
        <source>„%1“: Das Format wird nicht unterstützt (glb, gltf, obj, fbx, dae, 3ds, stl, ply).</source>
        <translation>“%1”: The format is not supported (glb, gltf, obj, fbx, dae, 3ds, stl, ply).</translation>
    </message>
    <message>
        <source>„%1“ ist leer.</source>
        <translation>“%1” is empty.</translation>
    </message>
    <message>
        <source>„%1“ ist beschädigt oder kein lesbares Modell.</source>
        <translation>“%1” is damaged or not a readable model.</translation>
    </message>
    <message>
        <source>„%1“ enthält keine Flächen.</source>
        <translation>“%1” contains no faces.</translation>
    </message>
    <message>
        <source>„%1“ hat keine Ausdehnung: alle Punkte liegen an einer Stelle.</source>
        <translation>“%1” has no extent: all points lie in one place.</translation>
    </message>
    <message>
        <source>Der Raum „%1“ ist nicht im Projekt.</source>
        <translation>The room “%1” is not in the project.</translation>
    </message>
    <message numerus="yes">
        <source>%n Elemente</source>
        <translation>
            <numerusform>%n element</numerusform>
            <numerusform>%n elements</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Ebenen</source>
        <translation>
            <numerusform>%n layer</numerusform>
            <numerusform>%n layers</numerusform>
        </translation>
    </message>
    <message>
        <source>(%1; %2) bis (%3; %4) m</source>
        <translation>(%1, %2) to (%3, %4) m</translation>
    </message>
</context>
<context>
    <name>CommandPanel</name>
    <message>
        <source>Projekt sichern</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Vorlagen öffnen</source>
        <translation>Open templates</translation>
    </message>
    <message>
        <source>Projektprüfung</source>
        <translation>Project check</translation>
    </message>
    <message>
        <source>Bestuhlung erstellen</source>
        <translation>Create seating</translation>
    </message>
    <message>
        <source>Materialliste</source>
        <translation>Material list</translation>
    </message>
    <message>
        <source>Stromplanung</source>
        <translation>Power planning</translation>
    </message>
    <message>
        <source>Grundriss</source>
        <translation>Floor Plan</translation>
    </message>
    <message>
        <source>3D Ansicht</source>
        <translation>3D view</translation>
    </message>
    <message>
        <source>Gebäudeübersicht</source>
        <translation>Building overview</translation>
    </message>
    <message>
        <source>Auswahl duplizieren</source>
        <translation>Duplicate selection</translation>
    </message>
    <message>
        <source>Auswahl gruppieren</source>
        <translation>Group selection</translation>
    </message>
    <message>
        <source>Versionshistorie</source>
        <translation>Version history</translation>
    </message>
    <message>
        <source>Neuen Raum erstellen</source>
        <translation>Create new room</translation>
    </message>
    <message>
        <source>PDF exportieren</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>Gäste</source>
        <translation>Guests</translation>
    </message>
    <message>
        <source>Befehl suchen</source>
        <translation>Find command</translation>
    </message>
    <message>
        <source>Befehl suchen …</source>
        <translation>Find Command …</translation>
    </message>
</context>
<context>
    <name>ConvertedModel</name>
    <message>
        <source>Das Modell ist beschädigt: %1.</source>
        <translation>The model is damaged: %1.</translation>
    </message>
    <message>
        <source>ein Zugriff fehlt</source>
        <translation>an accessor is missing</translation>
    </message>
    <message>
        <source>dünn besetzte Daten</source>
        <translation>sparse data</translation>
    </message>
    <message>
        <source>unerwarteter Datentyp</source>
        <translation>unexpected data type</translation>
    </message>
    <message>
        <source>Datenblock fehlt</source>
        <translation>data block missing</translation>
    </message>
    <message>
        <source>fremder Datenpuffer</source>
        <translation>foreign data buffer</translation>
    </message>
    <message>
        <source>ungültiger Abstand</source>
        <translation>invalid stride</translation>
    </message>
    <message>
        <source>zu viele Elemente</source>
        <translation>too many elements</translation>
    </message>
    <message>
        <source>Datenblock außerhalb der Datei</source>
        <translation>data block outside the file</translation>
    </message>
    <message>
        <source>Daten außerhalb ihres Blocks</source>
        <translation>data outside their block</translation>
    </message>
    <message>
        <source>ungültige Zahl</source>
        <translation>invalid number</translation>
    </message>
    <message>
        <source>Dreiecksliste fehlt</source>
        <translation>triangle list missing</translation>
    </message>
    <message>
        <source>unerwarteter Indextyp</source>
        <translation>unexpected index type</translation>
    </message>
    <message>
        <source>unvollständiges Dreieck</source>
        <translation>incomplete triangle</translation>
    </message>
    <message>
        <source>zu viele Dreiecke</source>
        <translation>too many triangles</translation>
    </message>
    <message>
        <source>Index außerhalb der Eckpunkte</source>
        <translation>index outside the vertices</translation>
    </message>
    <message>
        <source>die Datei ist zu groß</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>keine glTF-Binärdatei</source>
        <translation>not a binary glTF file</translation>
    </message>
    <message>
        <source>falsche Länge oder Version</source>
        <translation>wrong length or version</translation>
    </message>
    <message>
        <source>nicht lesbar</source>
        <translation>not readable</translation>
    </message>
    <message>
        <source>Daten außerhalb der Datei</source>
        <translation>data outside the file</translation>
    </message>
    <message>
        <source>kein Netz</source>
        <translation>no mesh</translation>
    </message>
    <message>
        <source>unerwarteter Aufbau</source>
        <translation>unexpected structure</translation>
    </message>
    <message>
        <source>Arbeitskopie passt nicht</source>
        <translation>work copy does not match</translation>
    </message>
    <message>
        <source>keine Dreiecke</source>
        <translation>no triangles</translation>
    </message>
    <message>
        <source>zu viele Eckpunkte</source>
        <translation>too many vertices</translation>
    </message>
    <message>
        <source>Normalen passen nicht</source>
        <translation>normals do not match</translation>
    </message>
    <message>
        <source>Texturkoordinaten passen nicht</source>
        <translation>texture coordinates do not match</translation>
    </message>
</context>
<context>
    <name>CustomCatalog</name>
    <message>
        <source>Die Größe des Modells muss je Richtung über 0 und höchstens 500 m liegen.</source>
        <translation>The model&apos;s size must be above 0 and at most 500 m in each direction.</translation>
    </message>
    <message>
        <source>Das Modell braucht einen Namen.</source>
        <translation>The model needs a name.</translation>
    </message>
    <message>
        <source>Die Modelldatei fehlt.</source>
        <translation>The model file is missing.</translation>
    </message>
    <message>
        <source>Das Modell enthält keine Dreiecke.</source>
        <translation>The model contains no triangles.</translation>
    </message>
    <message>
        <source>Eigenes Modell „%1“ wird als Quader gezeigt. %2</source>
        <translation>Own model “%1” is shown as a box. %2</translation>
    </message>
</context>
<context>
    <name>Defaults</name>
    <message>
        <source>Neuer Aufbau</source>
        <translation>New setup</translation>
    </message>
    <message>
        <source>Raum %1</source>
        <translation>Room %1</translation>
    </message>
    <message>
        <source>Neuer Raum</source>
        <translation>New room</translation>
    </message>
    <message>
        <source>Neuer Eventaufbau</source>
        <translation>New event setup</translation>
    </message>
    <message>
        <source>Stromkreis 1</source>
        <translation>Circuit 1</translation>
    </message>
    <message>
        <source>Planstand</source>
        <translation>Plan state</translation>
    </message>
</context>
<context>
    <name>DisplayOptionsPanel</name>
    <message>
        <source>Darstellung</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Detailansicht</source>
        <translation>Detail View</translation>
    </message>
    <message>
        <source>Zeigt die Lichtwirkung der platzierten Leuchten im Einzelraum.</source>
        <translation>Shows the light of the placed fixtures in the single room.</translation>
    </message>
    <message>
        <source>Haze · sichtbare Lichtkegel</source>
        <translation>Haze · visible light beams</translation>
    </message>
    <message>
        <source>Haze-Dichte</source>
        <translation>Haze density</translation>
    </message>
    <message>
        <source>Deckenlicht aktiv – im Raum sind keine eingeschalteten Leuchten.</source>
        <translation>Ceiling light on – no fixture in the room is switched on.</translation>
    </message>
    <message>
        <source>Beschriftung</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Rettungswege</source>
        <translation>Escape routes</translation>
    </message>
    <message>
        <source>Im Grundriss: Beschriftung mit den Namen der Gäste an ihren Plätzen; Rettungswege mit den fünf längsten Wegen, Ausgängen in Grün und Reihen mit Befund in Rot.</source>
        <translation>In the floor plan: labels with the guests&apos; names at their seats; escape routes with the five longest routes, exits in green and rows with findings in red.</translation>
    </message>
    <message>
        <source>Ambient und Haze werden in der 3D-Einzelraumansicht dargestellt.</source>
        <translation>Ambient and haze are shown in the 3D single-room view.</translation>
    </message>
    <message>
        <source>Feine Modellkanten · 1024-px-Materialien · 4K-Schatten · bis 8× Kantenglättung. Studio benötigt mehr GPU-Leistung und Speicher.</source>
        <translation>Fine model edges · 1024 px materials · 4K shadows · up to 8× anti-aliasing. Studio needs more GPU power and memory.</translation>
    </message>
    <message>
        <source>Materialstrukturen, Metallreflexionen und Kontaktschatten.</source>
        <translation>Material textures, metal reflections and contact shadows.</translation>
    </message>
</context>
<context>
    <name>DxfReader</name>
    <message>
        <source>Der Hallenplan enthält ungültige Koordinaten (keine Zahl oder unvorstellbar groß).</source>
        <translation>The hall plan holds invalid coordinates (not a number or unimaginably large).</translation>
    </message>
    <message>
        <source>Der Hallenplan ist zu groß: mehr als 40 Millionen Linien nach dem Auflösen der Blöcke.</source>
        <translation>The hall plan is too large: more than 40 million lines after resolving the blocks.</translation>
    </message>
    <message>
        <source>Der Block „%1“ fügt sich selbst ein; der Hallenplan kann nicht gelesen werden.</source>
        <translation>The block “%1” inserts itself; the hall plan cannot be read.</translation>
    </message>
    <message>
        <source>Binäre DXF-Dateien können nicht gelesen werden. Bitte die Zeichnung als ASCII-DXF speichern.</source>
        <translation>Binary DXF files cannot be read. Please save the drawing as ASCII DXF.</translation>
    </message>
    <message>
        <source>Die Datei ist keine DXF-Datei.</source>
        <translation>The file is not a DXF file.</translation>
    </message>
    <message>
        <source>Die DXF-Datei ist unvollständig: sie endet vor dem Dateiende-Eintrag (abgeschnitten?).</source>
        <translation>The DXF file is incomplete: it ends before its end-of-file entry (cut off?).</translation>
    </message>
    <message>
        <source>Die DXF-Datei konnte nicht gelesen werden.</source>
        <translation>The DXF file could not be read.</translation>
    </message>
    <message>
        <source>Die DXF-Datei ist fehlerhaft und konnte nicht gelesen werden.</source>
        <translation>The DXF file is faulty and could not be read.</translation>
    </message>
</context>
<context>
    <name>EditorStore</name>
    <message numerus="yes">
        <source>%n Hinweise – geometrische Planungsprüfung</source>
        <translation>
            <numerusform>%n note – geometric planning check</numerusform>
            <numerusform>%n notes – geometric planning check</numerusform>
        </translation>
    </message>
    <message>
        <source>Lokal bereit</source>
        <translation>Ready locally</translation>
    </message>
    <message>
        <source>Alle Etagen</source>
        <translation>All floors</translation>
    </message>
    <message>
        <source>Rückgängig: %1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>Wiederhergestellt: %1</source>
        <translation>Redone: %1</translation>
    </message>
</context>
<context>
    <name>EscapePlan</name>
    <message>
        <source>Bestuhlungs- und Rettungswegeplan</source>
        <translation>Seating and escape route plan</translation>
    </message>
    <message>
        <source>%1 · %2 · Maßstab 1:%3</source>
        <translation>%1 · %2 · scale 1:%3</translation>
    </message>
    <message>
        <source>Ausgang %1 m</source>
        <translation>Exit %1 m</translation>
    </message>
    <message>
        <source>Kapazität</source>
        <translation>Capacity</translation>
    </message>
    <message>
        <source>Regelwerk</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Besucher</source>
        <translation>Visitors</translation>
    </message>
    <message>
        <source>Sitzplätze</source>
        <translation>Seats</translation>
    </message>
    <message>
        <source>Rollstuhlplätze</source>
        <translation>Wheelchair places</translation>
    </message>
    <message>
        <source>Ausgänge</source>
        <translation>Exits</translation>
    </message>
    <message>
        <source>Ausgangsbreite</source>
        <translation>Exit width</translation>
    </message>
    <message>
        <source>erforderlich</source>
        <translation>required</translation>
    </message>
    <message>
        <source>Längster Rettungsweg</source>
        <translation>Longest escape route</translation>
    </message>
    <message>
        <source>zulässig</source>
        <translation>allowed</translation>
    </message>
    <message>
        <source>Die Versammlungsstättenverordnung gilt nicht (höchstens %1 Besucher).</source>
        <translation>The places-of-assembly regulation does not apply (at most %1 visitors).</translation>
    </message>
    <message>
        <source>Keine Befunde</source>
        <translation>No findings</translation>
    </message>
    <message>
        <source>Befunde: %1</source>
        <translation>Findings: %1</translation>
    </message>
    <message>
        <source>Dieser Raum kann nicht gezeichnet werden: Breite und Tiefe müssen endliche Werte über 0 m sein.</source>
        <translation>This room cannot be drawn: width and depth must be finite values above 0 m.</translation>
    </message>
    <message>
        <source>Das Regelwerk „%1“ des Projekts gibt es nicht.</source>
        <translation>The project&apos;s rule set “%1” does not exist.</translation>
    </message>
</context>
<context>
    <name>Exports</name>
    <message>
        <source>Die Ansicht ist noch nicht bereit.</source>
        <translation>The view is not ready yet.</translation>
    </message>
    <message>
        <source>PDF konnte nicht erstellt werden.</source>
        <translation>The PDF could not be created.</translation>
    </message>
    <message>
        <source>Projekt als JSON exportiert</source>
        <translation>Project exported as JSON</translation>
    </message>
    <message>
        <source>Materialliste exportiert</source>
        <translation>Material list exported</translation>
    </message>
    <message>
        <source>DXF in Millimetern exportiert</source>
        <translation>DXF exported in millimetres</translation>
    </message>
    <message>
        <source>Aufbauplan als PDF exportiert</source>
        <translation>Setup plan exported as PDF</translation>
    </message>
    <message>
        <source>Bestuhlungs- und Rettungswegeplan exportiert</source>
        <translation>Seating and escape route plan exported</translation>
    </message>
</context>
<context>
    <name>FileIO</name>
    <message>
        <source>Der Ordner für „%1“ existiert nicht.</source>
        <translation>The folder for “%1” does not exist.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ konnte nicht geöffnet werden, da sie nicht existiert.</source>
        <translation>The file “%1” could not be opened because it does not exist.</translation>
    </message>
    <message>
        <source>Keine Berechtigung für die Datei „%1“.</source>
        <translation>No permission for the file “%1”.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ ist ein Ordner.</source>
        <translation>The file “%1” is a folder.</translation>
    </message>
    <message>
        <source>Auf dem Datenträger ist nicht genug Platz für „%1“.</source>
        <translation>There is not enough space on the drive for “%1”.</translation>
    </message>
    <message>
        <source>Der Datenträger für „%1“ ist schreibgeschützt.</source>
        <translation>The drive for “%1” is write-protected.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ konnte nicht geschrieben werden (%2).</source>
        <translation>The file “%1” could not be written (%2).</translation>
    </message>
    <message>
        <source>Die Datei „%1“ konnte nicht gelesen werden (%2).</source>
        <translation>The file “%1” could not be read (%2).</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Automatisches Sichern: %1</source>
        <translation>Automatic saving: %1</translation>
    </message>
    <message>
        <source>Lokale Rettungskopie gesichert</source>
        <translation>Local recovery copy saved</translation>
    </message>
    <message>
        <source>Lokal automatisch gesichert</source>
        <translation>Saved automatically on this computer</translation>
    </message>
    <message>
        <source>Kovela-Projekte zusammenführen</source>
        <translation>Merge Kovela projects</translation>
    </message>
    <message>
        <source>Kovela-Projekt öffnen</source>
        <translation>Open Kovela project</translation>
    </message>
    <message>
        <source>Projekt zusammengeführt</source>
        <translation>Project merged</translation>
    </message>
    <message>
        <source>Benannter Stand gesichert</source>
        <translation>Named version saved</translation>
    </message>
    <message>
        <source>Vor Wiederherstellung</source>
        <translation>Before restoring</translation>
    </message>
    <message>
        <source>Version wiederhergestellt</source>
        <translation>Version restored</translation>
    </message>
</context>
<context>
    <name>GltfExport</name>
    <message>
        <source>Eine Textur konnte nicht in das 3-D-Modell geschrieben werden.</source>
        <translation>A texture could not be written into the 3-D model.</translation>
    </message>
    <message>
        <source>Das 3-D-Modell konnte nicht geschrieben werden.</source>
        <translation>The 3-D model could not be written.</translation>
    </message>
    <message>
        <source>Das Projekt hat keinen Raum.</source>
        <translation>The project has no room.</translation>
    </message>
    <message>
        <source>Der Raum „%1“ ist nicht im Projekt.</source>
        <translation>The room “%1” is not in the project.</translation>
    </message>
    <message>
        <source>Im Geschoss %1 liegt kein Raum.</source>
        <translation>There is no room on floor %1.</translation>
    </message>
</context>
<context>
    <name>GuestCsv</name>
    <message>
        <source>Die Datei ist zu groß für eine Gästeliste (höchstens 20 MB).</source>
        <translation>The file is too large for a guest list (at most 20 MB).</translation>
    </message>
    <message>
        <source>Die Datei ist keine Gästeliste: sie enthält Binärdaten. Bitte als CSV oder TSV (Text) speichern.</source>
        <translation>The file is not a guest list: it holds binary data. Please save it as CSV or TSV (text).</translation>
    </message>
    <message>
        <source>Zeile %1 ist zu lang (höchstens 1 MB je Zeile). Ist das wirklich eine Gästeliste?</source>
        <translation>Line %1 is too long (at most 1 MB per line). Is this really a guest list?</translation>
    </message>
    <message>
        <source>Ein Anführungszeichen in Zeile %1 wird nicht geschlossen.</source>
        <translation>A quotation mark in line %1 is never closed.</translation>
    </message>
    <message>
        <source>Die Datei enthält keine Zeilen.</source>
        <translation>The file holds no lines.</translation>
    </message>
    <message>
        <source>Keine Spalte mit Namen: bitte einer Spalte „Vorname“, „Nachname“ oder „Name“ zuordnen.</source>
        <translation>No column with names: please assign a column to “Vorname”, “Nachname” or “Name”.</translation>
    </message>
    <message>
        <source>(ignorieren)</source>
        <translation>(ignore)</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Nachname</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Gruppe</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Menü</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Tisch</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Platz</source>
        <translation>Seat</translation>
    </message>
    <message>
        <source>Notiz</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Zusage</source>
        <translation>RSVP</translation>
    </message>
    <message>
        <source>Firma: %1</source>
        <translation>Company: %1</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Gesamt</source>
        <translation>Total</translation>
    </message>
</context>
<context>
    <name>GuestList</name>
    <message>
        <source>ohne Menü</source>
        <translation>no menu</translation>
    </message>
    <message>
        <source>ohne Tisch</source>
        <translation>no table</translation>
    </message>
</context>
<context>
    <name>GuestOperations</name>
    <message>
        <source>Gast hinzugefügt</source>
        <translation>Guest added</translation>
    </message>
    <message>
        <source>Gast geändert</source>
        <translation>Guest changed</translation>
    </message>
    <message numerus="yes">
        <source>%n Gäste gelöscht</source>
        <translation>
            <numerusform>%n guest deleted</numerusform>
            <numerusform>%n guests deleted</numerusform>
        </translation>
    </message>
    <message>
        <source>Gäste können nur Sitzplätzen und Tischen zugewiesen werden.</source>
        <translation>Guests can only be assigned to seats and tables.</translation>
    </message>
    <message>
        <source>Gast zugewiesen</source>
        <translation>Guest assigned</translation>
    </message>
    <message>
        <source>Zuweisung aufgehoben</source>
        <translation>Assignment removed</translation>
    </message>
    <message>
        <source>Automatisch platziert</source>
        <translation>Placed automatically</translation>
    </message>
    <message numerus="yes">
        <source>Automatisch platziert · %n Gäste ohne Platz</source>
        <translation>
            <numerusform>Placed automatically · %n guest without a seat</numerusform>
            <numerusform>Placed automatically · %n guests without a seat</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Gäste importiert</source>
        <translation>
            <numerusform>%n guest imported</numerusform>
            <numerusform>%n guests imported</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GuestPdf</name>
    <message>
        <source>Sitzplan · %1</source>
        <translation>Seating plan · %1</translation>
    </message>
    <message>
        <source>Dieser Raum kann nicht gezeichnet werden.</source>
        <translation>This room cannot be drawn.</translation>
    </message>
    <message>
        <source>%1 von %2 Gästen mit Platz · Namen in alphabetischer Folge im Verzeichnis „Wer sitzt wo“</source>
        <translation>%1 of %2 guests with a seat · names in alphabetical order in the “Who sits where” list</translation>
    </message>
    <message>
        <source>Wer sitzt wo</source>
        <translation>Who sits where</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Gruppe</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Tisch</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Platz</source>
        <translation>Seat</translation>
    </message>
    <message>
        <source>abgesagt</source>
        <translation>declined</translation>
    </message>
    <message>
        <source>ohne Platz</source>
        <translation>without a seat</translation>
    </message>
    <message>
        <source>1 Gast</source>
        <translation>1 guest</translation>
    </message>
    <message>
        <source>%1 Gäste</source>
        <translation>%1 guests</translation>
    </message>
    <message>
        <source>Tischlisten</source>
        <translation>Table lists</translation>
    </message>
    <message>
        <source>Verpflegung · Menüs je Tisch</source>
        <translation>Catering · menus per table</translation>
    </message>
    <message>
        <source>Menü</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Gesamt</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Keine Gäste im Projekt.</source>
        <translation>No guests in the project.</translation>
    </message>
</context>
<context>
    <name>GuestsPage</name>
    <message>
        <source>Gäste importieren</source>
        <translation>Import guests</translation>
    </message>
    <message>
        <source>Zeichensatz %1 · %2 Zeilen · Spalten zuordnen:</source>
        <translation>Encoding %1 · %2 rows · assign the columns:</translation>
    </message>
    <message>
        <source>Vorschau</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Spalte „%1“</source>
        <translation>Column “%1”</translation>
    </message>
    <message>
        <source>Dubletten trotzdem übernehmen</source>
        <translation>Import duplicates anyway</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Dubletten (gleicher Name und gleiche Gruppe): %1</source>
        <translation>Duplicates (same name and same group): %1</translation>
    </message>
    <message>
        <source>Gäste</source>
        <translation>Guests</translation>
    </message>
    <message>
        <source>Gäste suchen</source>
        <translation>Search guests</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Gästeliste</source>
        <translation>Guest list</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Gruppe</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Menü</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Zusage</source>
        <translation>RSVP</translation>
    </message>
    <message>
        <source>Tisch</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Platz</source>
        <translation>Seat</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Nachname</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Notiz</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Hinzufügen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Ändern</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Zuweisen</source>
        <translation>Assign</translation>
    </message>
    <message>
        <source>Zuweisung aufheben</source>
        <translation>Unassign</translation>
    </message>
    <message>
        <source>Automatisch platzieren</source>
        <translation>Place automatically</translation>
    </message>
    <message>
        <source>Importieren …</source>
        <translation>Import …</translation>
    </message>
    <message>
        <source>Exportieren …</source>
        <translation>Export …</translation>
    </message>
    <message>
        <source>Meldung</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Bitte einen Vor- oder Nachnamen eingeben.</source>
        <translation>Please enter a first or last name.</translation>
    </message>
    <message>
        <source>Im Plan einen Sitzplatz oder Tisch auswählen.</source>
        <translation>Select a seat or table in the plan.</translation>
    </message>
    <message>
        <source>Gästeliste importieren</source>
        <translation>Import guest list</translation>
    </message>
    <message>
        <source>Gästelisten (*.csv *.tsv *.txt)</source>
        <translation>Guest lists (*.csv *.tsv *.txt)</translation>
    </message>
    <message>
        <source>Gästeliste exportieren</source>
        <translation>Export guest list</translation>
    </message>
    <message>
        <source>Gäste.csv</source>
        <translation>Guests.csv</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Alle Gäste</source>
        <translation>All guests</translation>
    </message>
    <message>
        <source>Ohne Platz</source>
        <translation>Without a seat</translation>
    </message>
    <message>
        <source>Zusage: %1</source>
        <translation>RSVP: %1</translation>
    </message>
    <message>
        <source>Gruppe: %1</source>
        <translation>Group: %1</translation>
    </message>
    <message>
        <source>Menü: %1</source>
        <translation>Menu: %1</translation>
    </message>
    <message>
        <source>Gästeliste gesichert</source>
        <translation>Guest list saved</translation>
    </message>
    <message numerus="yes">
        <source>%n Gäste erkannt</source>
        <translation>
            <numerusform>%n guest recognised</numerusform>
            <numerusform>%n guests recognised</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> · %n Zeilen ohne Namen</source>
        <translation>
            <numerusform> · %n row without a name</numerusform>
            <numerusform> · %n rows without a name</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> · %n Tische oder Plätze nicht im Plan</source>
        <translation>
            <numerusform> · %n table or seat not in the plan</numerusform>
            <numerusform> · %n tables or seats not in the plan</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Gäste ohne Platz</source>
        <translation>
            <numerusform>%n guest without a seat</numerusform>
            <numerusform>%n guests without a seat</numerusform>
        </translation>
    </message>
    <message>
        <source>offen</source>
        <translation>open</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
    <message>
        <source>ohne Platz</source>
        <translation>without a seat</translation>
    </message>
</context>
<context>
    <name>InspectorPanel</name>
    <message>
        <source>Eigenschaften</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>EIGENSCHAFTEN</source>
        <translation>PROPERTIES</translation>
    </message>
    <message>
        <source>RAUM &amp; PROJEKT</source>
        <translation>ROOM &amp; PROJECT</translation>
    </message>
    <message numerus="yes">
        <source>%n Objekte</source>
        <translation>
            <numerusform>%n object</numerusform>
            <numerusform>%n objects</numerusform>
        </translation>
    </message>
    <message>
        <source>Träger fehlt</source>
        <translation>Support missing</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>L-Form</source>
        <translation>L shape</translation>
    </message>
    <message>
        <source>U-Form</source>
        <translation>U shape</translation>
    </message>
    <message>
        <source>Freie Kontur</source>
        <translation>Free outline</translation>
    </message>
</context>
<context>
    <name>InspectorSections</name>
    <message>
        <source>Bezeichnung</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Maße</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Tiefe</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Unterkante</source>
        <translation>Bottom edge</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Distanzstange</source>
        <translation>Spacer pole</translation>
    </message>
    <message>
        <source>Leuchte</source>
        <translation>Fixture</translation>
    </message>
    <message>
        <source>Lichtfarbe</source>
        <translation>Light colour</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Abstrahlwinkel</source>
        <translation>Beam angle</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Pan</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>Tilt</translation>
    </message>
    <message>
        <source>Neigung</source>
        <translation>Tilt angle</translation>
    </message>
    <message>
        <source>Darstellung</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Fester Einbau</source>
        <translation>Fixed installation</translation>
    </message>
    <message>
        <source>Gesperrt</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>Stehplatzfläche</source>
        <translation>Standing area</translation>
    </message>
    <message>
        <source>Notiz</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Gruppieren</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Auflösen</source>
        <translation>Ungroup</translation>
    </message>
    <message>
        <source>Auswahl löschen</source>
        <translation>Delete selection</translation>
    </message>
    <message>
        <source>Raumhöhe</source>
        <translation>Room height</translation>
    </message>
    <message>
        <source>Boden</source>
        <translation>Floor colour</translation>
    </message>
    <message>
        <source>Raum</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>Geschoss</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>Raum duplizieren</source>
        <translation>Duplicate room</translation>
    </message>
    <message>
        <source>Objekte im Raum</source>
        <translation>Objects in the room</translation>
    </message>
    <message>
        <source>Im Raum suchen …</source>
        <translation>Search the room …</translation>
    </message>
</context>
<context>
    <name>JsonIO</name>
    <message>
        <source>Nicht endliche Zahl</source>
        <translation>Number not finite</translation>
    </message>
</context>
<context>
    <name>MaterialList</name>
    <message>
        <source>Bezeichnung</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Menge</source>
        <translation>Quantity</translation>
    </message>
</context>
<context>
    <name>MenuBar</name>
    <message>
        <source>Kovela</source>
        <translation>Kovela</translation>
    </message>
    <message>
        <source>Über Kovela</source>
        <translation>About Kovela</translation>
    </message>
    <message>
        <source>Einstellungen …</source>
        <translation>Settings …</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Kovela ausblenden</source>
        <translation>Hide Kovela</translation>
    </message>
    <message>
        <source>Kovela beenden</source>
        <translation>Quit Kovela</translation>
    </message>
    <message>
        <source>Ablage</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Neues Projekt</source>
        <translation>New Project</translation>
    </message>
    <message>
        <source>Öffnen …</source>
        <translation>Open …</translation>
    </message>
    <message>
        <source>Projektvorlagen …</source>
        <translation>Project Templates …</translation>
    </message>
    <message>
        <source>Lokale Projekte …</source>
        <translation>Local Projects …</translation>
    </message>
    <message>
        <source>Sichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Sichern unter …</source>
        <translation>Save As …</translation>
    </message>
    <message>
        <source>Projekte zusammenführen …</source>
        <translation>Merge Projects …</translation>
    </message>
    <message>
        <source>Hallenplan importieren …</source>
        <translation>Import Hall Plan …</translation>
    </message>
    <message>
        <source>JSON exportieren …</source>
        <translation>Export JSON …</translation>
    </message>
    <message>
        <source>Aufbauplan als PDF …</source>
        <translation>Setup Plan as PDF …</translation>
    </message>
    <message>
        <source>Ansicht als PNG …</source>
        <translation>View as PNG …</translation>
    </message>
    <message>
        <source>Materialliste als CSV …</source>
        <translation>Material List as CSV …</translation>
    </message>
    <message>
        <source>Grundriss als DXF …</source>
        <translation>Floor Plan as DXF …</translation>
    </message>
    <message>
        <source>Bestuhlungs- und Rettungswegeplan als PDF …</source>
        <translation>Seating and Escape Route Plan as PDF …</translation>
    </message>
    <message>
        <source>Fenster schließen</source>
        <translation>Close Window</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Wiederherstellen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Ausschneiden</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Einfügen</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Duplizieren</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Alles auswählen</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Gruppieren</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Gruppe auflösen</source>
        <translation>Ungroup</translation>
    </message>
    <message>
        <source>Sperren oder entsperren</source>
        <translation>Lock or Unlock</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Grundriss</source>
        <translation>Floor Plan</translation>
    </message>
    <message>
        <source>Gebäude</source>
        <translation>Building</translation>
    </message>
    <message>
        <source>Einpassen</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Raster einblenden</source>
        <translation>Show Grid</translation>
    </message>
    <message>
        <source>Wände einblenden</source>
        <translation>Show Walls</translation>
    </message>
    <message>
        <source>Andocken</source>
        <translation>Snap</translation>
    </message>
    <message>
        <source>Detailansicht</source>
        <translation>Detail View</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Ambient</translation>
    </message>
    <message>
        <source>Haze</source>
        <translation>Haze</translation>
    </message>
    <message>
        <source>Vollbild</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>Projekt</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Raum hinzufügen</source>
        <translation>Add Room</translation>
    </message>
    <message>
        <source>Geschoss hinzufügen</source>
        <translation>Add Floor</translation>
    </message>
    <message>
        <source>Versionshistorie …</source>
        <translation>Version History …</translation>
    </message>
    <message>
        <source>Projektprüfung …</source>
        <translation>Project Check …</translation>
    </message>
    <message>
        <source>Werkzeuge</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Befehl suchen …</source>
        <translation>Find Command …</translation>
    </message>
    <message>
        <source>Bestuhlung …</source>
        <translation>Seating …</translation>
    </message>
    <message>
        <source>Materialbedarf …</source>
        <translation>Materials Needed …</translation>
    </message>
    <message>
        <source>Stromplanung …</source>
        <translation>Power Planning …</translation>
    </message>
    <message>
        <source>Aufbauaufgaben …</source>
        <translation>Setup Tasks …</translation>
    </message>
    <message>
        <source>Gäste …</source>
        <translation>Guests …</translation>
    </message>
    <message>
        <source>Fenster</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Minimieren</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Alle nach vorne</source>
        <translation>Bring All to Front</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Kovela Hilfe</source>
        <translation>Kovela Help</translation>
    </message>
    <message>
        <source>Changelog anzeigen</source>
        <translation>Show Changelog</translation>
    </message>
    <message>
        <source>Native Raum- und Eventplanung für Linux
Build %1 · Entwicklungsstand
Erster Releasekandidat: 1.0.0</source>
        <translation>Native room and event planning for Linux
Build %1 · development state
First release candidate: 1.0.0</translation>
    </message>
    <message>
        <source>Menüleiste</source>
        <translation>Menu bar</translation>
    </message>
    <message>
        <source>Eigenes Modell importieren …</source>
        <translation>Import Own Model …</translation>
    </message>
    <message>
        <source>3-D-Modell (glTF) …</source>
        <translation>3-D Model (glTF) …</translation>
    </message>
    <message>
        <source>Sprache gewechselt</source>
        <translation>Language changed</translation>
    </message>
</context>
<context>
    <name>ModelExport</name>
    <message>
        <source>3-D-Modell (glTF) exportiert</source>
        <translation>3-D model (glTF) exported</translation>
    </message>
</context>
<context>
    <name>ModelImport</name>
    <message>
        <source>Kein Platz für den Import: %1</source>
        <translation>No room for the import: %1</translation>
    </message>
    <message>
        <source>Der Modellimport kann nicht starten (%1).</source>
        <translation>The model import cannot start (%1).</translation>
    </message>
    <message>
        <source>Der Import von „%1“ dauerte länger als %2 s und wurde abgebrochen.</source>
        <translation>The import of “%1” took longer than %2 s and was stopped.</translation>
    </message>
    <message>
        <source>Der Import von „%1“ ist abgestürzt; die Datei kann nicht gelesen werden.</source>
        <translation>The import of “%1” crashed; the file cannot be read.</translation>
    </message>
    <message>
        <source>Der Import von „%1“ ist fehlgeschlagen.</source>
        <translation>The import of “%1” failed.</translation>
    </message>
    <message>
        <source>Das umgewandelte Modell ist zu groß.</source>
        <translation>The converted model is too large.</translation>
    </message>
    <message>
        <source>„%1“ ist zu groß für ein Projekt: Original und Umwandlung dürfen zusammen höchstens 120 MB groß sein.</source>
        <translation>“%1” is too large for a project: the original and the conversion together may be at most 120 MB.</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß.</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>„%1“ ist keine lesbare Datei.</source>
        <translation>“%1” is not a readable file.</translation>
    </message>
    <message>
        <source>„%1“ ist zu groß; Modelle dürfen höchstens 1 GB groß sein.</source>
        <translation>“%1” is too large; models may be at most 1 GB.</translation>
    </message>
</context>
<context>
    <name>ModelLibrary</name>
    <message>
        <source>Die Modelldatei fehlt.</source>
        <translation>The model file is missing.</translation>
    </message>
</context>
<context>
    <name>ModelOperations</name>
    <message>
        <source>Das Modell „%1“ wird noch umgewandelt. Ein weiteres Modell kann erst danach importiert werden.</source>
        <translation>The model “%1” is still being converted. Another model can be imported only once it is done.</translation>
    </message>
    <message>
        <source>Modell „%1“ wird umgewandelt …</source>
        <translation>Converting model “%1” …</translation>
    </message>
</context>
<context>
    <name>OwnModelDialog</name>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>in</source>
        <translation>in</translation>
    </message>
    <message>
        <source>Eigenes Modell importieren</source>
        <translation>Import Own Model</translation>
    </message>
    <message>
        <source>Vorschau</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Keine Vorschau (OpenGL fehlt)</source>
        <translation>No preview (OpenGL is missing)</translation>
    </message>
    <message>
        <source>Gemessen: %1 × %2 × %3 (B × T × H) in Einheiten der Datei, %4 Dreiecke</source>
        <translation>Measured: %1 × %2 × %3 (W × D × H) in units of the file, %4 triangles</translation>
    </message>
    <message>
        <source>Gemessene Größe</source>
        <translation>Measured size</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Kategorie</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Einheit der Datei</source>
        <translation>Unit of the file</translation>
    </message>
    <message>
        <source>Einheit der Datei (vermutet)</source>
        <translation>Unit of the file (guessed)</translation>
    </message>
    <message>
        <source>Breite (m)</source>
        <translation>Width (m)</translation>
    </message>
    <message>
        <source>Tiefe (m)</source>
        <translation>Depth (m)</translation>
    </message>
    <message>
        <source>Höhe (m)</source>
        <translation>Height (m)</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>PagePainter</name>
    <message>
        <source>Legende</source>
        <translation>Legend</translation>
    </message>
    <message numerus="yes">
        <source>… %n weitere (Materialliste)</source>
        <translation>
            <numerusform>… %n more (material list)</numerusform>
            <numerusform>… %n more (material list)</numerusform>
        </translation>
    </message>
    <message>
        <source>→ Teil %1/%2</source>
        <translation>→ part %1/%2</translation>
    </message>
</context>
<context>
    <name>PdfExportPage</name>
    <message>
        <source>Hochformat</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Querformat</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Ein Blatt je Raum</source>
        <translation>One sheet per room</translation>
    </message>
    <message>
        <source>Ein Blatt je Etage</source>
        <translation>One sheet per floor</translation>
    </message>
    <message>
        <source>Standard (1:100 · 2ⁿ)</source>
        <translation>Standard (1:100 · 2ⁿ)</translation>
    </message>
    <message>
        <source>automatisch</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>Name im Schriftfeld der Pläne</source>
        <translation>Name in the title block of the plans</translation>
    </message>
    <message>
        <source>Planer</source>
        <translation>Planner</translation>
    </message>
    <message>
        <source>PDF-Export</source>
        <translation>PDF Export</translation>
    </message>
    <message>
        <source>Papier</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Ausrichtung</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Maßstab</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Seiten</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Beschriftung</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Materialliste</source>
        <translation>Material list</translation>
    </message>
    <message>
        <source>Vorschau der ersten Seite</source>
        <translation>Preview of the first page</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Exportieren …</source>
        <translation>Export …</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Steht im Schriftfeld jedes Plans, den Kovela als PDF ausgibt.</source>
        <translation>Appears in the title block of every plan Kovela writes as a PDF.</translation>
    </message>
</context>
<context>
    <name>PdfPlan</name>
    <message>
        <source>Maßstab 1:%1 · %2 × %3 m · %4 m² · Höhe %5 m</source>
        <translation>Scale 1:%1 · %2 × %3 m · %4 m² · height %5 m</translation>
    </message>
    <message numerus="yes">
        <source>%n Räume</source>
        <translation>
            <numerusform>%n room</numerusform>
            <numerusform>%n rooms</numerusform>
        </translation>
    </message>
    <message>
        <source>Kovela %1 · feste Einbauten ausgenommen</source>
        <translation>Kovela %1 · fixed installations excluded</translation>
    </message>
    <message numerus="yes">
        <source>%n Beschriftungen ausgelassen (kein Platz)</source>
        <translation>
            <numerusform>%n label left out (no space)</numerusform>
            <numerusform>%n labels left out (no space)</numerusform>
        </translation>
    </message>
    <message>
        <source>Dieses Geschoss kann nicht gezeichnet werden: kein Raum hat eine endliche Breite und Tiefe über 0 m.</source>
        <translation>This floor cannot be drawn: no room has a finite width and depth above 0 m.</translation>
    </message>
    <message>
        <source>Dieser Raum kann nicht gezeichnet werden: Breite und Tiefe müssen endliche Werte über 0 m sein.</source>
        <translation>This room cannot be drawn: width and depth must be finite values above 0 m.</translation>
    </message>
    <message>
        <source>Drucken bei 100 % · äußere Modellumrisse · Planungsstand ohne fachliche Freigabe</source>
        <translation>Print at 100 % · outer model outlines · planning state without professional approval</translation>
    </message>
    <message>
        <source>%1/%2 von %3×%4 (Zeile/Spalte)</source>
        <translation>%1/%2 of %3×%4 (row/column)</translation>
    </message>
    <message>
        <source>Materialliste · alle Räume</source>
        <translation>Material list · all rooms</translation>
    </message>
    <message>
        <source>Materialliste</source>
        <translation>Material list</translation>
    </message>
</context>
<context>
    <name>Placement</name>
    <message>
        <source>%1: im Plan klicken · Esc bricht ab</source>
        <translation>%1: click in the plan · Esc cancels</translation>
    </message>
    <message>
        <source>Auswahl gedreht</source>
        <translation>Selection rotated</translation>
    </message>
    <message>
        <source>Bereit</source>
        <translation>Ready</translation>
    </message>
</context>
<context>
    <name>PlanSceneView</name>
    <message>
        <source>3-D-Ansicht</source>
        <translation>3D view</translation>
    </message>
    <message>
        <source>Kontextmenü</source>
        <translation>Context menu</translation>
    </message>
    <message>
        <source>Duplizieren</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Gruppieren</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Gruppe auflösen</source>
        <translation>Ungroup</translation>
    </message>
    <message>
        <source>Sperren oder entsperren</source>
        <translation>Lock or Unlock</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Gebäudeansicht wird vorbereitet …</source>
        <translation>Preparing the building view …</translation>
    </message>
</context>
<context>
    <name>PlanWindow</name>
    <message>
        <source>Sichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Kovela-Projekt (*.kovela)</source>
        <translation>Kovela project (*.kovela)</translation>
    </message>
    <message>
        <source>%1-Datei (*.%2)</source>
        <translation>%1 file (*.%2)</translation>
    </message>
    <message>
        <source>Hallenplan importieren</source>
        <translation>Import hall plan</translation>
    </message>
    <message>
        <source>Hallenpläne (*.dxf *.DXF *.pdf *.PDF *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)</source>
        <translation>Hall plans (*.dxf *.DXF *.pdf *.PDF *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Seite der PDF-Datei (1 bis %1):</source>
        <translation>Page of the PDF file (1 to %1):</translation>
    </message>
    <message>
        <source>Hallenplan kalibrieren</source>
        <translation>Calibrate hall plan</translation>
    </message>
    <message>
        <source>Wahre Länge zwischen den beiden Punkten (m):</source>
        <translation>True length between the two points (m):</translation>
    </message>
    <message>
        <source>Kovela-Projekte (*.json *.kovela)</source>
        <translation>Kovela projects (*.json *.kovela)</translation>
    </message>
    <message>
        <source>Eigenes Modell importieren</source>
        <translation>Import Own Model</translation>
    </message>
    <message>
        <source>3-D-Modelle (*.glb *.gltf *.obj *.fbx *.dae *.3ds *.stl *.ply *.GLB *.GLTF *.OBJ *.FBX *.DAE *.3DS *.STL *.PLY)</source>
        <translation>3-D models (*.glb *.gltf *.obj *.fbx *.dae *.3ds *.stl *.ply *.GLB *.GLTF *.OBJ *.FBX *.DAE *.3DS *.STL *.PLY)</translation>
    </message>
</context>
<context>
    <name>PlanningArea</name>
    <message>
        <source>Plan</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Baukasten einblenden</source>
        <translation>Show catalogue</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Wiederherstellen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Eigenschaften einblenden</source>
        <translation>Show properties</translation>
    </message>
    <message>
        <source>Etage</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Darstellung</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Wände</source>
        <translation>Walls</translation>
    </message>
    <message>
        <source>Andocken</source>
        <translation>Snap</translation>
    </message>
    <message>
        <source>Ansicht einpassen</source>
        <translation>Fit view</translation>
    </message>
    <message>
        <source>Werkzeuge</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Auswahl</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Duplizieren</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>90 Grad drehen</source>
        <translation>Rotate 90 degrees</translation>
    </message>
    <message>
        <source>Gruppieren</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>OBJEKT PLATZIEREN</source>
        <translation>PLACE OBJECT</translation>
    </message>
    <message>
        <source>Klicken zum Platzieren · Esc abbrechen</source>
        <translation>Click to place · Esc to cancel</translation>
    </message>
    <message>
        <source>GEBÄUDEÜBERSICHT</source>
        <translation>BUILDING OVERVIEW</translation>
    </message>
    <message numerus="yes">
        <source>%n Bereiche</source>
        <translation>
            <numerusform>%n area</numerusform>
            <numerusform>%n areas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Etagen</source>
        <translation>
            <numerusform>%n floor</numerusform>
            <numerusform>%n floors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Objekte</source>
        <translation>
            <numerusform>%n object</numerusform>
            <numerusform>%n objects</numerusform>
        </translation>
    </message>
    <message>
        <source>RAUM</source>
        <translation>ROOM</translation>
    </message>
    <message>
        <source>%1 m²   ·   %2   ·   %3 m hoch</source>
        <translation>%1 m²   ·   %2   ·   %3 m high</translation>
    </message>
    <message numerus="yes">
        <source>%n ausgewählt</source>
        <translation>
            <numerusform>%n selected</numerusform>
            <numerusform>%n selected</numerusform>
        </translation>
    </message>
    <message>
        <source>Alle Etagen</source>
        <translation>All floors</translation>
    </message>
    <message>
        <source>Etage %1</source>
        <translation>Floor %1</translation>
    </message>
</context>
<context>
    <name>PlanningTools</name>
    <message>
        <source>Aufgabe hinzugefügt</source>
        <translation>Task added</translation>
    </message>
    <message>
        <source>Aufgabe aktualisiert</source>
        <translation>Task updated</translation>
    </message>
</context>
<context>
    <name>Project</name>
    <message>
        <source>Die Projektdatei ist größer als 200 MB.</source>
        <translation>The project file is larger than 200 MB.</translation>
    </message>
    <message>
        <source>Die Datei enthält kein Kovela-Projekt.</source>
        <translation>The file holds no Kovela project.</translation>
    </message>
    <message>
        <source>Raum- und Objektdaten fehlen.</source>
        <translation>Room and object data are missing.</translation>
    </message>
    <message>
        <source>Ungültige Raumgröße oder zu viele Objekte in %1.</source>
        <translation>Invalid room size or too many objects in %1.</translation>
    </message>
    <message>
        <source>Ungültige Geschoss- oder Gebäudedaten.</source>
        <translation>Invalid floor or building data.</translation>
    </message>
    <message>
        <source>Die Raumkontur in %1 überschneidet sich oder ist ungültig.</source>
        <translation>The room outline in %1 crosses itself or is invalid.</translation>
    </message>
    <message>
        <source>Ungültige Maße an %1.</source>
        <translation>Invalid dimensions on %1.</translation>
    </message>
    <message>
        <source>Zyklische Trägerverbindung an %1.</source>
        <translation>Circular support connection on %1.</translation>
    </message>
    <message>
        <source>Räume fehlen oder besitzen doppelte Kennungen.</source>
        <translation>Rooms are missing or have duplicate IDs.</translation>
    </message>
    <message>
        <source>Eine Objektkennung fehlt oder ist doppelt.</source>
        <translation>An object ID is missing or duplicated.</translation>
    </message>
</context>
<context>
    <name>Render</name>
    <message>
        <source>Die 3-D-Ansicht braucht OpenGL 3.3.</source>
        <translation>The 3-D view needs OpenGL 3.3.</translation>
    </message>
    <message>
        <source>Das Bild der 3-D-Ansicht konnte nicht angelegt werden.</source>
        <translation>The picture of the 3-D view could not be created.</translation>
    </message>
</context>
<context>
    <name>RenderQuality</name>
    <message>
        <source>Arbeit · schnell</source>
        <translation>Work · fast</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Studio · höchste Qualität</source>
        <translation>Studio · highest quality</translation>
    </message>
</context>
<context>
    <name>RoomObjectModel</name>
    <message>
        <source>Objekte im Raum</source>
        <translation>Objects in the room</translation>
    </message>
</context>
<context>
    <name>Rooms</name>
    <message>
        <source>Raum hinzugefügt</source>
        <translation>Room added</translation>
    </message>
    <message>
        <source>Raum dupliziert</source>
        <translation>Room duplicated</translation>
    </message>
    <message>
        <source>Geschoss hinzugefügt</source>
        <translation>Floor added</translation>
    </message>
    <message>
        <source>Raum geändert</source>
        <translation>Room changed</translation>
    </message>
    <message>
        <source>Projekt umbenannt</source>
        <translation>Project renamed</translation>
    </message>
    <message>
        <source>Eigenschaften geändert</source>
        <translation>Properties changed</translation>
    </message>
    <message>
        <source>Die Bestuhlung passt mit diesen Maßen nicht in den Raum.</source>
        <translation>The seating does not fit into the room with these dimensions.</translation>
    </message>
    <message numerus="yes">
        <source>%n Sitzplätze erstellt</source>
        <translation>
            <numerusform>%n seat created</numerusform>
            <numerusform>%n seats created</numerusform>
        </translation>
    </message>
    <message>
        <source>Vorlage ist ungültig.</source>
        <translation>The template is not valid.</translation>
    </message>
</context>
<context>
    <name>SeatingIndex</name>
    <message>
        <source>Tisch %1</source>
        <translation>Table %1</translation>
    </message>
    <message>
        <source>Platz %1</source>
        <translation>Seat %1</translation>
    </message>
</context>
<context>
    <name>SegmentedPicker</name>
    <message>
        <source>Prüfung</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Bestuhlung</source>
        <translation>Seating</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Strom</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Aufgaben</source>
        <translation>Tasks</translation>
    </message>
</context>
<context>
    <name>Selection</name>
    <message>
        <source>Objekte eingefügt</source>
        <translation>Objects pasted</translation>
    </message>
    <message numerus="yes">
        <source>%n Objekte kopiert</source>
        <translation>
            <numerusform>%n object copied</numerusform>
            <numerusform>%n objects copied</numerusform>
        </translation>
    </message>
    <message>
        <source>Auswahl gelöscht</source>
        <translation>Selection deleted</translation>
    </message>
    <message>
        <source>Auswahl gruppiert</source>
        <translation>Selection grouped</translation>
    </message>
    <message>
        <source>Gruppe aufgelöst</source>
        <translation>Group ungrouped</translation>
    </message>
    <message>
        <source>Objektsperre geändert</source>
        <translation>Object lock changed</translation>
    </message>
</context>
<context>
    <name>SelfCheck</name>
    <message>
        <source>Messevorlage erfolgreich geprüft</source>
        <translation>Trade fair template checked successfully</translation>
    </message>
    <message>
        <source>Native Ansicht fehlt</source>
        <translation>Native view missing</translation>
    </message>
    <message>
        <source>Bild fehlt</source>
        <translation>Picture missing</translation>
    </message>
    <message>
        <source>Darstellungsprüfung bestanden</source>
        <translation>Display check passed</translation>
    </message>
    <message>
        <source>Darstellungsprüfung: Hinweise im Bericht</source>
        <translation>Display check: notes in the report</translation>
    </message>
    <message>
        <source>Keine native Ansicht</source>
        <translation>No native view</translation>
    </message>
    <message>
        <source>Keine Aufnahme</source>
        <translation>No capture</translation>
    </message>
    <message>
        <source>Lichtstudio fehlt: Der Katalog enthält nicht %1.</source>
        <translation>Light studio missing: the catalogue does not contain %1.</translation>
    </message>
    <message>
        <source>Nativer Prüfablauf erfolgreich abgeschlossen</source>
        <translation>Native check run completed successfully</translation>
    </message>
</context>
<context>
    <name>StudioSheet</name>
    <message>
        <source>Projektvorlagen</source>
        <translation>Project Templates</translation>
    </message>
    <message>
        <source>Lokale Projekte</source>
        <translation>Local Projects</translation>
    </message>
    <message>
        <source>Planungswerkzeuge</source>
        <translation>Planning Tools</translation>
    </message>
    <message>
        <source>Arbeiten mit Kovela</source>
        <translation>Working with Kovela</translation>
    </message>
    <message>
        <source>Versionshistorie</source>
        <translation>Version history</translation>
    </message>
    <message>
        <source>Befehl suchen</source>
        <translation>Find command</translation>
    </message>
    <message>
        <source>PDF-Export</source>
        <translation>PDF Export</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Gäste</source>
        <translation>Guests</translation>
    </message>
    <message>
        <source>Automatisch gesicherte Entwürfe auf diesem Computer</source>
        <translation>Drafts saved automatically on this computer</translation>
    </message>
    <message>
        <source>Prüfen, bestuhlen und Material ermitteln</source>
        <translation>Check, seat and work out materials</translation>
    </message>
    <message>
        <source>Native Linux-App · Version %1</source>
        <translation>Native Linux app · version %1</translation>
    </message>
    <message>
        <source>Benannte lokale Planstände</source>
        <translation>Named local plan states</translation>
    </message>
    <message>
        <source>Aktionen und Werkzeuge</source>
        <translation>Actions and tools</translation>
    </message>
    <message>
        <source>Aufbauplan mit Schriftfeld, Legende und Beschriftung</source>
        <translation>Setup plan with title block, legend and labels</translation>
    </message>
    <message>
        <source>Angaben für Pläne und Exporte</source>
        <translation>Details for plans and exports</translation>
    </message>
    <message>
        <source>Gästeliste, Sitzplätze und Tischkarten</source>
        <translation>Guest list, seats and place cards</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Leeres Projekt</source>
        <translation>Empty project</translation>
    </message>
    <message>
        <source>Datei öffnen …</source>
        <translation>Open file …</translation>
    </message>
    <message numerus="yes">
        <source>%n Objekte</source>
        <translation>
            <numerusform>%n object</numerusform>
            <numerusform>%n objects</numerusform>
        </translation>
    </message>
    <message>
        <source>1. Raummaße rechts festlegen oder eine Vorlage öffnen.
2. Ein Objekt im Baukasten wählen, im Plan bewegen und mit einem Klick absetzen.
3. Objekt anklicken und ziehen. Eigenschaften rechts ändern und mit Enter übernehmen. Farben wirken sofort.
4. Mit Alt und Ziehen die Ansicht bewegen; mit dem Trackpad zoomen.
5. Als .kovela speichern oder ein JSON-Projekt der Web-App öffnen.</source>
        <translation>1. Set the room&apos;s dimensions on the right or open a template.
2. Choose an object in the catalogue, move it over the plan and drop it with a click.
3. Click an object and drag it. Change its properties on the right and confirm with Enter. Colours apply at once.
4. Move the view with Alt and dragging; zoom with the trackpad.
5. Save as .kovela or open a JSON project of the web app.</translation>
    </message>
    <message>
        <source>Ctrl+C / Ctrl+V  Kopieren und Einfügen
Ctrl+D           Duplizieren
Ctrl+G           Gruppieren
Ctrl+Z           Rückgängig
R                90 Grad drehen
⇧R               15 Grad drehen
Pfeile           10 cm bewegen
⇧ + Pfeile       1 cm bewegen
Esc              Platzierung abbrechen</source>
        <translation>Ctrl+C / Ctrl+V  Copy and paste
Ctrl+D           Duplicate
Ctrl+G           Group
Ctrl+Z           Undo
R                Rotate 90 degrees
⇧R               Rotate 15 degrees
Arrows           Move 10 cm
⇧ + Arrows       Move 1 cm
Esc              Cancel placing</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Vom Raum zum Aufbau</source>
        <translation>From room to setup</translation>
    </message>
    <message>
        <source>Tastatur</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>Stand %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Dieser Entwicklungsstand enthält den lokalen Editor. Cloudkonto, Zusammenarbeit, Modellimport und Animation folgen in weiteren Versionen. Der erste Releasekandidat erhält 1.0.0. Prüfungen verwenden vereinfachte Objektumrisse und ersetzen keine fachliche Freigabe.</source>
        <translation>This development version contains the local editor. Cloud account, collaboration, model import and animation follow in later versions. The first release candidate will be 1.0.0. Checks use simplified object outlines and do not replace a professional approval.</translation>
    </message>
    <message>
        <source>Changelog anzeigen</source>
        <translation>Show Changelog</translation>
    </message>
    <message>
        <source>Die Änderungsliste (CHANGELOG.md) gehört nicht zu dieser Installation.</source>
        <translation>The change list (CHANGELOG.md) is not part of this installation.</translation>
    </message>
    <message>
        <source>Die Änderungsliste konnte nicht geöffnet werden: %1</source>
        <translation>The change list could not be opened: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n Ausgangspläne · vollständig bearbeitbar</source>
        <translation>
            <numerusform>%n starting plan · fully editable</numerusform>
            <numerusform>%n starting plans · fully editable</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TemplateGallery</name>
    <message>
        <source>Vorlage öffnen →</source>
        <translation>Open template →</translation>
    </message>
    <message>
        <source>Projektvorlagen</source>
        <translation>Project Templates</translation>
    </message>
</context>
<context>
    <name>TitleBlock</name>
    <message>
        <source>Projekt</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Maßstab</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Planer</source>
        <translation>Planner</translation>
    </message>
    <message>
        <source>Blatt</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>%1 von %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Teil</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>ToolsPanel</name>
    <message>
        <source>Planungswerkzeuge</source>
        <translation>Planning Tools</translation>
    </message>
    <message>
        <source>Werkzeug</source>
        <translation>Tool</translation>
    </message>
    <message>
        <source>Jetzt prüfen</source>
        <translation>Check now</translation>
    </message>
    <message>
        <source>Projektprüfung</source>
        <translation>Project check</translation>
    </message>
    <message>
        <source>Prüft den aktiven Raum auf Überschneidungen, Grenzen, Höhen und fehlende Träger. Äußere Objektumrisse dienen als Näherung.</source>
        <translation>Checks the active room for overlaps, boundaries, heights and missing supports. Outer object outlines serve as an approximation.</translation>
    </message>
    <message>
        <source>Versammlungsstätte</source>
        <translation>Place of assembly</translation>
    </message>
    <message>
        <source>Regelwerk: %1</source>
        <translation>Rules: %1</translation>
    </message>
    <message>
        <source>Besucher: %1</source>
        <translation>Visitors: %1</translation>
    </message>
    <message>
        <source>Ausgangsbreite: %1 m, erforderlich %2 m</source>
        <translation>Exit width: %1 m, required %2 m</translation>
    </message>
    <message>
        <source>Längster Rettungsweg: %1 m, zulässig %2 m</source>
        <translation>Longest escape route: %1 m, allowed %2 m</translation>
    </message>
    <message>
        <source>Die Versammlungsstättenverordnung gilt nicht: höchstens %1 Besucher.</source>
        <translation>The places-of-assembly regulation does not apply: at most %1 visitors.</translation>
    </message>
    <message>
        <source>Im Plan zeigen</source>
        <translation>Show in plan</translation>
    </message>
    <message>
        <source>Keine Hinweise im aktuellen Prüflauf</source>
        <translation>No notes in the current check</translation>
    </message>
    <message>
        <source>Bestuhlung in Reihen</source>
        <translation>Seating in rows</translation>
    </message>
    <message>
        <source>Stühle erhalten Block- und Sitznummern. Die komplette Bestuhlung wird als eine Gruppe angelegt.</source>
        <translation>Chairs get block and seat numbers. The whole seating is created as one group.</translation>
    </message>
    <message>
        <source>Reihen: </source>
        <translation>Rows: </translation>
    </message>
    <message>
        <source>Reihen</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>Plätze je Reihe: </source>
        <translation>Seats per row: </translation>
    </message>
    <message>
        <source>Plätze je Reihe</source>
        <translation>Seats per row</translation>
    </message>
    <message>
        <source>Reihenabstand</source>
        <translation>Row spacing</translation>
    </message>
    <message>
        <source>Mittelgang</source>
        <translation>Centre aisle</translation>
    </message>
    <message>
        <source>Bestuhlung im Raum erstellen</source>
        <translation>Create seating in the room</translation>
    </message>
    <message numerus="yes">
        <source>%n Sitzplätze</source>
        <translation>
            <numerusform>%n seat</numerusform>
            <numerusform>%n seats</numerusform>
        </translation>
    </message>
    <message>
        <source>CSV exportieren</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Materialbedarf</source>
        <translation>Materials needed</translation>
    </message>
    <message>
        <source>Alle Räume · feste Einbauten und Personen ausgenommen</source>
        <translation>All rooms · fixed installations and people excluded</translation>
    </message>
    <message>
        <source>Anschlussleistungen</source>
        <translation>Connected loads</translation>
    </message>
    <message>
        <source>Einfache einphasige Summenplanung. Unbekannte Werte müssen vor einer fachlichen Auslegung ergänzt werden.</source>
        <translation>Simple single-phase total planning. Unknown values must be filled in before a professional design.</translation>
    </message>
    <message>
        <source>Stromkreis</source>
        <translation>Circuit</translation>
    </message>
    <message>
        <source>Watt pro Gerät</source>
        <translation>Watts per device</translation>
    </message>
    <message>
        <source>Auswahl zuordnen</source>
        <translation>Assign selection</translation>
    </message>
    <message>
        <source>Spannung</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Absicherung</source>
        <translation>Fuse rating</translation>
    </message>
    <message>
        <source>Auslastung</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Rechnerische Überlastung</source>
        <translation>Calculated overload</translation>
    </message>
    <message>
        <source>%1 W von %2 W</source>
        <translation>%1 W of %2 W</translation>
    </message>
    <message>
        <source>Aufbauaufgaben</source>
        <translation>Setup tasks</translation>
    </message>
    <message>
        <source>Aufgaben werden an der aktuellen Auswahl gespeichert.</source>
        <translation>Tasks are stored with the current selection.</translation>
    </message>
    <message>
        <source>Was ist zu erledigen?</source>
        <translation>What needs doing?</translation>
    </message>
    <message>
        <source>Hinzufügen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Als offen markieren</source>
        <translation>Mark as open</translation>
    </message>
    <message>
        <source>Als erledigt markieren</source>
        <translation>Mark as done</translation>
    </message>
    <message>
        <source>Auswählen</source>
        <translation>Select</translation>
    </message>
</context>
<context>
    <name>UnderlayEdits</name>
    <message>
        <source>Der Raum des Hallenplans wurde nicht gefunden.</source>
        <translation>The hall plan&apos;s room was not found.</translation>
    </message>
    <message>
        <source>Der Hallenplan wurde nicht gefunden.</source>
        <translation>The hall plan was not found.</translation>
    </message>
    <message>
        <source>„%1“ muss eine Zahl sein.</source>
        <translation>“%1” must be a number.</translation>
    </message>
    <message>
        <source>Der Hallenplan braucht einen Namen.</source>
        <translation>The hall plan needs a name.</translation>
    </message>
    <message>
        <source>„%1“ liegt außerhalb des Plans.</source>
        <translation>“%1” lies outside the plan.</translation>
    </message>
    <message>
        <source>Der Maßstab muss größer als null sein.</source>
        <translation>The scale must be greater than zero.</translation>
    </message>
    <message>
        <source>„%1“ muss wahr oder falsch sein.</source>
        <translation>“%1” must be true or false.</translation>
    </message>
    <message>
        <source>Die Seite muss eine ganze Zahl ab 1 sein.</source>
        <translation>The page must be a whole number from 1.</translation>
    </message>
    <message>
        <source>Unbekannte Eigenschaft eines Hallenplans: „%1“.</source>
        <translation>Unknown property of a hall plan: “%1”.</translation>
    </message>
    <message>
        <source>Die Länge muss größer als null sein.</source>
        <translation>The length must be greater than zero.</translation>
    </message>
    <message>
        <source>Zum Kalibrieren zwei verschiedene Punkte wählen.</source>
        <translation>Choose two different points to calibrate.</translation>
    </message>
    <message>
        <source>Der Umriss aus dem Hallenplan hat %1 Ecken; eine Raumkontur hat höchstens 200.</source>
        <translation>The outline from the hall plan has %1 corners; a room outline has at most 200.</translation>
    </message>
    <message>
        <source>Der Umriss aus dem Hallenplan ist keine gültige Raumkontur.</source>
        <translation>The outline from the hall plan is not a valid room outline.</translation>
    </message>
</context>
<context>
    <name>UnderlayImport</name>
    <message>
        <source>Die PDF-Datei kann nicht gelesen werden.</source>
        <translation>The PDF file cannot be read.</translation>
    </message>
    <message>
        <source>Die Seite der PDF-Datei hat keine Größe.</source>
        <translation>The page of the PDF file has no size.</translation>
    </message>
    <message>
        <source>Die Seite der PDF-Datei kann nicht gezeichnet werden.</source>
        <translation>The page of the PDF file cannot be drawn.</translation>
    </message>
    <message>
        <source>Hallenpläne können DXF, PDF, PNG oder JPEG sein.</source>
        <translation>Hall plans can be DXF, PDF, PNG or JPEG.</translation>
    </message>
    <message>
        <source>Der Maßstab muss eine positive Zahl sein.</source>
        <translation>The scale must be a positive number.</translation>
    </message>
</context>
<context>
    <name>UnderlayList</name>
    <message>
        <source>Hallenpläne</source>
        <translation>Hall plans</translation>
    </message>
    <message>
        <source>Importieren …</source>
        <translation>Import …</translation>
    </message>
    <message>
        <source>Hallenplan importieren …</source>
        <translation>Import Hall Plan …</translation>
    </message>
    <message>
        <source>Raum aus Hallenplan</source>
        <translation>Room from hall plan</translation>
    </message>
    <message>
        <source>Danach in eine geschlossene Fläche des Hallenplans klicken</source>
        <translation>Then click into a closed area of the hall plan</translation>
    </message>
    <message>
        <source>Hallenplan %1</source>
        <translation>Hall plan %1</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Sichtbar</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Gesperrt</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>In der Datei ausgeschaltet</source>
        <translation>Switched off in the file</translation>
    </message>
    <message>
        <source>… und %1 weitere Ebenen</source>
        <translation>… and %1 more layers</translation>
    </message>
    <message>
        <source>Kalibrieren</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <source>Entfernen</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Zwei Punkte anklicken und ihre wahre Länge eingeben</source>
        <translation>Click two points and enter their true length</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Maßstab</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>mm/E</source>
        <translation>mm/unit</translation>
    </message>
</context>
<context>
    <name>UnderlayOperations</name>
    <message>
        <source>Ein Hallenplan gehört zu einem Raum: lege zuerst einen Raum an.</source>
        <translation>A hall plan belongs to a room: create a room first.</translation>
    </message>
    <message>
        <source>Kalibrieren: ersten Punkt auf dem Hallenplan anklicken (Esc bricht ab)</source>
        <translation>Calibrate: click the first point on the hall plan (Esc cancels)</translation>
    </message>
    <message>
        <source>Raum aus Hallenplan: in eine geschlossene Fläche des Hallenplans klicken (Esc bricht ab)</source>
        <translation>Room from hall plan: click into a closed area of the hall plan (Esc cancels)</translation>
    </message>
    <message>
        <source>Bereit</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Kalibrieren: zweiten Punkt anklicken (Esc bricht ab)</source>
        <translation>Calibrate: click the second point (Esc cancels)</translation>
    </message>
    <message>
        <source>Die beiden Punkte liegen aufeinander: klicke zwei verschiedene Punkte.</source>
        <translation>The two points lie on top of each other: click two different points.</translation>
    </message>
    <message>
        <source>An dieser Stelle umschließt der Hallenplan keine geschlossene Fläche.</source>
        <translation>The hall plan encloses no closed area at this spot.</translation>
    </message>
</context>
<context>
    <name>UnderlayState</name>
    <message>
        <source>Die Datei des Hallenplans „%1“ fehlt im Projekt.</source>
        <translation>The hall plan&apos;s file “%1” is missing from the project.</translation>
    </message>
</context>
<context>
    <name>VenueCheck</name>
    <message>
        <source>Planungshilfe – ersetzt keine Prüfung durch die zuständige Behörde.</source>
        <translation>Planning aid – does not replace an inspection by the responsible authority.</translation>
    </message>
    <message>
        <source>%1 weitere Befunde dieser Regel</source>
        <translation>%1 more findings of this rule</translation>
    </message>
    <message>
        <source>Die Raumkontur ist ungültig (schneidet sich selbst oder ist entartet); Ausgänge und Rettungswege werden nicht ermittelt.</source>
        <translation>The room outline is invalid (it crosses itself or is degenerate); exits and escape routes are not worked out.</translation>
    </message>
    <message>
        <source>„%1“ hat ungültige Maße oder Lage und bleibt unberücksichtigt.</source>
        <translation>“%1” has invalid dimensions or position and is left out.</translation>
    </message>
    <message>
        <source>%1 weitere Objekte mit ungültigen Maßen.</source>
        <translation>%1 more objects with invalid dimensions.</translation>
    </message>
    <message>
        <source>Durchgang zwischen zwei Reihen %1 m, mindestens %2 m</source>
        <translation>Passage between two rows %1 m, at least %2 m</translation>
    </message>
    <message>
        <source>Block mit %1 Reihen, zulässig %2</source>
        <translation>Block of %1 rows, allowed %2</translation>
    </message>
    <message>
        <source>Reihe mit %1 Platz ohne Gang</source>
        <translation>Row of %1 seat without an aisle</translation>
    </message>
    <message>
        <source>Reihe mit %1 Plätzen ohne Gang</source>
        <translation>Row of %1 seats without an aisle</translation>
    </message>
    <message>
        <source>Reihe mit %1 Plätzen bis zum Gang, zulässig %2</source>
        <translation>Row of %1 seats up to the aisle, allowed %2</translation>
    </message>
    <message>
        <source>Reihe mit %1 Plätzen zwischen zwei Gängen, zulässig %2</source>
        <translation>Row of %1 seats between two aisles, allowed %2</translation>
    </message>
    <message>
        <source>Sitzplatzbreite %1 m, mindestens %2 m</source>
        <translation>Seat width %1 m, at least %2 m</translation>
    </message>
    <message>
        <source>Gang %1 m breit, mindestens %2 m</source>
        <translation>Aisle %1 m wide, at least %2 m</translation>
    </message>
    <message>
        <source>Tische %1 m voneinander entfernt, mindestens %2 m</source>
        <translation>Tables %1 m apart, at least %2 m</translation>
    </message>
    <message>
        <source>Ausgang „%1“ %2 m breit, mindestens %3 m</source>
        <translation>Exit “%1” %2 m wide, at least %3 m</translation>
    </message>
    <message>
        <source>%1, erforderlich %2</source>
        <translation>%1, required %2</translation>
    </message>
    <message>
        <source>Kein Ausgang</source>
        <translation>No exit</translation>
    </message>
    <message>
        <source>Ausgang</source>
        <translation>exit</translation>
    </message>
    <message>
        <source>Ausgänge</source>
        <translation>exits</translation>
    </message>
    <message>
        <source>Ausgänge zusammen %1 m breit, erforderlich %2 m für %3 Besucher</source>
        <translation>Exits together %1 m wide, required %2 m for %3 visitors</translation>
    </message>
    <message>
        <source>%1 für %2 Sitzplätze, erforderlich %3</source>
        <translation>%1 for %2 seats, required %3</translation>
    </message>
    <message>
        <source>Rollstuhlplatz</source>
        <translation>wheelchair place</translation>
    </message>
    <message>
        <source>Rollstuhlplätze</source>
        <translation>wheelchair places</translation>
    </message>
    <message>
        <source>Die Suche der Rettungswege wurde nach %1 s abgebrochen; die Weglängen fehlen.</source>
        <translation>The search for escape routes was stopped after %1 s; the route lengths are missing.</translation>
    </message>
    <message>
        <source>Rettungsweg %1 m, zulässig %2 m</source>
        <translation>Escape route %1 m, allowed %2 m</translation>
    </message>
    <message>
        <source>Kein Rettungsweg zu einem Ausgang</source>
        <translation>No escape route to an exit</translation>
    </message>
    <message>
        <source>Rettungsweg von der Stehplatzfläche %1 m, zulässig %2 m</source>
        <translation>Escape route from the standing area %1 m, allowed %2 m</translation>
    </message>
    <message>
        <source>Teile der Stehplatzfläche ohne Rettungsweg zu einem Ausgang</source>
        <translation>Parts of the standing area without an escape route to an exit</translation>
    </message>
    <message>
        <source>Weg vom Tischplatz zum Gang %1 m, zulässig %2 m</source>
        <translation>Way from the table seat to the aisle %1 m, allowed %2 m</translation>
    </message>
</context>
<context>
    <name>VenueRules</name>
    <message>
        <source>Die Regeldatei ist kein gültiges JSON.</source>
        <translation>The rules file is not valid JSON.</translation>
    </message>
    <message>
        <source>Die Regeldatei enthält keine Regelwerke („ruleSets“).</source>
        <translation>The rules file contains no rule sets (“ruleSets”).</translation>
    </message>
    <message>
        <source>Ein Regelwerk der Regeldatei hat keinen Namen.</source>
        <translation>A rule set of the rules file has no name.</translation>
    </message>
    <message>
        <source>Das Regelwerk „%1“ steht zweimal in der Regeldatei.</source>
        <translation>The rule set “%1” appears twice in the rules file.</translation>
    </message>
    <message>
        <source>Das Regelwerk „%1“ baut auf dem unbekannten „%2“ auf.</source>
        <translation>The rule set “%1” builds on the unknown “%2”.</translation>
    </message>
    <message>
        <source>Eine Regel von „%1“ hat keine Kennung.</source>
        <translation>A rule of “%1” has no ID.</translation>
    </message>
    <message>
        <source>Die Regeldatei ist zu groß.</source>
        <translation>The rules file is too large.</translation>
    </message>
    <message>
        <source>Regeldatei „%1“: %2</source>
        <translation>Rules file “%1”: %2</translation>
    </message>
</context>
<context>
    <name>VersionsPanel</name>
    <message>
        <source>Versionshistorie</source>
        <translation>Version history</translation>
    </message>
    <message>
        <source>Name des Planstands</source>
        <translation>Name of the plan state</translation>
    </message>
    <message>
        <source>Planstand sichern</source>
        <translation>Save plan state</translation>
    </message>
    <message numerus="yes">
        <source>%n Objekte</source>
        <translation>
            <numerusform>%n object</numerusform>
            <numerusform>%n objects</numerusform>
        </translation>
    </message>
    <message>
        <source>Wiederherstellen</source>
        <translation>Redo</translation>
    </message>
</context>
<context>
    <name>ViewMode</name>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Grundriss</source>
        <translation>Floor Plan</translation>
    </message>
    <message>
        <source>Gebäude</source>
        <translation>Building</translation>
    </message>
</context>
<context>
    <name>WorkspaceView</name>
    <message>
        <source>Arbeitsbereich</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <source>Kopfzeile</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Projektname</source>
        <translation>Project name</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Sichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Projektdatei (JSON)</source>
        <translation>Project file (JSON)</translation>
    </message>
    <message>
        <source>Materialliste (CSV)</source>
        <translation>Material list (CSV)</translation>
    </message>
    <message>
        <source>Ansicht (PNG)</source>
        <translation>View (PNG)</translation>
    </message>
    <message>
        <source>Grundriss (PDF)</source>
        <translation>Floor plan (PDF)</translation>
    </message>
    <message>
        <source>CAD Grundriss (DXF)</source>
        <translation>CAD floor plan (DXF)</translation>
    </message>
    <message>
        <source>Hell / Dunkel</source>
        <translation>Light / Dark</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Statuszeile</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>Ziehen: Objekt bewegen   ·   Alt + Ziehen: Ansicht   ·   R: drehen</source>
        <translation>Drag: move object   ·   Alt + drag: view   ·   R: rotate</translation>
    </message>
    <message>
        <source>Linux · %1</source>
        <translation>Linux · %1</translation>
    </message>
</context>
</TS>
