#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about window: the maker, its address and two links.
class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    static const QString emailAddress;
    static const QString websiteAddress;

    void lblEmailClick();
    void lblWebsiteClick();
    // Both serve the two link labels and act on the one that sent the event.
    void lblWebsiteMouseMove(QLabel* label);
    void lblWebsiteMouseLeave(QLabel* label);
    void BitBtn1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setLinkColour(QLabel* label, bool hovered);

    QLabel* lblEmail = nullptr;
    QLabel* lblWebsite = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* m_hovered = nullptr; // the label that has set the hand cursor
};
