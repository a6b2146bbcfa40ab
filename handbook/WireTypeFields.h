#pragma once

#include "data/ReferenceRecords.h"
#include "handbook/CRefBookEditBase.h"

#include <QList>

#include <functional>

class QComboBox;
class QLineEdit;

// The wire class of lightning-protection wires, which have a book of their own.
constexpr int kProtectionWireClass = 4;

// What the wire-type and protection-wire dialogs share: the class, brand and
// temperature-coefficient lists with the ids behind their items, the eight
// numbers of a wire type and the row of TYPEWIRES_USER they make.
struct WireTypeFields
{
    QComboBox *classes = nullptr;
    QComboBox *brands = nullptr;
    QComboBox *betas = nullptr;
    QList<int> *brandIds = nullptr;  // mk_w_id of each brand item
    QList<double> *betaIds = nullptr; // beta row id of each coefficient item
    QLineEdit *SAl = nullptr;
    QLineEdit *Sst = nullptr;
    QLineEdit *dpr = nullptr;
    QLineEdit *dst = nullptr;
    QLineEdit *mAl = nullptr;
    QLineEdit *mst = nullptr;
    QLineEdit *r20 = nullptr;
    QLineEdit *maxTemp = nullptr;

    // Reloads the class, brand and beta caches and lists every class, item i
    // being class entry i; a class `choosable` refuses is shown but cannot be
    // chosen. Adding the first class makes it current.
    void listClasses(const std::function<bool(int classId)> &choosable) const;
    // Lists the brands and coefficients of class entry index (none for -1):
    // a beta row once per listing of the class in its name.
    void chooseClass(int index) const;
    // The record's numbers, class, brand and coefficient; a brand or
    // coefficient no longer offered for the class leaves none chosen.
    void showRecord(const TypeWireRec &record) const;

    // The typed numbers ("," or ".") in a record, the steel diameter too.
    TypeWireRec typedNumbers() const;
    // $1 to $11 of the statements below: the name, then the chosen brand, the
    // typed numbers ("," or "."), the chosen coefficient, dst as given.
    QVector<QVariant> values(const QString &name, double dst) const;
    // The columns of those values, and the update of the row of a type id.
    static QString insertColumns();
    RefBookStatement updateStatement(const QString &name, double dst, int t_w_id) const;
};
