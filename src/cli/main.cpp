// kovela-cli: project files without a window.
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/translation.h"
#include "editor/language.h"

#include <QString>
#include <QtGlobal>

#include <iostream>
#include <vector>

namespace kovela::cli {

namespace {

// The one table of commands: main finds the function to run here, command() the entry for a usage
// message, and the overview prints it from top to bottom. Names must be unique, as the first match
// wins. The texts are only marked for translation and are translated when printed, once the
// language is known. Printing passes data() without a length, so each text must end in a null
// character, as a string literal does.
const Command commands[] = {
    {"validate", KOVELA_TRANSLATE_NOOP("Cli", "validate DATEI..."),
     KOVELA_TRANSLATE_NOOP(
         "Cli", "Prüft Projektdateien und -ordner; eine Zeile je Datei, Status 0 wenn alle gültig sind."),
     validateCommand},
    {"info", KOVELA_TRANSLATE_NOOP("Cli", "info DATEI [--json]"),
     KOVELA_TRANSLATE_NOOP("Cli", "Zeigt Titel, Kennung, die Räume mit Geschoss, Größe, Fläche und "
                                  "Objektzahl und die Objekte gesamt."),
     infoCommand},
    {"audit", KOVELA_TRANSLATE_NOOP("Cli", "audit DATEI [--room RAUM] [--json]"),
     KOVELA_TRANSLATE_NOOP("Cli",
                           "Geometrische Planungsprüfung des aktiven (oder des angegebenen) Raums: eine "
                           "Zeile „Titel: Detail“ je "
                           "Hinweis, mit --json eine Liste aus {\"title\", \"detail\", \"objectIDs\"}."),
     auditCommand},
    {"materials", KOVELA_TRANSLATE_NOOP("Cli", "materials DATEI [-o AUSGABE]"),
     KOVELA_TRANSLATE_NOOP(
         "Cli", "Schreibt die Materialliste als CSV (wie der Export des Editors) in AUSGABE oder auf die "
                "Standardausgabe."),
     materialsCommand},
    {"export",
     KOVELA_TRANSLATE_NOOP(
         "Cli", "export dxf|pdf|json|escape-plan|seating|placecards|glb DATEI -o AUSGABE [--paper A4|A3|A2|A1|A0] "
                "[--landscape] [--scale N|auto] [--per-floor] [--no-labels] [--no-materials] [--rules REGELWERK] "
                "[--room RAUM | --floor N | --site] [--quality work|detail|studio]"),
     KOVELA_TRANSLATE_NOOP(
         "Cli",
         "Exportiert DXF in Millimetern, den PDF-Aufbauplan oder das Projekt-JSON, Byte für Byte wie der Editor. "
         "Für pdf: Papierformat (Vorgabe A4), Querformat, Maßstab 1:N (20, 25, 50, 75, 100, 200, 250, 500, 1000) "
         "oder auto (der größte, der passt; Vorgabe 1:100 · 2^n), eine Seite je Geschoss statt je Raum, "
         "ohne Beschriftung, ohne Materialliste. escape-plan: der Bestuhlungs- und Rettungswegeplan des aktiven "
         "Raums (1:100 oder 1:200) nach dem Regelwerk des Projekts oder --rules. seating: Sitzplan mit Namen, "
         "„Wer sitzt wo“, Tischlisten und Menüs je Tisch; placecards: Tischkarten zum Falten, A4 mit "
         "Schnittmarken. "
         "glb: das 3-D-Modell (glTF 2.0) des aktiven oder angegebenen Raums, eines Geschosses oder des ganzen "
         "Geländes, wie die 3-D-Ansicht es in der Qualität (Vorgabe detail) zeigt; in Metern, y nach oben."),
     exportCommand},
    {"merge", KOVELA_TRANSLATE_NOOP("Cli", "merge DATEI DATEI... -o ZIEL"),
     KOVELA_TRANSLATE_NOOP(
         "Cli",
         "Führt die weiteren Projekte in das erste zusammen, prüft es und sichert es als Datei (.json) oder "
         "Projektordner (sonst)."),
     mergeCommand},
    {"apply", KOVELA_TRANSLATE_NOOP("Cli", "apply DATEI SCHRITTE -o ZIEL"),
     KOVELA_TRANSLATE_NOOP(
         "Cli",
         "Führt die Editor-Operationen der JSON-Liste SCHRITTE ohne Fenster aus, sichert das Ergebnis und "
         "meldet den Zustand als JSON."),
     applyCommand},
    {"underlay",
     KOVELA_TRANSLATE_NOOP(
         "Cli",
         "underlay add PROJEKT DATEI -o ZIEL [--room RAUM] [--units mm|cm|m|in] [--scale METER_JE_EINHEIT] "
         "[--page N] | underlay list PROJEKT [--json]"),
     KOVELA_TRANSLATE_NOOP(
         "Cli",
         "Legt einen Hallenplan (DXF, PDF-Seite, PNG, JPEG) unter einen Raum und sichert das Projekt als "
         "ZIEL, "
         "oder "
         "listet die Hallenpläne: Kennung, Name, Format, Elemente, Ebenen und Ausdehnung in Metern im Raum "
         "(minX, "
         "minZ, maxX, maxZ)."),
     underlayCommand},
    {"venue-check",
     KOVELA_TRANSLATE_NOOP("Cli", "venue-check DATEI [--room RAUM] [--rules REGELWERK] [--json]"),
     KOVELA_TRANSLATE_NOOP(
         "Cli",
         "Prüft den aktiven (oder den angegebenen) Raum nach der Versammlungsstättenverordnung (Regelwerk "
         "des "
         "Projekts, Vorgabe „Muster“): Besucher, Ausgangsbreite, längster Rettungsweg und die Befunde; "
         "Status 0 "
         "ohne, 1 mit Befunden. Mit --json {\"room\", \"rules\", \"applies\", \"visitors\", \"exitWidth\", "
         "\"requiredExitWidth\", \"longestRoute\", \"findings\"} mit Längen in Metern."),
     venueCheckCommand},
    {"guests",
     KOVELA_TRANSLATE_NOOP(
         "Cli",
         "guests import PROJEKT DATEI -o ZIEL [--duplicates skip|add] | guests assign PROJEKT -o ZIEL | "
         "guests list PROJEKT [--json|--csv] | guests catering PROJEKT [-o AUSGABE]"),
     KOVELA_TRANSLATE_NOOP(
         "Cli",
         "Gästeliste: importiert CSV/TSV (UTF-8 oder Windows-1252, Spalten nach den Überschriften; Dubletten "
         "gleichen Namens und gleicher Gruppe werden übersprungen oder mit --duplicates add übernommen), "
         "platziert "
         "automatisch (Gruppen zusammen, feste Plätze bleiben), listet die Gäste mit Tisch und Platz (als "
         "Text, "
         "JSON oder CSV) oder schreibt die Menüs je Tisch als CSV."),
     guestsCommand},
    {"model",
     KOVELA_TRANSLATE_NOOP("Cli", "model add PROJEKT MODELL -o ZIEL --name NAME [--category KATEGORIE] "
                                  "[--size BxTxH] [--unit mm|cm|m|in] | model convert MODELL ZIEL.glb"),
     KOVELA_TRANSLATE_NOOP("Cli", "Eigene Modelle (.glb, .gltf, .obj, .fbx, .dae, .3ds, .stl, .ply): add wandelt das Modell in einem "
     "eigenen "
     "Prozess um (höchstens 30 s), legt es mit Original in den Katalog „Eigene Modelle“ des Projekts "
     "(Kategorie, "
     "Vorgabe Ausstattung; Größe in Metern, Vorgabe: gemessen in der vermuteten oder angegebenen Einheit) "
     "und "
     "sichert das Projekt als ZIEL. convert schreibt das Modell in Kovelas Format (.glb mit Arbeitskopie aus "
     "höchstens 20.000 Dreiecken); gelesen werden nur Dateien im Ordner des Modells."),
     modelCommand},
};

// The stream is a parameter because the same text serves two purposes: on stdout it is the answer
// to a request for help, on stderr it goes with a missing or unknown command.
void printOverview(std::ostream& out) {
    out << core::translate("Cli", "Aufruf: kovela-cli BEFEHL [ARGUMENTE]\n\nBefehle:\n");
    for (const Command& c : commands)
        out << "  " << core::translate("Cli", c.synopsis.data()) << "\n      "
            << core::translate("Cli", c.summary.data()) << "\n";
    out << core::translate("Cli", "\n\"kovela-cli BEFEHL --help\" zeigt die Hilfe eines Befehls.\n");
}

} // namespace

// Looks through the arguments after the command's name, before they are parsed. The search ends at
// "--", in step with parse, which takes everything after it as positional: for "a.json -- -h" the
// answer is false, and "-h" is left to the command as a file name.
bool wantsHelp(std::span<const std::string> args) {
    for (const std::string& arg : args) {
        if (arg == "--") return false;
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

// Hands back Usage so that a command can report a wrong argument and leave in one statement,
// "return usage(...)". parse ignores the value and returns an empty optional instead. Without a
// problem text only the call syntax is printed.
int usage(const Command& c, std::string_view problem) {
    if (!problem.empty()) std::cerr << "kovela-cli " << c.name << ": " << problem << "\n";
    std::cerr << core::translate("Cli", "Aufruf: kovela-cli ") << core::translate("Cli", c.synopsis.data())
              << "\n";
    return Usage;
}

// Lets a command reach its own entry by name, which it needs for usage and parse. The reference
// points into the static table and stays valid for the whole run. The names passed in are fixed in
// the code, so an unknown one is a programming error and throws; a name typed by the user is
// looked up in main instead.
const Command& command(std::string_view name) {
    for (const Command& c : commands)
        if (c.name == name) return c;
    throw std::out_of_range("unknown command");
}

} // namespace kovela::cli

// Sets up messages and language, then hands over to one command, whose return value becomes the
// exit status of the process. Help that was asked for goes to stdout with Success; a call without
// a command, or with an unknown one, prints the overview to stderr and gives Usage.
int main(int argc, char** argv) {
    using namespace kovela::cli;
    // The toolkit's own diagnostics (no display, no runtime folder) are not the user's concern.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Qt ends the program after a fatal message, so this text is the only explanation the user
        // would get. Every other kind is dropped.
        if (type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
    });
    // German for a de_* locale, English otherwise; a command that creates an application object
    // installs the language into it.
    kovela::editor::useLanguage(kovela::editor::systemLanguage());
    // The language is chosen before this point because everything printed from here on is
    // translated. The vector owns the strings; the commands get only a span over them, so it has
    // to live until the command has returned.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        printOverview(std::cerr);
        return Usage;
    }
    // The bare word "help" counts only in first place. Behind a command it is an ordinary
    // argument, and only "--help" and "-h" are recognised there.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printOverview(std::cout);
        return Success;
    }
    for (const Command& c : commands) {
        if (c.name != args[0]) continue;
        // Leaves out the command's name. With a single argument the length is 0, and the command
        // receives an empty span it must be able to handle.
        std::span<const std::string> rest(args.data() + 1, args.size() - 1);
        // Help is settled before the command runs, so "export --help" works although the format,
        // the file and -o are missing. It prints the summary as well, which usage leaves out.
        if (wantsHelp(rest)) {
            std::cout << kovela::core::translate("Cli", "Aufruf: kovela-cli ")
                      << kovela::core::translate("Cli", c.synopsis.data()) << "\n\n"
                      << kovela::core::translate("Cli", c.summary.data()) << "\n";
            return Success;
        }
        return c.run(rest);
    }
    // Reached only when no entry in the table matched. The offending word is named first, then the
    // overview shows what would have been accepted.
    std::cerr << withArgs(kovela::core::translate("Cli", "kovela-cli: unbekannter Befehl „%1“.\n"),
                          {args[0]});
    printOverview(std::cerr);
    return Usage;
}
