#pragma once

class QLocale;

// Installs Qt's own translation for the locale (the captions of standard buttons, the file dialogs, the edit
// menus, the texts Qt gives for file errors) from the translations the system has. Returns false, and Qt
// stays in English, when none is installed for that language. Needs a running application.
bool installQtTranslation(const QLocale& locale);
