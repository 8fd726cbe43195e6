/*
 * Shows the professionals of Tabela->TabVendedor in a read-only grid bound to that shared dataset,
 * so moving the grid's current row moves the dataset's cursor and the choice lives in the dataset,
 * not in the window. Execute runs the dialog modally and then returns chosenCode, the CODIGO at
 * the dataset's current row. A double click or Enter accepts, but the code is read whether the
 * dialog was accepted or not.
 */
#include "core/ui/UnitVerVend.h"

#include "core/data/DatasetModel.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/GridColumns.h"
#include "core/ui/uMensagem.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QShowEvent>
#include <QVBoxLayout>

TFormVerVend::TFormVerVend(QWidget* parent) : TSalonDialog(parent)
{
    setObjectName("FormVerVend");
    setWindowTitle("Atendentes ");
    setFixedSize(372, 252);
    Dataset& ds = Tabela->TabVendedor;
    // A failed open is reported but does not stop the window; chosenCode then answers "" because
    // it checks isOpen.
    try {
        ds.open();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os profissionais.\r\n" + e.text(), "1", "1", this);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = NewReadOnlyGrid("DBGrid1", this);
    m_model = new DatasetModel(ds, {{"CODIGO", "CODIGO"}, {"NOME", "NOME"}}, this);
    m_grid->setModel(m_model);
    layout->addWidget(m_grid);
    // Starts the grid on the row the dataset already stands on, so the two cursors agree before
    // any row change is signalled; a negative recNo means no current row.
    if (ds.recNo() >= 0)
        m_grid->setCurrentIndex(m_model->index(ds.recNo(), 0));
    // Each cursor move is written back to the shared dataset; the lambda captures nothing and
    // works on Tabela's dataset directly.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [](const QModelIndex& current) {
                if (current.isValid())
                    Tabela->TabVendedor.moveTo(current.row());
            });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { accept(); });
    m_grid->installEventFilter(this);
    m_grid->setFocus();
}

void TFormVerVend::showEvent(QShowEvent* event)
{
    TSalonDialog::showEvent(event);
    // Fitted once the grid has its size.
    if (!event->spontaneous()) {
        layout()->activate();
        FitGridColumns(m_grid, {0, 30});
    }
}

TFormVerVend::~TFormVerVend() = default;

QString TFormVerVend::Execute(QWidget* parent)
{
    TFormVerVend f(parent);
    f.exec();
    return f.chosenCode();
}

QString TFormVerVend::chosenCode() const
{
    const Dataset& ds = Tabela->TabVendedor;
    return ds.isOpen() && !ds.isEmpty() ? ds.text("CODIGO") : QString();
}

bool TFormVerVend::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // Only Return and Enter are taken here; every other key falls through to the grid's own
        // handling.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
