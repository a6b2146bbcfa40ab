#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Receives, while it lives, what the program hands to the desktop's default
// applications for the given URL schemes, instead of opening it.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    explicit UrlRecorder(const QStringList &schemes = {QStringLiteral("file")});
    ~UrlRecorder() override;

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }

private:
    QStringList m_schemes;
};
