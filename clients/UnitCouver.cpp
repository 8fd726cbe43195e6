#include "clients/UnitCouver.h"

#include "core/data/DatasetModel.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/text/NumberFormat.h"
#include "core/ui/DatasetBinder.h"
#include "core/ui/InputFilters.h"
#include "core/ui/uMensagem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString kAskDelete = QStringLiteral("Deseja Excluir Este Registro ?");
}

// The grid edits CODIGO and NOME in place; each change is saved at once.
class CouverModel : public DatasetModel {
public:
    CouverModel(Dataset& ds, QWidget* window)
        : DatasetModel(ds, {{"CODIGO", "CODIGO"}, {"NOME", "NOME"}}, window), m_window(window)
    {
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return DatasetModel::flags(index) | Qt::ItemIsEditable;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return DatasetModel::data(index, role == Qt::EditRole ? int(Qt::DisplayRole) : role);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        QVariant stored;
        if (index.column() == 0) {
            int code = 0;
            if (!TryParseWholeNumber(value.toString(), &code)) {
                ShowMessageForm("ATENÇÃO", "Código inválido.", "1", "", m_window);
                return false;
            }
            stored = code;
        } else {
            stored = value.toString().toUpper().left(30);
        }
        Dataset& ds = dataset();
        try {
            ds.moveTo(index.row());
            ds.setField(index.column() == 0 ? "CODIGO" : "NOME", stored);
            ds.post();
        } catch (const DatabaseError& e) {
            ds.cancel();
            ShowMessageForm("ATENÇÃO", "Não foi possível gravar o código.\r\n" + ShortReason(e), "1", "", m_window);
            return false;
        }
        return true;
    }

private:
    QWidget* m_window;
};

TFormCouver::TFormCouver(QWidget* parent) : TSalonDialog(parent)
{
    setObjectName("FormCouver");
    setWindowTitle("Codigos de Serviços / Couver");
    resize(620, 460);
    Dataset& couver = Tabela->TabCouver;
    try {
        couver.open();
        couver.first();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os códigos.\r\n" + ShortReason(e), "1", "", this);
    }

    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    m_model = new CouverModel(couver, this);
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);

    auto* g = new QGridLayout;
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName("DBEdit1");
    DBEdit1->setFixedWidth(110);
    InstallUpperCaseFilter(DBEdit1);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName("DBEdit2");
    DBEdit2->setMaxLength(30);
    InstallUpperCaseFilter(DBEdit2);
    g->addWidget(new QLabel("Codigo", this), 0, 0);
    g->addWidget(DBEdit1, 0, 1, Qt::AlignLeft);
    g->addWidget(new QLabel("Nome", this), 1, 0);
    g->addWidget(DBEdit2, 1, 1);
    layout->addLayout(g);

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    ButtonCadastrar = button("Cadastrar", "ButtonCadastrar");
    ButtonExcluir = button("Excluir", "ButtonExcluir");
    ButtonConfirmar = button("Confirmar", "ButtonConfirmar");
    ButtonRetornar = button("Retornar", "ButtonRetornar");
    layout->addLayout(buttons);

    m_binder = new DatasetBinder(couver, this);
    m_binder->bind(DBEdit1, "CODIGO", DatasetBinder::Kind::Integer);
    m_binder->bind(DBEdit2, "NOME");
    m_binder->setInvalidHandler([this](QWidget*, const QString& text) { ShowMessageForm("ATENÇÃO", text, "1", "", this); });
    m_binder->showCurrent();
    InstallEnterOrder({DBEdit1, DBEdit2, ButtonConfirmar});

    connect(ButtonCadastrar, &QPushButton::clicked, this, &TFormCouver::CadastrarClick);
    connect(ButtonExcluir, &QPushButton::clicked, this, &TFormCouver::ExcluirClick);
    connect(ButtonConfirmar, &QPushButton::clicked, this, &TFormCouver::ConfirmarClick);
    connect(ButtonRetornar, &QPushButton::clicked, this, &TFormCouver::RetornarClick);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { followGrid(); });
}

TFormCouver::~TFormCouver()
{
    DBGrid1->setModel(nullptr);
    delete m_model;
    Tabela->TabCouver.close();
}

void TFormCouver::followGrid()
{
    Dataset& couver = Tabela->TabCouver;
    const int row = DBGrid1->currentIndex().row();
    if (row < 0 || row == couver.recNo() || !post())
        return;
    couver.moveTo(row);
    m_binder->showCurrent();
}

bool TFormCouver::post()
{
    try {
        Tabela->TabCouver.post();
        return true;
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível gravar o código.\r\n" + ShortReason(e), "1", "", this);
        return false;
    }
}

void TFormCouver::CadastrarClick()
{
    if (!post())
        return;
    try {
        Tabela->TabCouver.insert();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível incluir o código.\r\n" + ShortReason(e), "1", "", this);
        return;
    }
    m_binder->showCurrent();
    DBEdit1->setFocus();
}

void TFormCouver::ExcluirClick()
{
    Dataset& couver = Tabela->TabCouver;
    if (couver.isEmpty() || ShowMessageForm("ATENÇÃO", kAskDelete, "2", "1", this) != "S")
        return;
    try {
        if (couver.state() == Dataset::State::Insert)
            couver.cancel();
        else
            couver.remove();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível excluir o código.\r\n" + ShortReason(e), "1", "", this);
    }
    m_binder->showCurrent();
}

void TFormCouver::ConfirmarClick()
{
    post();
}

void TFormCouver::RetornarClick()
{
    if (post())
        accept();
}

void OpenFormCouver(QWidget* parent)
{
    TFormCouver f(parent);
    f.exec();
}
