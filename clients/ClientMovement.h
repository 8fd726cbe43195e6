#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

// What one client consumed: the stock exits the checkout wrote for the client within a
// range of cash register numbers, for every product or one, one line per movement
// (analytic) or one line per product (synthetic).
namespace movement {

inline const QString kMsgNoClient = QStringLiteral("       Cliente não Localizado        ");

struct Request {
    int client = 0;
    QString firstCash = "0", lastCash = "0";  // both count as 0 when either is not a whole number
    bool analytic = false;
    QString product = "0";                    // a number other than 0 keeps that product only
};

// One line of the listing.
struct Line {
    QString key;       // product code, or the first 30 characters of the history
    QString cash;      // cash register number of the line's latest movement
    QString name;      // product name, or the movement's history
    double quantity = 0;
    double value = 0;  // the latest movement's value
    QDate date;        // the latest movement's date
    int index = 0;     // order of the line's latest write
};

// The text of a whole number typed in a cash field, or "0".
QString WholeOrZero(const QString& typed);

// The listing, ordered by each line's latest write. progress (optional) hears the percent
// of movements read. Throws DatabaseError.
std::vector<Line> Build(const Request& r, const std::function<void(int percent)>& progress = {});

// What the listing's total adds up: value x quantity of every line.
double Total(const std::vector<Line>& lines);

}  // namespace movement
