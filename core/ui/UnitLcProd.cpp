#include "core/ui/UnitLcProd.h"

#include "core/ui/ColumnLimit.h"

#include "core/ui/InputFilters.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

TFormLcPro::TFormLcPro(QWidget* parent) : TLookupForm(m_lookup, "Localiza Produto", "PESQUISA DE PRODUTOS", parent)
{
    setObjectName("FormLcPro");
    setFormSize(682, 477);

    auto* options = new QWidget;
    auto* row = new QHBoxLayout(options);
    row->setContentsMargins(0, 0, 0, 0);
    m_radioGroup = new QGroupBox("| Cadastro de |", options);
    m_radioGroup->setObjectName("RadioGroup1");
    auto* groupLayout = new QHBoxLayout(m_radioGroup);
    m_options = new QButtonGroup(this);
    const QStringList items{"Nome/Produtos", "Composições (kits)"};
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], m_radioGroup);
        b->setObjectName(QString("RadioGroup1Item%1").arg(i));
        m_options->addButton(b, i);
        groupLayout->addWidget(b);
    }
    m_options->button(0)->setChecked(true);
    auto* note = new QLabel("Visualiza os 20 primeiros produtos", options);
    note->setObjectName("Label2");
    row->addWidget(m_radioGroup);
    row->addWidget(note, 1);

    buildCard("Digite", ProductLookup::GridColumns(), {14, 40, 0}, options);
    // Product names are the longest names searched here (compositions' are shorter).
    LimitToColumn(m_edit, "PRODUTOS", "NOME");
    m_edit->installEventFilter(this);
    m_grid->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, &TFormLcPro::Edit1Change);
    connect(m_options, &QButtonGroup::idClicked, this, &TFormLcPro::RadioGroup1Click);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { accept(); });
    runQuery([this] { m_lookup.open(); });
    m_edit->setFocus();
}

TFormLcPro::~TFormLcPro() = default;

ProductLookup::Choice TFormLcPro::Execute(QWidget* parent)
{
    TFormLcPro f(parent);
    f.exec();
    return f.choice();
}

void TFormLcPro::RadioGroup1Click(int index)
{
    const auto kind = index == 1 ? ProductLookup::Kind::Compositions : ProductLookup::Kind::Products;
    runQuery([&] { m_lookup.setKind(kind, m_edit->text()); });
}

void TFormLcPro::Edit1Change(const QString& text)
{
    if (text.toUpper().isEmpty())
        return; // the last list stays on screen
    runQuery([&] { m_lookup.search(text); });
}

bool TFormLcPro::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && IsEnterPress(event)) {
        m_grid->setFocus();
        return true;
    }
    if (watched == m_grid && IsEnterPress(event)) {
        accept();
        return true;
    }
    return TLookupForm::eventFilter(watched, event);
}

void TFormLcPro::closing()
{
    m_choice = m_lookup.close();
}
