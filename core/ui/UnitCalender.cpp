#include "core/ui/UnitCalender.h"

#include "core/data/Session.h"
#include "core/ui/UiFonts.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TFormCalender::TFormCalender(QWidget* parent) : TSalonDialog(parent)
{
    setObjectName("FormCalender");
    setCancelKey(true);
    setWindowTitle("Calendario Morlest");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);

    LabelMes = new QLabel(this);
    LabelMes->setObjectName("LabelMes");
    LabelMes->setAlignment(Qt::AlignCenter);
    SetBoldFont(LabelMes, 2);

    BtnAnterior = new QPushButton("<", this);
    BtnAnterior->setObjectName("BtnAnterior");
    BtnAnterior->setAutoDefault(false);
    BtnProximo = new QPushButton(">", this);
    BtnProximo->setObjectName("BtnProximo");
    BtnProximo->setAutoDefault(false);

    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName("MonthCalendar1");
    MonthCalendar1->setFirstDayOfWeek(Qt::Sunday);
    MonthCalendar1->setNavigationBarVisible(false);
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthCalendar1->setSelectedDate(QDate::currentDate());

    BtnOk = new QPushButton("&OK", this);
    BtnOk->setObjectName("BtnOk");
    BtnOk->setDefault(true);

    auto* title = new QHBoxLayout;
    title->addWidget(BtnAnterior);
    title->addWidget(LabelMes, 1);
    title->addWidget(BtnProximo);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BtnOk);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(MonthCalendar1);
    layout->addLayout(bottom);

    connect(BtnAnterior, &QPushButton::clicked, this, [this] { moveMonths(-1); });
    connect(BtnProximo, &QPushButton::clicked, this, [this] { moveMonths(1); });
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(MonthCalendar1, &QCalendarWidget::selectionChanged, this, &TFormCalender::showSelectedMonth);
    // The arrow keys can move the selection into another month; the title follows the page.
    connect(MonthCalendar1, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        LabelMes->setText(MonthTitle(QDate(year, month, 1)));
    });
    showSelectedMonth();
    adjustSize();
}

QString TFormCalender::MonthTitle(const QDate& date)
{
    return QLocale().standaloneMonthName(date.month(), QLocale::LongFormat) + ", " +
           QString::number(date.year()).rightJustified(4, '0');
}

void TFormCalender::showSelectedMonth()
{
    const QDate d = MonthCalendar1->selectedDate();
    MonthCalendar1->setCurrentPage(d.year(), d.month());
    LabelMes->setText(MonthTitle(d));
}

void TFormCalender::moveMonths(int months)
{
    MonthCalendar1->setSelectedDate(MonthCalendar1->selectedDate().addMonths(months));
    showSelectedMonth();
}

void OpenCalendarOnce(QWidget* parent)
{
    SalonSession& s = Session();
    if (s.CalendarOpen == "S")
        return;
    s.CalendarOpen = "S";
    struct Clear {
        ~Clear() { Session().CalendarOpen.clear(); }
    } clearWhenClosed;
    TFormCalender calendar(parent);
    calendar.exec();
}
