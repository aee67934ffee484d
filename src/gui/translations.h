#pragma once
// Qt's own dialogs (open and save, printing, colours, fonts) speak the
// interface's language, Simplified Chinese.

namespace gui {

// Installs Qt's Chinese translations into the running QApplication and
// idempotent. False when no translation
// file was found (the dialogs then stay in English).
bool UseChineseTranslations();

// Makes Chinese (China) the default locale, whatever the system's is, and
// has Qt's file dialogs show types, sizes and dates in it. The program's own
// numbers and dates are formatted by itself and do not follow it.
void UseChineseLocale();

}  // namespace gui
