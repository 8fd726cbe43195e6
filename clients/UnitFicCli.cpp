#include "clients/UnitFicCli.h"

#include "core/ui/ColumnLimit.h"

#include "clients/ClientMovement.h"
#include "clients/ClientStatement.h"
#include "clients/UnitFicCliQui.h"
#include "core/data/Session.h"
#include "core/report/ReportOutput.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/RadioGroupBox.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/UnitBusca.h"
#include "core/ui/UnitLcProd.h"
#include "core/ui/UnitVerCaixa.h"
#include "core/ui/uMensagem.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

TFormFicCli::Lookups withDefaults(TFormFicCli::Lookups l)
{
    if (!l.client)
        l.client = [](QWidget* p) { return TFormBusca::Execute(p); };
    if (!l.cash)
        l.cash = [](QWidget* p) { return TFormVerCaixa::Execute(p); };
    if (!l.product)
        l.product = [](QWidget* p) { return TFormLcPro::Execute(p).productCode; };
    return l;
}

QToolButton* searchButton(const QString& name, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

TFormFicCli::TFormFicCli(QWidget* parent, Lookups lookups) : TThemedForm(parent), m_lookups(withDefaults(lookups))
{
    setObjectName("FormFicCli");
    setCaption("Relatório produto por Cliente");
    setWindowTitle(".: Movimento de Produto por clientes :.");
    setFormSize(700, 500);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Codigo do Cliente", content), 0, 0);
    Edit1 = new QLineEdit(content);
    Edit1->setObjectName("Edit1");
    fields->addWidget(Edit1, 0, 1);
    auto* SpeedButton1 = searchButton("SpeedButton1", "Procurar cliente", content);
    fields->addWidget(SpeedButton1, 0, 2);
    Label3 = new QLabel("*", content);
    Label3->setObjectName("Label3");
    SetBoldFont(Label3);
    fields->addWidget(Label3, 0, 3, 1, 3);

    fields->addWidget(new QLabel("do Caixa Numero", content), 1, 0);
    Edit2 = new QLineEdit("0", content);
    Edit2->setObjectName("Edit2");
    fields->addWidget(Edit2, 1, 1);
    auto* SpeedButton3 = searchButton("SpeedButton3", "Escolher caixa", content);
    fields->addWidget(SpeedButton3, 1, 2);
    fields->addWidget(new QLabel("a", content), 1, 3);
    Edit3 = new QLineEdit("0", content);
    Edit3->setObjectName("Edit3");
    fields->addWidget(Edit3, 1, 4);
    auto* SpeedButton4 = searchButton("SpeedButton4", "Escolher caixa", content);
    fields->addWidget(SpeedButton4, 1, 5);
    fields->setColumnStretch(6, 1);
    layout->addLayout(fields);

    auto* kindBox =
        NewRadioGroupBox("Tipo de Relatório", "RadioGroup1", {"Analítico", "Sintético"}, 1, true, content, &m_kind);
    layout->addWidget(kindBox);

    auto* product = new QHBoxLayout;
    product->addWidget(new QLabel("Cod Produto", content));
    Edit4 = new QLineEdit("0", content);
    Edit4->setObjectName("Edit4");
    LimitToColumn(Edit4, "PRODUTOS", "CODIGO");
    product->addWidget(Edit4);
    auto* SpeedButton5 = searchButton("SpeedButton5", "Procurar produto", content);
    product->addWidget(SpeedButton5);
    auto* allNote = new QLabel("( 0 = Todos os produtos )", content);
    allNote->setObjectName("Label6");
    product->addWidget(allNote);
    product->addStretch(1);
    layout->addLayout(product);

    ProgressBar1 = NewProgressBar(content);
    layout->addWidget(ProgressBar1);
    SpeedButtonColor14 = NewColorButton("Imprimir", "SpeedButtonColor14", content, 150);
    layout->addWidget(SpeedButtonColor14, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);

    connect(SpeedButton1, &QToolButton::clicked, this, &TFormFicCli::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormFicCli::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFormFicCli::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TFormFicCli::SpeedButton5Click);
    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormFicCli::SpeedButtonColor14Click);
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3),
                       static_cast<QWidget*>(Edit4)})
        w->installEventFilter(this);
    for (QAbstractButton* b : m_kind->buttons())
        b->installEventFilter(this);
    Edit1->setFocus();
}

