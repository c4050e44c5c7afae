#include "gui/MessageBoxPrompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    QMessageBox box(icon, programTitle(), text, buttons, QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    // A box shown while a command runs under the wait cursor answers to the ordinary pointer.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    QGuiApplication::restoreOverrideCursor();
    return answer;
}

} // namespace

QString programTitle() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

void MessageBoxPrompts::errorBox(const QString& text) { ask(QMessageBox::Critical, text, QMessageBox::Ok); }

void MessageBoxPrompts::informationBox(const QString& text)
{
    ask(QMessageBox::Information, text, QMessageBox::Ok);
}

bool MessageBoxPrompts::confirm(const QString& text)
{
    return ask(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxPrompts::confirmDefaultNo(const QString& text)
{
    return ask(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}
