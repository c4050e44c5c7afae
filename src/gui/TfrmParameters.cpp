#include "gui/TfrmParameters.h"

#include "core/import/WorkbookLayout.h"
#include "core/sepa/MessageVersion.h"
#include "core/sepa/TextLimits.h"
#include "core/settings/AppSettings.h"
#include "core/settings/SettingsKeys.h"
#include "gui/AltLetterGuard.h"
#include "gui/ErrorReport.h"
#include "gui/FormLook.h"
#include "gui/NumberEdit.h"
#include "gui/Pictures.h"
#include "gui/ScreenFit.h"
#include "gui/TypingLimitEdit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <cmath>

namespace {

// Each edit is named "e" and its field's settings key.
struct TextRow
{
    const char* caption;
    const char* hint;
    int hintLeft;
    int top;
    int width;
    int typingLimit;
    bool capitals;
    QString TAppSettings::*field;
};

// An enterprise number in its usual written forms: "BE 0417.053.874" and the like.
constexpr int enterpriseNumberAsTyped = 16;

// The creditor's data, in the order of the rows; the texts take what the message writes.
const std::array<TextRow, 8> textRows { {
    { "Naam van de schuldeiser", "", 0, 45, 189, TextLimits::name, false, &TAppSettings::InitgPty_Nm },
    { "Ondernemingsnummer", "(10 cijfers)", 376, 72, 189, enterpriseNumberAsTyped, false,
        &TAppSettings::InitgPty_Id },
    { "Straat + huisnummer", "", 0, 99, 189, TextLimits::addressLine, false,
        &TAppSettings::Cdtr_PstlAdr_AdrLine1 },
    { "Postcode + Gemeente", "", 0, 126, 189, TextLimits::addressLine, false,
        &TAppSettings::Cdtr_PstlAdr_AdrLine2 },
    { "Landcode", "(BE, NL, FR, LU, ...)", 240, 153, 45, 2, true, &TAppSettings::Cdtr_PstlAdr_Ctry },
    { "IBAN", "(zonder spaties)", 383, 182, 189, 35, false, &TAppSettings::CdtrAcct_Id_IBAN },
    { "BIC", "", 0, 209, 109, 8, true, &TAppSettings::CdtrAgt_FinInstnId_BIC },
    { "Schuldeisersidentificatie", "", 0, 236, 189, 35, true, &TAppSettings::CdtrSchmeId_Id_PrvtId_Othr_Id },
} };

struct NumberRow
{
    const char* caption;
    int top;
    qint32 TAppSettings::*field;
};

// The workbook layout, in the order of the rows: the sheet and its first row, then the column of each debtor
// field, in the fields' order, with the caption the layout gives it.
const std::array<NumberRow, 2 + Debtor::FieldCount> numberRows = [] {
    constexpr std::array<int, Debtor::FieldCount> columnTops { 126, 153, 182, 209, 236, 265, 293, 321, 349,
        377, 405, 433 };
    std::array<NumberRow, 2 + Debtor::FieldCount> rows { {
        { "Gegevens op sheet nr", 45, &TAppSettings::ExcelTabSheet },
        { "Eerste rij met gegevens", 72, &TAppSettings::ExcelFirstRow },
    } };
    for (size_t field = 0; field < layoutColumns.size(); ++field)
        rows[2 + field] = { layoutColumns[field].caption, columnTops[field], layoutColumns[field].column };
    return rows;
}();

template <typename Field> QString editName(Field field)
{
    return QLatin1Char('e') + settingsKeyOf(field).name;
}

// The message version, below the creditor's data; its hint stands under the choice.
constexpr int versionTop = 265;
constexpr int versionHintTop = 292;

constexpr int creditorCaptionsEnd = 159;
constexpr int creditorEditsLeft = 180;
constexpr int workbookCaptionsEnd = 675;
constexpr int workbookEditsLeft = 685;
constexpr int rowHeight = 21;
// Right of and below the controls, so that the window's edge does not touch them.
constexpr int controlsMargin = 8;

QLabel* label(QWidget* parent, const QString& text, QPoint at)
{
    auto* label = new QLabel(text, parent);
    label->adjustSize();
    label->move(at);
    return label;
}

// A row caption, right-aligned against its field and level with its text.
void rowCaption(QWidget* parent, const char* text, int captionsEnd, int top)
{
    QLabel* caption = label(parent, QString::fromUtf8(text), {});
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->move(captionsEnd - caption->width(), top + (rowHeight - caption->height()) / 2);
}

QLabel* heading(QWidget* parent, const char* name, const QString& text, QPoint at, bool bold)
{
    QLabel* heading = label(parent, text, at);
    heading->setObjectName(QLatin1String(name));
    QFont font = heading->font();
    font.setBold(bold);
    font.setUnderline(true);
    heading->setFont(font);
    heading->adjustSize();
    return heading;
}

QPushButton* pictureButton(
    QWidget* parent, const char* name, const QIcon& picture, const QString& text, QPoint at)
{
    auto* button = new QPushButton(picture, text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(at.x(), at.y(), 92, 30);
    // Neither default nor cancel: Enter and Escape must press neither; Tab and the space bar reach them.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

TfrmParameters::TfrmParameters(Prompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("frmParameters"));
    setWindowTitle(QStringLiteral("Parameters"));
    setFont(formFont());
    setSizeGripEnabled(true);
    installAltLetterGuard();
    m_controls = scrolledControls(*this);

    buildCreditorColumn();
    buildWorkbookColumn();
    buildVersionChoice();

    btnCancel
        = pictureButton(m_controls, "btnCancel", cancelPicture(), QStringLiteral("&Annuleren"), { 240, 446 });
    btnSave = pictureButton(m_controls, "btnSave", savePicture(), QStringLiteral("&Opslaan"), { 339, 446 });
    connect(btnCancel, &QPushButton::clicked, this, &TfrmParameters::btnCancelClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrmParameters::btnSaveClick);

    QList<QWidget*> tabOrder(m_texts.cbegin(), m_texts.cend());
    tabOrder.append(cbXMLVersie);
    tabOrder.append(QList<QWidget*>(m_numbers.cbegin(), m_numbers.cend()));
    tabOrder.append({ btnCancel, btnSave });
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Last: every control built above is moved and sized for the font.
    const FormScale scale(font());
    scaleControls(*m_controls, scale);
    m_controls->setMinimumSize(controlsReach(*m_controls, scale.horizontal(controlsMargin)));
    resize(scale.size({ 837, 491 }));
}

void TfrmParameters::buildCreditorColumn()
{
    heading(m_controls, "Label9", QStringLiteral("Gegevens van de schuldeiser"), { 41, 16 }, true);
    for (const TextRow& row : textRows) {
        rowCaption(m_controls, row.caption, creditorCaptionsEnd, row.top);
        auto* edit = new TypingLimitEdit(row.typingLimit, row.capitals, m_controls);
        edit->setObjectName(editName(row.field));
        edit->setGeometry(creditorEditsLeft, row.top, row.width, rowHeight);
        m_texts.append(edit);
        if (*row.hint) {
            QLabel* hint = label(m_controls, QString::fromUtf8(row.hint), {});
            hint->move(row.hintLeft, row.top + (rowHeight - hint->height()) / 2);
        }
    }
}

void TfrmParameters::buildWorkbookColumn()
{
    heading(
        m_controls, "Label13", QStringLiteral("Structuur van te verwerken Excelbestand"), { 545, 16 }, true);
    heading(m_controls, "Label16", QStringLiteral("Kolomnummer war de onderstaande info zich bevindt"),
        { 540, 102 }, false);
    for (const NumberRow& row : numberRows) {
        rowCaption(m_controls, row.caption, workbookCaptionsEnd, row.top);
        auto* edit = new NumberEdit(m_controls);
        edit->setObjectName(editName(row.field));
        edit->setGeometry(workbookEditsLeft, row.top, 31, rowHeight);
        m_numbers.append(edit);
    }
}

void TfrmParameters::buildVersionChoice()
{
    rowCaption(m_controls, "XML-versie", creditorCaptionsEnd, versionTop);
    cbXMLVersie = new QComboBox(m_controls);
    cbXMLVersie->setObjectName(QStringLiteral("cbXMLVersie"));
    cbXMLVersie->setGeometry(creditorEditsLeft, versionTop, 189, rowHeight);
    label(m_controls,
        QStringLiteral("(.08 vanaf 15 november 2026; .02 enkel als uw bank .08 niet aanvaardt)"),
        { creditorEditsLeft, versionHintTop });
}

void TfrmParameters::FormActivate()
{
    for (qsizetype i = 0; i < m_texts.size(); ++i)
        m_texts[i]->setText(AppSettings.*textRows[i].field);
    // A value that names no version is shown, and saved, as it stands, as the other fields are.
    cbXMLVersie->clear();
    cbXMLVersie->addItems(messageVersionNames());
    if (cbXMLVersie->findText(AppSettings.XMLVersie) < 0)
        cbXMLVersie->addItem(AppSettings.XMLVersie);
    cbXMLVersie->setCurrentText(AppSettings.XMLVersie);
    for (qsizetype i = 0; i < m_numbers.size(); ++i)
        m_numbers[i]->setValue(AppSettings.*numberRows[i].field);
}

void TfrmParameters::btnCancelClick() { reject(); }

void TfrmParameters::btnSaveClick()
{
    runCommand(m_prompts, [this] {
        save();
        accept();
    });
}

void TfrmParameters::save()
{
    for (qsizetype i = 0; i < m_texts.size(); ++i)
        AppSettings.*textRows[i].field = m_texts[i]->text();
    AppSettings.Cdtr_Nm = AppSettings.InitgPty_Nm;
    AppSettings.XMLVersie = cbXMLVersie->currentText();

    // The texts, then the layout, each in one writing of the file: a failure at the texts leaves the record's
    // numbers as they were.
    const QString& settingsFile = AppSettings.SettingsFile;
    writeSettings(AppSettings, settingsFile, SettingsGroup::Creditor);
    for (qsizetype i = 0; i < m_numbers.size(); ++i) {
        // The default rounding mode takes halves to the even neighbour.
        AppSettings.*numberRows[i].field = static_cast<qint32>(std::nearbyint(m_numbers[i]->value()));
    }
    writeSettings(AppSettings, settingsFile, SettingsGroup::Layout);
}

void TfrmParameters::showEvent(QShowEvent* event)
{
    // A dialog restored from minimized gets a show event from the system; it keeps its place and its edits.
    if (!event->spontaneous()) {
        fitOnScreen(*this, m_controls->minimumSize());
        FormActivate();
    }
    QDialog::showEvent(event);
}

void TfrmParameters::keyPressEvent(QKeyEvent* event)
{
    // Enter saves nothing and Escape does not close the dialog.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
