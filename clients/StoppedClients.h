#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

// Clients who stopped coming: those served in a period who have not come back since. A
// client is listed when the latest of their stock exits from the period's first day up to
// today lies on or before the period's last day.
namespace stopped {

// One listed client, texts kept to the list's sizes.
struct Row {
    QString client;   // the first 25 characters of the name
    QString service;  // what the client last consumed (product name, or the exit's history), 20
    QDate date;       // the latest exit
    QString email;    // 25
    QString phone;    // 18
};

// Percent done after `done` of `count` items, 0..100; 0 when there is nothing to count.
int ProgressPercent(int done, int count);

// The clients who stopped coming, ordered by name. progress (optional) hears the percent
// of clients looked at. Throws DatabaseError.
std::vector<Row> Find(const QDate& first, const QDate& last, const QDate& today,
                      const std::function<void(int percent)>& progress = {});

}  // namespace stopped
