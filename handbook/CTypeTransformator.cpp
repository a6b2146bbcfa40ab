/*
 * Builds the window listing transformer types. The constructor describes the columns, journal
 * lines, edit preparation and delete statement in a RefBookListSetup, then hands it to the base's
 * bind together with the table, the buttons and the edit dialog. Each slot only forwards its click
 * to a base method. The one dialog is made here and reused: before each edit, prepareEdit copies
 * the chosen cached record into it.
 */
#include "handbook/CTypeTransformator.h"
#include "ui_CTypeTransformator.h"

#include "handbook/CAddTypeTransformator.h"

CTypeTransformator::CTypeTransformator(QWidget *parent)
    : CRefBookListBase(parent)
    , ui(new Ui::CTypeTransformator)
{
    ui->setupUi(this);
    // The dialog is parented to this window, so Qt deletes it with the window; the destructor
    // deletes only ui.
    m_dialog = new CAddTypeTransformator(this);
    // The cache is keyed by TransformatorRec::id and takes its list and loader from
    // CConfiguration. prepareEdit captures it by value, so the lambda keeps its own copy after the
    // constructor returns.
    const RefBookCache<TransformatorRec> types(&CConfiguration::transformators,
                                               &CConfiguration::loadTransformators, &TransformatorRec::id);
    RefBookListSetup setup;
    setup.rows = types.rows();
    // Every column made through this helper is centred and resizable by the user, starting at the
    // given width in pixels.
    const auto column = [](const char *header, RefBookCache<TransformatorRec>::Text text, int width) {
        return RefBookColumn{QString::fromUtf8(header), std::move(text), Qt::AlignCenter, QHeaderView::Interactive,
                             width};
    };
    // Most double fields take the default width of 100; the narrower headers pass their own width,
    // such as 80 for the rated power.
    const auto number = [&](const char *header, double TransformatorRec::*field, int width = 100) {
        return column(header, types.number(field), width);
    };
    // Only the name column is left-aligned and sized to its contents. The "\n" breaks split each
    // long header over several lines, which keeps the fixed-width columns narrow.
    setup.columns = {
        {QStringLiteral("Наименование"), types.text(&TransformatorRec::name), Qt::AlignLeft | Qt::AlignVCenter,
         QHeaderView::ResizeToContents},
        number("Полная\nмощность,\nМВА", &TransformatorRec::snom, 80),
        number("Напряжение\nвысокой\nстороны,\nкВ", &TransformatorRec::uvn),
        number("Напряжение\nсредней\nстороны,\nкВ", &TransformatorRec::usn),
        number("Напряжение\nнизкой\nстороны,\nкВ", &TransformatorRec::unn),
        column("Ступеней\nпереключения\nкоэффициента\nтрансформации\nв сторону\nуменьшения,\nшт.",
               types.integer(&TransformatorRec::krpn_minus), 120),
        column("Ступеней\nпереключения\nкоэффициента\nтрансформации\nв сторону\nувеличения,\nшт.",
               types.integer(&TransformatorRec::krpn_plus), 120),
        number("Величина\nизменения\nна одну\nступень,\n%", &TransformatorRec::drpn, 90),
        number("Напряжение\nкороткого\nзамыкания\nна высокой\nстороне,\n%", &TransformatorRec::ukz_vn),
        number("Напряжение\nкороткого\nзамыкания\nна средней\nстороне,\n%", &TransformatorRec::ukz_sn),
        number("Напряжение\nкороткого\nзамыкания\nна низкой\nстороне,\n%", &TransformatorRec::ukz_nn),
        number("Потери\nкороткого\nзамыкания,\nкВт", &TransformatorRec::pkz, 90),
        number("Потери\nхолостого\nхода,\nкВт", &TransformatorRec::pxx, 80),
        number("Величина\nтока\nхолостого\nхода,\n%", &TransformatorRec::ixx, 80)};
    setup.checkColumnWidth = 40;
    setup.headerAlignment = Qt::AlignCenter;
    setup.journalCategory = QStringLiteral("Vintaro.handbook.TypeTransformator");
    setup.shown = {JournalLine::Info, QStringLiteral("Инициализация компонентов")};
    setup.adding = {JournalLine::Info, QStringLiteral("Открытие формы добавления типа трансформатора")};
    setup.editing = {JournalLine::Info, QStringLiteral("Открытие формы изменения типа трансформатора")};
    setup.deleted = {JournalLine::Info, QStringLiteral("Тип трансформатора: Удаление строки с id:")};
    setup.closed = {};
    // The entry index is passed to at(), so it must lie within the cached entries.
    setup.prepareEdit = [this, types](int entry) { m_dialog->record = types.entries().at(entry); };
    setup.deleteSql = QStringLiteral("DELETE FROM transformator WHERE id=$1;");
    // bind comes last because it needs the finished setup and the widgets that setupUi created.
    bind(ui->tableWidget, ui->addButton, ui->editButton, ui->deleteButton, m_dialog, setup);
}

CTypeTransformator::~CTypeTransformator()
{
    delete ui;
}

// The on_<object>_<signal> names let setupUi connect these slots by name, so no explicit connect
// is needed.
void CTypeTransformator::on_tableWidget_cellClicked(int row, int column)
{
    chooseCell(row, column);
}

void CTypeTransformator::on_addButton_clicked()
{
    addRecord();
}

void CTypeTransformator::on_editButton_clicked()
{
    editRecord();
}

void CTypeTransformator::on_deleteButton_clicked()
{
    deleteChecked();
}

void CTypeTransformator::on_closeButton_clicked()
{
    closeWindow();
}
