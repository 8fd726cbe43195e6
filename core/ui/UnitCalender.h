#pragma once
#include "core/ui/SalonDialog.h"

class QCalendarWidget;
class QLabel;
class QPushButton;

// "Calendario Morlest": a month grid starting on Sunday with today selected, the month and
// year as title, buttons for the previous and next month and "&OK". Hands nothing back.
class TFormCalender : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormCalender(QWidget* parent = nullptr);

    // "<month name>, <year>" of a date, the month named as the workstation's settings say.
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
