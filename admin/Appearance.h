#pragma once
#include "core/data/Session.h" // ApplyAppearance
#include "core/data/Dataset.h"

#include <QString>
#include <array>

struct SalonSession;

// The appearance kept on the company row: the login picture (SCL3), the colour scheme of
// the windows (SCL1) and the corner picture (SCL2), each chosen among three pictures
// (values 0, 1, 2) shown in a row.
enum class AppearanceRow { LoginPicture = 0, ColourScheme = 1, CornerPicture = 2 };
inline constexpr int kAppearanceRows = 3;

// The EMPRESA column a row edits.
QString AppearanceColumn(AppearanceRow row);

// Left position of the frame that marks the chosen picture of a row: 133 for the second
// picture, 257 for the third, 0 for the first (and for any other stored value) when the
// window opens, 5 for the first after a click.
int FrameLeftWhenOpened(int value);
int FrameLeftWhenClicked(int value);

// The appearance window's own dataset on the company row, held in edit while it is open.
// Nothing is written until confirm().
class AppearanceEditor {
public:
    AppearanceEditor();

    // Opens the company row (a new row is started when the table is empty). The connection
    // module's company query is closed first. Throws DatabaseError.
    void open();
    bool isOpen() const { return m_tab.isOpen(); }

    // The stored or chosen value of a row (NULL reads 0).
    int value(AppearanceRow row) const;
    // A click on a picture: the value is set, not yet saved.
    void choose(AppearanceRow row, int value);

    // Writes the row; then re-reads the company row and applies the colour scheme and the
    // corner picture (and the login picture, shown at the next login) to the session, and
    // edits again. Empty on success; otherwise the message to show, and the session is
    // left as it was.
    QString confirm(SalonSession& session);

    // Drops unsaved choices and closes.
    void discard();

private:
    Dataset m_tab;
};

