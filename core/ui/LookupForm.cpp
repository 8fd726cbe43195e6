#include "core/ui/LookupForm.h"

#include "core/data/LookupQueries.h"
#include "core/ui/GridColumns.h"
#include "core/ui/InputFilters.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

TLookupForm::TLookupForm(LookupList& list, const QString& windowTitle, const QString& caption, QWidget* parent)
    : TThemedForm(parent), m_list(list)
{
    setCaption(caption);
    setWindowTitle(windowTitle);
    closeButton()->setObjectName("SpeedButton2");
}

void TLookupForm::buildCard(const QString& label, const QStringList& columns, const QList<int>& fieldSizes,
                            QWidget* extra)
{
    auto* layout = cardLayout();
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    if (!label.isEmpty()) {
        auto* row = new QHBoxLayout;
        auto* l = new QLabel(label, card());
        l->setObjectName("Label1");
        SetBoldFont(l);
        m_edit = new QLineEdit(card());
        m_edit->setObjectName("Edit1");
        l->setBuddy(m_edit);
        installUpperCaseFilter(m_edit);
        row->addWidget(l);
        row->addWidget(m_edit, 1);
        layout->addLayout(row);
    }
    if (extra)
        layout->addWidget(extra);

    m_grid = NewReadOnlyGrid("DBGrid1", card());
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    QList<QueryRowsModel::Column> cols;
    for (const QString& c : columns)
        cols.append({c, c});
    m_model = new QueryRowsModel(m_list.rows(), cols, this);
    m_grid->setModel(m_model);
    m_fieldSizes = fieldSizes;
    layout->addWidget(m_grid, 1);

    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_syncing && current.isValid())
                    m_list.setCurrent(current.row());
            });
    // A reset leaves the grid without a cursor; it goes back onto the lookup's row.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { showCursor(); });
    connect(m_model, &QueryRowsModel::fetchFailed, this, &TLookupForm::showDatabaseError);
}

void TLookupForm::showCursor()
{
    if (!m_grid)
        return;
    m_syncing = true;
    const int row = m_list.current();
    if (row < 0) {
        m_grid->selectionModel()->clear();
    } else {
        const QModelIndex idx = m_model->index(row, 0);
        m_grid->selectionModel()->setCurrentIndex(
            idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_grid->scrollTo(idx);
    }
    m_syncing = false;
}

bool TLookupForm::runQuery(const std::function<void()>& step)
{
    try {
        step();
        showCursor();
        return true;
    } catch (const DatabaseError& e) {
        showCursor();
        showDatabaseError(e.text());
        return false;
    }
}

void TLookupForm::showDatabaseError(const QString& text)
{
    ShowMessageForm("ATENÇÃO", "Não foi possível pesquisar.\r\n" + text, "1", "1", this);
}

void TLookupForm::acceptOnEnter()
{
    m_acceptOnEnter = true;
    m_edit->installEventFilter(this);
    m_grid->installEventFilter(this);
}

bool TLookupForm::eventFilter(QObject* watched, QEvent* event)
{
    if (m_acceptOnEnter && (watched == m_edit || watched == m_grid) && IsEnterPress(event)) {
        accept();
        return true;
    }
    return TThemedForm::eventFilter(watched, event);
}

void TLookupForm::showEvent(QShowEvent* event)
{
    TThemedForm::showEvent(event);
    if (!event->spontaneous() && m_grid) {
        FitGridColumns(m_grid, m_fieldSizes);
        for (auto it = m_fixedWidths.cbegin(); it != m_fixedWidths.cend(); ++it)
            m_grid->setColumnWidth(it.key(), it.value());
    }
}

void TLookupForm::done(int r)
{
    if (!m_closed) {
        m_closed = true;
        closing();
    }
    TThemedForm::done(r);
}
