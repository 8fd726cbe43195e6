#include "core/ui/UnitErro.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kWidth = 373;
constexpr int kHeight = 194;

QLabel* line(const QString& text, int pixelSize, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f("Arial");
    f.setPixelSize(pixelSize);
    l->setFont(f);
    return l;
}
}

TFormErro::TFormErro(const QString& addressLine, const QString& reason, const QString& advice, QWidget* parent)
    : TSalonDialog(parent)
{
    setObjectName("FormErro");
    setWindowTitle(".: Problema da Conexão :.");
    auto* v = new QVBoxLayout(this);
    // Eight lines and the buttons share 373 x 194 pixels: no room to spare between them.
    v->setContentsMargins(8, 4, 8, 4);
    v->setSpacing(0);
    v->addWidget(line("Erro ao Conectar com o servidor", 19, this));
    auto* why = line(reason, 13, this);
    why->setObjectName("LabelMotivo");
    QFont bold = why->font();
    bold.setBold(true);
    why->setFont(bold);
    why->setVisible(!reason.isEmpty());
    v->addWidget(why);
    auto* mend = line(advice, 12, this);
    mend->setObjectName("LabelConserto");
    mend->setWordWrap(true);
    mend->setVisible(!advice.isEmpty());
    v->addWidget(mend);
    auto* address = line(addressLine, 19, this);
    address->setObjectName("LabelIP");
    v->addWidget(address);
    auto* check = line("Verificar se o computador esta conectado a rede local ", 13, this);
    check->setWordWrap(true);
    v->addWidget(check);
    v->addWidget(line("Se esse computador for o servidor click em Conectar", 13, this));
    auto* last = line("Se for um terminal aborte e verifique as conexão /hub e tente novamente", 13, this);
    last->setWordWrap(true);
    v->addWidget(last);
    auto* h = new QHBoxLayout;
    auto* abortar = new QPushButton("Abortar", this);
    abortar->setObjectName("BitBtn1");
    auto* conectar = new QPushButton("Conectar", this);
    conectar->setObjectName("BitBtn2");
    for (auto* b : {abortar, conectar})
        b->setFixedSize(129, 33);
    h->addWidget(abortar);
    h->addStretch();
    h->addWidget(conectar);
    v->addLayout(h);
    // The window keeps its size unless the lines need more height with this machine's fonts (a
    // wider face wraps the last line, the password's line takes one more): then it grows down
    // rather than cut a line or run it into the buttons.
    setFixedSize(kWidth, std::max(kHeight, v->totalHeightForWidth(kWidth)));
    connect(abortar, &QPushButton::clicked, this, [this] {
        m_connect = false;
        reject();
    });
    connect(conectar, &QPushButton::clicked, this, [this] {
        m_connect = true;
        accept();
    });
}
