#pragma once

class QCoreApplication;

// Qt's own texts in Chinese, whatever the machine's locale: the buttons of message boxes
// ("确定", "是", "否") and the print, page-setup and file dialogs. Installs Qt's Chinese
// catalogue (Debian's qt6-translations-l10n) into the application; made before any window.
// False when the catalogue is not installed: Qt's texts then stay English.
bool installQtChineseTexts(QCoreApplication& app);
