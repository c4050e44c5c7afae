#include "gui/TfrmHistory.h"

#include "core/common/Prompts.h"
#include "core/history/HistoryRecords.h"
#include "gui/AltLetterGuard.h"
#include "gui/FolderShowing.h"
#include "gui/FormLook.h"
#include "gui/ScreenFit.h"
#include "gui/WaitCursor.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The drawn size, before the font's scale.
constexpr QSize drawnSize { 860, 520 };
// A pause in the typing before the history is searched, so that each letter does not read it again.
constexpr int searchPauseMs = 300;

QTableView* grid(const char* name, QAbstractItemModel& model)
{
    auto* view = new QTableView;
    view->setObjectName(QLatin1String(name));
    view->setModel(&model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    // Whole captions while the list is still empty.
    view->resizeColumnsToContents();
    return view;
}

QPushButton* button(const char* name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    // Enter presses none of them: no key takes a file out by accident.
    button->setAutoDefault(false);
    return button;
}

}

TfrmHistory::TfrmHistory(Prompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(QStringLiteral("Historiek"));
    setFont(formFont());
    setSizeGripEnabled(true);
    installAltLetterGuard();

    auto* searchCaption = new QLabel(QStringLiteral("&Zoeken:"));
    eSearch = new QLineEdit;
    eSearch->setObjectName(QStringLiteral("eSearch"));
    eSearch->setPlaceholderText(QStringLiteral("klantnummer, naam of IBAN"));
    eSearch->setClearButtonEnabled(true);
    searchCaption->setBuddy(eSearch);
    lblHistory = new QLabel;
    lblHistory->setObjectName(QStringLiteral("lblHistory"));
    lblHistory->setTextInteractionFlags(Qt::TextSelectableByMouse);

    gridFiles = grid("gridFiles", m_files);
    gridFiles->horizontalHeader()->setStretchLastSection(false);
    gridTransactions = grid("gridTransactions", m_transactions);
    auto* grids = new QSplitter(Qt::Vertical);
    grids->setObjectName(QStringLiteral("splitGrids"));
    grids->setChildrenCollapsible(false);
    grids->addWidget(gridFiles);
    grids->addWidget(gridTransactions);

    btnOpenFolder = button("btnOpenFolder", QStringLiteral("&Map openen"));
    btnRemove = button("btnRemove", QStringLiteral("&Verwijderen uit historiek"));
    btnClose = button("btnClose", QStringLiteral("&Sluiten"));

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchCaption);
    searchRow->addWidget(eSearch, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOpenFolder);
    buttons->addWidget(btnRemove);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    // Inside a scroll area, as in the other windows: on a screen smaller than the controls reach, they
    // scroll.
    m_controls = scrolledControls(*this);
    auto* layout = new QVBoxLayout(m_controls);
    layout->addLayout(searchRow);
    layout->addWidget(lblHistory);
    layout->addWidget(grids, 1);
    layout->addLayout(buttons);

    setTabOrder(eSearch, gridFiles);
    setTabOrder(gridFiles, gridTransactions);
    setTabOrder(gridTransactions, btnOpenFolder);
    setTabOrder(btnOpenFolder, btnRemove);
    setTabOrder(btnRemove, btnClose);

    m_searchPause.setSingleShot(true);
    m_searchPause.setInterval(searchPauseMs);
    connect(eSearch, &QLineEdit::textChanged, &m_searchPause, qOverload<>(&QTimer::start));
    connect(&m_searchPause, &QTimer::timeout, this, &TfrmHistory::eSearchChanged);
    connect(gridFiles->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &TfrmHistory::showTransactions);
    connect(btnOpenFolder, &QPushButton::clicked, this, &TfrmHistory::btnOpenFolderClick);
    connect(btnRemove, &QPushButton::clicked, this, &TfrmHistory::btnRemoveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    resize(FormScale(font()).size(drawnSize));
}

TfrmHistory::~TfrmHistory() = default;

template <typename Command> void TfrmHistory::onHistory(Command&& command)
{
    try {
        const WaitCursor waiting;
        command();
    } catch (const ZelvoraError& error) {
        m_prompts.errorBox(historyNote(QDir::toNativeSeparators(m_historyFile),
            QStringLiteral("kan niet gelezen of bijgewerkt worden: %1.").arg(error.message())));
    }
}

