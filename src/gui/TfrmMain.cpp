#include "gui/TfrmMain.h"

#include "core/common/DayNumber.h"
#include "core/generate/CollectionDate.h"
#include "core/generate/GenerateCommand.h"
#include "core/newlist/NewDebtorList.h"
#include "core/platform/FileNames.h"
#include "core/settings/AppSettings.h"
#include "core/settings/RecentWorkbooks.h"
#include "core/settings/SettingsKeys.h"
#include "gui/AltLetterGuard.h"
#include "gui/DateEdit.h"
#include "gui/DebtorGrid.h"
#include "gui/ErrorReport.h"
#include "gui/FileChooser.h"
#include "gui/FormLook.h"
#include "gui/GuideWindow.h"
#include "gui/LogPrinting.h"
#include "gui/PickerFolder.h"
#include "gui/Pictures.h"
#include "gui/ScreenFit.h"
#include "gui/StatusProgress.h"
#include "gui/TfrmAbout.h"
#include "gui/TfrmHistory.h"
#include "gui/TfrmParameters.h"
#include "gui/WaitCursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int clientWidth = 1038;
constexpr int clientHeight = 612; // below the menu bar
constexpr int logWidth = 281;
// Right of the generate button, so that it does not touch the window's edge.
constexpr int panelMargin = 8;
// The log's widest fixed lines: the asterisks around the message that the import stopped at its error limit.
constexpr int separatorLength = 52;

template <typename Widget> Widget* place(QWidget* panel, Widget* widget, const char* name, QRect geometry)
{
    widget->setParent(panel);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

QLabel* caption(QWidget* panel, const char* name, QPoint at, const QString& text)
{
    auto* label = place(panel, new QLabel(text), name, {});
    label->adjustSize();
    label->move(at);
    return label;
}

// A file name the user cannot type into: silver, and passed over by Tab.
QLineEdit* fileNameEdit(QWidget* panel, const char* name, QRect geometry)
{
    auto* edit = place(panel, new QLineEdit, name, geometry);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    QPalette silver = edit->palette();
    silver.setColor(QPalette::Base, QColor(0xc0, 0xc0, 0xc0));
    edit->setPalette(silver);
    return edit;
}

// The drawn width scaled, and at least wide enough for a line of separators beside a scroll bar, whatever the
// font's asterisk is like.
int logWidthFor(const QPlainTextEdit& log, const FormScale& scale)
{
    const int separators = log.fontMetrics().horizontalAdvance(QString(separatorLength, u'*'));
    const int around = 2 * log.frameWidth() + 2 * int(std::ceil(log.document()->documentMargin()))
        + log.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &log) + 1;
    return std::max(scale.horizontal(logWidth), separators + around);
}

} // namespace

