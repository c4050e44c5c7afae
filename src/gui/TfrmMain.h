#pragma once

#include "core/common/Clock.h"
#include "core/import/WorkbookImport.h"
#include "gui/DebtorTableModel.h"
#include "gui/MemoLog.h"

#include <QMainWindow>

class DateEdit;
class DebtorGrid;
class FileChooser;
class GuideWindow;
class Prompts;
class QAction;
class QMenu;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTextBlock;
class TfrmAbout;
class TfrmHistory;
class TfrmParameters;

// The main window: the two file names, the collection date, the generate button, the analysis log and
// the debtor grid. Owns the debtor list, the finished document and the log.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    // Runs FormCreate: where the settings live, the settings and the proposed collection date. clock tells
    // today and stamps the runs.
    TfrmMain(Prompts& prompts, FileChooser& chooser, const Clock& clock, QWidget* parent = nullptr);

    // The two dialogs of the menu, created after this window.
    void setDialogs(TfrmParameters& parameters, TfrmAbout& about);
    // The history window of the menu, created after this window.
    void setHistoryWindow(TfrmHistory& history);

    // The debtor list of the last import, as the grid shows it.
    DebtorTableModel debtors;

    void btnSelectXLSClick();
    void btnSelectXMLClick();
    void btnCreateXMLClick();
    void NewDebtorList1Click();
    void Print1Click();
    void Exit1Click();
    void Parameters2Click();
    void Historiek2Click();
    void Guide1Click();
    void About1Click();
    // Takes a workbook of the recent ones as the one to generate from; one that is gone leaves the list.
    void openRecentWorkbook(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    // Selects in the grid the row that a line of the log is about, if any.
    void showRowOfLogLine(const QTextBlock& line);
    void buildPanel(QWidget* panel);
    void buildMenu();
    // The recent workbooks in the Bestand menu, before it opens.
    void listRecentWorkbooks();

    Prompts& m_prompts;
    FileChooser& m_chooser;
    const Clock& m_clock;
    ImportResult m_imported;
    TfrmParameters* m_parameters = nullptr;
    TfrmAbout* m_about = nullptr;
    TfrmHistory* m_history = nullptr;
    GuideWindow* m_guide = nullptr; // made when first asked for
    bool m_placed = false;

    QWidget* Panel1 = nullptr;
    QLineEdit* eExcelFilename = nullptr;
    QLineEdit* eXMLFilename = nullptr;
    QPushButton* btnSelectXLS = nullptr;
    QPushButton* btnSelectXML = nullptr;
    DateEdit* eDebitDate = nullptr;
    QPushButton* btnCreateXML = nullptr;
    QPlainTextEdit* mAnalyse = nullptr;
    QSplitter* Splitter1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* m_recentStart = nullptr; // the separator above the recent workbooks
    QList<QAction*> m_recentWorkbooks;
    DebtorGrid* DBGrid1 = nullptr;
    QLabel* m_progressPanel = nullptr;
    MemoLog m_log;
};
