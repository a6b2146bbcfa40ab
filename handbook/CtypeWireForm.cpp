/*
 * Builds the wire-type list on top of CRefBookListBase. The constructor fills a RefBookListSetup
 * from a cache of type records and one value function per column, then bind() hands it, with the
 * table, the buttons and the edit dialog, to the base class. Brand names and temperature
 * coefficients are looked up by id in the shared configuration each time a cell is filled. Types
 * whose brand is of the protection class are hidden, and types that are not the user's are shaded
 * and cannot be changed. Saved column widths and window size are applied once the table is built
 * and are written back through saveGuiSettings.
 */
#include "handbook/CtypeWireForm.h"
#include "ui_CtypeWireForm.h"

#include "data/GuiSettingsFile.h"
#include "handbook/CaddTypeWireForm.h"
#include "handbook/WireTypeFields.h"

#include <QXmlStreamWriter>

namespace {
const QString kColumnsElement = QStringLiteral("typeWireForm_TableWidget");
const QString kWindowElement = QStringLiteral("typeWireForm_Form");
// Passed to writeColumns as the number of header sections to save.
constexpr int kColumnCount = 12;

// Every lookup reads the main window's configuration, so g_mainWindowLink must hold it before any
// cell is filled.
const CConfiguration &config()
{
    return *g_mainWindowLink->config;
}

// Searches the brand cache one by one for the type's mk_w_id. It gives null when no loaded brand
// has that id, which the callers turn into an empty cell or a visible row.
const MarkWireRec *brandOf(const TypeWireRec &type)
{
    for (const MarkWireRec &brand : config().markWires)
        if (brand.mk_w_id == type.mk_w_id)
            return &brand;
    return nullptr;
}

// The b column of a type holds the id of a beta row; the row's text is shown.
QString coefficientOf(const TypeWireRec &type)
{
    // When no beta row has the id, an empty string comes back and the cell stays blank.
    for (const BetaRec &beta : config().betaTable)
        if (beta.id == type.b)
            return beta.val;
    return QString();
}
}

