#include "admin/UnitGraficos.h"

#include "core/ui/ColumnLimit.h"

#include "core/data/Session.h"
#include "core/ui/InputFilters.h"
#include "core/ui/UnitBuscaVerd.h"
#include "core/ui/UnitLcProd.h"
#include "core/ui/UnitVerCaixa.h"
#include "core/ui/uMensagem.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QValueAxis>
#include <algorithm>

using namespace saleschart;

namespace {

const QColor kBackground(43, 87, 154);
const QString kSeriesTitle = QStringLiteral("Gráfico de Vendas");

QLabel* label(const QString& text, QWidget* parent, const QRect& geometry, const QString& name = {})
{
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setGeometry(geometry);
    l->setStyleSheet(QStringLiteral("color: white; font: bold 9pt \"Arial\";"));
    return l;
}

QLineEdit* field(const QString& name, QWidget* parent, const QRect& geometry)
{
    auto* e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(name);
    e->setGeometry(geometry);
    return e;
}

QToolButton* pickerButton(const QString& name, QWidget* parent, const QRect& geometry)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    b->setGeometry(geometry);
    return b;
}

} // namespace

TFormGraficos::TFormGraficos(QWidget* parent) : TSalonDialog(parent)
{
    setObjectName(QStringLiteral("FormGraficos"));
    setWindowTitle(QStringLiteral("Gráficos"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1088, 629);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);

    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("ComboBox1"));
    m_choice->setEditable(true);
    m_choice->addItems(ChoiceItems());
    LimitToLongestItem(m_choice);
    m_choice->setCurrentIndex(0);
    m_choice->setEditText(kChoiceSales);
    m_choice->setGeometry(12, 22, 180, 24);

    m_codeLabel = label(QString(), this, QRect(206, 4, 100, 16), QStringLiteral("Label1"));
    m_code = field(QStringLiteral("Edit3"), this, QRect(206, 22, 100, 24));
    m_codeSearch = pickerButton(QStringLiteral("SpeedButton3"), this, QRect(310, 22, 26, 24));
    // Wide enough for a whole product name, short of the "&Confirme" button.
    m_name = label(QString(), this, QRect(206, 48, 590, 16), QStringLiteral("Label4"));

    label(QStringLiteral("Caixas de  "), this, QRect(476, 26, 76, 16));
    m_first = field(QStringLiteral("Edit1"), this, QRect(552, 22, 70, 24));
    auto* pick1 = pickerButton(QStringLiteral("SpeedButton1"), this, QRect(626, 22, 26, 24));
    label(QStringLiteral("a"), this, QRect(662, 26, 12, 16));
    m_last = field(QStringLiteral("Edit2"), this, QRect(678, 22, 70, 24));
    auto* pick2 = pickerButton(QStringLiteral("SpeedButton2"), this, QRect(752, 22, 26, 24));

    m_confirm = new QPushButton(QStringLiteral("&Confirme"), this);
    m_confirm->setObjectName(QStringLiteral("BitBtn4"));
    m_confirm->setGeometry(800, 16, 120, 36);
    m_confirm->setAutoDefault(false);

    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("SpeedButtonClose"));
    close->setText(QStringLiteral("X"));
    close->setToolTip(QStringLiteral("Fechar"));
    close->setAutoRaise(true);
    close->setStyleSheet(QStringLiteral("color: white; font: bold 14pt \"Arial\";"));
    close->setGeometry(1088 - 56, 8, 48, 48);

    for (QWidget* w : {static_cast<QWidget*>(m_codeLabel), static_cast<QWidget*>(m_code),
                       static_cast<QWidget*>(m_codeSearch), static_cast<QWidget*>(m_name)})
        w->hide();

    m_chart = new QChart;
    m_chart->setTitle(QStringLiteral("Grafico de Vendas"));
    m_chart->setTitleFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    m_chart->legend()->hide();
    m_series = new QBarSeries;
    m_series->setObjectName(QStringLiteral("Series1"));
    m_series->setName(kSeriesTitle);
    m_series->setLabelsVisible(false);
    m_chart->addSeries(m_series);
    // The bars stand at 0, 1, 2 ...; the axis writes the register numbers under them, every
    // one or, when they are too many to read side by side, every second, fifth, tenth ...
    m_axisX = new QCategoryAxis;
    m_axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_axisX->setGridLineVisible(false);
    m_axisY = new QValueAxis;
    m_axisY->setLabelFormat(QStringLiteral("%.0f"));
    // Tick labels with a decimal comma, whatever the workstation's language.
    m_chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_chart->setLocalizeNumbers(true);
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);
    m_series->attachAxis(m_axisX);
    m_series->attachAxis(m_axisY);
    m_view = new QChartView(m_chart, this);
    m_view->setObjectName(QStringLiteral("DBChart1"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setGeometry(0, 67, 1088, 629 - 67);
    m_view->setFocusPolicy(Qt::NoFocus);

    setTabOrder(m_choice, m_code);
    setTabOrder(m_code, m_first);
    setTabOrder(m_first, m_last);
    setTabOrder(m_last, m_confirm);
    InstallEnterAsTab(this);

    m_choice->installEventFilter(this);
    if (m_choice->lineEdit())
        m_choice->lineEdit()->installEventFilter(this);
    connect(pick1, &QToolButton::clicked, this, &TFormGraficos::SpeedButton1Click);
    connect(pick2, &QToolButton::clicked, this, &TFormGraficos::SpeedButton2Click);
    connect(m_codeSearch, &QToolButton::clicked, this, &TFormGraficos::SpeedButton3Click);
    // A chart chosen with the mouse in the list's drop-down is taken as leaving the list.
    connect(m_choice, &QComboBox::activated, this, &TFormGraficos::ComboBox1Exit);
    connect(m_confirm, &QPushButton::clicked, this, &TFormGraficos::BitBtn4Click);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
}

TFormGraficos::~TFormGraficos() = default;

void TFormGraficos::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

bool TFormGraficos::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_choice || watched == m_choice->lineEdit()) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Opening the drop-down list, another window taking the focus (a picker, a message)
        // or the focus passing between the list and its text is neither entering nor leaving.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* now = QApplication::focusWidget();
        const bool inside = now && (now == m_choice || m_choice->isAncestorOf(now));
        if (event->type() == QEvent::FocusIn && reason != Qt::PopupFocusReason && !m_inChoice) {
            m_inChoice = true;
            if (reason != Qt::ActiveWindowFocusReason)
                ComboBox1Enter();
        } else if (event->type() == QEvent::FocusOut && m_inChoice && !inside && reason != Qt::PopupFocusReason &&
                   reason != Qt::ActiveWindowFocusReason) {
            m_inChoice = false;
            ComboBox1Exit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormGraficos::FormShow()
{
    Range range;
    try {
        range = DefaultRange();
    } catch (const DatabaseError& e) {
        ShowMessageForm(QStringLiteral("ATENÇÃO"),
                        QStringLiteral("Não foi possível ler o último caixa.\r\n") + e.text(), "1", "", this);
        range = RangeEndingAt(QStringLiteral("0"));
    }
    m_last->setText(range.last);
    m_first->setText(range.first);
    BitBtn4Click();
}

void TFormGraficos::closeChart()
{
    m_bars.clear();
    m_series->clear();
    for (const QString& label : m_axisX->categoriesLabels())
        m_axisX->remove(label);
    m_axisX->setRange(-0.5, 0.5);
    m_axisY->setRange(0, 1);
    // An empty chart shows no numbers of the chart it replaced.
    m_axisX->setLabelsVisible(false);
    m_axisY->setLabelsVisible(false);
}

void TFormGraficos::ComboBox1Enter()
{
    closeChart();
}

void TFormGraficos::ComboBox1Exit()
{
    for (QWidget* w : {static_cast<QWidget*>(m_codeLabel), static_cast<QWidget*>(m_code),
                       static_cast<QWidget*>(m_codeSearch), static_cast<QWidget*>(m_name)})
        w->hide();
    m_name->clear();
    const ChartKind kind = KindOfChoice(m_choice->currentText());
    if (kind == ChartKind::Product || kind == ChartKind::Professional) {
        m_codeLabel->setText(CodeLabel(kind));
        for (QWidget* w : {static_cast<QWidget*>(m_codeLabel), static_cast<QWidget*>(m_code),
                           static_cast<QWidget*>(m_codeSearch), static_cast<QWidget*>(m_name)})
            w->show();
        m_code->setFocus();
    }
    closeChart();
}

void TFormGraficos::pickCash(QLineEdit* field)
{
    TFormVerCaixa picker(this);
    picker.exec();
    field->setText(RangeFieldFromPicker(picker.labelNumber()));
}

void TFormGraficos::SpeedButton1Click()
{
    pickCash(m_first);
}

void TFormGraficos::SpeedButton2Click()
{
    pickCash(m_last);
}

void TFormGraficos::SpeedButton3Click()
{
    const ChartKind kind = KindOfChoice(m_choice->currentText());
    if (kind != ChartKind::Product && kind != ChartKind::Professional)
        return;
    if (kind == ChartKind::Product) {
        TFormLcPro::Execute(this);
    } else {
        Session().SelectedCode.clear();
        TFormBuscaVend::Execute(this);
    }
    m_code->setText(Session().SelectedCode);
    try {
        m_name->setText(kind == ChartKind::Product ? ProductName(m_code->text()) : ProfessionalName(m_code->text()));
    } catch (const DatabaseError& e) {
        m_name->clear();
        ShowMessageForm(QStringLiteral("ATENÇÃO"), QStringLiteral("Não foi possível ler o nome.\r\n") + e.text(), "1",
                        "", this);
    }
    m_code->setFocus();
}

void TFormGraficos::BitBtn4Click()
{
    const ChartKind kind = KindOfChoice(m_choice->currentText());
    ChartRequest request;
    const QString refused = CheckRequest(kind, m_first->text(), m_last->text(), m_code->text(), &request);
    if (!refused.isEmpty()) {
        closeChart();
        ShowMessageForm(QStringLiteral("ATENÇÃO"), refused, "1", "", this);
        return;
    }
    if (kind == ChartKind::None)
        return; // the chart stays as the last change of choice left it
    closeChart();
    try {
        showBars(ChartTitle(kind), RunChart(request));
        const QString leftOut = LeftOutNotice(m_bars);
        if (!leftOut.isEmpty())
            ShowMessageForm(QStringLiteral("ATENÇÃO"), leftOut, "1", "", this);
    } catch (const DatabaseError& e) {
        ShowMessageForm(QStringLiteral("ATENÇÃO"),
                        QStringLiteral("Não foi possível ler os dados do gráfico.\r\n") + e.text(), "1", "", this);
    }
}

void TFormGraficos::showBars(const QString& title, std::vector<CashTotal> bars)
{
    m_bars = std::move(bars);
    m_chart->setTitle(title);
    auto* set = new QBarSet(kSeriesTitle);
    double lowest = 0, highest = 0;
    int widest = 0;
    const QFontMetrics metrics(m_axisX->labelsFont());
    for (const CashTotal& b : m_bars) {
        set->append(b.total);
        lowest = std::min(lowest, b.total);
        highest = std::max(highest, b.total);
        widest = std::max(widest, metrics.horizontalAdvance(QString::number(b.caixa)));
    }
    m_series->append(set);
    const int count = static_cast<int>(m_bars.size());
    // Room for the labels: the plot's width (the view less the value labels and margins),
    // each register number with a blank of two characters after it.
    const int plotWidth = m_view->width() - 120;
    const int step = CategoryLabelStep(count, plotWidth / std::max(1, widest + metrics.horizontalAdvance("00")));
    for (int i = 0; i < count; i += step)
        m_axisX->append(QString::number(m_bars[size_t(i)].caixa), i);
    m_axisX->setStartValue(-0.5);
    m_axisX->setRange(-0.5, std::max(0, count - 1) + 0.5);
    const ValueScale scale = NiceScale(lowest, highest);
    m_axisY->setRange(scale.min, scale.max);
    m_axisY->setTickCount(scale.ticks);
    m_axisY->setLabelFormat(QStringLiteral("%.%1f").arg(scale.decimals));
    m_axisX->setLabelsVisible(!m_bars.empty());
    m_axisY->setLabelsVisible(!m_bars.empty());
}
