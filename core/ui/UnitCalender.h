#pragma once
#include "core/ui/SalonDialog.h"

#include <QStyledItemDelegate>

class QCalendarWidget;
class QLabel;
class QPushButton;

// Paints the calendar's weekday header with the salon's short names.
class CalendarHeaderDelegate : public QStyledItemDelegate {
public:
    CalendarHeaderDelegate(const QCalendarWidget* calendar, QObject* parent)
        : QStyledItemDelegate(parent), m_calendar(calendar)
    {
    }
    // The text a cell shows.
    QString displayedText(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const QCalendarWidget* m_calendar;
};

// "Calendario Morlest": a month grid starting on Sunday with today selected, the month and
// year as title, buttons for the previous and next month and "&OK". Hands nothing back.
class TFormCalender : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormCalender(QWidget* parent = nullptr);

    // "<Month name>, <year>" of a date, in Portuguese ("Dezembro, 2026").
    static QString MonthTitle(const QDate& date);

    QCalendarWidget* MonthCalendar1 = nullptr;
    QLabel* LabelMes = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnProximo = nullptr;
    QPushButton* BtnOk = nullptr;

private:
    void showSelectedMonth();
    void moveMonths(int months);
};

// F3 of the main window and of the checkout: opens the calendar modally unless it is
// already open (Session().CalendarOpen is "S" meanwhile).
void OpenCalendarOnce(QWidget* parent = nullptr);
