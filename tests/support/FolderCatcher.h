#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Receives what the program hands to the desktop's file manager while it lives.
class FolderCatcher : public QObject
{
    Q_OBJECT
public:
    FolderCatcher();
    ~FolderCatcher() override;

    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};
