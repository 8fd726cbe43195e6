#include "stock/UnitBusDupX.h"

#include "core/data/Dataset.h"
#include "core/data/DatasetModel.h"
#include "core/data/Sql.h"
#include "core/ui/GridColumns.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TFormBusDupX::TFormBusDupX(Dataset& titles, QWidget* parent) : TThemedForm(parent), m_titles(titles)
{
    setObjectName("FormBusDupX");
    setCaption("Pesquisa Titulos");
    setWindowTitle("Localiza Duplicatas");
    setFormSize(720, 560);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Duplicata", content));
    m_title = new QLineEdit(content);
    m_title->setObjectName("Edit1");
    m_title->setMaxLength(15);
    installUpperCaseFilter(m_title);
    row->addWidget(m_title);
    auto* find = NewColorButton("Localizar", "SpeedButtonColor1", content, 120);
    row->addWidget(find);
    row->addStretch(1);
    layout->addLayout(row);

    m_grid = NewReadOnlyGrid("DBGrid1", content);
    m_titles.setDisplayMask("VALOR", "#,##0.00");
    m_model = new DatasetModel(m_titles,
                               {{"DUPLICATA", "DUPLICATA"},
                                {"NOME", "NOME"},
                                {"EMISSAO", "EMISSAO"},
                                {"VENCIMENTO", "VENCIMENTO"},
                                {"VALOR", "VALOR"}},
                               this);
    m_grid->setModel(m_model);
    layout->addWidget(m_grid, 1);
    addCardWidget(content);

    connect(find, &QAbstractButton::clicked, this, &TFormBusDupX::LocalizarClick);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { accept(); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid())
                    m_titles.moveTo(index.row());
            });
    m_title->installEventFilter(this);
    m_grid->installEventFilter(this);
    showCursor();
    m_title->setFocus();
}

TFormBusDupX::~TFormBusDupX() = default;

void TFormBusDupX::showEvent(QShowEvent* event)
{
    TThemedForm::showEvent(event);
    m_grid->setColumnWidth(0, 70 * logicalDpiX() / 96 + 40);
    m_grid->setColumnWidth(1, 200 * logicalDpiX() / 96);
    m_grid->horizontalHeader()->setStretchLastSection(true);
}

void TFormBusDupX::showCursor()
{
    const int row = m_titles.recNo();
    if (row >= 0 && row < m_model->rowCount()) {
        const QSignalBlocker block(m_grid->selectionModel());
        m_grid->setCurrentIndex(m_model->index(row, 0));
        m_grid->scrollTo(m_model->index(row, 0));
        // With the selection's signals held back the grid is not told to draw the new mark.
        m_grid->viewport()->update();
    }
}

void TFormBusDupX::LocalizarClick()
{
    try {
        if (m_titles.locate("DUPLICATA", m_title->text().trimmed()))
            showCursor();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível localizar o título.\r\n" + ShortReason(e), "1",
                        "", this);
    }
}

bool TFormBusDupX::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterPress(event)) {
        if (watched == m_title) {
            LocalizarClick();
            return true;
        }
        if (watched == m_grid) {
            accept();
            return true;
        }
    }
    return TThemedForm::eventFilter(watched, event);
}
