#pragma once
// What the wizard's windows share: the icon of every message, the style of its small dialogs and
// of the progress bar, and the modal message box without parent that every question uses.

#include <QMessageBox>
#include <QString>

namespace wizardlook {

inline const QString kWindowIcon = QStringLiteral(":/DeviceFerrio/tavoroam.png");

// The analysis dialog and the update question.
extern const QString kSharedDialogStyle;
// The transfer page's bar while converting and while writing.
extern const QString kConversionBarStyle;
extern const QString kTransferBarStyle;

// A modal box without parent. Texts are plain (file names can't turn into markup) unless rich is set.
QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &title, const QString &text,
                                const QString &informativeText, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton, bool rich = false);

}  // namespace wizardlook
