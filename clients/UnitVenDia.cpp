#include "clients/UnitVenDia.h"

#include "clients/DailySales.h"
#include "clients/UnitVenDiaQui.h"
#include "core/report/ReportOutput.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TFormVenDia::TFormVenDia(QWidget* parent, listingkit::CashPicker picker)
    : TThemedForm(parent), m_picker(std::move(picker))
{
    setObjectName("FormVenDia");
    setCaption("RELATÓRIO DE VENDAS");
    setFormSize(580, 360);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(110, 16, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(listingkit::Heading("Venda do Dia / Por nota", "Label1", content));
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel("Caixa Numero", content);
    caption->setObjectName("Label2");
    Edit1 = new QLineEdit("0", content);
    Edit1->setObjectName("Edit1");
    Edit1->setMaximumWidth(120);
    Edit1->setContextMenuPolicy(Qt::NoContextMenu);
    auto* pick = listingkit::PickerButton("SpeedButton1", "Escolher o caixa", content);
    row->addWidget(caption);
    row->addWidget(Edit1);
    row->addWidget(pick);
    row->addStretch(1);
    layout->addLayout(row);
    SpeedButtonColor14 = NewColorButton("Imprimir", "SpeedButtonColor14", content, 150);
    layout->addWidget(SpeedButtonColor14, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);

    connect(pick, &QToolButton::clicked, this, &TFormVenDia::SpeedButton1Click);
    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormVenDia::SpeedButtonColor14Click);
    Edit1->installEventFilter(this);
    Edit1->setFocus();
}

bool TFormVenDia::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(key)) {
            SpeedButtonColor14Click();
            return true;
        }
        // Only the digits are typed; every other character (Backspace and pasting too) is
        // dropped, as the field always took it.
        if (key->matches(QKeySequence::Paste))
            return true;
        const QString text = key->text();
        if (!text.isEmpty() && !(text.size() == 1 && text[0].isDigit() && text[0] <= QChar('9')))
            return true;
        if (key->key() == Qt::Key_Backspace)
            return true;
    }
    return TThemedForm::eventFilter(watched, event);
}

void TFormVenDia::SpeedButton1Click()
{
    Edit1->setText(listingkit::PickCash(m_picker, this));
}

void TFormVenDia::SpeedButtonColor14Click()
{
    const QString cash = Edit1->text();
    listingkit::RunReport(this, [&] {
        TFormVenDiaQui layout(dailysales::SalesRows(cash), ReadCompanyHeading());
        layout.caixaLine->setText(dailysales::CashLine(cash));
        report::Show(layout, report::OutputChoice::Preview, this);
    });
}

void OpenFormVenDia(QWidget* parent)
{
    TFormVenDia f(parent);
    f.exec();
}