TfrmMain::TfrmMain(Prompts& prompts, FileChooser& chooser, const Clock& clock, QWidget* parent)
    : QMainWindow(parent)
    , m_prompts(prompts)
    , m_chooser(chooser)
    , m_clock(clock)
    , mAnalyse(new QPlainTextEdit)
    , m_log(*mAnalyse)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Zelvora v1.2 (27/01/2014)"));
    setWindowIcon(programIcon());
    setFont(formFont());
    installAltLetterGuard();
    const FormScale scale(font());

    // Parented at once, so that the captions are sized in the window's font.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QWidget;
    auto* strip = new ControlStrip(Panel1, scale.vertical(73), central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    buildPanel(Panel1);
    layout->addWidget(strip);

    mAnalyse->setObjectName(QStringLiteral("mAnalyse"));
    mAnalyse->setReadOnly(true);
    mAnalyse->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mAnalyse->setFocusPolicy(Qt::ClickFocus);
    // A text cursor that the arrow keys move, for Enter on a line about a row.
    mAnalyse->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mAnalyse->installEventFilter(this);
    mAnalyse->viewport()->installEventFilter(this);
    DBGrid1 = new DebtorGrid(debtors);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(mAnalyse);
    Splitter1->addWidget(DBGrid1);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    const int analyseWidth = logWidthFor(*mAnalyse, scale);
    Splitter1->setSizes(
        { analyseWidth, scale.horizontal(clientWidth) - analyseWidth - Splitter1->handleWidth() });
    layout->addWidget(Splitter1, 1);
    setCentralWidget(central);
    DBGrid1->applyColumnWidths(scale);

    auto* status = new QStatusBar;
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setFixedHeight(scale.vertical(19));
    status->setSizeGripEnabled(true);
    auto* notice = new QLabel(QStringLiteral("© Zelvora-project"));
    notice->setObjectName(QStringLiteral("StatusPanel"));
    notice->setFixedWidth(scale.horizontal(200));
    status->addWidget(notice);
    m_progressPanel = new QLabel;
    m_progressPanel->setObjectName(QStringLiteral("ProgressPanel"));
    status->addWidget(m_progressPanel, 1);
    setStatusBar(status);

    buildMenu();

    // The panel's order is prescribed; the grid follows it.
    setTabOrder(eDebitDate, btnCreateXML);
    setTabOrder(btnCreateXML, btnSelectXML);
    setTabOrder(btnSelectXML, btnSelectXLS);
    setTabOrder(btnSelectXLS, DBGrid1);

    // Last: every control built above is moved and sized for the font.
    scaleControls(*this, scale);
    scaleControls(*Panel1, scale);
    Panel1->setMinimumWidth(controlsReach(*Panel1, scale.horizontal(panelMargin)).width());
    resize(scale.horizontal(clientWidth), scale.vertical(clientHeight) + menuBar()->sizeHint().height());
    FormCreate();
}

void TfrmMain::buildPanel(QWidget* panel)
{
    caption(panel, "Label3", { 47, 12 }, QStringLiteral("Excel bron bestand"));
    eExcelFilename = fileNameEdit(panel, "eExcelFilename", { 152, 9, 377, 21 });
    btnSelectXLS
        = place(panel, new QPushButton(QStringLiteral("Selecteer...")), "btnSelectXLS", { 536, 9, 75, 25 });
    caption(panel, "Label2", { 47, 43 }, QStringLiteral("XML bestandsnaam"));
    eXMLFilename = fileNameEdit(panel, "eXMLFilename", { 152, 40, 377, 21 });
    btnSelectXML
        = place(panel, new QPushButton(QStringLiteral("Selecteer...")), "btnSelectXML", { 536, 40, 75, 25 });
    caption(panel, "Label1", { 640, 30 }, QStringLiteral("Debiteer-datum"));
    eDebitDate = place(panel, new DateEdit, "eDebitDate", { 730, 27, 91, 21 });
    btnCreateXML = place(
        panel, new QPushButton(QStringLiteral("Genereer XML bestand")), "btnCreateXML", { 840, 9, 153, 58 });

    connect(btnSelectXLS, &QPushButton::clicked, this, &TfrmMain::btnSelectXLSClick);
    connect(btnSelectXML, &QPushButton::clicked, this, &TfrmMain::btnSelectXMLClick);
    connect(btnCreateXML, &QPushButton::clicked, this, &TfrmMain::btnCreateXMLClick);
}

