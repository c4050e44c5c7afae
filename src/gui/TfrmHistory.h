#pragma once

#include "core/history/HistoryFile.h"
#include "gui/RecordedFilesModel.h"
#include "gui/RecordedTransactionsModel.h"

#include <QDialog>
#include <QTimer>
#include <memory>
#include <optional>

class HistoryRecords;
class Prompts;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The history window: the files the collection history recorded, newest first, the transactions of the file
// chosen below them, a search by customer number, name or IBAN, the file's folder opened and a file taken
// out of the history that never went to the bank. It shows the history only while it is open.
class TfrmHistory : public QDialog
{
    Q_OBJECT
public:
    TfrmHistory(Prompts& prompts, QWidget* parent = nullptr);
    ~TfrmHistory() override;

    // The history the window shows when it is opened next.
    void setHistoryFile(const QString& historyFile);

    void eSearchChanged();
    void btnOpenFolderClick();
    void btnRemoveClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The files that the search finds, the one chosen before chosen again where it is still among them.
    void showFiles();
    void showTransactions();
    const RecordedFile* chosenFile() const;
    // Runs a command on the history, telling what keeps it from the history in an error box.
    template <typename Command> void onHistory(Command&& command);

    Prompts& m_prompts;
    QString m_historyFile;
    OpenedHistory m_history;
    std::unique_ptr<HistoryRecords> m_records;
    RecordedFilesModel m_files;
    RecordedTransactionsModel m_transactions;
    std::pair<qint64, QString> m_shownTransactions; // the file (0: none) and the search they are of
    QTimer m_searchPause;
    QWidget* m_controls = nullptr;

    QLineEdit* eSearch = nullptr;
    QLabel* lblHistory = nullptr;
    QTableView* gridFiles = nullptr;
    QTableView* gridTransactions = nullptr;
    QPushButton* btnOpenFolder = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnClose = nullptr;
};