bool TFormFicCli::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterPress(event)) {
        if (watched == Edit1)
            Edit2->setFocus();
        else if (watched == Edit2)
            Edit3->setFocus();
        else if (watched == Edit3)
            m_kind->checkedButton()->setFocus();
        else if (watched == Edit4)
            SpeedButtonColor14Click();
        else
            Edit4->setFocus();
        return true;
    }
    if (IsFieldLeft(event)) {
        if (watched == Edit1 && !Edit1Exit())
            QTimer::singleShot(0, Edit1, [this] { Edit1->setFocus(); });
        else if (watched == Edit2 || watched == Edit3)
            static_cast<QLineEdit*>(watched)->setText(movement::WholeOrZero(static_cast<QLineEdit*>(watched)->text()));
        else if (watched == Edit4 && Edit4->text().trimmed().isEmpty())
            Edit4->setText("0");
    }
    return TThemedForm::eventFilter(watched, event);
}

bool TFormFicCli::Edit1Exit()
{
    if (m_checking)
        return true;
    QString name;
    bool found = false;
    try {
        bool ok = false;
        const int code = Edit1->text().trimmed().toInt(&ok);
        found = ok && statement::FindClient(code, &name);
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler o cliente.\r\n" + e.text(), "1", "", this);
        return false;
    }
    if (found) {
        Label3->setText(name);
        return true;
    }
    m_checking = true;
    ShowMessageForm("ATENÇÃO", movement::kMsgNoClient, "1", "", this);
    m_checking = false;
    return false;
}

void TFormFicCli::SpeedButton1Click()
{
    Session().SelectedCode = "1";
    Edit1->setText(m_lookups.client(this));
    Edit1->setFocus();
}

void TFormFicCli::pickCash(QLineEdit* field)
{
    Session().SelectedCode.clear();
    m_lookups.cash(this);
    field->setText(movement::WholeOrZero(Session().SelectedCode));
}

void TFormFicCli::SpeedButton3Click() { pickCash(Edit2); }
void TFormFicCli::SpeedButton4Click() { pickCash(Edit3); }

void TFormFicCli::SpeedButton5Click() { Edit4->setText(m_lookups.product(this)); }

void TFormFicCli::SpeedButtonColor14Click()
{
    if (!SpeedButtonColor14->isEnabled())
        return;
    // The listing is of a client on file.
    if (!Edit1Exit()) {
        Edit1->setFocus();
        return;
    }
    movement::Request r;
    r.client = Edit1->text().trimmed().toInt();
    r.firstCash = Edit2->text();
    r.lastCash = Edit3->text();
    r.analytic = m_kind->checkedId() == 0;
    r.product = Edit4->text();
    SpeedButtonColor14->setEnabled(false);
    try {
        const auto lines = movement::Build(r, ProgressTo(ProgressBar1));
        TFormFicCliQui layout(lines, ReadCompanyHeading());
        layout.clientCaption->setText(QString::number(r.client) + " - " + Label3->text());
        report::Show(layout, report::OutputChoice::Preview, this);
    } catch (const DatabaseError& e) {
        SpeedButtonColor14->setEnabled(true);
        ShowMessageForm("ATENÇÃO", "Não foi possível ler o movimento do cliente.\r\n" + e.text(), "1", "", this);
        return;
    } catch (const report::ReportError& e) {
        SpeedButtonColor14->setEnabled(true);
        ShowMessageForm("ATENÇÃO", report::FailureMessage("Não foi possível imprimir o relatório.", e.text(), e), "1", "", this);
        return;
    }
    accept();
}

void OpenFormFicCli(QWidget* parent)
{
    TFormFicCli f(parent);
    f.exec();
}