void TfrmMain::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const auto menu = [bar](const char* name, const QString& title) {
        QMenu* added = bar->addMenu(title);
        added->setObjectName(QLatin1String(name));
        return added;
    };
    // Each caption carries its access letter.
    const auto item = [this](QMenu* menu, const char* name, const QString& caption,
                          void (TfrmMain::*handler)(), const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    File1 = menu("File1", QStringLiteral("&File"));
    item(File1, "NewDebtorList1", QStringLiteral("&Nieuwe debiteurenlijst…"), &TfrmMain::NewDebtorList1Click,
        QKeySequence(Qt::CTRL | Qt::Key_N));
    Print1 = item(File1, "Print1", QStringLiteral("Af&drukken…"), &TfrmMain::Print1Click,
        QKeySequence(Qt::CTRL | Qt::Key_P));
    // An empty log prints nothing.
    Print1->setEnabled(false);
    connect(mAnalyse, &QPlainTextEdit::textChanged, Print1,
        [this] { Print1->setEnabled(!mAnalyse->document()->isEmpty()); });
    m_recentStart = File1->addSeparator();
    File1->addSeparator();
    item(File1, "Exit1", QStringLiteral("&Afsluiten"), &TfrmMain::Exit1Click,
        QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(File1, &QMenu::aboutToShow, this, &TfrmMain::listRecentWorkbooks);

    item(menu("Parameters1", QStringLiteral("&Parameters")), "Parameters2", QStringLiteral("&Parameters"),
        &TfrmMain::Parameters2Click);
    // "Help" has the H: the history's menu takes its second letter.
    item(menu("Historiek1", QStringLiteral("H&istoriek")), "Historiek2", QStringLiteral("&Historiek"),
        &TfrmMain::Historiek2Click);

    QMenu* help = menu("Help1", QStringLiteral("&Help"));
    item(help, "Guide1", QStringLiteral("&Handleiding"), &TfrmMain::Guide1Click, QKeySequence(Qt::Key_F1));
    item(help, "About1", QStringLiteral("&Over ons"), &TfrmMain::About1Click);
}

void TfrmMain::listRecentWorkbooks()
{
    qDeleteAll(std::exchange(m_recentWorkbooks, {}));
    const QStringList workbooks = recentWorkbooks(AppSettings);
    // Long paths keep their beginning and their file name.
    const int widest = FormScale(font()).horizontal(420);
    QAction* before = File1->actions().value(File1->actions().indexOf(m_recentStart) + 1);
    for (qsizetype at = 0; at < workbooks.size(); ++at) {
        const QString shown
            = fontMetrics().elidedText(QDir::toNativeSeparators(workbooks[at]), Qt::ElideMiddle, widest);
        auto* action = new QAction(
            QStringLiteral("&%1 %2").arg(at + 1).arg(QString(shown).replace(u'&', QStringLiteral("&&"))),
            File1);
        action->setObjectName(QStringLiteral("RecentWorkbook%1").arg(at + 1));
        connect(
            action, &QAction::triggered, this, [this, path = workbooks[at]] { openRecentWorkbook(path); });
        File1->insertAction(before, action);
        m_recentWorkbooks << action;
    }
}

void TfrmMain::FormCreate()
{
    locateSettings(AppSettings, QCoreApplication::applicationFilePath(), userFolders());
    // A settings file that cannot be read is reported like any failed command; the window opens all the same.
    runCommand(m_prompts, [] { ReadSettings(AppSettings, AppSettings.SettingsFile); });
    eExcelFilename->setText(QDir::toNativeSeparators(AppSettings.Excelfilename));
    eXMLFilename->setText(QDir::toNativeSeparators(AppSettings.XMLOutputFilename));
    eDebitDate->setDate(proposedCollectionDate(splitDayNumber(m_clock.now()).date));
    // A run would be refused for them: the user learns where to start before the first try.
    if (holdsAnyPlaceholder(AppSettings))
        m_log.append(QStringLiteral("Vul eerst de parameters in (menu Parameters)."));
}

void TfrmMain::setDialogs(TfrmParameters& parameters, TfrmAbout& about)
{
    m_parameters = &parameters;
    m_about = &about;
}

void TfrmMain::showEvent(QShowEvent* event)
{
    if (!m_placed) {
        fitOnScreen(*this, { Panel1->minimumWidth(), minimumSizeHint().height() });
        m_placed = true;
    }
    QMainWindow::showEvent(event);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mAnalyse->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        showRowOfLogLine(
            mAnalyse->cursorForPosition(static_cast<QMouseEvent*>(event)->position().toPoint()).block());
    } else if (watched == mAnalyse && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            showRowOfLogLine(mAnalyse->textCursor().block());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::showRowOfLogLine(const QTextBlock& line)
{
    if (const qint32 row = debtors.rowOfLine(line.text()); row > 0)
        DBGrid1->showRecord(row - debtors.firstRow());
}

void TfrmMain::btnSelectXLSClick()
{
    runCommand(m_prompts, [this] {
        const QString chosen = m_chooser.chooseWorkbook(this, pickerInitialFolder(eExcelFilename->text()));
        if (!chosen.isEmpty())
            eExcelFilename->setText(QDir::toNativeSeparators(chosen));
    });
}

void TfrmMain::btnSelectXMLClick()
{
    runCommand(m_prompts, [this] {
        const QString chosen = m_chooser.chooseOutput(this, pickerInitialFolder(eXMLFilename->text()));
        if (!chosen.isEmpty())
            eXMLFilename->setText(QDir::toNativeSeparators(chosen));
    });
}

void TfrmMain::btnCreateXMLClick()
{
    runCommand(m_prompts, [this] {
        WaitCursor waiting;
        StatusProgress progress(*m_progressPanel);
        const QDate debitDate = eDebitDate->date();
        GenerateContext context { AppSettings, AppSettings.SettingsFile, debtors, m_imported, nullptr, m_log,
            m_prompts, m_clock, &progress, historyFilePath(AppSettings.SettingsFile, userFolders()) };
        GenerateXml(eExcelFilename->text(), eXMLFilename->text(),
            debitDate.isValid() ? toDayNumber(debitDate) : 0.0, context);
    });
}

void TfrmMain::NewDebtorList1Click()
{
    runCommand(m_prompts, [this] {
        const QString folder = eExcelFilename->text().isEmpty() ? AppSettings.DocumentsFolder
                                                                : pickerInitialFolder(eExcelFilename->text());
        QString path = m_chooser.chooseNewWorkbook(this, folder);
        if (path.isEmpty())
            return;
        // A name given with bytes a text cannot hold would name another file.
        if (!isFaithfulFileName(path)) {
            m_prompts.errorBox(unfaithfulFileNameMessage(path));
            return;
        }
        // The dialog asked about the name it gave; another name is new or left alone.
        bool mayReplace = QFileInfo::exists(path);
        if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
            path += QStringLiteral(".xlsx");
            mayReplace = false;
        }
        const QString shown = QDir::toNativeSeparators(path);
        if (!writeNewDebtorList(path, AppSettings, splitDayNumber(m_clock.now()).date, mayReplace)) {
            m_prompts.errorBox(QStringLiteral("Bestand %1 bestaat al en werd NIET overschreven.").arg(shown));
            return;
        }
        eExcelFilename->setText(shown);
        m_prompts.fileWrittenBox(
            QStringLiteral("Debiteurenlijst %1 aangemaakt.\nVervang de voorbeeldlijn door uw "
                           "debiteuren en sla de werkmap op.")
                .arg(shown),
            path);
        rememberRecentWorkbook(AppSettings, shown);
        writeSettings(AppSettings, AppSettings.SettingsFile, SettingsGroup::RecentWorkbooks);
    });
}

void TfrmMain::Print1Click()
{
    runCommand(m_prompts, [this] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("Analyseverslag"));
        if (m_chooser.choosePrinter(this, printer))
            printLog(*mAnalyse, printer);
    });
}

