#pragma once
#include "core/data/QueryRowsModel.h"
#include "core/ui/ThemedForm.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>

class LookupList;
class QLineEdit;
class QTableView;

// The base of the lookup windows: a themed window whose card holds an optional search
// field ("Edit1") above a read-only grid ("DBGrid1") over the rows of a lookup, with the
// grid's cursor kept as the lookup's current row. Every way of closing the window (a pick,
// the close button "SpeedButton2", Enter) passes once through closing(), where the window
// applies its result rule.
class TLookupForm : public TThemedForm {
    Q_OBJECT
public:
    QLineEdit* searchField() const { return m_edit; }
    QTableView* grid() const { return m_grid; }
    QueryRowsModel* gridModel() const { return m_model; }

    void done(int r) override;

protected:
    TLookupForm(LookupList& list, const QString& windowTitle, const QString& caption, QWidget* parent);

    // Builds the card: label and search field (none when label is empty), an optional row
    // of extra widgets under them, then the grid with the given columns titled by their
    // names. fieldSizes: each column's text length, 0 for numbers and dates (FitGridColumns).
    void buildCard(const QString& label, const QStringList& columns, const QList<int>& fieldSizes,
                   QWidget* extra = nullptr);

    // Runs a query step of the lookup and puts the grid's cursor on the lookup's current
    // row; a database failure is shown to the user and answers false.
    bool runQuery(const std::function<void()>& step);
    // The grid's cursor onto the lookup's current row.
    void showCursor();
    void showDatabaseError(const QString& text);

    // Enter in the search field or in the grid closes the window with the row under the
    // cursor (call after buildCard).
    void acceptOnEnter();

    // The result rule, run once when the window closes, however it closes.
    virtual void closing() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    LookupList& m_list;
    QLineEdit* m_edit = nullptr;
    QTableView* m_grid = nullptr;
    QueryRowsModel* m_model = nullptr;
    QList<int> m_fieldSizes;
    QHash<int, int> m_fixedWidths; // column → pixels, kept after the columns are fitted

private:
    bool m_closed = false;
    bool m_syncing = false;
    bool m_acceptOnEnter = false;
};
