#pragma once

#include <QDialog>

class QTextBrowser;

// The user guide that ships in the program (docs/handleiding.html, a resource): a window beside the main
// window, which Escape and "Sluiten" close.
class GuideWindow : public QDialog
{
    Q_OBJECT
public:
    // Where the program keeps the guide.
    static const QUrl source;

    explicit GuideWindow(QWidget* parent = nullptr);

    // Shows the window, or brings it to the front where it is open already.
    void present();

    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};
