#include "gui/TfrmAbout.h"

#include "gui/FormLook.h"
#include "gui/Pictures.h"
#include "gui/ScreenFit.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

const QString TfrmAbout::emailAddress = QStringLiteral("info@zelvora.example");
const QString TfrmAbout::websiteAddress = QStringLiteral("www.zelvora.example");

namespace {

QLabel* line(QWidget* parent, const char* name, QPoint at, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->adjustSize();
    label->move(at);
    return label;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFont(formFont());
    QWidget* controls = scrolledControls(*this);

    auto* image = new QLabel(controls);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(logoPicture());
    image->setAlignment(Qt::AlignCenter);
    image->setGeometry(128, 8, 167, 89);

    line(controls, "Label1", { 122, 119 }, QStringLiteral("Software ontwikkeld door het Zelvora-project."));
    line(controls, "Label2", { 122, 138 }, QStringLiteral("Voorbeeldstraat 1"));
    line(controls, "Label3", { 122, 157 }, QStringLiteral("9999 Nergensdorp"));

    QFont linkFont = formFont();
    linkFont.setUnderline(true);
    lblEmail = line(controls, "lblEmail", { 98, 193 }, emailAddress);
    lblWebsite = line(controls, "lblWebsite", { 227, 193 }, websiteAddress);
    for (QLabel* link : { lblEmail, lblWebsite }) {
        link->setFont(linkFont);
        link->adjustSize();
        link->setMouseTracking(true);
        link->installEventFilter(this);
    }

    BitBtn1 = new QPushButton(okPicture(), QStringLiteral("OK"), controls);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(166, 224, 75, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmAbout::BitBtn1Click);

    // Last: every control built above is moved and sized for the font.
    const FormScale scale(font());
    scaleControls(*controls, scale);
    setFixedSize(scale.size({ 439, 314 }));
    controls->setMinimumSize(size());
}

void TfrmAbout::lblEmailClick() { QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + emailAddress)); }

void TfrmAbout::lblWebsiteClick()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + websiteAddress));
}

void TfrmAbout::lblWebsiteMouseMove(QLabel* label)
{
    setLinkColour(label, true);
    if (m_hovered == label)
        return;
    if (m_hovered)
        lblWebsiteMouseLeave(m_hovered);
    m_hovered = label;
    QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
}

void TfrmAbout::lblWebsiteMouseLeave(QLabel* label)
{
    setLinkColour(label, false);
    if (m_hovered != label)
        return;
    m_hovered = nullptr;
    QGuiApplication::restoreOverrideCursor();
}

void TfrmAbout::BitBtn1Click() { accept(); }

void TfrmAbout::setLinkColour(QLabel* label, bool hovered)
{
    QPalette colours = label->palette();
    colours.setColor(
        QPalette::WindowText, hovered ? QColor(Qt::blue) : palette().color(QPalette::WindowText));
    label->setPalette(colours);
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (label != lblEmail && label != lblWebsite)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        lblWebsiteMouseMove(label);
        break;
    case QEvent::Leave:
        lblWebsiteMouseLeave(label);
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
            && label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            label == lblEmail ? lblEmailClick() : lblWebsiteClick();
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::showEvent(QShowEvent* event)
{
    // A window restored from minimized gets a show event from the system; it keeps its place.
    if (!event->spontaneous())
        fitOnScreen(*this, size());
    QDialog::showEvent(event);
}

void TfrmAbout::hideEvent(QHideEvent* event)
{
    // The hand cursor belongs to a label under the mouse; a hidden window has none.
    if (m_hovered)
        lblWebsiteMouseLeave(m_hovered);
    QDialog::hideEvent(event);
}
