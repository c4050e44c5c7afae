#include "gui/MessageBoxPrompts.h"

#include "gui/FolderShowing.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A box shown while a command runs under the wait cursor answers to the ordinary pointer.
int exec(QMessageBox& box)
{
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    QGuiApplication::restoreOverrideCursor();
    return answer;
}

QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    QMessageBox box(icon, programTitle(), text, buttons, QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(exec(box));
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

void MessageBoxPrompts::fileWrittenBox(const QString& text, const QString& filePath)
{
    QMessageBox box(
        QMessageBox::Information, programTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    QPushButton* openFolder
        = box.addButton(u'&' + QString::fromUtf16(openFolderCaption), QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    exec(box);
    if (box.clickedButton() != openFolder)
        return;
    showFolder(QFileInfo(filePath).absolutePath(), *this);
}
