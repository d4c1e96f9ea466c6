#pragma once

class QCoreApplication;

namespace kovela::ui {

// Qt's own texts (the buttons of message boxes, the file and colour dialogs, the context menu of a
// text field) in the language of the interface.
namespace Translations {

// Loads Qt's German catalogue into the application; false when it is not installed (Qt's texts
// then stay English, which is all that is lost).
bool installQt(QCoreApplication& application);

} // namespace Translations
} // namespace kovela::ui
