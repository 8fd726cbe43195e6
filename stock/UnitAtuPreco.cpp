#include "stock/UnitAtuPreco.h"

#include "core/ui/NumberField.h"
#include "core/data/Sql.h"
#include "core/ui/InputFilters.h"
#include "core/ui/ProductGroupBox.h"
#include "core/ui/uMensagem.h"
#include "stock/PriceUpdate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QGroupBox* percentSection(const QString& title, const char* name, QLineEdit** edit, const char* editName,
                          QPushButton** go, const char* goName, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->addWidget(new QLabel("Entre com o percentual", box));
    *edit = new QLineEdit("0", box);
    (*edit)->setObjectName(editName);
    (*edit)->setMaxLength(20);
    (*edit)->setFixedWidth(90);
    row->addWidget(*edit);
    row->addWidget(new QLabel("%", box));
    row->addStretch(1);
    *go = new QPushButton("Confirma", box);
    (*go)->setObjectName(goName);
    (*go)->setAutoDefault(false);
    row->addWidget(*go);
    InstallAmountFilter(*edit);
    MarkNumberField(*edit, NumberKind::Percentage);
    return box;
}

}

TFormAtuPreco::TFormAtuPreco(QWidget* parent) : TSalonDialog(parent)
{
    setObjectName("FormAtuPreco");
    setWindowTitle("Atualiza Preços  (Custos/Vendas)");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(percentSection("| Atualiza Preços de Vendas |", "GroupBox1", &m_pricePercent, "Edit1",
                                     &m_priceGo, "Button1", this));
    layout->addWidget(percentSection("| Atualiza Preços de Custo |", "GroupBox2", &m_costPercent, "Edit2",
                                     &m_costGo, "Button2", this));
    auto* groupBox = new QGroupBox("| Selecione o Grupo |", this);
    groupBox->setObjectName("GroupBox3");
    auto* groupRow = new QHBoxLayout(groupBox);
    m_group = new ProductGroupBox(groupBox);
    m_group->setObjectName("ComboBox1");
    groupRow->addWidget(m_group, 1);
    layout->addWidget(groupBox);
    auto* back = new QPushButton("Retorna", this);
    back->setObjectName("Button3");
    back->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(back);
    layout->addLayout(bottom);
    setMinimumWidth(520);

    try {
        m_group->reload();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os grupos.\r\n" + e.text(), "1", "", this);
    }
    connect(m_priceGo, &QPushButton::clicked, this, &TFormAtuPreco::Button1Click);
    connect(m_costGo, &QPushButton::clicked, this, &TFormAtuPreco::Button2Click);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
    m_pricePercent->installEventFilter(this);
    m_costPercent->installEventFilter(this);
    m_priceGo->installEventFilter(this);
    m_costGo->installEventFilter(this);
}

void TFormAtuPreco::Button1Click()
{
    try {
        const auto r = priceupdate::Apply(priceupdate::Column::Price, m_pricePercent->text(), m_group->selectedGroup());
        if (r.ran)
            ShowMessageForm("ATENÇÃO", r.message, "1", "", this);
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Os preços não foram atualizados.\r\n" + e.text(), "1", "", this);
    }
}

void TFormAtuPreco::Button2Click()
{
    try {
        const auto r = priceupdate::Apply(priceupdate::Column::Cost, m_costPercent->text(), m_group->selectedGroup());
        if (r.ran)
            ShowMessageForm("ATENÇÃO", r.message, "1", "", this);
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Os custos não foram atualizados.\r\n" + e.text(), "1", "", this);
    }
}

bool TFormAtuPreco::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterPress(event)) {
        if (watched == m_pricePercent) {
            m_priceGo->setFocus();
            return true;
        }
        if (watched == m_costPercent) {
            m_costGo->setFocus();
            return true;
        }
        if (watched == m_priceGo || watched == m_costGo) {
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
    }
    return TSalonDialog::eventFilter(watched, event);
}

void OpenFormAtuPreco(QWidget* parent)
{
    TFormAtuPreco f(parent);
    f.exec();
}