CtypeWireForm::CtypeWireForm(QWidget *parent)
    : CRefBookListBase(parent)
    , ui(new Ui::CtypeWireForm)
{
    ui->setupUi(this);
    m_dialog = new CaddTypeWireForm(this);
    const RefBookCache<TypeWireRec> types(&CConfiguration::typeWires, &CConfiguration::loadTypeWires,
                                          &TypeWireRec::t_w_id);
    // Takes the cache by value so the lambda still works after the constructor returns.
    const auto type = [types](int entry) -> const TypeWireRec & { return types.entries().at(entry); };
    const Qt::Alignment centred = Qt::AlignCenter;
    // Makes a centred column that the user can resize, from a UTF-8 header, a member pointer and a
    // starting width.
    const auto number = [types, centred](const char *header, double TypeWireRec::*field, int width) {
        return RefBookColumn{QString::fromUtf8(header), types.number(field), centred, QHeaderView::Interactive, width};
    };

    RefBookListSetup setup;
    setup.rows = types.rows();
    // The brand and coefficient columns read the mark and beta caches, so a reload refreshes those
    // as well as the types.
    setup.rows.reload = [] {
        CConfiguration *configuration = g_mainWindowLink->config;
        configuration->loadTypeWires();
        configuration->loadMarkWires();
        configuration->loadBetaTable();
    };
    setup.columns = {
        {QStringLiteral("Тип\nпровода"), types.text(&TypeWireRec::name), {}, QHeaderView::Stretch, 235},
        {QStringLiteral("Марка\nпровода"),
         [type](int entry) {
             const MarkWireRec *brand = brandOf(type(entry));
             return brand ? brand->name : QString();
         },
         centred, QHeaderView::Interactive, 135},
        number("Сечение\nалюминия \n(меди), \nмм²", &TypeWireRec::SAl, 90),
        number("Сечение\nстали, \nмм²", &TypeWireRec::Sst, 70),
        number("Диаметр\nпровода,\nсм", &TypeWireRec::dpr, 80),
        number("Диаметр\nстали, \nсм", &TypeWireRec::dst, 80),
        number("Масса\nалюминия,\nкг/км", &TypeWireRec::mAl, 90),
        number("Масса\nстали,\nкг/км", &TypeWireRec::mst, 70),
        number("Активное\nсопротивление\nпровода при\n20 °С, Ом/км", &TypeWireRec::r20, 120),
        {QStringLiteral("Температурный\nкоэффициент,\n1/°С"), [type](int entry) { return coefficientOf(type(entry)); },
         centred, QHeaderView::Interactive, 125},
        number("Максимально \nдопустимая \nтемпература \nпровода, °С", &TypeWireRec::maxTempInLongTime, 110),
    };
    setup.checkColumnWidth = 30;
    setup.headerAlignment = Qt::AlignCenter;
    setup.journalCategory = QStringLiteral("Vintaro.handbook.typeWireForm");
    setup.shown = {JournalLine::Info, QStringLiteral("Инициализация компонентов")};
    setup.adding = {JournalLine::Info, QStringLiteral("Открытие формы добавления типа провода")};
    setup.editing = {JournalLine::Info, QStringLiteral("Открытие формы изменения типа провода")};
    setup.deleted = {JournalLine::Info, QStringLiteral("Тип провода: Удаление строки с id:")};
    setup.closed = {};
    // Copies the chosen record into the dialog so that it edits that row.
    setup.prepareEdit = [this, type](int entry) { m_dialog->record = type(entry); };
    // Only ids that isUserWireType accepts can be edited or deleted.
    setup.mayChange = [type](int entry) { return isUserWireType(type(entry).t_w_id); };
    // A type whose brand is not found stays visible.
    setup.hidden = [type](int entry) {
        const MarkWireRec *brand = brandOf(type(entry));
        return brand && brand->c_w_id == kProtectionWireClass;
    };
    setup.shaded = [type](int entry) { return !isUserWireType(type(entry).t_w_id); };
    // The key is the wire-type id, which carries the user shift.
    setup.deleteSql = QStringLiteral("DELETE FROM TYPEWIRES_USER WHERE t_w_id=$1 - 1000;");
    // bind needs the dialog and the full setup. loadGuiSettings runs after it, on the built table,
    // so saved widths take the place of the setup's default widths.
    bind(ui->tableWidget, ui->addButton, ui->editButton, ui->deleteButton, m_dialog, setup);
    loadGuiSettings();
}

CtypeWireForm::~CtypeWireForm()
{
    delete ui;
}

void CtypeWireForm::loadGuiSettings()
{
    const QDomDocument saved = GuiSettingsFile::load();
    GuiSettingsFile::applyColumnWidths(saved, kColumnsElement, ui->tableWidget->horizontalHeader());
    GuiSettingsFile::applyWindowSize(saved, kWindowElement, this);
}

void CtypeWireForm::saveGuiSettings(QXmlStreamWriter &xml) const
{
    // Uses the same element names that loadGuiSettings reads, so the two must stay paired.
    GuiSettingsFile::writeColumns(xml, kColumnsElement, ui->tableWidget->horizontalHeader(), kColumnCount);
    GuiSettingsFile::writeWindowSize(xml, kWindowElement, this);
}

void CtypeWireForm::on_tableWidget_cellClicked(int row, int column)
{
    // The slots only forward to the base class, which acts on the setup given to bind.
    chooseCell(row, column);
}

void CtypeWireForm::on_addButton_clicked()
{
    addRecord();
}

void CtypeWireForm::on_editButton_clicked()
{
    editRecord();
}

void CtypeWireForm::on_deleteButton_clicked()
{
    deleteChecked();
}

void CtypeWireForm::on_closeButton_clicked()
{
    closeWindow();
}
