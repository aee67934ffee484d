#pragma once
// Qt's own dialogs (open and save, printing, colours, fonts) speak the
// interface's language, Simplified Chinese.

namespace gui {

// Installs Qt's Chinese translations into the running QApplication and
// idempotent. False when no translation
// file was found (the dialogs then stay in English).
bool UseChineseTranslations();

}  // namespace gui