void TfrmHistory::setHistoryFile(const QString& historyFile) { m_historyFile = historyFile; }

void TfrmHistory::showEvent(QShowEvent* event)
{
    // A window restored from minimized gets a show event from the system: it keeps what it shows.
    if (!event->spontaneous()) {
        fitOnScreen(*this, m_controls->minimumSizeHint());
        eSearch->clear();
        m_searchPause.stop();
        // Read as it is: nothing is made, moved or changed by looking.
        m_history = openHistory({ m_historyFile, false, {}, {} });
        m_records = m_history.database ? std::make_unique<HistoryRecords>(*m_history.database) : nullptr;
        const QString shownName = QDir::toNativeSeparators(m_historyFile);
        lblHistory->setText(!m_history.notes.isEmpty() ? m_history.notes.join(u'\n')
                : m_records
                ? shownName
                : QStringLiteral("De historiek %1 is er nog niet: er werd nog geen bestand gemaakt.")
                      .arg(shownName));
        showFiles();
        eSearch->setFocus();
    }
    QDialog::showEvent(event);
}

void TfrmHistory::hideEvent(QHideEvent* event)
{
    // Closed, the window holds nothing of the history open.
    if (!event->spontaneous()) {
        m_files.showFiles({});
        m_transactions.showTransactions({});
        m_shownTransactions = {};
        m_records.reset();
        m_history = {};
    }
    QDialog::hideEvent(event);
}

void TfrmHistory::eSearchChanged() { showFiles(); }

void TfrmHistory::showFiles()
{
    const qint64 chosen = chosenFile() ? chosenFile()->id : 0;
    QList<RecordedFile> files;
    if (m_records)
        onHistory([&] { files = m_records->files(eSearch->text()); });
    m_files.showFiles(files);
    int row = 0;
    for (int at = 0; at < files.size(); ++at) {
        if (files[at].id == chosen)
            row = at;
    }
    // The view may have made that row current already, as it does after a reset: its transactions are shown
    // here, and not again for the signal.
    if (!files.isEmpty())
        gridFiles->selectRow(row);
    showTransactions();
    gridFiles->resizeColumnsToContents();
    // The file's name takes the room the other columns leave; a new list resets the columns' modes.
    gridFiles->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    btnOpenFolder->setEnabled(!files.isEmpty());
    btnRemove->setEnabled(!files.isEmpty());
}

const RecordedFile* TfrmHistory::chosenFile() const
{
    return gridFiles->selectionModel()->hasSelection() ? m_files.file(gridFiles->currentIndex().row())
                                                       : nullptr;
}

void TfrmHistory::showTransactions()
{
    const RecordedFile* file = chosenFile();
    const std::pair<qint64, QString> shown(file && m_records ? file->id : 0, eSearch->text());
    if (shown == m_shownTransactions)
        return;
    m_shownTransactions = shown;
    if (!file || !m_records) {
        m_transactions.showTransactions({});
        return;
    }
    const qint64 id = file->id;
    const QString search = eSearch->text();
    // Each page is read as the grid scrolls to it: a history that fails then ends the list with a word.
    m_transactions.showTransactions([this, id, search](qint32 afterLine, int count) {
        QList<RecordedTransaction> page;
        onHistory([&] { page = m_records->transactions(id, search, afterLine, count); });
        return page;
    });
    gridTransactions->resizeColumnsToContents();
}

void TfrmHistory::btnOpenFolderClick()
{
    if (const RecordedFile* file = chosenFile())
        showFolder(QFileInfo(file->path).absolutePath(), m_prompts);
}

void TfrmHistory::btnRemoveClick()
{
    const RecordedFile* file = chosenFile();
    if (!file || !m_records)
        return;
    const RecordedFile chosen = *file;
    if (!m_prompts.confirmDefaultNo(QStringLiteral(
            "Het bestand %1 (MsgId %2) uit de historiek verwijderen?\n\nDoe dat enkel voor een "
            "bestand dat nooit naar de bank ging: de historiek waarschuwt dan niet meer voor zijn "
            "domicilieringen. Het XML-bestand zelf blijft staan.")
                                        .arg(QDir::toNativeSeparators(chosen.path), chosen.msgId)))
        return;
    onHistory([&] { m_records->remove(chosen.id); });
    showFiles();
}
