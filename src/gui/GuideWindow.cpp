#include "gui/GuideWindow.h"

#include "gui/FormLook.h"
#include "gui/Pictures.h"
#include "gui/ScreenFit.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

const QUrl GuideWindow::source(QStringLiteral("qrc:/guide/handleiding.html"));

GuideWindow::GuideWindow(QWidget* parent)
    : QDialog(parent)
    , m_browser(new QTextBrowser)
{
    setObjectName(QStringLiteral("frmGuide"));
    setWindowTitle(QStringLiteral("Handleiding"));
    setWindowIcon(programIcon());
    setSizeGripEnabled(true);
    m_browser->setObjectName(QStringLiteral("GuideBrowser"));
    m_browser->setOpenLinks(true);
    m_browser->setSource(source);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("btnClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addWidget(buttons);

    // Drawn for the windows' font; the text itself reads in the desktop's own size.
    resize(FormScale(formFont()).size({ 640, 600 }));
    fitOnScreenWhenShown(*this);
}

void GuideWindow::present()
{
    show();
    raise();
    activateWindow();
}
