#pragma once

#include <QWidget>

// The import window of the previous version's exchange file. For now it offers
// the row-count probe, which the network import borrows through a short-lived
// instance.
class CImportFromV3 : public QWidget
{
    Q_OBJECT
public:
    explicit CImportFromV3(QWidget *parent = nullptr);

    // How many rows of the table hold the value in the column: 0 when none
    // does or when the table or column is not one of the database's own,
    // -1 without a usable connection. The value is bound, so any text may be
    // asked for.
    int countRows(const QString &table, const QString &column, const QString &value);
};