void TfrmMain::openRecentWorkbook(const QString& path)
{
    runCommand(m_prompts, [this, &path] {
        if (QFileInfo(path).isFile()) {
            eExcelFilename->setText(QDir::toNativeSeparators(path));
            return;
        }
        forgetRecentWorkbook(AppSettings, path);
        m_prompts.informationBox(QStringLiteral("Het bestand %1 bestaat niet meer; het werd uit de lijst van "
                                                "recente werkmappen gehaald.")
                                     .arg(QDir::toNativeSeparators(path)));
        writeSettings(AppSettings, AppSettings.SettingsFile, SettingsGroup::RecentWorkbooks);
    });
}

void TfrmMain::Exit1Click() { close(); }

void TfrmMain::Parameters2Click()
{
    if (m_parameters)
        m_parameters->exec();
}

void TfrmMain::setHistoryWindow(TfrmHistory& history) { m_history = &history; }

void TfrmMain::Historiek2Click()
{
    if (!m_history)
        return;
    m_history->setHistoryFile(historyFilePath(AppSettings.SettingsFile, userFolders()));
    m_history->exec();
}

void TfrmMain::Guide1Click()
{
    if (!m_guide)
        m_guide = new GuideWindow(this);
    m_guide->present();
}

void TfrmMain::About1Click()
{
    if (m_about)
        m_about->exec();
}
