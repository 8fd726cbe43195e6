#include "core/ui/UnitCalender.h"

#include "core/data/Session.h"
#include "core/ui/Portuguese.h"
#include "core/ui/UiFonts.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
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
    MonthCalendar1->setLocale(SalonLocale());
    // The weekday header in the salon's words ("Dom Seg Ter ..."), whatever the locale data says.
    if (auto* grid = MonthCalendar1->findChild<QTableView*>())
        grid->setItemDelegate(new CalendarHeaderDelegate(MonthCalendar1, grid));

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
    return MonthYearTitle(date.month(), date.year());
}

QString CalendarHeaderDelegate::displayedText(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    return option.text;
}

void CalendarHeaderDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Row 0 is the weekday header (the week-number column is hidden).
    if (index.row() == 0 && m_calendar) {
        const int first = int(m_calendar->firstDayOfWeek());
        option->text = ShortWeekdayName((first - 1 + index.column()) % 7 + 1);
    }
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
