/*
 * Holds the style sheets of the wizard's dialogs and progress bars and runs its message boxes. The
 * two bar styles differ only in the chunk image, the second being derived from the first. ask
 * blocks until the user answers and hands back the chosen button.
 */
#include "wizard/WizardLook.h"

#include <QIcon>

namespace wizardlook {

// Rule order matters: a pressed button is usually hovered as well, and with equal specificity the
// later rule wins, so pressed has to follow hover.
const QString kSharedDialogStyle = QStringLiteral(
    "QPushButton{color: rgb(0,0,0);border-top-width: 6px;border-right-width: 6px;border-bottom-width: "
    "6px;border-left-width: 6px;border-image: url(:/TavoShaperLauncherDLL/button-up.png) 6 6 6 6 stretch "
    "stretch;padding-left: 6px;padding-right: 6px;min-width: 72px;max-height: 22px;}QPushButton:hover{border-image: "
    "url(:/TavoShaperLauncherDLL/button-hover.png) 6 6 6 6 stretch stretch;}QPushButton:disabled{border-image: "
    "url(:/TavoShaperLauncherDLL/button-disabled.png) 6 6 6 6 stretch stretch;}QPushButton:pressed{border-image: "
    "url(:/TavoShaperLauncherDLL/button-down.png) 6 6 6 6 stretch stretch;color: "
    "rgb(100,100,100);}QDialog{background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgb(50, "
    "53, 60), stop:1 rgb(96, 102, 112));}QDialog{background: rgb(50, 53, 60);}QLabel{color: rgb(255,255,255);}");

const QString kConversionBarStyle = QStringLiteral(
    "QProgressBar {border: 2px solid grey;border-radius: 5px;background-color: rgb(59, 59, 59);}QProgressBar::chunk "
    "{border-top-width: 7px;border-right-width: 7px;border-bottom-width: 6px;border-left-width: 7px;border-image: "
    "url(:/DeviceFerrio/progress-encoding.png)7 7 6 7 stretch stretch;}");

// Must stay below kConversionBarStyle: globals of one source file are initialised in order.
// replace() changes its string in place, hence the copy.
const QString kTransferBarStyle =
    QString(kConversionBarStyle)
        .replace(QStringLiteral("progress-encoding.png"), QStringLiteral("progress-transfer.png"));

QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &title, const QString &text,
                                const QString &informativeText, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton, bool rich)
{
    QMessageBox box(icon, title, text, buttons, nullptr);
    box.setTextFormat(rich ? Qt::RichText : Qt::PlainText);
    box.setInformativeText(informativeText);
    box.setDefaultButton(defaultButton);
    box.setWindowIcon(QIcon(kWindowIcon));
    // exec() runs its own event loop, so timers and signals are still handled while the box is
    // open. It returns the button as an int, hence the cast.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace wizardlook
