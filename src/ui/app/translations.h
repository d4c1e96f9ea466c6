#pragma once

#include "editor/language.h"

class QCoreApplication;

namespace kovela::ui {

// The interface's language: Kovela's texts and Qt's own (the buttons of message boxes, the file
// and colour dialogs, the context menu of a text field).
namespace Translations {

// The language of this start: the one chosen in the menu ("Sprache"), else the system's.
editor::Language startLanguage();

// Installs the language; false when a catalogue is not installed (Qt's German texts then stay
// English, which is all that is lost).
bool install(QCoreApplication& application, editor::Language language);

} // namespace Translations
} // namespace kovela::ui
